#include "Recodificacion.h"

#include "ArchivoGenerado.h"
#include "Carpetas.h"
#include "DB_Dll.h"
#include "DialogoArchivo.h"
#include "Funciones.h"
#include "InterfazOperador.h"
#include "Sentencias.h"
#include "Testigo.h"
#include "VentanaProgreso.h"

#include <QDate>

using ConjuntoSentencias::Conjunto;

namespace {

constexpr int kLargoCodigo = 25;
constexpr int kLargoRubro = 4;
constexpr long kSinTransaccion = 3903; // ROLLBACK with no transaction open

const QString kTitulo = QStringLiteral("Recodificacion de Articulos");

ado::Connection& Conexion() {
    return gDB().gCnn();
}

void Ejecuta(const QString& sentencia) {
    Conexion().Execute(sentencia, nullptr, -1);
}

// Ends the pair's transaction without keeping anything. Nothing to undo is not a failure: the
// database may have ended the transaction itself when a statement failed.
void DeshacerTransaccion() {
    try {
        Ejecuta(ConjuntoSentencias::Deshacer());
    } catch (const ErrorEjecucion&) {
        const ado::Errors& errores = Conexion().GetErrors();
        for (int i = 0; i < errores.Count(); ++i)
            if (errores.Item(i).NativeError == kSinTransaccion)
                return;
        throw;
    }
}

QString PrimerError(const QString& siNoHay) {
    const ado::Errors& errores = Conexion().GetErrors();
    return errores.Count() > 0 ? errores.Item(0).Description : siNoHay;
}

} // namespace

const QString Recodificacion::PreguntaTestigo =
    QStringLiteral("Proceso FINALIZADO. Es recomendable imprimir un testigo de la recodificación realizada, "
                   "¿Desea Imprimirlo?");
const QString Recodificacion::PreguntaErrores = QStringLiteral(
    "Atencion, Se produjeron errores durante la recodificacion, desea ver el archivo generado?");

// One pair on its way through the run.
struct Recodificacion::Par {
    Resultado resultado;
    QString almacenado;               // the article's code as stored: the run addresses it by this one
    std::optional<Conjunto> conjunto; // unknown until the existence query answered
    QString lote;
    bool hecho = false;       // nothing more to send for it
    bool loteFallo = false;   // the database rejected the batch
    int envios = 0;           // batches sent (a retry sends it again)
    bool transaccion = false; // its transaction may still be open
    bool triggersApagados = false;
};

Recodificacion::Recodificacion(Hoja& hoja, QObject* parent)
    : QObject(parent), m_hoja(hoja),
      m_rutina(QStringLiteral("ProcesoPrincipal"),
               Rutina::Manejo{false, Rutina::Manejo::Silencio::No,
                              [this](const ErrorEjecucion& error) { return AnteFallo(error); }}) {}

QString Recodificacion::NombreArchivoErrores() {
    // The day of the month, whatever the workstation's date format: a month-first format
    // would otherwise put a "/" into the name.
    return Funciones::BarraFinal(CarpetaAplicacion()) + QStringLiteral("ErrCod") +
           QDate::currentDate().toString(QStringLiteral("dd")) + QStringLiteral(".txt");
}

std::optional<Rutina::Decision> Recodificacion::AnteFallo(const ErrorEjecucion& error) {
    if (m_enviandoLote && opciones.falloDeLote) {
        const auto decision = opciones.falloDeLote(error);
        if (decision && *decision != Rutina::Decision::Mostrar)
            return decision;
    }
    VentanaProgreso::Cerrar(); // the error dialog is shown without the progress window
    return std::nullopt;
}

const QString& Recodificacion::Columnas() {
    if (!m_columnas) {
        QString tipos;
        m_columnas =
            ModGlobalIF::VerificaCampos(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("ID"),
                                        QStringLiteral("Idarticulo"), QStringLiteral("ID"), false, tipos);
    }
    return *m_columnas;
}

void Recodificacion::Paso(int fila, const QString& texto) {
    if (!VentanaProgreso::Abierta())
        VentanaProgreso::Abrir(kTitulo, 0);
    VentanaProgreso::Paso(fila, texto, m_hoja.Rows() - 1);
}

void Recodificacion::Termina(const Resultado& resultado) {
    m_resultados.append(resultado);
    Q_EMIT ParTerminado(resultado);
}

bool Recodificacion::ProcesoPrincipal() {
    m_resultados.clear();
    m_archivoInforme.clear();
    m_columnas.reset();
    m_marcaError = false;
    const bool inicio = m_rutina.Ejecutar({
        [&] { m_archivoErrores = NombreArchivoErrores(); },
        [&] { VentanaProgreso::Abrir(kTitulo, 0); },
        [&] { m_errores.Abrir(m_archivoErrores, false); },
    });
    if (!inicio) {
        Cancela(nullptr);
        return false;
    }

    for (int fila = 1; fila < m_hoja.Rows(); ++fila) {
        const QString actual = m_hoja.TextMatrix(fila, Hoja::ColActual).trimmed();
        const QString descripcion = m_hoja.TextMatrix(fila, Hoja::ColDescripcion).trimmed();
        const QString nuevo = m_hoja.TextMatrix(fila, Hoja::ColNuevo).trimmed();
        const QString texto = QString::number(fila) + QLatin1Char(' ') + actual + QLatin1Char(' ') +
                              descripcion + QLatin1Char(' ') + nuevo;
        Paso(fila, texto);
        if (!actual.isEmpty() && !nuevo.isEmpty() && !descripcion.isEmpty()) {
            if (!Recodifica(fila, Funciones::Recortar(actual, kLargoCodigo),
                            Funciones::Recortar(nuevo, kLargoCodigo)))
                return false;
        } else if (!actual.isEmpty() || !nuevo.isEmpty()) {
            const QString motivo = actual.isEmpty() ? QStringLiteral("falta el codigo actual")
                                   : nuevo.isEmpty()
                                       ? QStringLiteral("falta el codigo nuevo")
                                       : QStringLiteral("articulo inexistente (sin descripcion)");
            Termina({fila, actual, nuevo, Estado::Incompleto, std::nullopt, motivo});
        }
        Paso(fila, texto);
        Operador().ProcesarEventos();
    }
    return Finaliza();
}

bool Recodificacion::Recodifica(int fila, const QString& actual, const QString& nuevo) {
    Par par;
    par.resultado = {fila, actual, nuevo, Estado::Recodificado, std::nullopt, {}};
    par.almacenado = m_hoja.Almacenado(fila);
    if (par.almacenado.isEmpty())
        par.almacenado = actual;

    const bool completo = m_rutina.Ejecutar({
        [&] {
            Q_EMIT LeyendaCambiada(
                QStringLiteral("Recodificando %1 Espere por favor... (%2 de %3)")
                    .arg(nuevo, QString::number(fila), QString::number(m_hoja.Rows() - 1)));
        },
        [&] { EligeConjunto(par); },
        [&] { Envia(par); },
        [&] { Cierra(par); },
        [&] {
            if (par.triggersApagados) {
                Ejecuta(ConjuntoSentencias::HabilitarTriggers());
                par.triggersApagados = false;
            }
        },
    });
    m_enviandoLote = false;
    if (!completo) {
        Cancela(&par);
        return false;
    }
    Termina(par.resultado);
    return true;
}

void Recodificacion::EligeConjunto(Par& par) {
    const QString& nuevo = par.resultado.nuevo;
    if (par.almacenado == nuevo) {
        // Nothing to recode, and the sets would delete the article under its own code.
        m_marcaError = true;
        m_errores.EscribirLinea(par.resultado.actual +
                                QStringLiteral(", El codigo nuevo es igual al actual: no se recodifica"));
        par.resultado.estado = Estado::Rechazado;
        par.resultado.detalle = QStringLiteral("el codigo nuevo es igual al actual");
        par.hecho = true;
        return;
    }
    if (opciones.soloEstadisticas) {
        par.conjunto = Conjunto::Estadisticas;
        return;
    }
    QString consulta = QStringLiteral("select idarticulo from v_ma_articulos where idarticulo = '%1'")
                           .arg(ConjuntoSentencias::Literal(nuevo));
    ado::Recordset encontrados;
    gDB().AbrirRecordset(consulta, encontrados, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1,
                         true);
    bool hallado = false;
    bool otroArticulo = false;
    for (; !encontrados.IsEOF(); encontrados.MoveNext()) {
        hallado = true;
        if (Funciones::TextoCampo(encontrados.Fields(0).Value) != par.almacenado)
            otroArticulo = true;
    }
    gDB().CierraRecordset(encontrados);
    if (otroArticulo)
        par.conjunto = Conjunto::Fusion;
    else if (hallado) // the database's collation finds the article itself under the new code
        par.conjunto = Conjunto::RenombreEnSitio;
    else if (par.almacenado.trimmed().compare(nuevo, Qt::CaseInsensitive) == 0)
        par.conjunto = Conjunto::Renombre;
    else
        par.conjunto = Conjunto::Copia;
}

void Recodificacion::Envia(Par& par) {
    if (par.hecho)
        return;
    if (!par.conjunto) {
        // The existence query failed and the operator went on: without knowing whether the
        // new code exists there is no safe set to send.
        m_marcaError = true;
        const QString error = m_rutina.UltimoError() ? m_rutina.UltimoError()->Description() : QString();
        m_errores.EscribirLinea(par.resultado.actual + QStringLiteral(", ") + error);
        par.resultado.estado = Estado::Fallido;
        par.resultado.detalle = error;
        par.hecho = true;
        return;
    }
    if (par.lote.isEmpty()) {
        ConjuntoSentencias::DatosPar datos;
        datos.actual = par.almacenado;
        datos.nuevo = par.resultado.nuevo;
        datos.rubro = Funciones::Recortar(opciones.prefijoNuevo.trimmed(), kLargoRubro);
        datos.cargadoPorPrefijo = m_hoja.CargadoPorPrefijo;
        if (par.conjunto == Conjunto::Copia)
            datos.columnas = Columnas();
        par.lote = ConjuntoSentencias::Lote(ConjuntoSentencias::Armar(*par.conjunto, datos));
        par.resultado.conjunto = par.conjunto;
    }
    // A batch sent again after a failure starts from what was there before the pair.
    if (par.transaccion) {
        DeshacerTransaccion();
        par.transaccion = false;
    }
    // Errors of earlier statements must not count against this pair.
    Conexion().GetErrors().Clear();
    ++par.envios;
    par.transaccion = true;
    if (*par.conjunto == Conjunto::Estadisticas) {
        gDB().EjecutaConsultaSQL(par.lote);
        return;
    }
    par.triggersApagados = true;
    m_enviandoLote = true;
    par.loteFallo = true;
    Ejecuta(par.lote);
    par.loteFallo = false;
    m_enviandoLote = false;
}

void Recodificacion::Cierra(Par& par) {
    m_enviandoLote = false;
    if (par.hecho)
        return;
    if (par.loteFallo || Conexion().GetErrors().Count() > 0) {
        const QString error =
            PrimerError(m_rutina.UltimoError() ? m_rutina.UltimoError()->Description() : QString());
        Falla(par, error);
        return;
    }
    try {
        Ejecuta(ConjuntoSentencias::Confirmar());
    } catch (const ErrorEjecucion& error) {
        // A commit the database refuses leaves the pair undone, not half done.
        Falla(par, PrimerError(error.Description()));
        return;
    }
    par.transaccion = false;
    par.hecho = true;
}

void Recodificacion::Falla(Par& par, const QString& error) {
    m_marcaError = true;
    const QString& actual = par.resultado.actual;
    switch (*par.conjunto) {
    case Conjunto::Estadisticas:
        m_errores.EscribirLinea(actual + QStringLiteral(", ") + error + QStringLiteral(" ((MARCA 1))"));
        break;
    case Conjunto::Fusion:
        m_errores.EscribirLinea(actual + QStringLiteral(" ,") + error + QStringLiteral(" ((MARCA 2))"));
        m_errores.EscribirLinea(par.lote);
        break;
    default:
        m_errores.EscribirLinea(actual + QStringLiteral(", ") + error + QStringLiteral(" ((MARCA 3))"));
        m_errores.EscribirLinea(par.lote);
        break;
    }
    par.resultado.estado = Estado::Fallido;
    par.resultado.detalle = error;
    par.hecho = true;
    DeshacerTransaccion();
    par.transaccion = false;
}

void Recodificacion::Cancela(Par* par) {
    // Leaving early: the pair under way is undone and the article master gets its triggers
    // back; nothing here may stop that.
    Rutina::Manejo silencio;
    silencio.silencio = Rutina::Manejo::Silencio::SaltarPaso;
    Rutina(QStringLiteral("ProcesoPrincipal"), silencio)
        .Ejecutar({
            [&] {
                if (par && par->transaccion)
                    DeshacerTransaccion();
            },
            [&] {
                if (par && par->triggersApagados)
                    Ejecuta(ConjuntoSentencias::HabilitarTriggers());
            },
            [&] { m_errores.Cerrar(); },
            [&] { VentanaProgreso::Cerrar(); },
        });
    if (par && par->resultado.estado == Estado::Recodificado && !par->hecho) {
        par->resultado.estado = Estado::Fallido;
        par->resultado.conjunto = par->lote.isEmpty() ? std::nullopt : par->conjunto;
        par->resultado.detalle = QStringLiteral("proceso interrumpido");
        if (m_rutina.UltimoError())
            par->resultado.detalle += QStringLiteral(": ") + m_rutina.UltimoError()->Description();
    }
    if (par)
        Termina(par->resultado);
}

bool Recodificacion::Finaliza() {
    DialogoArchivo propio;
    DialogoArchivo& dialogo = opciones.dialogo ? *opciones.dialogo : propio;
    QString informe;
    int verErrores = Respuesta::No;
    const bool completo = m_rutina.Ejecutar({
        [&] { VentanaProgreso::Cerrar(); },
        [&] { Testigo::AgregaTestigo(m_hoja); },
        [&] {
            if (Operador().MsgBox(PreguntaTestigo, Estilo::SiNo + Estilo::Pregunta,
                                  QStringLiteral("Aviso al operador")) != Respuesta::Si)
                return;
            dialogo.Extension = QStringLiteral(".htm");
            dialogo.Filtro = QStringLiteral("Páginas Web (*.htm)|*.htm|");
            dialogo.Bandera = true;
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
            if (verErrores == Respuesta::Si)
                ModGlobalIF::AbreArchivo(m_archivoErrores, true);
        },
    });
    if (!completo)
        Cancela(nullptr);
    return completo;
}
