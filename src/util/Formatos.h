#pragma once

#include <QString>

namespace ModGlobalIF {

// Present date and time as "dd/mm/yy hh:mm", "dd/mm/yy", "hh:mm" (the dates of log rows).
QString FormatoFechaHora();
QString FormatoFecha();
QString FormatoHora();

// The running program's executable name without its extension.
QString NombreEjecutable();

// The text with every "'" doubled, for a literal between quotes in SQL.
QString Comillas(const QString& texto);

} // namespace ModGlobalIF
