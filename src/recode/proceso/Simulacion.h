#pragma once

#include "FilasPorTabla.h"
#include "Plan.h"
#include "Recodificacion.h"
#include "ReferenciasRestantes.h"
#include "TransaccionPar.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The dry run: the run, rolled back. Every pair of the checked plan sends its set's statements
// in worksheet order inside one transaction, each pair in its own savepoint as a grouped run
// sends them, so that every pair meets what the pairs before it did; a pair the database
// refuses goes back to its savepoint alone. Its rows are counted table by table, and at the end,
// before the rollback, the rows left under every code the pairs took away are counted once.
// Nothing is written: not the error file, the cumulative log nor the report.
//
// It stops before the next row once the operator stopped its progress window.
//
// A pair counts as Recodificado when the run would recode it, as Fallido when the database
// refuses one of its statements or the read-back finds what the plan does not expect; rows the
// plan does not run keep the plan's state.
class Simulacion {
public:
    struct Opciones {
        QString prefijoNuevo;           // the prefix load's new prefix (its rubro)
        bool cargadoPorPrefijo = false; // the worksheet was loaded by prefix
    };

    Opciones opciones;
    // Told of every row as it is done.
    std::function<void(const Recodificacion::Resultado&)> alTerminar;

    // Raises what stops the dry run: its transaction could not be opened, or could not be
    // rolled back (the connection must then be closed without a commit). The rows it did not
    // reach are told as omitted.
    void Correr(const Plan& plan);

    const QList<Recodificacion::Resultado>& Resultados() const { return m_resultados; }
    const ReferenciasRestantes::Cuenta& Restantes() const { return m_restantes; } // over all pairs

private:
    Recodificacion::Resultado Simular(const Plan::Fila& fila);
    void Termina(const Recodificacion::Resultado& resultado);

    QList<Recodificacion::Resultado> m_resultados;
    ReferenciasRestantes::Cuenta m_restantes;
    std::optional<QString> m_columnas;
    TransaccionPar::Grupo* m_grupo = nullptr;
};
