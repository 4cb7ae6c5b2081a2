#include "CorridaConfirmada.h"

#include "ArchivoDeshacer.h"
#include "ArchivoResultado.h"
#include "InterfazOperador.h"
#include "ReferenciasRestantes.h"
#include "ResumenCorrida.h"
#include "Simulacion.h"

#include <optional>

namespace {
const QString kTitulo = QStringLiteral("Aviso al Operador");
}

const QString CorridaConfirmada::Opciones =
    QStringLiteral("Si: recodificar.  No: Simular (no cambia ningun dato).  Cancelar: volver a la planilla.");

QString CorridaConfirmada::PreguntaResultado(const QString& archivo) {
    return QStringLiteral("¿Desea guardar el resultado de cada fila en %1?").arg(archivo);
}

CorridaConfirmada::CorridaConfirmada(Recodificacion& proceso, const Hoja& hoja, const Plan& plan)
    : m_proceso(proceso), m_hoja(hoja), m_plan(plan) {}

CorridaConfirmada::Eleccion CorridaConfirmada::Confirmar() {
    // Cancel by default: a run started by mistake stops here.
    const int respuesta = Operador().MsgBox(
        m_plan.TextoConfirmacion(m_proceso.opciones.soloEstadisticas) + QStringLiteral("\n\n") + Opciones,
        Estilo::SiNoCancelar + Estilo::Pregunta + Estilo::TercerBoton, kTitulo);
    m_eleccion = respuesta == Respuesta::Si   ? Eleccion::Recodificar
                 : respuesta == Respuesta::No ? Eleccion::Simular
                                              : Eleccion::Volver;
    if (m_eleccion == Eleccion::Volver)
        return m_eleccion;
    m_momento = QDateTime::currentDateTime();
    const QString archivo = ArchivoResultado::Nombre(m_momento);
    if (Operador().MsgBox(PreguntaResultado(archivo), Estilo::SiNo + Estilo::Pregunta + Estilo::SegundoBoton,
                          kTitulo) == Respuesta::Si)
        m_archivoResultado = archivo;
    return m_eleccion;
}

bool CorridaConfirmada::Correr() {
    const bool simulacion = m_eleccion == Eleccion::Simular;
    bool completo = true;
    std::optional<ArchivoResultado::Escritor> resultado;
    if (!m_archivoResultado.isEmpty())
        resultado.emplace(m_archivoResultado, simulacion);
    const auto agregar = [&](const Recodificacion::Resultado& r) {
        if (resultado)
            resultado->Agregar(r);
    };
    if (simulacion) {
        Simulacion simulador;
        simulador.opciones = {m_proceso.opciones.prefijoNuevo, m_hoja.CargadoPorPrefijo};
        simulador.alTerminar = agregar;
        try {
            simulador.Correr(m_plan);
        } catch (const ErrorEjecucion& e) {
            completo = false;
            m_fallas << QStringLiteral("La simulacion se detuvo: ") + e.Description();
        }
        m_resultados = simulador.Resultados();
        m_restantes = simulador.Restantes();
    } else {
        const QMetaObject::Connection conexion =
            QObject::connect(&m_proceso, &Recodificacion::ParTerminado, agregar);
        completo = m_proceso.ProcesoPrincipal(m_plan);
        QObject::disconnect(conexion);
        m_resultados = m_proceso.Resultados();
        m_restantes = ReferenciasRestantes::Contar(m_resultados);
        const ArchivoDeshacer::Archivos archivos = m_proceso.ArchivosDeshacer();
        m_deshacer = archivos.deshacer;
        m_estadisticas = archivos.estadisticas;
        m_noReversibles = archivos.noReversibles;
        if (!m_proceso.FallaDeshacer().isEmpty())
            m_fallas << m_proceso.FallaDeshacer();
    }
    if (resultado) {
        m_resultadoEscrito = resultado->Falla().isEmpty();
        if (!m_resultadoEscrito)
            m_fallas << resultado->Falla();
    }
    Operador().MsgBox(Resumen(), Estilo::Informacion,
                      simulacion ? QStringLiteral("Simulacion") : QStringLiteral("Recodificacion"));
    return completo;
}

QString CorridaConfirmada::Resumen() const {
    const bool simulacion = m_eleccion == Eleccion::Simular;
    const ResumenCorrida resumen = ResumenCorrida::De(m_resultados);
    const QString conjuntos = resumen.TextoConjuntos();
    QStringList lineas;
    if (simulacion)
        lineas << QStringLiteral("Simulacion: ningun dato fue cambiado.") << QString();
    lineas << (simulacion ? QStringLiteral("Se recodificarian: %1") : QStringLiteral("Recodificados: %1"))
                      .arg(resumen.recodificados) +
                  (conjuntos.isEmpty() ? QString() : QStringLiteral(" (") + conjuntos + u')')
           << QStringLiteral("Fallidos: %1").arg(resumen.fallidos)
           << QStringLiteral("Rechazados: %1").arg(resumen.rechazados)
           << QStringLiteral("Omitidos: %1").arg(resumen.omitidos);
    if (resumen.yaRecodificados > 0)
        lineas
            << QStringLiteral("Ya recodificados por una corrida anterior: %1").arg(resumen.yaRecodificados);
    lineas << QString() << resumen.TextoPorTabla(simulacion) << ResumenCorrida::TextoRestantes(m_restantes);
    lineas << m_fallas;
    QStringList archivos;
    if (!simulacion && resumen.fallidos + resumen.rechazados > 0 && !m_proceso.ArchivoErrores().isEmpty())
        archivos << QStringLiteral("Archivo de errores: ") + m_proceso.ArchivoErrores();
    if (m_resultadoEscrito)
        archivos << QStringLiteral("Resultado: ") + m_archivoResultado;
    if (!m_deshacer.isEmpty())
        archivos << QStringLiteral("Deshacer: ") + m_deshacer;
    if (!m_estadisticas.isEmpty())
        archivos << QStringLiteral("Deshacer (solo estadisticas): ") + m_estadisticas;
    if (!m_noReversibles.isEmpty())
        archivos << QStringLiteral("No reversibles: ") + m_noReversibles;
    if (!archivos.isEmpty())
        lineas << QString() << archivos;
    return lineas.join(QLatin1Char('\n'));
}
