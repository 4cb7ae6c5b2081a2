#pragma once

#include "LineaCsv.h"

#include <QList>
#include <QString>
#include <QStringList>

// A pairs file read whole before anything is loaded: a text file of "actual,nuevo" lines as
// spreadsheets write CSV (LineaCsv), or a workbook (.xlsx, .ods: first sheet, first two
// columns). Every line comes with its number in the file (a workbook's, its row in the sheet)
// and the pair it gives, or why it gives none.
namespace ArchivoPares {

struct Linea {
    int numero = 0;
    LineaCsv::Par par;
};

struct Contenido {
    QList<Linea> lineas;
    QStringList avisos; // how the file was read, when the operator should know it
    int Pares() const;  // the lines that give a pair
};

// Whether a text file is read in the run's undo file's form (LineaCsv::Lee with conRubro, a
// third column the rubro to give back): its name is the one the run gives that file,
// "Deshacer-AAAAMMDD-HHMMSS", whatever follows it (the extension, a copy's " (1)"). Any other
// file's third column stays refused, so that a sheet's notes never change a rubro.
bool FormaDeshacer(const QString& ruta);

// Failures throw ErrorEjecucion: 53 and 75 as ArchivoTexto::Leer(ruta, limite), and 75 for a
// binary file that is no workbook ("no es un archivo de texto") or a workbook that cannot be
// read.
Contenido Leer(const QString& ruta, qint64 limite);

} // namespace ArchivoPares
