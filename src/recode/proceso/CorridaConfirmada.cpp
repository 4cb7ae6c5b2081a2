/*
 * Carries one confirmed plan from the window to its summary. Confirmar asks for the run, the dry
 * run or going back, then whether to write the outcome file, and stores both answers. Correr reads
 * them. It either drives a Simulacion with its own stoppable progress window, or hands the plan to
 * the Recodificacion. In both cases, each pair's result goes to the optional outcome file as soon
 * as that pair finishes. Afterwards it keeps the results, the remaining-reference counts, the undo
 * file names and any failures, and Resumen turns them into the closing message.
 */
#include "CorridaConfirmada.h"

#include "ArchivoDeshacer.h"
#include "ArchivoResultado.h"
#include "Funciones.h"
#include "InterfazOperador.h"
#include "ReferenciasRestantes.h"
#include "ResumenCorrida.h"
#include "SentenciasPar.h"
#include "Simulacion.h"
#include "VentanaProgreso.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>

#include <optional>

namespace {
const QString kTitulo = QStringLiteral("Aviso al Operador");

// A table's name and its count stay on one line when the box wraps the list.
QString SinCortar(QString lista) {
    static const QRegularExpression tablaYCuenta(QStringLiteral("(\\w) (\\d+)(,|$)"));
    return lista.replace(tablaYCuenta, QStringLiteral("\\1\u00A0\\2\\3"));
}
} // namespace

// A result counts as finished in any state but Incompleto. The count is then the plan's Listo rows
// with no finished result. For example, with 10 Listo rows and 6 finished results among them, it
// gives 4.
long CorridaConfirmada::NoAlcanzados() const {
    QSet<int> terminadas;
    for (const Recodificacion::Resultado& r : m_resultados)
        if (r.estado != Recodificacion::Estado::Incompleto)
            terminadas.insert(r.fila);
    long n = 0;
    for (const Plan::Fila& fila : m_plan.Filas())
        n += fila.estado == Plan::Estado::Listo && !terminadas.contains(fila.fila);
    return n;
}

const QString CorridaConfirmada::Opciones =
    QStringLiteral("Simular no cambia ningún dato; Cancelar vuelve a la planilla.");

QString CorridaConfirmada::PreguntaResultado(const QString& archivo) {
    return QStringLiteral("¿Desea guardar el resultado de cada fila en %1?").arg(archivo);
}

CorridaConfirmada::CorridaConfirmada(Recodificacion& proceso, const Hoja& hoja, const Plan& plan)
    : m_proceso(proceso), m_hoja(hoja), m_plan(plan) {}

CorridaConfirmada::Eleccion CorridaConfirmada::Confirmar() {
    // Cancel by default: a run started by mistake stops here.
    QString texto = m_plan.TextoConfirmacion(m_proceso.opciones.soloEstadisticas);
    // The prefix load's rows change more than their code: the operator is told before.
    if (m_hoja.CargadoPorPrefijo && std::any_of(m_plan.Filas().cbegin(), m_plan.Filas().cend(),
                                                [](const Plan::Fila& f) { return f.porPrefijo; }))
        texto += QStringLiteral(
                     "\nLos artículos cargados por prefijo que se renombran o copian pasan al rubro \"%1\".")
                     .arg(SentenciasPar::Rubro(m_proceso.opciones.prefijoNuevo));
    // So do an undo file's rows that give a rubro back.
    const auto devueltos =
        std::count_if(m_plan.Filas().cbegin(), m_plan.Filas().cend(), [](const Plan::Fila& f) {
            // Only runnable rows with a rubro to give back are counted.
            return f.estado == Plan::Estado::Listo && !f.rubroDevuelto.isEmpty();
        });
    if (devueltos > 0)
        texto += QStringLiteral("\nVuelven al rubro que tenían antes (archivo de deshacer): %1.")
                     .arg(Funciones::Cuantos(long(devueltos), u"artículo", u"artículos"));
    const int respuesta = Operador().MsgBoxBotones(
        texto + QStringLiteral("\n\n") + Opciones,
        Estilo::SiNoCancelar + Estilo::Pregunta + Estilo::TercerBoton, kTitulo,
        {QStringLiteral("&Recodificar"), QStringLiteral("Si&mular"), QStringLiteral("Cancelar")});
    // The Yes button maps to Recodificar and No to Simular. Anything else, Cancel or a closed box,
    // maps to Volver.
    m_eleccion = respuesta == Respuesta::Si   ? Eleccion::Recodificar
                 : respuesta == Respuesta::No ? Eleccion::Simular
                                              : Eleccion::Volver;
    if (m_eleccion == Eleccion::Volver)
        return m_eleccion;
    // The moment is taken only after a run or dry run was chosen, and the outcome file's name is
    // built from it.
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
    // The writer exists only when the operator asked for the file, so agregar does nothing
    // otherwise.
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
        // The dry run takes as long as the run: it shows its progress and can be stopped alike.
        const long total = long(m_plan.Filas().size());
        long hechos = 0;
        QElapsedTimer reloj;
        reloj.start();
        VentanaProgreso::Abrir(QStringLiteral("Simulación"), VentanaProgreso::Detenible);
        // The guard closes the progress window on every way out, including an exception from
        // simulador.Correr.
        const auto cierra = qScopeGuard([] { VentanaProgreso::Cerrar(); });
        simulador.alTerminar = [&](const Recodificacion::Resultado& r) {
            agregar(r);
            ++hechos;
            VentanaProgreso::Paso(hechos,
                                  QStringLiteral("%1 %2 %3").arg(QString::number(r.fila), r.actual, r.nuevo) +
                                      VentanaProgreso::Ritmo(hechos, total, reloj.elapsed()),
                                  total);
            // Processing events lets the window repaint and lets the operator's stop reach
            // VentanaProgreso::Detenida.
            Operador().ProcesarEventos();
        };
        try {
            simulador.Correr(m_plan);
        } catch (const ErrorEjecucion& e) {
            completo = false;
            m_fallas << QStringLiteral("La simulación se detuvo: ") + e.Description();
        }
        m_detenida = VentanaProgreso::Detenida();
        m_resultados = simulador.Resultados();
        m_restantes = simulador.Restantes();
    } else {
        // The connection lasts only while ProcesoPrincipal runs. ParTerminado therefore writes
        // lines only for this run, and it is dropped before the lambda's captured locals go out of
        // scope.
        const QMetaObject::Connection conexion =
            QObject::connect(&m_proceso, &Recodificacion::ParTerminado, agregar);
        completo = m_proceso.ProcesoPrincipal(m_plan);
        m_detenida = m_proceso.Detenida();
        QObject::disconnect(conexion);
        m_resultados = m_proceso.Resultados();
        // The real run's remaining references are counted from its results afterwards; the dry run
        // gives its own count above.
        m_restantes = ReferenciasRestantes::Contar(m_resultados);
        const ArchivoDeshacer::Archivos archivos = m_proceso.ArchivosDeshacer();
        m_deshacer = archivos.deshacer;
        m_estadisticas = archivos.estadisticas;
        m_noReversibles = archivos.noReversibles;
        if (!m_proceso.FallaDeshacer().isEmpty())
            m_fallas << m_proceso.FallaDeshacer();
    }
    if (resultado) {
        // The outcome file is named in the summary only when its writer reported no failure;
        // otherwise the failure is listed instead.
        m_resultadoEscrito = resultado->Falla().isEmpty();
        if (!m_resultadoEscrito)
            m_fallas << resultado->Falla();
    }
    // The summary is shown before Correr returns, whatever completo is.
    Operador().MsgBox(Resumen(), Estilo::Informacion,
                      simulacion ? QStringLiteral("Simulación") : QStringLiteral("Recodificación"));
    return completo;
}

QString CorridaConfirmada::Resumen() const {
    const bool simulacion = m_eleccion == Eleccion::Simular;
    const ResumenCorrida resumen = ResumenCorrida::De(m_resultados);
    const QString conjuntos = resumen.TextoConjuntos();
    QStringList lineas;
    if (simulacion)
        lineas << QStringLiteral("Simulación: ningún dato fue cambiado.") << QString();
    // The sets' breakdown is added in parentheses only when ResumenCorrida gives one.
    lineas << (simulacion ? QStringLiteral("Se recodificarían: %1") : QStringLiteral("Recodificados: %1"))
                      .arg(resumen.recodificados) +
                  (conjuntos.isEmpty() ? QString() : QStringLiteral(" (") + conjuntos + u')')
           << QStringLiteral("Fallidos: %1").arg(resumen.fallidos)
           << QStringLiteral("Rechazados: %1").arg(resumen.rechazados)
           << QStringLiteral("Omitidos: %1").arg(resumen.omitidos);
    if (resumen.yaRecodificados > 0)
        lineas
            << QStringLiteral("Ya recodificados por una corrida anterior: %1").arg(resumen.yaRecodificados);
    lineas << QString() << SinCortar(resumen.TextoPorTabla(simulacion))
           << SinCortar(ResumenCorrida::TextoRestantes(m_restantes));
    lineas << m_fallas;
    // The stop notice counts the Listo rows that have no finished result.
    if (m_detenida)
        lineas << QString()
               << QStringLiteral("Detenido por el operador: %1 sin alcanzar, sin tocar.")
                      .arg(Funciones::Cuantos(NoAlcanzados(), u"par", u"pares"));
    QStringList archivos;
    // The error file is named only after a real run that had failed or rejected rows and that
    // reports a file name.
    if (!simulacion && resumen.fallidos + resumen.rechazados > 0 && !m_proceso.ArchivoErrores().isEmpty())
        archivos << QStringLiteral("Archivo de errores: ") + m_proceso.ArchivoErrores();
    if (!simulacion && !m_proceso.ArchivoInforme().isEmpty())
        archivos << QStringLiteral("Informe: ") + m_proceso.ArchivoInforme();
    if (m_resultadoEscrito)
        archivos << QStringLiteral("Resultado: ") + m_archivoResultado;
    if (!m_deshacer.isEmpty())
        archivos << QStringLiteral("Deshacer: ") + m_deshacer;
    if (!m_estadisticas.isEmpty())
        archivos << QStringLiteral("Deshacer (solo estadísticas): ") + m_estadisticas;
    if (!m_noReversibles.isEmpty())
        archivos << QStringLiteral("No reversibles: ") + m_noReversibles;
    if (!archivos.isEmpty())
        lineas << QString() << archivos;
    return lineas.join(QLatin1Char('\n'));
}
