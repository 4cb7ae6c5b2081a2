/*
 * Gives each built-in ERP name or password as the value of its environment variable when that
 * variable is set, and the built-in default otherwise.
 */
#include "Ajustes.h"

namespace Ajustes {

namespace {
// A variable that is set counts even when its value is empty.
QString Ajuste(const char* variable, const char* predeterminado) {
    return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariable(variable)
                                               : QString::fromLatin1(predeterminado);
}
} // namespace

QString UsuarioIniPredeterminado() {
    return Ajuste("RECODIFICA_INI_USUARIO", "Kontora");
}

QString ClaveIniPredeterminada() {
    return Ajuste("RECODIFICA_INI_CLAVE", "pqzrmtx");
}

QString ClaveEstadisticas() {
    return Ajuste("RECODIFICA_ESTADISTICAS_CLAVE", "BS_RGCKLQFLAH_S");
}

} // namespace Ajustes
