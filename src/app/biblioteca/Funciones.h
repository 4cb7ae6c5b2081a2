#pragma once

#include "ErrorEjecucion.h"

#include <QString>

// General functions of the shared library.
namespace Funciones {

// The error dialog: shows the failure with the routine's name (Abort/Retry/Ignore) and gives
// back the button pressed: 4 retries the step, 5 goes on, anything else leaves the routine.
int MostrarError(const ErrorEjecucion& error, const QString& rutina = {});

} // namespace Funciones
