/*
 * Opens the operator's progress display on construction and closes it on destruction, showing a
 * step and processing events at most every 100 ms.
 */
#include "Avance.h"

#include "InterfazOperador.h"

namespace {
constexpr qint64 IntervaloMs = 100;
} // namespace

Avance::Avance(const QString& titulo) {
    Operador().ProgresoAbrir(titulo);
    m_reloj.start();
}

Avance::~Avance() {
    Operador().ProgresoCerrar();
}

void Avance::Paso(const QString& texto, long actual, long total) {
    // The first step and the final one (actual == total) always show; others within 100 ms of the
    // last shown step are skipped.
    if (!m_primero && m_reloj.elapsed() < IntervaloMs && actual != total)
        return;
    m_primero = false;
    m_reloj.restart();
    Operador().ProgresoPaso(texto, actual, total);
    Operador().ProcesarEventos();
}
