#pragma once

#include "Recodificacion.h"

#include <QDateTime>
#include <QList>
#include <QString>

// After a real run, what puts its codes back: "Deshacer-AAAAMMDD-HHMMSS.csv" in the application
// folder, a pairs file ("nuevo,actual") of every committed rename and copy, to be loaded as
// any pairs file. A merge cannot be undone by a recode: its pairs go to
// "NoReversibles-AAAAMMDD-HHMMSS.csv" ("actual,nuevo"), and so does a pair whose new code holds
// a comma, which a pairs file cannot carry as its first code. A file with no pair is not
// written. The undo file's codes are written as a pairs file reads them, unquoted; the other
// file's by the CSV rules.
namespace ArchivoDeshacer {

struct Archivos {
    QString deshacer;      // empty when not written
    QString noReversibles; // empty when not written
};

// The lines of each file, without writing them.
struct Lineas {
    QStringList deshacer;
    QStringList noReversibles;
};
Lineas Armar(const QList<Recodificacion::Resultado>& resultados);

// A failure raises ErrorEjecucion 75.
Archivos Escribir(const QList<Recodificacion::Resultado>& resultados, const QDateTime& momento);

} // namespace ArchivoDeshacer
