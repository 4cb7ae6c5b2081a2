#include "Simulacion.h"

#include "DB_Dll.h"
#include "SentenciasPar.h"
#include "TransaccionPar.h"
#include "VentanaProgreso.h"

#include <QScopeGuard>

using ConjuntoSentencias::Conjunto;
using Estado = Recodificacion::Estado;

void Simulacion::Termina(const Recodificacion::Resultado& resultado) {
    m_resultados.append(resultado);
    if (alTerminar)
        alTerminar(resultado);
}

void Simulacion::Correr(const Plan& plan) {
    m_resultados.clear();
    m_restantes = {};
    m_columnas.reset();
    TransaccionPar::Grupo grupo; // rolled back with the triggers on, however the dry run leaves it
    m_grupo = &grupo;
    const auto fuera = qScopeGuard([&] {
        m_grupo = nullptr;
        // A row never reached is told, as a run cut short tells it.
        for (qsizetype i = m_resultados.size(); i < plan.Filas().size(); ++i) {
            Recodificacion::Resultado r = Recodificacion::DelPlan(plan.Filas()[i]);
            r.estado = Estado::Incompleto;
            r.conjunto.reset();
            r.detalle = QStringLiteral("no se llego a la fila");
            Termina(r);
        }
    });
    for (const Plan::Fila& fila : plan.Filas()) {
        if (VentanaProgreso::Detenida())
            break; // the operator stopped it: the rows left are not reached
        Termina(Simular(fila));
    }
    if (grupo.Abierto())
        m_restantes = ReferenciasRestantes::Contar(m_resultados);
    grupo.Perder(); // the rollback: raised when it fails
}

Recodificacion::Resultado Simulacion::Simular(const Plan::Fila& fila) {
    Recodificacion::Resultado r = Recodificacion::DelPlan(fila);
    if (fila.estado != Plan::Estado::Listo)
        return r;
    if (*fila.conjunto == Conjunto::Copia) {
        if (!m_columnas)
            m_columnas = SentenciasPar::ColumnasCopia();
        if (m_columnas->isEmpty()) {
            r.estado = Estado::Fallido;
            r.detalle = SentenciasPar::SinColumnas();
            return r;
        }
    }
    const QStringList sentencias = SentenciasPar::Armar(
        fila, opciones.prefijoNuevo, opciones.cargadoPorPrefijo, m_columnas.value_or(QString()), true);
    ado::Connection& conexion = gDB().gCnn();
    // A pair the database lost the transaction with runs once more in a new one, as the run
    // runs a lost group's pairs again on their own.
    for (int intento = 0; intento < 2; ++intento) {
        if (!m_grupo->Abierto())
            m_grupo->Abrir();
        TransaccionPar::Guarda guarda([this] { m_grupo->Perder(); });
        r.estado = Estado::Recodificado;
        r.detalle.clear();
        try {
            conexion.Execute(ConjuntoSentencias::GuardarPar(), nullptr, -1);
            guarda.Enviado(true);
            std::shared_ptr<ado::Recordset> leido;
            const bool lectura = *fila.conjunto != Conjunto::Estadisticas;
            r.filas = FilasCambiadas::Ejecutar(sentencias, lectura ? SentenciasPar::Lectura(fila) : QString(),
                                               lectura ? &leido : nullptr);
            if (conexion.GetErrors().Count() > 0) {
                r.estado = Estado::Fallido;
                r.detalle = TransaccionPar::PrimerError({});
            } else if (lectura && !SentenciasPar::Coincide(fila, leido.get())) {
                r.estado = Estado::Fallido;
                r.detalle = QStringLiteral("cambió desde la validación");
            }
        } catch (const ErrorEjecucion& error) {
            r.estado = Estado::Fallido;
            r.detalle = TransaccionPar::PrimerError(error.Description());
        }
        if (r.estado == Estado::Recodificado) {
            guarda.Confirmado(); // kept, for the pairs after it to meet
            return r;
        }
        r.filas.clear();
        guarda.Retroceder();
        if (!m_grupo->Perdido())
            return r;
    }
    return r;
}
