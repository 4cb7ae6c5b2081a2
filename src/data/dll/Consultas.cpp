// Statements on their way to the database: synonyms, execution, recordsets.

#include "DB_Dll.h"

#include "InterfazOperador.h"
#include "Interno.h"
#include "LoteOracle.h"
#include "Rutina.h"
#include "Transaccion.h"

#include <QStringMatcher>
#include <algorithm>
#include <optional>

using namespace DB_DllInterno;

namespace {

// Marker removed from statements before they run. SS_TSinonimos also uses it so that
// "@Admin_MA_CUENTAS" keeps the real table name.
const QString MarcaAdmin = QStringLiteral("@Admin_");

// Searches ignoring case prepared once: every statement read goes through them, and preparing
// a case-insensitive search costs more than running it on a short statement.
bool Tiene(const QString& texto, const QStringMatcher& buscado) {
    // The matcher carries its own case setting; here every matcher is built case-insensitive.
    return buscado.indexIn(texto) >= 0;
}

QString SinMarcaAdmin(const QString& texto) {
    static const QStringMatcher marca(MarcaAdmin, Qt::CaseInsensitive);
    // The text is rebuilt by Reemplaza only when the marker is present; otherwise the same string
    // comes back.
    return Tiene(texto, marca) ? Reemplaza(texto, MarcaAdmin, QString()) : texto;
}

// One table and its synonym. nombre must stay declared after tabla, because its initializer reads
// tabla and members are built in declaration order.
struct GrupoSinonimos {
    QString tabla;
    QString sinonimo;
    QStringList delimitadores; // before and after the name, as "( ." pairs
    QStringMatcher nombre{tabla, Qt::CaseInsensitive};
};

// Each name is replaced only with the delimiters shown, so that longer names that merely
// contain it are left alone.
const QList<GrupoSinonimos>& Grupos() {
    // Each entry is "before|after" around the name. For example, "(|." turns "(MA_CUENTAS." into
    // "(SS_MA_CUENTAS.", and " | " needs a space on each side.
    static const QStringList comunes = {QStringLiteral(" | "), QStringLiteral("(| "), QStringLiteral(" |."),
                                        QStringLiteral("(|."), QStringLiteral(",|.")};
    static const QList<GrupoSinonimos> grupos = {
        {QStringLiteral("MA_CUENTAS"), QStringLiteral("SS_MA_CUENTAS"),
         comunes + QStringList{QStringLiteral("{|.")}},
        {QStringLiteral("V_TA_DEPOSITO"), QStringLiteral("SS_V_TA_DEPOSITO"), comunes},
        {QStringLiteral("MV_ASIENTOS"), QStringLiteral("SS_MV_ASIENTOS"), comunes},
        {QStringLiteral("V_TA_FAMILIAS"), QStringLiteral("SS_V_TA_FAMILIAS"), comunes},
        {QStringLiteral("V_TA_CAJAS"), QStringLiteral("SS_V_TA_CAJAS"), comunes},
        {QStringLiteral("AC_CUENTASDIARIO"), QStringLiteral("SS_AC_CUENTASDIARIO"), comunes},
        {QStringLiteral("AC_CUENTASDIARIO_CCOSTO"), QStringLiteral("SS_AC_CUENTAS_DIARIO_CCOSTO"), comunes},
    };
    return grupos;
}

bool EsConexionOracle(ado::Connection& conexion) {
    // The connection counts as this kind when its connection string contains the text "ORACLE",
    // tested with Contiene.
    return Contiene(conexion.ConnectionString(), QStringLiteral("ORACLE"));
}

} // namespace

// Admins only have the marker removed. So do statements naming MV_ASIENTOS when confidentiality is
// off, and an unset Confidencialidad counts as off. Every other statement gets each group's
// replacements, then the marker is removed.
QString DB_Dll::SS_TSinonimos(const QString& SQL) const {
    if (gEsAdmin)
        return SinMarcaAdmin(SQL);
    const bool confidencialidad = Confidencialidad && Confidencialidad();
    static const QStringMatcher asientos(QStringLiteral("MV_ASIENTOS"), Qt::CaseInsensitive);
    if (Tiene(SQL, asientos) && !confidencialidad)
        return SinMarcaAdmin(SQL);
    QString resultado = SQL;
    for (const GrupoSinonimos& grupo : Grupos()) {
        // Every replacement of a group holds its name; most statements hold none of them.
        if (!Tiene(resultado, grupo.nombre))
            continue;
        for (const QString& delimitador : grupo.delimitadores) {
            const QString antes = delimitador.section(QLatin1Char('|'), 0, 0);
            const QString despues = delimitador.section(QLatin1Char('|'), 1, 1);
            // Groups run in list order, and each works on the result of the ones before. A
            // delimited name replaced by an earlier group is therefore no longer there for later
            // groups.
            resultado = Reemplaza(resultado, antes + grupo.tabla + despues, antes + grupo.sinonimo + despues);
        }
        // "@Admin_MA_CUENTAS" asks for the real table.
        if (grupo.tabla == QLatin1String("MA_CUENTAS"))
            resultado = Reemplaza(resultado, MarcaAdmin + grupo.tabla, grupo.tabla);
    }
    return SinMarcaAdmin(resultado);
}

// Closes the recordset if it is open. An OperacionNoPermitida failure makes the handler cancel the
// pending update and close it, skipping any step that fails, and then leave. Any other failure
// returns nullopt and gets the routine's default handling.
void DB_Dll::CierraRecordset(ado::Recordset& LrcsTemp) {
    Rutina::Manejo manejo;
    manejo.especial = [&](const ErrorEjecucion& e) -> std::optional<Rutina::Decision> {
        if (e.Number() != NumerosError::OperacionNoPermitida)
            return std::nullopt;
        // A pending edit: drop it and close, whatever else fails.
        Rutina::Manejo callado;
        callado.silencio = Rutina::Manejo::Silencio::SaltarPaso;
        Rutina(QStringLiteral("CierraRecordset"), callado)
            .Ejecutar({[&] { LrcsTemp.CancelUpdate(); },
                       [&] {
                           if (LrcsTemp.State() != ado::adStateClosed)
                               LrcsTemp.Close();
                       }});
        return Rutina::Decision::Salir;
    };
    Rutina(QStringLiteral("CierraRecordset"), manejo).Ejecutar({[&] {
        if (LrcsTemp.State() != ado::adStateClosed)
            LrcsTemp.Close();
    }});
}

void DB_Dll::AbrirRecordset(QString& SentenciaSQL, ado::Recordset& Lrcs, ado::Connection* Conexionactiva,
                            int CursorType, int LockType, long Options, bool ConvOracle) {
    // Failures stay inside the routine, and AbreRecordset's own handler deals with them; nothing
    // is thrown to the caller.
    AbreRecordset(SentenciaSQL, Lrcs, Conexionactiva, CursorType, LockType, Options, ConvOracle, false);
}

void DB_Dll::AbrirRecordsetSinAviso(QString& SentenciaSQL, ado::Recordset& Lrcs) {
    // Uses the default connection, a forward-only read-only recordset and ORACLE_Dicc. Because
    // propagaFallas is set, a failure leaves the routine and is thrown to the caller.
    AbreRecordset(SentenciaSQL, Lrcs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true, true);
}

// Steps run in order: close the recordset, rewrite SentenciaSQL in place with synonyms, choose the
// source text, then open. The caller therefore sees the rewritten statement. A given
// Conexionactiva replaces gCnn() only for the open itself.
void DB_Dll::AbreRecordset(QString& SentenciaSQL, ado::Recordset& Lrcs, ado::Connection* Conexionactiva,
                           int CursorType, int LockType, long Options, bool ConvOracle, bool propagaFallas) {
    // A step that fails the same way right after a reconnection that worked has not lost its
    // connection: it goes to the operator instead of reconnecting without end.
    bool reconectado = false;
    Rutina::Manejo manejo;
    manejo.especial = [&](const ErrorEjecucion& e) -> std::optional<Rutina::Decision> {
        const bool conexionPerdida = e.Number() == NumerosError::FallaGenericaProveedor ||
                                     e.Number() == NumerosError::ConexionInvalida;
        // Reconnecting needs one of the two lost-connection numbers, at least one error record on
        // gCnn(), and no earlier successful reconnection in this call. It tries ReintentaConectar
        // up to twice and asks for a retry after the first one that sets gOpenFlag.
        if (conexionPerdida && gCnn().GetErrors().Count() > 0 && !reconectado) {
            for (int intento = 0; intento < 2; ++intento) {
                ReintentaConectar();
                if (gOpenFlag) {
                    reconectado = true;
                    return Rutina::Decision::Reintentar;
                }
            }
        }
        if (propagaFallas)
            return Rutina::Decision::Salir;
        return std::nullopt;
    };
    QString fuente;
    Rutina rutina(QStringLiteral("AbrirRecordset"), manejo);
    const bool completa = rutina.Ejecutar({
        [&] { CierraRecordset(Lrcs); },
        [&] { SentenciaSQL = SS_TSinonimos(SentenciaSQL); },
        [&] {
            static const QStringMatcher nombreOracle(QStringLiteral("ORACLE"), Qt::CaseInsensitive);
            const bool oracle = nombreOracle.indexIn(gCnn().ConnectionString()) > 0;
            // With ConvOracle false, ORACLE_Dicc is never applied, even on a connection whose
            // string names ORACLE.
            fuente = oracle && ConvOracle ? ORACLE_Dicc(SentenciaSQL) : SentenciaSQL;
        },
        [&] { Lrcs.Open(fuente, Conexionactiva ? Conexionactiva : &gCnn(), CursorType, LockType, Options); },
    });
    // Only the propagating mode rethrows, and only when the routine recorded an error.
    if (!completa && propagaFallas && rutina.UltimoError())
        throw *rutina.UltimoError();
}

void DB_Dll::EjecutaConsultaSQL(QString SentenciaSQL) {
    // Convenience form for callers that do not need the row count.
    long filas = 0;
    EjecutaConsultaSQL(SentenciaSQL, filas);
}

// Runs an action statement. SentenciaSQL is rewritten in place, and a Lrcs that is given receives
// the result of Execute. Statements containing "TRANS" never show the box and keep their warning
// records.
void DB_Dll::EjecutaConsultaSQL(QString& SentenciaSQL, long& RecordsAffected,
                                std::shared_ptr<ado::Recordset>* Lrcs) {
    const auto contiene = [&](const QString& texto) { return Contiene(SentenciaSQL, texto); };
    const QString trans = QStringLiteral("TRANS");
    const auto esTruncamiento = [&] {
        ado::Errors& errores = gCnn().GetErrors();
        // The check reads only the first error record, comparing its native code with 8152.
        return errores.Count() > 0 && errores.Item(0).NativeError == 8152;
    };

    Rutina::Manejo manejo;
    // Whatever the failure, the handler always leaves the routine. When the first record matches
    // esTruncamiento on a statement without "TRANS", the records are cleared before leaving.
    // Otherwise the box appears only for numbers outside the filtered four.
    manejo.especial = [&](const ErrorEjecucion& e) -> std::optional<Rutina::Decision> {
        if (!contiene(trans) && esTruncamiento()) {
            gCnn().GetErrors().Clear();
            return Rutina::Decision::Salir;
        }
        const long numero = e.Number();
        const bool filtrado =
            numero == NumerosError::FallaGenericaProveedor || numero == NumerosError::ViolacionIntegridad ||
            numero == NumerosError::ObjetoInexistente || numero == NumerosError::ErrorEnComando;
        if (!filtrado && !contiene(trans))
            Operador().MsgBox(OcultaClaves(e.Description()), Estilo::Critico,
                              QStringLiteral("Aviso al operador!!!"));
        return Rutina::Decision::Salir;
    };
    Rutina(QStringLiteral("EjecutaConsultaSQL"), manejo)
        .Ejecutar({
            [&] {
                // Synonyms apply only to statements holding both DROP and CREATE, with no DELETE
                // and no marker. For example, "DROP TABLE t CREATE TABLE t (...)" is rewritten,
                // while every other statement only loses the marker.
                if (contiene(QStringLiteral("DROP")) && contiene(QStringLiteral("CREATE")) &&
                    !contiene(QStringLiteral("DELETE")) && !contiene(MarcaAdmin))
                    SentenciaSQL = SS_TSinonimos(SentenciaSQL);
                else
                    SentenciaSQL = Reemplaza(SentenciaSQL, MarcaAdmin, QString());
            },
            [&] {
                if (EsConexionOracle(gCnn())) {
                    // A copy is passed because EjecutaLoteOracle clears its argument. Its row
                    // counts are added to the caller's RecordsAffected without resetting it, and
                    // Lrcs is left untouched on this path.
                    QString lote = SentenciaSQL;
                    EjecutaLoteOracle(lote, RecordsAffected);
                    return;
                }
                auto resultado = gCnn().Execute(SentenciaSQL, &RecordsAffected, -1);
                if (Lrcs)
                    *Lrcs = std::move(resultado);
            },
            [&] {
                // A truncation warning left after a statement that ran is no failure.
                const int cuenta = gCnn().GetErrors().Count();
                // Warnings are cleared only when one or two records remain and the first one
                // matches esTruncamiento.
                if (cuenta >= 1 && cuenta <= 2 && !contiene(trans) && esTruncamiento())
                    gCnn().GetErrors().Clear();
            },
        });
}

// The batch is normalized and cut into statements, and each statement is compared whole and
// case-insensitively. A SET TRANSACTION followed later by a COMMIT or ROLLBACK opens an owned
// Transaccion. For example, in "SET TRANSACTION / UPDATE a / COMMIT", a failing UPDATE throws, and
// destroying propia rolls the transaction back. Without a later end, the loop just calls
// BeginTrans.
void DB_Dll::EjecutaLoteOracle(QString& lote, long& RecordsAffected) {
    const QStringList sentencias = LoteOracle::Corta(LoteOracle::Normaliza(lote));
    lote.clear();
    const auto es = [](const QString& sentencia, const char* orden) {
        return sentencia.compare(QLatin1StringView(orden), Qt::CaseInsensitive) == 0;
    };
    const auto termina = [&](const QString& sentencia) {
        return es(sentencia, "COMMIT") || es(sentencia, "ROLLBACK");
    };
    // A transaction the batch both begins and ends is undone when a statement between fails;
    // one it leaves open belongs to the caller, who ends it in a later batch.
    std::optional<ado::Transaccion> propia;
    for (auto i = sentencias.cbegin(); i != sentencias.cend(); ++i) {
        QString sentencia = *i;
        if (es(sentencia, "SET TRANSACTION")) {
            if (!propia && std::any_of(i + 1, sentencias.cend(), termina))
                propia.emplace(gCnn());
            else
                gCnn().BeginTrans();
        } else if (propia && termina(sentencia)) {
            if (es(sentencia, "COMMIT"))
                propia->Confirmar();
            else
                propia->Deshacer();
            // After Confirmar or Deshacer the optional is emptied, so a later SET TRANSACTION in
            // the same batch can open a new owned transaction.
            propia.reset();
        } else if (es(sentencia, "COMMIT")) {
            gCnn().CommitTrans();
        } else if (es(sentencia, "ROLLBACK")) {
            gCnn().RollbackTrans();
        } else {
            // Other statements pass through ORACLE_Dicc, then DescartaSentencia. Those it empties
            // are skipped and never reach Execute.
            sentencia = ORACLE_Dicc(sentencia);
            DescartaSentencia(sentencia);
            if (sentencia.trimmed().isEmpty())
                continue;
            long filas = 0;
            gCnn().Execute(sentencia, &filas, -1);
            // Negative counts from Execute are added as 0.
            RecordsAffected += std::max(filas, 0L);
        }
    }
    ado::Errors& errores = gCnn().GetErrors();
    // Only a lone error record with number 265929 is cleared; any other set of records is kept.
    if (errores.Count() == 1 && errores.Item(0).Number == 265929)
        errores.Clear();
}

// Empties a statement that contains "SET NOCOUNT" or "IF NOT EXIST", the latter also matching "IF
// NOT EXISTS". It returns the same text it left in the argument.
QString DB_Dll::DescartaSentencia(QString& sentencia) const {
    if (Contiene(sentencia, QStringLiteral("SET NOCOUNT")) ||
        Contiene(sentencia, QStringLiteral("IF NOT EXIST")))
        sentencia.clear();
    return sentencia;
}
