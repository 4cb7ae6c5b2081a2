/*
 * Runs a list of statements as one transaction and keeps failed batches in AUX_ERR.
 * GActualizarDatoScript joins the non-blank statements into one text and hands five steps to a
 * Rutina: send the batch, read the connection's errors, commit or roll back, log a failure, show
 * the message. The steps share resultado and mensaje through their captures, so each step reads
 * what the ones listed before it set.
 */
#include "ScriptDatos.h"

#include "DB_Dll.h"
#include "Equipo.h"
#include "Formatos.h"
#include "Funciones.h"
#include "InterfazOperador.h"
#include "Rutina.h"

namespace ModGlobalIF {

namespace {
constexpr long ClaveDuplicada = 2627;
constexpr long ClaveForanea = 547;
const QChar CR = u'\r';
const QString CRLF = QStringLiteral("\r\n");

QString LineaError(const ado::Error& error) {
    return QString::number(error.NativeError) + QStringLiteral(" : ") + error.Description + CRLF;
}
} // namespace

ResultadoScript GActualizarDatoScript(const QStringList& sentencias, bool aceptaDuplicado, bool aceptaForanea,
                                      bool muestraError, std::shared_ptr<ado::Recordset>* filas) {
    ResultadoScript resultado;
    QString lote;
    // Each kept statement is preceded by CR, so {"A", " ", "B"} gives "\rA\rB"; a whitespace-only
    // entry is dropped.
    for (const QString& sentencia : sentencias) {
        if (!sentencia.trimmed().isEmpty())
            lote += CR + sentencia;
    }
    // Nothing to send: the result is returned with Fallo false and no transaction is started.
    if (lote.isEmpty())
        return resultado;

    DB_Dll& db = gDB();
    QString mensaje;
    Rutina rutina(QStringLiteral("GActualizarDatoScript"));
    rutina.Ejecutar({
        [&] {
            // The batch itself opens the transaction, and Lote keeps the full text for the log;
            // with lote "\rA" it reads "BEGIN TRANSACTION \r\r\rA\r".
            resultado.Lote = QStringLiteral("BEGIN TRANSACTION ") + CR + CR + lote + CR;
            long afectados = 0;
            db.EjecutaConsultaSQL(resultado.Lote, afectados, filas);
        },
        [&] {
            ado::Errors& errores = db.gCnn().GetErrors();
            if (errores.Count() == 0)
                return;
            const ado::Error& primero = errores.Item(0);
            resultado.NumeroError = primero.NativeError;
            resultado.Fallo = true;
            // One error gives one line; n errors (n > 1) give lines for the first n-1 only, so 3
            // errors list 2.
            const int lineas = errores.Count() == 1 ? 1 : errores.Count() - 1;
            for (int i = 0; i < lineas; ++i)
                resultado.TextoError += LineaError(errores.Item(i));
            mensaje = resultado.TextoError;
            // An accepted code narrows TextoError to the first description and empties mensaje, so
            // nothing is shown; Fallo stays true, so the batch is still rolled back and logged.
            if ((aceptaDuplicado && resultado.NumeroError == ClaveDuplicada) ||
                (aceptaForanea && resultado.NumeroError == ClaveForanea)) {
                resultado.TextoError = primero.Description;
                mensaje.clear();
            }
            // Emptied here, so the COMMIT or ROLLBACK that follows starts from an empty error
            // collection.
            errores.Clear();
        },
        [&] {
            if (!resultado.Fallo) {
                db.EjecutaConsultaSQL(QStringLiteral("COMMIT TRANSACTION"));
                return;
            }
            db.EjecutaConsultaSQL(QStringLiteral("ROLLBACK TRANSACTION"));
            db.gCnn().GetErrors().Clear();
        },
        [&] {
            if (!resultado.Fallo)
                return;
            // A local is passed because RegistraErrorAux takes proceso by non-const reference.
            QString proceso = NombreEjecutable();
            RegistraErrorAux(resultado.Lote, proceso, resultado.NumeroError, resultado.TextoError);
        },
        [&] {
            if (resultado.Fallo && muestraError && !mensaje.trimmed().isEmpty())
                Operador().MsgBox(mensaje, Estilo::Critico, QStringLiteral("Aviso al Operador!"));
        },
    });
    return resultado;
}

// The first step opens a one-row dynamic, optimistic-lock recordset on AUX_ERR and the second adds
// and fills a new row; Update runs only when the recordset was left open, and it is closed on
// every path.
void RegistraErrorAux(const QString& sql, QString& proceso, long numeroNativo, const QString& descripcion) {
    if (proceso.isEmpty())
        proceso = NombreEjecutable();
    DB_Dll& db = gDB();
    ado::Recordset registro;
    // Opened directly, not through AbrirRecordset: a missing log table brings up no dialog.
    Rutina rutina(QStringLiteral("RegistraErrorAux"), {.silencio = Rutina::Manejo::Silencio::SaltarPaso});
    rutina.Ejecutar({
        [&] {
            QString consulta =
                db.SS_TSinonimos(QStringLiteral("select  top 1 * from AUX_ERR  with(nolock) "));
            // On an Oracle connection string (any case) the query also goes through ORACLE_Dicc.
            if (db.gCnn().ConnectionString().contains(QStringLiteral("ORACLE"), Qt::CaseInsensitive))
                consulta = db.ORACLE_Dicc(consulta);
            registro.Open(consulta, &db.gCnn(), ado::adOpenDynamic, ado::adLockOptimistic);
        },
        [&] {
            registro.AddNew();
            registro.Fields(QStringLiteral("Proceso")).Value = proceso;
            registro.Fields(QStringLiteral("Fecha")).Value = FormatoFechaHora();
            registro.Fields(QStringLiteral("Error")).Value = qlonglong(numeroNativo);
            registro.Fields(QStringLiteral("Descripcion")).Value = Funciones::Recortar(descripcion, 250);
            registro.Fields(QStringLiteral("SQL")).Value = sql;
            registro.Fields(QStringLiteral("PC")).Value = Equipo::NombreEquipo();
            registro.Fields(QStringLiteral("Usuario")).Value = db.gUsuario;
        },
    });
    // A log row that was there to write and could not be saved is shown, never lost in silence.
    if (registro.State() != ado::adStateClosed)
        Rutina(QStringLiteral("RegistraErrorAux")).Ejecutar({[&] { registro.Update(); }});
    db.CierraRecordset(registro);
}

} // namespace ModGlobalIF
