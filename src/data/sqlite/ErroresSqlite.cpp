/*
 * Maps SQLite result codes and messages to ado::Error records with SQL Server's native numbers and
 * SQLStates, each with Source "SQLite". Exact constraint codes are tried first, then the primary
 * code. For a generic SQLITE_ERROR the message text is searched.
 */
#include "ErroresSqlite.h"

#include <sqlite3.h>

namespace sqlite {

namespace {

ado::Error Registro(long numero, long nativo, const char* estado, const QString& mensaje) {
    ado::Error e;
    e.Number = numero;
    e.NativeError = nativo;
    e.SQLState = QString::fromLatin1(estado);
    e.Description = mensaje;
    e.Source = QStringLiteral("SQLite");
    return e;
}

} // namespace

ado::Error ErrorDeSqlite(int codigo, const QString& mensaje) {
    using namespace NumerosError;
    auto contiene = [&](const char* texto) {
        return mensaje.contains(QLatin1StringView(texto), Qt::CaseInsensitive);
    };
    // Checked before masking, or these would fall into the generic constraint case and become 547.
    switch (codigo) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return Registro(ViolacionIntegridad, 2627, "23000", mensaje);
    case SQLITE_CONSTRAINT_NOTNULL:
        return Registro(ViolacionIntegridad, 515, "23000", mensaje);
    default:
        break;
    }
    // The low byte is the primary code: a foreign-key failure masks to SQLITE_CONSTRAINT and gives
    // 547.
    switch (codigo & 0xff) {
    case SQLITE_CONSTRAINT:
        return Registro(ViolacionIntegridad, 547, "23000", mensaje);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Registro(-2147217871, 1222, "HYT00", mensaje); // lock time-out
    case SQLITE_MISMATCH:
        return Registro(ConversionDatos, 245, "22018", mensaje);
    case SQLITE_TOOBIG:
        return Registro(DesbordeDatos, 8152, "22001", mensaje); // would be truncated
    case SQLITE_ERROR:
        break;
    default:
        // Any other code keeps SQLite's own code as the native number.
        return Registro(FallaGenericaProveedor, codigo, "HY000", mensaje);
    }
    // Matches ignore case and the first one wins, so the order decides: "no such table: t" gives
    // 208.
    if (contiene("integer overflow"))
        return Registro(DesbordeDatos, 8115, "22003", mensaje);
    if (contiene("no such table") || contiene("no such view") || contiene("no such index"))
        return Registro(ObjetoInexistente, 208, "42S02", mensaje);
    if (contiene("no such column") || contiene("has no column named"))
        return Registro(ErrorEnComando, 207, "42S22", mensaje);
    if (contiene("already exists"))
        return Registro(ErrorEnComando, 2714, "42S01", mensaje);
    if (contiene("no such function"))
        return Registro(ErrorEnComando, 195, "42000", mensaje);
    if (contiene("values were supplied") || contiene("values for"))
        return Registro(ErrorEnComando, 213, "21S01", mensaje);
    if (contiene("ambiguous column"))
        return Registro(ErrorEnComando, 209, "42000", mensaje);
    if (contiene("syntax error") || contiene("incomplete input") || contiene("unrecognized token"))
        return Registro(ErrorEnComando, 102, "42000", mensaje);
    // A message that matches nothing still counts as a command error, with native number 0.
    return Registro(ErrorEnComando, 0, "42000", mensaje);
}

// The ADO number is always ErrorEnComando; only the native number and SQLState vary.
ado::Error ErrorNativo(long nativo, const char* estado, const QString& mensaje) {
    return Registro(NumerosError::ErrorEnComando, nativo, estado, mensaje);
}

ado::Error ErrorSinTransaccion(bool confirmar) {
    // confirmar chooses between the COMMIT record (3902) and the ROLLBACK record (3903).
    return confirmar ? Registro(NumerosError::ErrorEnComando, 3902, "25000",
                                QStringLiteral(
                                    "The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION."))
                     : Registro(NumerosError::ErrorEnComando, 3903, "25000",
                                QStringLiteral("The ROLLBACK TRANSACTION request has no corresponding BEGIN "
                                               "TRANSACTION."));
}

} // namespace sqlite
