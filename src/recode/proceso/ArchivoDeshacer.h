#pragma once

#include "ArchivoCsv.h"
#include "Recodificacion.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

// After a real run, what puts its codes back, in the application folder, written as the pairs
// commit (each line flushed) so that a run cut short still leaves it for what it committed:
// - "Deshacer-AAAAMMDD-HHMMSS.csv", a pairs file ("nuevo,actual") of every committed rename
//   and copy, the current code as stored (its case and blanks), each code by the CSV rules
//   (quoted when it has blanks at an end, a comma or a quote), to be loaded as any pairs file;
//   a pair that gave the article a rubro adds the rubro it had ("nuevo,actual,rubro"), which
//   loading the file under that name gives back (ArchivoPares::FormaDeshacer);
// - "Deshacer-Estadisticas-AAAAMMDD-HHMMSS.csv", the same for statistics-only pairs, to be
//   loaded with "Solo estadisticas";
// - "NoReversibles-AAAAMMDD-HHMMSS.csv" ("actual,nuevo,motivo"): what a recode cannot put back
//   as it was, and why: a merge, a copy (its article comes back under yet another ID), a pair
//   that gave a rubro where the one before is not known (empty, or the row was not loaded by
//   prefix).
// A file with no line is not written.
namespace ArchivoDeshacer {

struct Archivos {
    QString deshacer; // empty when not written
    QString estadisticas;
    QString noReversibles;
};

struct Lineas {
    QStringList deshacer;
    QStringList estadisticas;
    QStringList noReversibles;
};
// The lines of each file for the results, without writing them.
Lineas Armar(const QList<Recodificacion::Resultado>& resultados);

class Escritor {
public:
    explicit Escritor(const QDateTime& momento);
    // Appends the lines of a committed pair, flushed; a failure is kept, never raised (it must
    // not stop the run).
    void Agregar(const Recodificacion::Resultado& resultado);
    Archivos Escritos() const;
    QString Falla() const; // empty while every line was written

private:
    void Escribir(ArchivoCsv::Escritor& archivo, const QString& prefijo, const QStringList& lineas);

    QString m_sello;
    ArchivoCsv::Escritor m_deshacer;
    ArchivoCsv::Escritor m_estadisticas;
    ArchivoCsv::Escritor m_noReversibles;
};

// The pairs (current code as stored and new code) that earlier runs in the application folder
// committed, from their undo files, keyed by Clave.
QSet<QString> Hechos();
QString Clave(const QString& actual, const QString& nuevo);

} // namespace ArchivoDeshacer
