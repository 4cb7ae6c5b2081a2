#include "Recodificacion.h"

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
#include <QScopeGuard>
#include <utility>

using ConjuntoSentencias::Conjunto;

namespace {

const QString kTitulo = QStringLiteral("Recodificacion de Articulos");

ado::Connection& Conexion() {
    return gDB().gCnn();
}

void Ejecuta(const QString& sentencia) {
    Conexion().Execute(sentencia, nullptr, -1);
}

using TransaccionPar::PrimerError;

bool MismoArticulo(const QVariant& a, const QVariant& b) {
    return a.isValid() && b.isValid() && a.toString() == b.toString();
}

// What the article master must hold, inside the pair's transaction, for the pair to be kept:
// exactly one article under the new code, and it is the one the plan names.
bool Coincide(const Plan::Fila& fila, const QList<Plan::Articulo>& articulos) {
    if (articulos.size() != 1)
        return false;
    const Plan::Articulo& a = articulos.first();
    switch (*fila.conjunto) {
    case Conjunto::Copia:
        return !MismoArticulo(a.id, fila.id) && a.codigo.trimmed() == fila.nuevo;
    case Conjunto::Renombre:
    case Conjunto::RenombreEnSitio:
        return MismoArticulo(a.id, fila.id) && a.codigo.trimmed() == fila.nuevo;
    case Conjunto::Fusion:
        return MismoArticulo(a.id, fila.idNuevo);
    case Conjunto::Estadisticas:
        break;
    }
    return true;
}

} // namespace

const QString Recodificacion::PreguntaTestigo =
    QStringLiteral("Proceso FINALIZADO. Es recomendable imprimir un testigo de la recodificación realizada, "
                   "¿Desea Imprimirlo?");
const QString Recodificacion::PreguntaErrores = QStringLiteral(
    "Atencion, Se produjeron errores durante la recodificacion, desea ver el archivo generado?");

// The open group of a grouped run: its pairs share one transaction, each inside its own
// savepoint, and the article master's triggers are off once for all of them. However it is
// left other than through its commit, it is rolled back and the triggers come back.
class Recodificacion::Grupo {
public:
    Grupo() = default;
    Grupo(const Grupo&) = delete;
    Grupo& operator=(const Grupo&) = delete;
    ~Grupo() { Deshacer(); }

    bool Abierto() const { return m_abierto; }
    bool Perdido() const { return m_perdido; }
    void Abrir() {
        m_triggers = true;
        m_perdido = false;
        Ejecuta(ConjuntoSentencias::AbrirGrupo());
        m_abierto = true;
    }
    void Confirmar() {
        Ejecuta(ConjuntoSentencias::Confirmar());
        m_abierto = false;
    }
    void HabilitarTriggers() {
        if (!m_triggers)
            return;
        Ejecuta(ConjuntoSentencias::HabilitarTriggers());
        m_triggers = false;
    }
    // The database ended the group's transaction, or could not go back to a pair's savepoint:
    // nothing of the group is kept, and its pairs run again one by one.
    void Perder() {
        m_perdido = true;
        m_abierto = false;
        TransaccionPar::Deshacer();
        HabilitarTriggers();
    }
    void Deshacer() noexcept {
        try {
            if (m_abierto)
                Perder();
        } catch (...) {
        }
        try {
            HabilitarTriggers();
        } catch (...) {
        }
    }

    QList<Resultado> hechos;        // its pairs done, reported once it commits
    QList<const Plan::Fila*> filas; // its pairs to run again if it is lost

private:
    bool m_abierto = false;
    bool m_perdido = false;
    bool m_triggers = false;
};

// One pair on its way through the run.
struct Recodificacion::Par {
    Par(const Plan::Fila& fila, Grupo* grupo_)
        : plan(fila), resultado{fila.fila, fila.actual, fila.nuevo, Estado::Recodificado, fila.conjunto, {}},
          grupo(grupo_),
          guarda(grupo_ ? std::function<void()>([grupo_] { grupo_->Perder(); }) : std::function<void()>()) {}

    const Plan::Fila& plan;
    Resultado resultado;
    Grupo* grupo; // null when the pair has a transaction of its own
    TransaccionPar::Guarda guarda;
    QString lote;
    QStringList sentencias; // the set's statements, sent one at a time
    QString cambio;         // why the database no longer matches the plan
    bool hecho = false;     // nothing more to send for it
    bool loteFallo = false; // the database rejected the batch
    bool repetir = false;   // its group was lost with it: it runs again on its own
};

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
    // A failure that cost the group its transaction is not asked about here: the pair runs
    // again on its own, where its failure is.
    if (m_enviandoLote && m_parEnGrupo) {
        m_parEnGrupo->guarda.Retroceder();
        if (m_grupo->Perdido())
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
    const int total = m_hoja.Rows() - 1;
    VentanaProgreso::Paso(fila, texto + VentanaProgreso::Ritmo(fila - 1, total, m_reloj.elapsed()), total);
}

void Recodificacion::Termina(const Resultado& resultado) {
    m_resultados.append(resultado);
    m_resultados.last().linea = m_hoja.LineaArchivo(resultado.fila);
    Q_EMIT ParTerminado(m_resultados.last());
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
    for (int fila = 1; fila < m_hoja.Rows(); ++fila) {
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
    return Finaliza() && !m_detenida;
}

bool Recodificacion::Recodifica(const Plan::Fila& fila) {
    if (fila.Completa())
        Q_EMIT LeyendaCambiada(
            QStringLiteral("Recodificando %1 Espere por favor... (%2 de %3)")
                .arg(fila.nuevo, QString::number(fila.fila), QString::number(m_hoja.Rows() - 1)));
    switch (fila.estado) {
    case Plan::Estado::Omitido:
        Termina({fila.fila, fila.actual, fila.nuevo, Estado::Incompleto, std::nullopt, fila.motivo});
        return true;
    case Plan::Estado::Rechazado:
        m_marcaError = true;
        Registra({Plan::LineaRechazo(fila)});
        Termina({fila.fila, fila.actual, fila.nuevo, Estado::Rechazado, std::nullopt, fila.motivo});
        return true;
    case Plan::Estado::Fallido:
        m_marcaError = true;
        Registra({fila.actual + QStringLiteral(", ") + fila.motivo});
        Termina({fila.fila, fila.actual, fila.nuevo, Estado::Fallido, std::nullopt, fila.motivo});
        return true;
    case Plan::Estado::Listo:
        break;
    }

    if (opciones.agrupar <= 1)
        return RecodificaPar(fila, nullptr);
    if (!m_grupo->Abierto() && !m_rutina.Ejecutar({[&] { m_grupo->Abrir(); }})) {
        Cancela(nullptr);
        return false;
    }
    if (!m_grupo->Abierto()) // the operator went on without it
        return RecodificaPar(fila, nullptr);
    if (!RecodificaPar(fila, m_grupo))
        return false;
    if (m_grupo->Perdido())
        return RepiteGrupo();
    return m_grupo->filas.size() < opciones.agrupar || CierraGrupo();
}

bool Recodificacion::RecodificaPar(const Plan::Fila& fila, Grupo* grupo) {
    Par par(fila, grupo);
    m_parEnGrupo = grupo ? &par : nullptr;
    const auto fuera = qScopeGuard([this] { m_parEnGrupo = nullptr; });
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
    // Inside a group a pair is done only once the group commits.
    if (!grupo || (par.resultado.estado != Estado::Recodificado && !par.repetir)) {
        Termina(par.resultado);
        return true;
    }
    grupo->filas.append(&fila);
    if (!par.repetir)
        grupo->hechos.append(par.resultado);
    return true;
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
    for (const Resultado& resultado : std::exchange(m_grupo->hechos, {}))
        Termina(resultado);
    m_grupo->filas.clear();
    if (m_rutina.Ejecutar({[&] { m_grupo->HabilitarTriggers(); }}))
        return true;
    Cancela(nullptr);
    return false;
}

// The group was lost: its pairs run again, each in a transaction of its own.
bool Recodificacion::RepiteGrupo() {
    const QList<const Plan::Fila*> filas = std::exchange(m_grupo->filas, {});
    m_grupo->hechos.clear();
    for (const Plan::Fila* fila : filas)
        if (!RecodificaPar(*fila, nullptr))
            return false;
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
    for (Resultado resultado : std::exchange(m_grupo->hechos, {})) {
        if (!confirmado) {
            resultado.estado = Estado::Fallido;
            resultado.detalle = QStringLiteral("proceso interrumpido");
        }
        Termina(resultado);
    }
    m_grupo->filas.clear();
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
        par.lote = ConjuntoSentencias::Lote(par.sentencias);
    }
    // A batch sent again after a failure starts from what was there before the pair.
    par.guarda.Retroceder();
    if (par.grupo && !par.grupo->Perdido()) {
        try {
            Ejecuta(ConjuntoSentencias::GuardarPar());
        } catch (const ErrorEjecucion&) {
            par.grupo->Perder();
        }
    }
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
    // trip of its own. The ID goes as a text literal so that every pair's batch has one shape
    // for the engine's translation (the database converts it to the column's type).
    std::shared_ptr<ado::Recordset> leido;
    par.resultado.filas = FilasCambiadas::Ejecutar(
        par.sentencias,
        QStringLiteral("select id, idarticulo from v_ma_articulos where ") + Plan::Codigo(par.plan.nuevo) +
            QStringLiteral(" or id = '") + par.plan.id.toString() + QLatin1Char('\''),
        &leido);
    par.loteFallo = false;
    m_enviandoLote = false;
    if (!leido || !Coincide(par.plan, Plan::Leer(*leido)))
        par.cambio = QStringLiteral("cambio desde la validacion");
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
        Ejecuta(ConjuntoSentencias::Confirmar());
    } catch (const ErrorEjecucion& error) {
        // A commit the database refuses leaves the pair undone, not half done.
        Falla(par, PrimerError(error.Description()));
        return;
    }
    par.guarda.Confirmado();
    par.hecho = true;
}

void Recodificacion::Falla(Par& par, const QString& error) {
    // Undone first: whatever happens to the error file, no transaction stays open.
    par.guarda.Retroceder();
    if (par.grupo && par.grupo->Perdido()) { // it runs again on its own, where its failure counts
        par.repetir = true;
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
            [&] { m_errores.Cerrar(); },
            [&] { VentanaProgreso::Cerrar(); },
        });
    if (par && par->resultado.estado == Estado::Recodificado && !par->hecho) {
        par->resultado.estado = Estado::Fallido;
        par->resultado.conjunto = par->lote.isEmpty() ? std::nullopt : par->plan.conjunto;
        par->resultado.detalle = QStringLiteral("proceso interrumpido");
        if (m_rutina.UltimoError())
            par->resultado.detalle += QStringLiteral(": ") + m_rutina.UltimoError()->Description();
    }
    if (par)
        Termina(par->resultado);
    AgregaHechos();
}

void Recodificacion::AgregaHechos() {
    if (m_acumuladoEscrito)
        return;
    QList<int> filas;
    for (const Resultado& r : std::as_const(m_resultados))
        if (r.estado == Estado::Recodificado)
            filas << r.fila;
    if (filas.isEmpty())
        return;
    Rutina::Manejo silencio;
    silencio.silencio = Rutina::Manejo::Silencio::SaltarPaso;
    Rutina(QStringLiteral("ProcesoPrincipal"), silencio).Ejecutar({[&] {
        Testigo::AgregaTestigo(m_hoja, filas);
        m_acumuladoEscrito = true;
    }});
}

bool Recodificacion::Finaliza() {
    DialogoArchivo propio;
    DialogoArchivo& dialogo = opciones.dialogo ? *opciones.dialogo : propio;
    QString informe;
    int verErrores = Respuesta::No;
    const bool completo = m_rutina.Ejecutar({
        [&] { VentanaProgreso::Cerrar(); },
        [&] {
            Testigo::AgregaTestigo(m_hoja);
            m_acumuladoEscrito = true;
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
            if (!dialogo.Cancelado())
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
            if (m_marcaError)
                verErrores = Operador().MsgBox(PreguntaErrores, Estilo::SiNo + Estilo::Pregunta,
                                               QStringLiteral("Atencion"));
        },
        [&] { m_errores.Cerrar(); },
        [&] {
            if (verErrores == Respuesta::Si && !m_archivoErrores.isEmpty())
                ModGlobalIF::AbreArchivo(m_archivoErrores, true);
        },
    });
    if (!completo)
        Cancela(nullptr);
    return completo;
}
