// Existence and code searches: one generated query about one table.

#include "DB_Dll.h"

#include "Funciones.h"
#include "InterfazOperador.h"
#include "Interno.h"
#include "LexicoSql.h"
#include "Rutina.h"

using namespace DB_DllInterno;
using ado::sql::Comillas;

namespace {

// The search value as SQL text by its type code: a number, a date written by the caller, a
// text between quotes (with its quotes doubled, so that the value cannot end the literal) or
// the text unchanged.
enum class Clase { Texto, Fecha, Numero, Otro };

// The text from CodigoTipo is "8" for text, "7" for a date, and "3", "4" or "5" for a number. Any
// other code is Otro, whose value goes into the statement exactly as the caller wrote it.
Clase ClaseTipo(const QVariant& tipo) {
    const QString codigo = CodigoTipo(tipo);
    if (codigo == QLatin1String("8"))
        return Clase::Texto;
    if (codigo == QLatin1String("7"))
        return Clase::Fecha;
    if (codigo == QLatin1String("3") || codigo == QLatin1String("5") || codigo == QLatin1String("4"))
        return Clase::Numero;
    return Clase::Otro;
}

// The value is read by Funciones::ValorNumero and written back by NumeroSql, so the statement gets
// a number literal and never the caller's raw text.
QString Numero(const QString& valor) {
    return NumeroSql(Funciones::ValorNumero(valor));
}

// The box of the searches: Retry repeats the failed step, Ignore goes on, Abort leaves.
Rutina::Manejo AvisoBusqueda() {
    Rutina::Manejo manejo;
    manejo.especial = [](const ErrorEjecucion& e) -> std::optional<Rutina::Decision> {
        // The description passes through OcultaClaves before the operator sees it. SegunRespuesta
        // turns the button pressed into the routine's decision.
        return Rutina::SegunRespuesta(Operador().MsgBox(OcultaClaves(e.Description()),
                                                        Estilo::AbortarReintentarIgnorar + Estilo::Critico,
                                                        QStringLiteral("Aviso al Operador")));
    };
    return manejo;
}

} // namespace

// Reports whether the query returns at least one row, running it as separate steps under one
// Rutina. With no caller recordset, a local one is opened forward-only and read-only, checked and
// closed. With a caller recordset, it is reopened with a lock chosen by SoloLectura and left open
// on the first row for the caller.
bool DB_Dll::ExisteEnTablaComun(const QString& consulta, ado::Recordset* Lrcs, bool SoloLectura,
                                bool sinonimosYOracle, ado::Connection& conexion) {
    bool existe = false;
    QString sentencia = consulta;
    ado::Recordset propio;
    // All later steps act on this reference, whichever of the two recordsets it names.
    ado::Recordset& registros = Lrcs ? *Lrcs : propio;
    std::vector<Rutina::Paso> pasos;
    // The synonym rewrite runs before any open. ORACLE_Dicc is applied only in the local-recordset
    // branch; a caller recordset opens the rewritten statement without it.
    if (sinonimosYOracle)
        pasos.push_back([&] { sentencia = SS_TSinonimos(sentencia); });
    if (!Lrcs) {
        pasos.push_back([&] {
            registros.Open(sinonimosYOracle ? ORACLE_Dicc(sentencia) : sentencia, &conexion,
                           ado::adOpenForwardOnly, ado::adLockReadOnly, -1);
        });
        // After an open, IsBOF is false exactly when a first row exists, so this is read before
        // the close.
        pasos.push_back([&] { existe = !registros.IsBOF(); });
        pasos.push_back([&] { registros.Close(); });
    } else {
        pasos.push_back([&] {
            // Closing only a recordset that is not closed lets a caller pass the same recordset to
            // several searches in a row.
            if (registros.State() != ado::adStateClosed)
                registros.Close();
        });
        pasos.push_back([&] {
            if (SoloLectura)
                registros.Open(sentencia, &conexion, ado::adOpenForwardOnly, ado::adLockReadOnly, -1);
            else
                registros.Open(sentencia, &conexion, ado::adOpenDynamic, ado::adLockOptimistic, -1);
        });
        pasos.push_back([&] { existe = !registros.IsBOF(); });
    }
    // The steps capture locals by reference, so they run only inside this call. If the handler
    // leaves before the BOF step, existe stays false.
    Rutina(QStringLiteral("ExisteEnTabla"), AvisoBusqueda()).Ejecutar(pasos);
    return existe;
}

bool DB_Dll::ExisteEnTabla(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                           ado::Recordset* Lrcs, const QVariant& Tipodato, const QString& Condicion,
                           bool SoloLectura) {
    QString consulta;
    // With no Condicion, the WHERE compares Campo with the value by its type. For example, table
    // TA_X, field codigo, code "3" and value "12" give "SELECT TOP 1 * FROM TA_X with(nolock)
    // WHERE codigo = " followed by the NumeroSql text.
    if (Condicion.trimmed().isEmpty()) {
        const QString donde = QStringLiteral(" with(nolock)  WHERE ");
        switch (ClaseTipo(Tipodato)) {
        case Clase::Texto:
            // Both sides are trimmed: the column by LTRIM(RTRIM()), the value by trimmed(). A
            // stored " ana " therefore matches "ana".
            consulta = QStringLiteral("SELECT TOP 1  * FROM ") + Tabla + donde +
                       QStringLiteral("LTRIM(RTRIM(") + Campo + QStringLiteral(")) ='") +
                       Comillas(ValorBuscado.trimmed()) + QStringLiteral("'");
            break;
        case Clase::Fecha:
            consulta = QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + donde + Campo +
                       QStringLiteral(" = ") + ValorBuscado.trimmed() + QStringLiteral(" ");
            break;
        case Clase::Numero:
            consulta = QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + donde + Campo +
                       QStringLiteral(" = ") + Numero(ValorBuscado);
            break;
        case Clase::Otro:
            consulta = QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + donde + Campo +
                       QStringLiteral(" = ") + ValorBuscado;
            break;
        }
    } else {
        // A Condicion holding " WHERE " is appended after a space; otherwise a WHERE is put before
        // it. For example, "activo = 1" gives "... with(nolock)  WHERE activo = 1".
        consulta = QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + QStringLiteral(" with(nolock) ") +
                   (Contiene(Condicion, QStringLiteral(" WHERE ")) ? QStringLiteral(" ")
                                                                   : QStringLiteral(" WHERE ")) +
                   Condicion;
    }
    // Synonyms and ORACLE_Dicc are on, and the connection is this object's own gCnn().
    return ExisteEnTablaComun(consulta, Lrcs, SoloLectura, true, gCnn());
}

// Differs from ExisteEnTabla in four ways. It has no TOP 1, so every matching row is fetched. Text
// is compared untrimmed on both sides. Synonyms and ORACLE_Dicc are off. The connection comes from
// the gDB() singleton rather than from this object.
bool DB_Dll::ExisteEnTablaST(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                             ado::Recordset* Lrcs, const QVariant& Tipodato, const QString& Condicion,
                             bool SoloLectura) {
    QString consulta = QStringLiteral("SELECT * FROM ") + Tabla;
    if (Condicion.trimmed().isEmpty()) {
        consulta += QStringLiteral(" with(nolock)   WHERE ") + Campo;
        switch (ClaseTipo(Tipodato)) {
        case Clase::Texto:
            consulta += QStringLiteral(" ='") + Comillas(ValorBuscado) + QStringLiteral("'");
            break;
        case Clase::Fecha:
            consulta += QStringLiteral(" = ") + ValorBuscado.trimmed() + QStringLiteral(" ");
            break;
        case Clase::Numero:
            consulta += QStringLiteral(" = ") + Numero(ValorBuscado);
            break;
        case Clase::Otro:
            consulta += QStringLiteral(" = ") + ValorBuscado;
            break;
        }
    } else {
        consulta += QStringLiteral(" with(nolock)  ") +
                    (Contiene(Condicion, QStringLiteral(" WHERE ")) ? QStringLiteral(" ")
                                                                    : QStringLiteral(" WHERE ")) +
                    Condicion;
    }
    return ExisteEnTablaComun(consulta, Lrcs, SoloLectura, false, gDB().gCnn());
}

// Returns the text of CampoDevuelto from the first matching row, or an empty QString when no row
// matches. UsaTrim only matters for text columns, where it trims both the column and the value.
QVariant DB_Dll::DatosTabla(const QString& Tabla, const QString& ValorBuscado, const QString& CampoDevuelto,
                            const QString& Campo, const QVariant& Tipodato, const QString& Condicion,
                            bool UsaTrim, bool IgnoraError) {
    const QString donde = QStringLiteral(" with(nolock)  WHERE ");
    QString consulta = QStringLiteral("SELECT TOP 1 * FROM ") + Tabla;
    switch (ClaseTipo(Tipodato)) {
    case Clase::Texto:
        if (UsaTrim)
            consulta += donde + QStringLiteral("LTRIM(RTRIM(") + Campo + QStringLiteral(")) ='") +
                        Comillas(ValorBuscado.trimmed()) + QStringLiteral("' ");
        else
            consulta += donde + Campo + QStringLiteral(" ='") + Comillas(ValorBuscado) + QStringLiteral("' ");
        break;
    case Clase::Fecha:
        consulta += donde + Campo + QStringLiteral(" = #") + ValorBuscado.trimmed() + QStringLiteral("# ");
        break;
    case Clase::Numero:
        consulta += donde + Campo + QStringLiteral(" = ") + Numero(ValorBuscado);
        break;
    case Clase::Otro:
        consulta += donde + Campo + QStringLiteral(" = ") + ValorBuscado;
        break;
    }
    // A non-blank Condicion is joined with AND after the built WHERE, giving for example "...
    // WHERE nombre ='ana' AND activo = 1". A blank one adds no AND, and only its whitespace is
    // appended.
    if (!Condicion.trimmed().isEmpty())
        consulta += QStringLiteral(" AND ");
    consulta += Condicion;

    QString resultado;
    ado::Recordset registros;
    bool sinConexion = false;
    Rutina::Manejo manejo;
    // With IgnoraError, failures end the routine silently. Without it, the operator gets the
    // Abort/Retry/Ignore box.
    if (IgnoraError)
        manejo.silencio = Rutina::Manejo::Silencio::SalirRutina;
    else
        manejo = AvisoBusqueda();
    const bool completa = Rutina(QStringLiteral("DatosTabla"), manejo)
                              .Ejecutar({
                                  [&] {
                                      // AbreRecordset throws its failures here when IgnoraError is
                                      // set. Afterwards a cleared gOpenFlag marks a lost
                                      // connection, and the next two steps then neither read nor
                                      // close the recordset.
                                      AbreRecordset(consulta, registros, nullptr, ado::adOpenForwardOnly,
                                                    ado::adLockReadOnly, -1, true, IgnoraError);
                                      sinConexion = !gOpenFlag;
                                  },
                                  [&] {
                                      if (!sinConexion && !registros.IsBOF())
                                          resultado =
                                              Funciones::TextoCampo(registros.Fields(CampoDevuelto).Value);
                                  },
                                  [&] {
                                      if (!sinConexion)
                                          registros.Close();
                                  },
                              });
    // An incomplete run under IgnoraError returns empty text even if resultado was already filled,
    // for example when only the Close step failed.
    if (!completa && IgnoraError)
        return QString();
    return resultado;
}

// Runs without a Rutina, so a failing Open reaches the caller. The result is the text of the
// column in the first row, or an empty QString when there is no row.
QVariant DB_Dll::LeePrimerValor(const QString& consulta, const QString& columna) {
    ado::Recordset registros;
    registros.Open(consulta, &gCnn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1);
    QVariant valor = QString();
    if (!registros.IsBOF())
        valor = Funciones::TextoCampo(registros.Fields(columna).Value);
    registros.Close();
    return valor;
}

// Date code "7" returns the text as read; every other code is turned into a number by ValorNumero.
// An absent Condicion adds no WHERE, and a present one is added trimmed.
QVariant DB_Dll::BuscaMaximo(const QString& QueTabla, const QString& QueCampo, const QVariant& Tipo,
                             const std::optional<QString>& Condicion) {
    QString consulta =
        QStringLiteral("SELECT MAX(") + QueCampo + QStringLiteral(") AS MAYOR FROM ") + QueTabla;
    if (Condicion)
        consulta += QStringLiteral(" WHERE ") + Condicion->trimmed();
    const QVariant valor = LeePrimerValor(consulta, QStringLiteral("MAYOR"));
    if (CodigoTipo(Tipo) == QLatin1String("7"))
        return valor;
    return Funciones::ValorNumero(valor.toString());
}

// The type argument is ignored, so the minimum always comes back as a number.
QVariant DB_Dll::BuscaMinimo(const QString& QueTabla, const QString& QueCampo, const QVariant&,
                             const std::optional<QString>& Condicion) {
    QString consulta = QStringLiteral("SELECT MIN(") + QueCampo + QStringLiteral(") AS MENOR FROM ") +
                       QueTabla + QStringLiteral("  with(nolock) ");
    if (Condicion)
        consulta += QStringLiteral(" WHERE ") + Condicion->trimmed();
    return Funciones::ValorNumero(LeePrimerValor(consulta, QStringLiteral("MENOR")).toString());
}

// Like BuscaMaximo but always numeric, and a blank Condicion adds no WHERE.
QVariant DB_Dll::BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, const QVariant&,
                                   const QString& Condicion) {
    QString consulta =
        QStringLiteral("SELECT MAX(") + QueCampo + QStringLiteral(") AS MAYOR FROM ") + QueTabla;
    if (!Condicion.trimmed().isEmpty())
        consulta += QStringLiteral(" WHERE ") + Condicion;
    return Funciones::ValorNumero(LeePrimerValor(consulta, QStringLiteral("MAYOR")).toString());
}
