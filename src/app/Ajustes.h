#pragma once

// Built-in names and passwords of the ERP, each replaceable through an environment variable
// (documented in docs/ajustes.md). Never written to a log, an error row or a message.

#include <QString>

namespace Ajustes {

QString UsuarioIniPredeterminado(); // RECODIFICA_INI_USUARIO
QString ClaveIniPredeterminada();   // RECODIFICA_INI_CLAVE
QString ClaveEstadisticas();        // RECODIFICA_ESTADISTICAS_CLAVE

} // namespace Ajustes
