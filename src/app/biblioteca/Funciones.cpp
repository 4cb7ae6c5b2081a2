/*
 * Builds the error dialog's text as "Error number: description", adds the routine's name on a new
 * line when given, and returns the button the operator pressed.
 */
#include "Funciones.h"

#include "InterfazOperador.h"

namespace Funciones {

int MostrarError(const ErrorEjecucion& error, const QString& rutina) {
    QString texto = QStringLiteral("Error %1: %2").arg(error.Number()).arg(error.Description());
    if (!rutina.isEmpty())
        texto += QStringLiteral("\rRutina: ") + rutina;
    return Operador().MsgBox(texto, Estilo::AbortarReintentarIgnorar + Estilo::Critico,
                             QStringLiteral("Aviso al Operador"));
}

} // namespace Funciones
