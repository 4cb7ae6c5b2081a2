/*
 * Hands out the installed operator, or, when none is installed, a single console operator built on
 * first use.
 */
#include "InterfazOperador.h"

#include "OperadorConsola.h"

namespace {
InterfazOperador* g_operador = nullptr;
}

InterfazOperador& Operador() {
    static OperadorConsola porDefecto;
    return g_operador ? *g_operador : porDefecto;
}

InterfazOperador* EstablecerOperador(InterfazOperador* operador) {
    InterfazOperador* anterior = g_operador;
    g_operador = operador;
    return anterior;
}
