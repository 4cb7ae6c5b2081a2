#pragma once

// Values given to a recordset's fields as the client converts them for the column's type
// before they are sent, so that no server setting (the login's date order) reads them.

#include <QDateTime>
#include <QVariant>

namespace ado {

// A text in a date column becomes the date it names (LeerFechaHora); a text that names no date,
// and every other value, goes unchanged.
QVariant ValorDeColumna(const QVariant& valor, int tipoAdo);

// A date, with or without a time, as the workstation writes it, day first ("13/12/26 09:05",
// "13/12/2026", "13-12-2026 09:05:30"; a two-digit year below 30 is in this century, the others
// in the last), or in ISO form ("2026-12-13 09:05:30.250"); invalid when it is neither.
QDateTime LeerFechaHora(const QString& texto);

} // namespace ado
