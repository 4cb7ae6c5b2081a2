#pragma once

#include "FilasPorTabla.h"
#include "Recodificacion.h"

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
    QMap<QString, int> porConjunto; // the set's name -> recoded pairs
    FilasPorTabla porTabla;

    static ResumenCorrida De(const QList<Recodificacion::Resultado>& resultados);

    int Completos() const { return recodificados + fallidos + rechazados; }
    // "copia 2, fusion 1"; empty when no pair was recoded.
    QString TextoConjuntos() const;
    // The summary's line of the rows changed (or that would change) table by table.
    QString TextoPorTabla(bool simulacion) const;
    // Its line of the rows left under the codes whose articles the run deleted.
    static QString TextoRestantes(const FilasPorTabla& restantes);
};
