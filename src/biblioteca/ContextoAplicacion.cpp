/*
 * Holds one process-wide folder; while it is empty, Carpeta falls back to CarpetaAplicacion on
 * every call.
 */
#include "ContextoAplicacion.h"

#include "Carpetas.h"

namespace {
QString g_carpeta;
}

namespace ContextoAplicacion {

void EstablecerCarpeta(const QString& carpeta) {
    g_carpeta = carpeta;
}

QString Carpeta() {
    return g_carpeta.isEmpty() ? CarpetaAplicacion() : g_carpeta;
}

} // namespace ContextoAplicacion
