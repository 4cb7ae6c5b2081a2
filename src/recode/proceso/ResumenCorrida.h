#pragma once

#include "FilasPorTabla.h"
#include "Recodificacion.h"
#include "ReferenciasRestantes.h"

#include <QList>
#include <QMap>
#include <QString>

// A run's or a dry run's results counted for its summary: rows by outcome, recoded pairs by
// set, and the rows they changed table by table.
struct ResumenCorrida {
    int recodificados = 0; // or, in a dry run, that would be recoded
    int fallidos = 0;
    int rechazados = 0;
    int omitidos = 0;
    int yaRecodificados = 0;        // by an earlier run
    QMap<QString, int> porConjunto; // the set's name -> recoded pairs
    FilasPorTabla porTabla;

    static ResumenCorrida De(const QList<Recodificacion::Resultado>& resultados);

    int Completos() const { return recodificados + fallidos + rechazados; }
    // "copia 2, fusion 1"; empty when no pair was recoded.
    QString TextoConjuntos() const;
    // The summary's line of the rows changed (or that would change) table by table.
    QString TextoPorTabla(bool simulacion) const;
    // Its line of the rows left under the codes the run took away, with the tables that could
    // not be counted; "ninguna" only when every table was counted and none holds one.
    static QString TextoRestantes(const ReferenciasRestantes::Cuenta& restantes);
};
