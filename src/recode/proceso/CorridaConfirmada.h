#pragma once

#include "FilasPorTabla.h"
#include "Plan.h"
#include "Recodificacion.h"
#include "ReferenciasRestantes.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The window's run of a checked plan, through the prompt interface. The confirmation offers
// the run (Yes), a dry run (No) or going back (Cancel, the default); then whether to keep the
// outcome file beside the error file. After the run and its final questions, a summary shows
// the rows by outcome, the rows changed per table, the references left under deleted codes
// and every file written.
class CorridaConfirmada {
public:
    enum class Eleccion { Recodificar, Simular, Volver };

    // The confirmation's texts: the plan's question, then what each answer does.
    static const QString Opciones;
    static QString PreguntaResultado(const QString& archivo);

    CorridaConfirmada(Recodificacion& proceso, const Hoja& hoja, const Plan& plan);

    Eleccion Confirmar();
    // Runs what was chosen and shows the summary. False when the run ended early.
    bool Correr();

    Eleccion Elegida() const { return m_eleccion; }
    const QList<Recodificacion::Resultado>& Resultados() const { return m_resultados; }

private:
    QString Resumen() const;
    long NoAlcanzados() const; // the runnable rows a stop left untouched

    Recodificacion& m_proceso;
    const Hoja& m_hoja;
    const Plan& m_plan;
    Eleccion m_eleccion = Eleccion::Volver;
    QDateTime m_momento;
    QString m_archivoResultado; // empty when not asked for
    QList<Recodificacion::Resultado> m_resultados;
    ReferenciasRestantes::Cuenta m_restantes;
    QString m_deshacer;
    QString m_estadisticas;
    QString m_noReversibles;
    QStringList m_fallas; // what could not be counted or written
    bool m_resultadoEscrito = false;
    bool m_detenida = false; // the operator stopped the run or the dry run
};
