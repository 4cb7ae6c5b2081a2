#include "VentanaProgreso.h"

#include "InterfazOperador.h"

namespace {
bool g_abierta = false;
}

namespace VentanaProgreso {

void Abrir(const QString& titulo, int /*modo*/) {
    Operador().ProgresoAbrir(titulo);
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

} // namespace VentanaProgreso
