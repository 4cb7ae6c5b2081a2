#pragma once

#include <QString>
#include <QStringList>

// The run's CSV files: UTF-8 without BOM, CR LF line ends.
namespace ArchivoCsv {

// A field by the CSV rules: quoted, with its quotes doubled, when it holds a comma, a quote or
// a line break; as it is otherwise.
QString Campo(const QString& texto);

// The fields joined by commas, each by the CSV rules.
QString Linea(const QStringList& campos);

// Writes the lines to ruta, replacing it. A failure raises ErrorEjecucion 75 with the reason.
void Escribir(const QString& ruta, const QStringList& lineas);

} // namespace ArchivoCsv
