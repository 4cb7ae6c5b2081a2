#pragma once

#include "FilasPorTabla.h"
#include "Plan.h"
#include "Recodificacion.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ado {
class Connection;
}

// The rows that still hold an article code after the run deleted its article. The sets move a
// fixed list of tables (a copy and a merge leave stock and voucher supplies, a merge the
// accumulators too), and a site's database may hold further tables with article codes: the
// database's own catalogue names them all. Only counted, never changed.
class ReferenciasRestantes {
public:
    struct Tabla {
        QString nombre;
        QStringList columnas; // its article-code columns
    };

    // Every base table (no view) with a column named IDARTICULO or starting with it
    // (IDARTICULOINSUMO, ...), as the catalogue gives them. A failure is raised.
    static ReferenciasRestantes Leer(ado::Connection& conexion);

    const QList<Tabla>& Tablas() const { return m_tablas; }

    // Per table, the rows whose article-code columns hold one of codigos (compared as the
    // database compares them); tables without any are left out. A failure is raised.
    FilasPorTabla Contar(ado::Connection& conexion, const QStringList& codigos) const;

    // Whether the set deletes the pair's old article.
    static bool BorraActual(ConjuntoSentencias::Conjunto conjunto);
    // The codes, as stored, whose article the recoded pairs of a run deleted.
    static QStringList Borrados(const Plan& plan, const QList<Recodificacion::Resultado>& resultados);
    // After a real run, the rows left under the codes it deleted; a count that fails is not the
    // run's failure: it goes to fallas, said in words.
    static FilasPorTabla TrasLaCorrida(const Plan& plan, const QList<Recodificacion::Resultado>& resultados,
                                       QStringList& fallas);

private:
    QList<Tabla> m_tablas;
};
