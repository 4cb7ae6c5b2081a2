#pragma once

#include "LexicoSql.h"

#include <QString>

namespace ModGlobalIF {

// Present date and time as "dd/mm/yy hh:mm", "dd/mm/yy", "hh:mm" (the dates of log rows).
QString FormatoFechaHora();
QString FormatoFecha();
QString FormatoHora();

// The running program's executable name without its extension.
QString NombreEjecutable();

// The text with every "'" doubled, for a literal between quotes in SQL.
using ado::sql::Comillas;

} // namespace ModGlobalIF
