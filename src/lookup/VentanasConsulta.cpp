/*
 * Keeps the installed window callbacks in one function-local static, which Establecer replaces as
 * a whole and Actuales reads.
 */
#include "VentanasConsulta.h"

namespace VentanasConsulta {

namespace {
Ventanas& Instaladas() {
    static Ventanas ventanas;
    return ventanas;
}
} // namespace

void Establecer(Ventanas ventanas) {
    Instaladas() = std::move(ventanas);
}

const Ventanas& Actuales() {
    return Instaladas();
}

} // namespace VentanasConsulta
