#include "Recodificacion.h"

#include "ArchivoDeshacer.h"
#include "ArchivoGenerado.h"
#include "Carpetas.h"
#include "DB_Dll.h"
#include "DialogoArchivo.h"
#include "Funciones.h"
#include "InterfazOperador.h"
#include "SentenciasPar.h"
#include "Testigo.h"
#include "TransaccionPar.h"
#include "VentanaProgreso.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QScopeGuard>
#include <QSet>
#include <utility>

using ConjuntoSentencias::Conjunto;

namespace {

const QString kTitulo = QStringLiteral("Recodificacion de Articulos");
const QString NoAlcanzada = QStringLiteral("no se llego a la fila");

ado::Connection& Conexion() {
    return gDB().gCnn();
}

using TransaccionPar::PrimerError;

// What the pair's batch reads back at its end; the statistics touch no article.
QString Lectura(const Plan::Fila& fila) {
    return fila.conjunto == Conjunto::Estadisticas ? QString() : SentenciasPar::Lectura(fila);
}

} // namespace

const QString Recodificacion::PreguntaTestigo =
    QStringLiteral("Proceso FINALIZADO. Es recomendable imprimir un testigo de la recodificación realizada, "
                   "¿Desea Imprimirlo?");
const QString Recodificacion::PreguntaErrores = QStringLiteral(
    "Atencion, Se produjeron errores durante la recodificacion, desea ver el archivo generado?");

// The open group of a grouped run, with its pairs in worksheet order.
class Recodificacion::Grupo : public TransaccionPar::Grupo {
public:
    // Every row since the group began, reported once it commits so that the rows keep their
    // order; fila names a pair kept at its savepoint, which runs again if the group is lost.
    struct Entrada {
        Resultado resultado;
        const Plan::Fila* fila = nullptr;
    };
    QList<Entrada> entradas;
    int pares = 0;
};

// One pair on its way through the run.
struct Recodificacion::Par {
    Par(const Plan::Fila& fila, Grupo* grupo_)
        : plan(fila), resultado(DelPlan(fila)), grupo(grupo_),
          guarda(grupo_ ? std::function<void()>([grupo_] { grupo_->Perder(); }) : std::function<void()>()) {}

    const Plan::Fila& plan;
    Resultado resultado;
    Grupo* grupo; // null when the pair has a transaction of its own
    TransaccionPar::Guarda guarda;
    bool ultimoIntento = true; // a failure the database advises to retry is final
    bool reintentable = false; // its failure is one the database advises to retry
    bool reintentar = false;   // it failed so: it runs again after a pause
    QString lote;
    QStringList sentencias; // the set's statements, sent one at a time
    QString cambio;         // why the database no longer matches the plan
    bool hecho = false;     // nothing more to send for it
    bool loteFallo = false; // the database rejected the batch
    bool repetir = false;   // its group was lost with it: it runs again on its own
};

Recodificacion::Resultado Recodificacion::DelPlan(const Plan::Fila& fila) {
    Resultado r{fila.fila,     fila.actual, fila.nuevo, Estado::Recodificado,
                fila.conjunto, {},          {},         fila.almacenado};
    r.linea = fila.linea;
    r.rubroAntes = fila.rubro;
    switch (fila.estado) {
    case Plan::Estado::Listo:
        return r;
    case Plan::Estado::Omitido:
        r.estado = Estado::Incompleto;
        break;
    case Plan::Estado::Rechazado:
        r.estado = Estado::Rechazado;
        break;
    case Plan::Estado::Fallido:
        r.estado = Estado::Fallido;
        break;
    case Plan::Estado::Hecho:
        r.estado = Estado::YaRecodificado;
        break;
    }
    r.conjunto.reset();
    r.detalle = fila.motivo;
    return r;
}

Recodificacion::~Recodificacion() = default;

ArchivoDeshacer::Archivos Recodificacion::ArchivosDeshacer() const {
    return m_deshacer ? m_deshacer->Escritos() : ArchivoDeshacer::Archivos();
}

QString Recodificacion::FallaDeshacer() const {
    return m_deshacer ? m_deshacer->Falla() : QString();
}

Recodificacion::Recodificacion(Hoja& hoja, QObject* parent)
    : QObject(parent), m_hoja(hoja),
      m_rutina(QStringLiteral("ProcesoPrincipal"),
               Rutina::Manejo{false, Rutina::Manejo::Silencio::No,
                              [this](const ErrorEjecucion& error) { return AnteFallo(error); }}) {}

QString Recodificacion::NombreInforme(const QDateTime& momento) {
    return Funciones::BarraFinal(CarpetaAplicacion()) + QStringLiteral("Informe-") +
           momento.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".htm");
}

QString Recodificacion::NombreArchivoErrores() {
    // The day of the month, whatever the workstation's date format: a month-first format
    // would otherwise put a "/" into the name.
    return Funciones::BarraFinal(CarpetaAplicacion()) + QStringLiteral("ErrCod") +
           QDate::currentDate().toString(QStringLiteral("dd")) + QStringLiteral(".txt");
}

std::optional<Rutina::Decision> Recodificacion::AnteFallo(const ErrorEjecucion& error) {
    if (m_enviandoLote && m_par) {
        m_par->reintentable = TransaccionPar::Reintentable();
        // A failure that cost the group its transaction is not asked about here: the pair runs
        // again on its own, where its failure is.
        if (m_par->grupo) {
            m_par->guarda.Retroceder();
            if (m_grupo->Perdido())
                return Rutina::Decision::Continuar;
        }
        // Nor one the pair is about to run again after.
        if (m_par->reintentable && !m_par->ultimoIntento)
            return Rutina::Decision::Continuar;
    }
    if (m_enviandoLote && opciones.falloDeLote) {
        const auto decision = opciones.falloDeLote(error);
        if (decision && *decision != Rutina::Decision::Mostrar)
            return decision;
    }
    VentanaProgreso::Cerrar(); // the error dialog is shown without the progress window
    return std::nullopt;
}

const QString& Recodificacion::Columnas() {
    if (!m_columnas)
        m_columnas = SentenciasPar::ColumnasCopia();
    return *m_columnas;
}

void Recodificacion::Paso(int fila, const QString& texto) {
    if (!VentanaProgreso::Abierta())
        VentanaProgreso::Abrir(kTitulo, VentanaProgreso::Detenible);
    const int total = m_ultimaFila;
    VentanaProgreso::Paso(fila, texto + VentanaProgreso::Ritmo(fila - 1, total, m_reloj.elapsed()), total);
}

void Recodificacion::Termina(const Resultado& terminado) {
    Resultado resultado = terminado;
    resultado.linea = m_hoja.LineaArchivo(resultado.fila);
    m_resultados.append(resultado);
    if (resultado.estado == Estado::Recodificado) {
        // The record of what is committed grows with it, for a run that does not reach its end.
        if (m_deshacer)
            m_deshacer->Agregar(resultado);
        try {
            Testigo::AgregaPendiente(m_hoja, resultado.fila);
        } catch (const ErrorEjecucion&) {
        }
    }
    Q_EMIT ParTerminado(resultado);
}

void Recodificacion::Reporta(const Resultado& resultado) {
    if (m_grupo && !m_grupo->entradas.isEmpty())
        m_grupo->entradas.append({resultado, nullptr});
    else
        Termina(resultado);
}

void Recodificacion::CierraErrores() {
    // Lines kept in the file's buffer are lost when the close cannot write them (a full disk):
    // the file is then incomplete, not the run interrupted.
    try {
        m_errores.Cerrar();
    } catch (const ErrorEjecucion&) {
        m_erroresEscritos = false;
    }
}

void Recodificacion::Registra(const QStringList& lineas) {
    // A line that cannot be written must not stop the undo of its pair nor the run: the
    // operator learns at the end that the file is incomplete.
    try {
        for (const QString& linea : lineas)
            m_errores.EscribirLinea(linea);
    } catch (const ErrorEjecucion&) {
        m_erroresEscritos = false;
    }
}

Plan Recodificacion::ArmarPlan() const {
    return Plan::Armar(m_hoja, {opciones.soloEstadisticas, opciones.permiteExistentes});
}

bool Recodificacion::ProcesoPrincipal() {
    return ProcesoPrincipal(ArmarPlan());
}

bool Recodificacion::ProcesoPrincipal(const Plan& plan) {
    m_resultados.clear();
    m_archivoInforme.clear();
    m_columnas.reset();
    m_marcaError = false;
    m_detenida = false;
    m_reloj.start();
    m_erroresEscritos = true;
    m_acumuladoEscrito = false;
    m_archivoErrores.clear();
    m_plan = &plan;
    m_sinHacer = 0;
    m_paresEnviados = 0;
    m_ultimaFila = m_hoja.UltimaConCodigo();
    const auto sinPlan = qScopeGuard([this] { m_plan = nullptr; });
    m_deshacer = std::make_unique<ArchivoDeshacer::Escritor>(QDateTime::currentDateTime());
    // What a run cut short committed reaches the cumulative log now.
    try {
        Testigo::RecuperaPendiente();
    } catch (const ErrorEjecucion&) {
    }
    QString archivoErrores;
    const bool inicio = m_rutina.Ejecutar({
        [&] { archivoErrores = NombreArchivoErrores(); },
        [&] { VentanaProgreso::Abrir(kTitulo, VentanaProgreso::Detenible); },
        [&] {
            m_errores.Abrir(archivoErrores, false);
            m_archivoErrores = archivoErrores;
        },
    });
    if (m_archivoErrores.isEmpty())
        m_erroresEscritos = false; // the operator went on without it
    if (!inicio) {
        Cancela(nullptr);
        return false;
    }

    Grupo grupo; // rolled back, with the triggers on again, however the run leaves it
    m_grupo = opciones.agrupar > 1 ? &grupo : nullptr;
    const auto sinGrupo = qScopeGuard([this] { m_grupo = nullptr; });
    for (int fila = 1; fila <= m_ultimaFila; ++fila) {
        // Stopped by the operator: the pairs from here on are not touched.
        if (VentanaProgreso::Detenida()) {
            m_detenida = true;
            break;
        }
        const QString texto = QString::number(fila) + QLatin1Char(' ') +
                              m_hoja.TextMatrix(fila, Hoja::ColActual).trimmed() + QLatin1Char(' ') +
                              m_hoja.TextMatrix(fila, Hoja::ColDescripcion).trimmed() + QLatin1Char(' ') +
                              m_hoja.TextMatrix(fila, Hoja::ColNuevo).trimmed();
        Paso(fila, texto);
        if (const Plan::Fila* planFila = plan.Buscar(fila); planFila && !Recodifica(*planFila))
            return false;
        Paso(fila, texto);
        Operador().ProcesarEventos();
    }
    if (grupo.Abierto() && !CierraGrupo())
        return false;
    m_grupo = nullptr;
    if (m_detenida)
        TerminaNoAlcanzadas();
    return Finaliza() && !m_detenida;
}

bool Recodificacion::Recodifica(const Plan::Fila& fila) {
    if (fila.Completa())
        Q_EMIT LeyendaCambiada(
            QStringLiteral("Recodificando %1 Espere por favor... (%2 de %3)")
                .arg(fila.nuevo, QString::number(fila.fila), QString::number(m_ultimaFila)));
    switch (fila.estado) {
    case Plan::Estado::Omitido:
    case Plan::Estado::Hecho:
        Reporta(DelPlan(fila));
        return true;
    case Plan::Estado::Rechazado:
        m_marcaError = true;
        Registra({Plan::LineaRechazo(fila)});
        Reporta(DelPlan(fila));
        return true;
    case Plan::Estado::Fallido:
        m_marcaError = true;
        Registra({fila.actual + QStringLiteral(", ") + fila.motivo});
        Reporta(DelPlan(fila));
        return true;
    case Plan::Estado::Listo:
        break;
    }

    if (opciones.agrupar <= 1)
        return RecodificaPar(fila, nullptr);
    if (!m_grupo->Abierto() && !m_rutina.Ejecutar({[&] { AbreGrupo(); }})) {
        Cancela(nullptr);
        return false;
    }
    if (!m_grupo->Abierto()) // the operator went on without it
        return RecodificaPar(fila, nullptr);
    if (!RecodificaPar(fila, m_grupo))
        return false;
    if (m_grupo->Perdido())
        return RepiteGrupo();
    return m_grupo->pares < opciones.agrupar || CierraGrupo();
}

// A group that cannot have the database yet (another session holds it past the wait, or the
// database gave up on it) waits and tries again, as a pair does.
void Recodificacion::AbreGrupo() {
    for (int intento = 0; !m_grupo->Abrir(intento < TransaccionPar::kReintentos); ++intento)
        TransaccionPar::Pausa(intento);
}

bool Recodificacion::RecodificaPar(const Plan::Fila& fila, Grupo* grupo) {
    for (int intento = 0;; ++intento) {
        Par par(fila, grupo);
        par.ultimoIntento = intento >= TransaccionPar::kReintentos;
        ++m_paresEnviados;
        m_par = &par;
        const auto fuera = qScopeGuard([this] { m_par = nullptr; });
        const bool completo = m_rutina.Ejecutar({
            [&] { Envia(par); },
            [&] { Cierra(par); },
            [&] { par.guarda.HabilitarTriggers(); },
        });
        m_enviandoLote = false;
        if (!completo) {
            Cancela(&par);
            return false;
        }
        if (par.reintentar) {
            TransaccionPar::Pausa(intento);
            continue;
        }
        if (intento > 0)
            Reintentado(par.resultado, intento);
        // Inside a group a pair is done only once the group commits.
        if (!grupo || (par.resultado.estado != Estado::Recodificado && !par.repetir)) {
            Reporta(par.resultado);
            return true;
        }
        grupo->entradas.append({par.resultado, &fila});
        ++grupo->pares;
        return true;
    }
}

void Recodificacion::Reintentado(Resultado& resultado, int veces) {
    const QString texto =
        veces == 1 ? QStringLiteral("reintentado 1 vez") : QStringLiteral("reintentado %1 veces").arg(veces);
    resultado.detalle =
        resultado.detalle.isEmpty() ? texto : resultado.detalle + QStringLiteral(" (") + texto + u')';
}

bool Recodificacion::CierraGrupo() {
    try {
        m_grupo->Confirmar();
    } catch (const ErrorEjecucion&) {
        // A commit the database refuses keeps nothing of the group.
        try {
            m_grupo->Perder();
        } catch (const ErrorEjecucion&) {
        }
        return RepiteGrupo();
    }
    m_grupo->pares = 0;
    for (const Grupo::Entrada& entrada : std::exchange(m_grupo->entradas, {}))
        Termina(entrada.resultado);
    if (m_rutina.Ejecutar({[&] { m_grupo->HabilitarTriggers(); }}))
        return true;
    Cancela(nullptr);
    return false;
}

// The group was lost: its pairs run again, each in a transaction of its own.
bool Recodificacion::RepiteGrupo() {
    m_grupo->pares = 0;
    for (const Grupo::Entrada& entrada : std::exchange(m_grupo->entradas, {})) {
        if (!entrada.fila)
            Termina(entrada.resultado);
        else if (!RecodificaPar(*entrada.fila, nullptr))
            return false;
    }
    return true;
}

// Leaving early: what the open group has done is kept if it still commits.
void Recodificacion::CierraGrupoAlSalir() {
    bool confirmado = false;
    if (m_grupo->Abierto() && !m_grupo->Perdido()) {
        try {
            m_grupo->Confirmar();
            confirmado = true;
        } catch (const ErrorEjecucion&) {
        }
    }
    m_grupo->Deshacer();
    m_grupo->pares = 0;
    for (Grupo::Entrada entrada : std::exchange(m_grupo->entradas, {})) {
        if (entrada.fila && !confirmado) {
            ++m_sinHacer;
            entrada.resultado.estado = Estado::Fallido;
            entrada.resultado.detalle = QStringLiteral("proceso interrumpido");
        }
        Termina(entrada.resultado);
    }
}

void Recodificacion::Envia(Par& par) {
    if (par.lote.isEmpty()) {
        // Without the article master's columns a copy would lose all but its code.
        if (par.plan.conjunto == Conjunto::Copia && Columnas().isEmpty()) {
            Falla(par, SentenciasPar::SinColumnas());
            return;
        }
        par.sentencias = SentenciasPar::Armar(par.plan, opciones.prefijoNuevo, m_hoja.CargadoPorPrefijo,
                                              par.plan.conjunto == Conjunto::Copia ? Columnas() : QString(),
                                              par.grupo != nullptr);
        // As the database receives it: the error file shows a failed pair's batch as it was sent.
        par.lote = FilasCambiadas::Lote(par.sentencias, Lectura(par.plan));
        par.resultado.rubro = SentenciasPar::Rubro(par.plan, opciones.prefijoNuevo, m_hoja.CargadoPorPrefijo);
    }
    // A batch sent again after a failure starts from what was there before the pair.
    par.guarda.Retroceder();
    if (par.grupo && par.grupo->Perdido()) {
        par.repetir = true;
        par.hecho = true;
        return;
    }
    // Errors of earlier statements must not count against this pair.
    Conexion().GetErrors().Clear();
    par.cambio.clear();
    if (*par.plan.conjunto == Conjunto::Estadisticas) {
        par.guarda.Enviado(false);
        // A failure is told by the error list.
        try {
            par.resultado.filas = FilasCambiadas::Ejecutar(par.sentencias);
        } catch (const ErrorEjecucion&) {
        }
        return;
    }
    par.guarda.Enviado(true);
    m_enviandoLote = true;
    par.loteFallo = true;
    // The article master read back at the end of the batch, inside its transaction: no round
    // trip of its own.
    std::shared_ptr<ado::Recordset> leido;
    par.resultado.filas = FilasCambiadas::Ejecutar(par.sentencias, Lectura(par.plan), &leido);
    par.loteFallo = false;
    m_enviandoLote = false;
    if (!SentenciasPar::Coincide(par.plan, leido.get()))
        par.cambio = QStringLiteral("cambió desde la validación");
}

void Recodificacion::Cierra(Par& par) {
    m_enviandoLote = false;
    if (par.hecho)
        return;
    const QString ultimo = m_rutina.UltimoError() ? m_rutina.UltimoError()->Description() : QString();
    if (par.loteFallo || Conexion().GetErrors().Count() > 0) {
        Falla(par, PrimerError(ultimo));
        return;
    }
    if (!par.cambio.isEmpty()) {
        Falla(par, par.cambio);
        return;
    }
    if (par.grupo) { // kept at its savepoint until the group commits
        par.guarda.Confirmado();
        par.hecho = true;
        return;
    }
    try {
        par.guarda.Confirmar();
    } catch (const ErrorEjecucion& error) {
        // A commit the database refuses leaves the pair undone, not half done.
        Falla(par, PrimerError(error.Description()));
        return;
    }
    par.hecho = true;
}

void Recodificacion::Falla(Par& par, const QString& error) {
    par.reintentable = par.reintentable || TransaccionPar::Reintentable();
    // Undone first: whatever happens to the error file, no transaction stays open.
    par.guarda.Retroceder();
    if (par.grupo && par.grupo->Perdido()) { // it runs again on its own, where its failure counts
        par.repetir = true;
        par.hecho = true;
        return;
    }
    if (par.reintentable && !par.ultimoIntento) { // it runs again, where its failure counts
        par.reintentar = true;
        par.hecho = true;
        return;
    }
    m_marcaError = true;
    const QString& actual = par.resultado.actual;
    switch (*par.plan.conjunto) {
    case Conjunto::Estadisticas:
        Registra({actual + QStringLiteral(", ") + error + QStringLiteral(" ((MARCA 1))")});
        break;
    case Conjunto::Fusion:
        Registra({actual + QStringLiteral(" ,") + error + QStringLiteral(" ((MARCA 2))"), par.lote});
        break;
    default:
        Registra({actual + QStringLiteral(", ") + error + QStringLiteral(" ((MARCA 3))"), par.lote});
        break;
    }
    par.resultado.estado = Estado::Fallido;
    par.resultado.detalle = error;
    par.resultado.filas.clear(); // undone
    par.hecho = true;
}

void Recodificacion::Cancela(Par* par) {
    // Leaving early: the pair under way is undone and the article master gets its triggers
    // back; the pairs already recoded go to the cumulative log. Nothing here may stop that.
    if (par)
        par->guarda.Deshacer();
    if (m_grupo)
        CierraGrupoAlSalir();
    Rutina::Manejo silencio;
    silencio.silencio = Rutina::Manejo::Silencio::SaltarPaso;
    Rutina(QStringLiteral("ProcesoPrincipal"), silencio)
        .Ejecutar({
            [&] { CierraErrores(); },
            [&] { VentanaProgreso::Cerrar(); },
        });
    if (par && par->resultado.estado == Estado::Recodificado && !par->hecho) {
        ++m_sinHacer;
        par->resultado.estado = Estado::Fallido;
        par->resultado.conjunto = par->lote.isEmpty() ? std::nullopt : par->plan.conjunto;
        par->resultado.detalle = QStringLiteral("proceso interrumpido");
        if (m_rutina.UltimoError())
            par->resultado.detalle += QStringLiteral(": ") + m_rutina.UltimoError()->Description();
    }
    if (par)
        Termina(par->resultado);
    TerminaNoAlcanzadas();
    AgregaHechos();
}

void Recodificacion::TerminaNoAlcanzadas() {
    // One result per worksheet row, also for the rows the run did not reach.
    QSet<int> terminadas;
    for (const Resultado& r : std::as_const(m_resultados))
        terminadas.insert(r.fila);
    for (const Plan::Fila& fila : m_plan ? m_plan->Filas() : QList<Plan::Fila>()) {
        if (terminadas.contains(fila.fila))
            continue;
        Resultado r = DelPlan(fila);
        r.estado = Estado::Incompleto;
        r.conjunto.reset();
        r.detalle = NoAlcanzada;
        m_sinHacer += fila.estado == Plan::Estado::Listo;
        Termina(r);
    }
}

void Recodificacion::AgregaHechos() {
    if (m_acumuladoEscrito || !QFile::exists(Testigo::ArchivoPendiente()))
        return;
    Rutina::Manejo silencio;
    silencio.silencio = Rutina::Manejo::Silencio::SaltarPaso;
    Rutina(QStringLiteral("ProcesoPrincipal"), silencio).Ejecutar({[&] {
        Testigo::RecuperaPendiente();
        m_acumuladoEscrito = true;
    }});
}

bool Recodificacion::Finaliza() {
    DialogoArchivo propio;
    DialogoArchivo& dialogo = opciones.dialogo ? *opciones.dialogo : propio;
    QString informe;
    bool sinInforme = false; // the report's save dialog was cancelled: the run ends there
    int verErrores = Respuesta::No;
    const bool completo = m_rutina.Ejecutar({
        [&] { VentanaProgreso::Cerrar(); },
        [&] {
            Testigo::AgregaTestigo(m_hoja);
            m_acumuladoEscrito = true;
            Testigo::DescartaPendiente();
        },
        [&] {
            if (!m_erroresEscritos)
                Operador().MsgBox(QStringLiteral("No se pudo escribir el archivo de errores ") +
                                      NombreArchivoErrores() + QStringLiteral(": le faltan pares fallidos."),
                                  Estilo::Critico, QStringLiteral("Atencion"));
        },
        [&] {
            if (Operador().MsgBox(PreguntaTestigo, Estilo::SiNo + Estilo::Pregunta,
                                  QStringLiteral("Aviso al operador")) != Respuesta::Si)
                return;
            dialogo.Titulo = QStringLiteral("Guardar el informe de la recodificación");
            dialogo.Extension = QStringLiteral(".htm");
            dialogo.Filtro = QStringLiteral("Páginas Web (*.htm)|*.htm|");
            dialogo.Bandera = true;
            // A new file of its own: the window's dialog still offers the pairs file just loaded.
            dialogo.Archivo = NombreInforme(QDateTime::currentDateTime());
            dialogo.MostrarGuardar();
            if (dialogo.Cancelado())
                sinInforme = true;
            else
                informe = dialogo.Archivo;
        },
        [&] {
            if (informe.isEmpty())
                return;
            Testigo::GeneraTestigoHtml(m_hoja, opciones.titulo, informe);
            m_archivoInforme = informe;
        },
        [&] {
            if (!m_archivoInforme.isEmpty())
                Testigo::AbreDocumento(m_archivoInforme, true);
        },
        [&] {
            if (m_marcaError && !sinInforme)
                verErrores = Operador().MsgBox(PreguntaErrores, Estilo::SiNo + Estilo::Pregunta,
                                               QStringLiteral("Atencion"));
        },
        [&] { CierraErrores(); },
        [&] {
            if (verErrores == Respuesta::Si && !m_archivoErrores.isEmpty())
                ModGlobalIF::AbreArchivo(m_archivoErrores, true);
        },
    });
    if (!completo)
        Cancela(nullptr);
    return completo;
}
