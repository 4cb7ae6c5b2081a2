#include "Simulacion.h"

#include "DB_Dll.h"
#include "SentenciasPar.h"
#include "TransaccionPar.h"
#include "VentanaProgreso.h"

using ConjuntoSentencias::Conjunto;
using Estado = Recodificacion::Estado;

void Simulacion::Correr(const Plan& plan) {
    m_resultados.clear();
    m_restantes.clear();
    m_columnas.reset();
    m_referencias = ReferenciasRestantes::Leer(gDB().gCnn());
    for (const Plan::Fila& fila : plan.Filas()) {
        if (VentanaProgreso::Detenida())
            break; // the operator stopped it: the rows left are not reached
        m_resultados.append(Simular(fila));
        if (alTerminar)
            alTerminar(m_resultados.last());
    }
}

Recodificacion::Resultado Simulacion::Simular(const Plan::Fila& fila) {
    Recodificacion::Resultado r{fila.fila,     fila.actual, fila.nuevo, Estado::Recodificado,
                                fila.conjunto, {},          {}};
    r.linea = fila.linea;
    switch (fila.estado) {
    case Plan::Estado::Omitido:
        r.estado = Estado::Incompleto;
        r.detalle = fila.motivo;
        return r;
    case Plan::Estado::Rechazado:
    case Plan::Estado::Fallido:
        r.estado = fila.estado == Plan::Estado::Rechazado ? Estado::Rechazado : Estado::Fallido;
        r.conjunto.reset();
        r.detalle = fila.motivo;
        return r;
    case Plan::Estado::Listo:
        break;
    }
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
        fila, opciones.prefijoNuevo, opciones.cargadoPorPrefijo, m_columnas.value_or(QString()));
    ado::Connection& conexion = gDB().gCnn();
    // Whatever way the pair leaves, nothing of it is kept and the triggers come back.
    TransaccionPar::Guarda guarda;
    guarda.Enviado(true);
    try {
        r.filas = FilasCambiadas::Ejecutar(sentencias);
        if (conexion.GetErrors().Count() > 0) {
            r.estado = Estado::Fallido;
            r.detalle = TransaccionPar::PrimerError({});
        } else if (ReferenciasRestantes::BorraActual(*fila.conjunto)) {
            FilasCambiadas::Sumar(m_restantes, m_referencias->Contar(conexion, {fila.almacenado}));
        }
    } catch (const ErrorEjecucion& error) {
        r.estado = Estado::Fallido;
        r.detalle = TransaccionPar::PrimerError(error.Description());
    }
    if (r.estado == Estado::Fallido)
        r.filas.clear();
    guarda.Retroceder();
    guarda.HabilitarTriggers();
    return r;
}
