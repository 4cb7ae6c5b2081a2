#pragma once

#include "FilasPorTabla.h"
#include "Plan.h"
#include "Recodificacion.h"
#include "ReferenciasRestantes.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The dry run: every pair of the checked plan sends its set's statements one at a time, as the
// run does, inside a transaction that is always rolled back, and its rows are counted table by
// table. Before each rollback, the rows left under the code that the pair deletes (a copy's or
// a merge's old code) are counted in every table of article codes. Nothing is written: not
// the error file, the cumulative log nor the report.
//
// It stops before the next row once the operator stopped its progress window.
//
// A pair counts as Recodificado when the run would recode it, as Fallido when the database
// refuses one of its statements; rows the plan does not run keep the plan's state.
class Simulacion {
public:
    struct Opciones {
        QString prefijoNuevo;           // the prefix load's new prefix (its rubro)
        bool cargadoPorPrefijo = false; // the worksheet was loaded by prefix
    };

    Opciones opciones;
    // Told of every row as it is done.
    std::function<void(const Recodificacion::Resultado&)> alTerminar;

    // Raises what stops the dry run: the catalogue could not be read, or a pair could not be
    // rolled back (the connection must then be closed without a commit).
    void Correr(const Plan& plan);

    const QList<Recodificacion::Resultado>& Resultados() const { return m_resultados; }
    const FilasPorTabla& Restantes() const { return m_restantes; } // over all pairs

private:
    Recodificacion::Resultado Simular(const Plan::Fila& fila);

    QList<Recodificacion::Resultado> m_resultados;
    FilasPorTabla m_restantes;
    std::optional<QString> m_columnas;
    std::optional<ReferenciasRestantes> m_referencias;
};
