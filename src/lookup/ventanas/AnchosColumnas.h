#pragma once

#include <QList>
#include <QString>

// The column widths file "CONSULTASLEN.KTW" in the program folder: one line per table, two
// quoted fields separated by a comma: the table name and its column widths in twips, each
// followed by "|" ("VT_MA_ARTICULOS","1500|2400|900|"). Rewritten through "CONSULTASLEN.AUX".
namespace AnchosColumnas {

QString Ruta();         // program folder + "CONSULTASLEN.KTW"
QString RutaAuxiliar(); // program folder + "CONSULTASLEN.AUX"

// The widths of every line for tabla (ignoring case), in file order; later lines are applied
// over earlier ones. A missing file gives none. Throws ErrorEjecucion when unreadable.
QList<QList<long>> Leer(const QString& tabla);

// Keeps the other tables' lines and appends one for tabla. Throws ErrorEjecucion.
void Grabar(const QString& tabla, const QList<long>& anchos);

} // namespace AnchosColumnas
