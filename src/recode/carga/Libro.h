#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A workbook given as the pairs file: .xlsx (shared strings, inline strings, numbers as stored)
// or .ods (each cell's text as the sheet shows it). Only its first sheet's first two columns
// are read, with each row's number in the sheet; rows with both cells empty are left out.
namespace Libro {

struct Fila {
    int numero = 0;
    QString a;
    QString b;
};

// Whether the bytes are a zip archive, as both workbooks are.
bool Es(const QByteArray& bytes);

// Failures throw ErrorEjecucion 75 naming ruta and the reason; an archive that holds neither
// workbook, "no es un archivo de texto".
QList<Fila> Filas(const QString& ruta, const QByteArray& bytes);

} // namespace Libro
