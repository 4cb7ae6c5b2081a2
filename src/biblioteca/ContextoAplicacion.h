#pragma once

#include <QString>

// What the shared library knows of the running program: the application folder handed over
// at start-up. Until then the library uses CarpetaAplicacion().
namespace ContextoAplicacion {

void EstablecerCarpeta(const QString& carpeta);
QString Carpeta();

} // namespace ContextoAplicacion
