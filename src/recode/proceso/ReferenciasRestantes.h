#pragma once

#include "FilasPorTabla.h"
#include "Recodificacion.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ado {
class Connection;
}

// The rows that still hold an article code the run took away: the code of an article a copy
// or a merge deleted, and the code a rename moved an article away from (rows other sessions
// wrote under it meanwhile). The sets move a fixed list of tables, and a site's database may
// hold further tables with article codes: the database's own catalogue names them all. Only
// counted, never changed, and a count never decides a pair's outcome nor the exit status.
class ReferenciasRestantes {
public:
    struct Tabla {
        QString nombre;
        QStringList columnas; // its article-code columns
    };

    // What was counted: rows per table (tables without any left out), and one line for every
    // table that could not be counted ("no se pudo contar TABLA: motivo").
    struct Cuenta {
        FilasPorTabla filas;
        QStringList fallas;
    };

    // Every base table (no view) with a column named IDARTICULO or starting with it
    // (IDARTICULOINSUMO, ...), as the catalogue gives them. A failure is raised.
    static ReferenciasRestantes Leer(ado::Connection& conexion);

    const QList<Tabla>& Tablas() const { return m_tablas; }

    // Per table, the rows whose article-code columns hold one of codigos (compared as the
    // database compares them): one statement for all the tables; when it fails, each table
    // alone, so that the one that cannot be counted is named with its reason.
    Cuenta Contar(ado::Connection& conexion, const QStringList& codigos) const;

    // The codes, as stored, that the recoded pairs took away: a deleted article's, or the one a
    // rename left (not a change of case only, nor a code that another pair of the run took).
    static QStringList Quitados(const QList<Recodificacion::Resultado>& resultados);

    // Reads the catalogue and counts; a catalogue that cannot be read is one more line of
    // fallas, never raised.
    static Cuenta Contar(const QList<Recodificacion::Resultado>& resultados);

private:
    QList<Tabla> m_tablas;
};
