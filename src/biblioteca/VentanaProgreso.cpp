/*
 * Forwards progress calls to the current operator and keeps, in two file-scope flags, whether a
 * window is open and whether it may be stopped. Cerrar and Detenida read those flags, so they only
 * act after Abrir.
 */
#include "VentanaProgreso.h"

#include "InterfazOperador.h"

namespace {
bool g_abierta = false;
bool g_detenible = false;
} // namespace

namespace VentanaProgreso {

void Abrir(const QString& titulo, int modo) {
    Operador().ProgresoAbrir(titulo);
    // Any mode other than Detenible (1) counts as fixed.
    g_detenible = modo == Detenible;
    if (g_detenible)
        Operador().ProgresoDetenible();
    g_abierta = true;
}

void Paso(long valor, const QString& texto, long total) {
    Operador().ProgresoPaso(texto, valor, total);
}

// Error handlers close it again after the normal end did; only the first close counts.
void Cerrar() {
    if (!g_abierta)
        return;
    g_abierta = false;
    Operador().ProgresoCerrar();
}

bool Abierta() {
    return g_abierta;
}

bool Detenida() {
    // A closed or fixed window never reports stopped, whatever the operator answered.
    return g_abierta && g_detenible && Operador().ProgresoDetenido();
}

QString Ritmo(long hechos, long total, qint64 ms) {
    // With nothing done, or under a second measured, there is no pace to show.
    if (hechos <= 0 || ms < 1000)
        return {};
    // Example: 500 done in 2000 ms gives 250 per second. With a total of 10000, 9500 / 250 = 38 s
    // remain, shown as "0:38"; from 3600 s on the form is "H:MM:SS".
    const double porSegundo = double(hechos) * 1000.0 / double(ms);
    const qint64 faltan = qint64(double(total - hechos) / porSegundo);
    const QString resto =
        faltan >= 3600 ? QStringLiteral("%1:%2:%3")
                             .arg(faltan / 3600)
                             .arg(faltan / 60 % 60, 2, 10, QLatin1Char('0'))
                             .arg(faltan % 60, 2, 10, QLatin1Char('0'))
                       : QStringLiteral("%1:%2").arg(faltan / 60).arg(faltan % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral(" (%1 pares/s, faltan %2)").arg(qRound(porSegundo)).arg(resto);
}

} // namespace VentanaProgreso
