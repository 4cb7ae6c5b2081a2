/*
 * Reads a statement's current result into an ado::Resultado. LeerFilas first describes every
 * column (name, concise SQL type, size, decimals), then fetches row after row, and for each row
 * LeerValor reads columns 1 to n in order, choosing a C type from the column's SQL type and
 * turning the value into a QVariant. Texts and binaries of any length go through LeerPorPartes,
 * which repeats SQLGetData until the driver has no more; fixed-size values go through LeerFijo in
 * one call. TipoAdo and TamanoAdo turn the SQL type and size into ADO's type code and DefinedSize.
 */
#include "LecturaOdbc.h"

#include "DiagnosticoOdbc.h"

#include <QDateTime>
#include <climits>
#include <vector>

namespace odbc {

namespace {

// What LeerFilas learns of a column before fetching: tipoSql picks the conversion in LeerValor and
// the ADO type, decimales decides whether a numeric may become an integer, and tamano feeds
// DefinedSize.
struct Columna {
    SQLSMALLINT tipoSql = SQL_VARCHAR;
    SQLSMALLINT decimales = 0;
    SQLULEN tamano = 0;
};

// Reads a text or binary value in pieces, as long as the driver has more.
template <typename Unidad>
SQLRETURN LeerPorPartes(SQLHSTMT stmt, SQLUSMALLINT col, SQLSMALLINT tipoC, std::vector<Unidad>& datos,
                        bool& nulo) {
    // 2048 units: 4096 bytes for UTF-16 text, of which 4094 carry characters, and 2048 bytes for
    // binary data.
    Unidad pieza[2048];
    const SQLLEN bytesPieza = sizeof(pieza);
    // Character pieces end with a terminator the driver counts out of the bytes it writes.
    const SQLLEN util = tipoC == SQL_C_WCHAR ? bytesPieza - SQLLEN(sizeof(Unidad)) : bytesPieza;
    nulo = false;
    // On a later call SQL_NO_DATA means every piece is already read; on the first call it is not a
    // success and goes back to the caller as the failing code.
    for (bool primera = true;; primera = false) {
        SQLLEN indicador = 0;
        const SQLRETURN rc = SQLGetData(stmt, col, tipoC, pieza, bytesPieza, &indicador);
        if (rc == SQL_NO_DATA && !primera)
            return SQL_SUCCESS;
        if (!SQL_SUCCEEDED(rc))
            return rc;
        if (indicador == SQL_NULL_DATA) {
            nulo = true;
            return SQL_SUCCESS;
        }
        // A 5000-character text: the first two calls report more than 4094 bytes with
        // SQL_SUCCESS_WITH_INFO and add 2047 units each, the third reports 1812 bytes and adds the
        // last 906, making 5000.
        const bool hayMas = rc == SQL_SUCCESS_WITH_INFO && (indicador == SQL_NO_TOTAL || indicador > util);
        const SQLLEN bytes = hayMas ? util : qMin<SQLLEN>(indicador, util);
        datos.insert(datos.end(), pieza, pieza + bytes / SQLLEN(sizeof(Unidad)));
        if (!hayMas)
            return SQL_SUCCESS;
    }
}

// An SQL Null gives a null QVariant; otherwise the UTF-16 units become a QString.
SQLRETURN LeerTexto(SQLHSTMT stmt, SQLUSMALLINT col, QVariant& valor) {
    std::vector<char16_t> datos;
    bool nulo = false;
    const SQLRETURN rc = LeerPorPartes(stmt, col, SQL_C_WCHAR, datos, nulo);
    if (!SQL_SUCCEEDED(rc))
        return rc;
    // An empty text is a value, never the database Null.
    if (nulo)
        valor = QVariant();
    else if (datos.empty())
        valor = QVariant(QStringLiteral(""));
    else
        valor = QVariant(QString(reinterpret_cast<const QChar*>(datos.data()), qsizetype(datos.size())));
    return rc;
}

template <typename T>
SQLRETURN LeerFijo(SQLHSTMT stmt, SQLUSMALLINT col, SQLSMALLINT tipoC, T& dato, bool& nulo) {
    SQLLEN indicador = 0;
    // One call fills dato; nulo comes only from the indicator, so on a failure nulo stays false
    // and the caller returns rc.
    const SQLRETURN rc = SQLGetData(stmt, col, tipoC, &dato, sizeof(T), &indicador);
    nulo = indicador == SQL_NULL_DATA;
    return rc;
}

// Each case stores a value even when the column is Null; the check after the switch then clears
// it. Numerics and the default case return at once, since LeerTexto already makes Null a null
// QVariant.
SQLRETURN LeerValor(SQLHSTMT stmt, SQLUSMALLINT col, const Columna& columna, QVariant& valor) {
    bool nulo = false;
    SQLRETURN rc = SQL_SUCCESS;
    switch (columna.tipoSql) {
    case SQL_BIT: {
        unsigned char dato = 0;
        rc = LeerFijo(stmt, col, SQL_C_BIT, dato, nulo);
        valor = QVariant(dato != 0);
        break;
    }
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER: {
        SQLINTEGER dato = 0;
        // TINYINT and SMALLINT are widened to a 32-bit integer too, so all three give an int.
        rc = LeerFijo(stmt, col, SQL_C_SLONG, dato, nulo);
        valor = QVariant(int(dato));
        break;
    }
    case SQL_BIGINT: {
        SQLBIGINT dato = 0;
        rc = LeerFijo(stmt, col, SQL_C_SBIGINT, dato, nulo);
        valor = QVariant(qlonglong(dato));
        break;
    }
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE: {
        SQLDOUBLE dato = 0;
        rc = LeerFijo(stmt, col, SQL_C_DOUBLE, dato, nulo);
        valor = QVariant(double(dato));
        break;
    }
    case SQL_NUMERIC:
    case SQL_DECIMAL: {
        // As text, so that whole numbers keep every digit.
        rc = LeerTexto(stmt, col, valor);
        if (SQL_SUCCEEDED(rc) && !valor.isNull()) {
            const QString texto = valor.toString().trimmed();
            bool entero = false;
            // With no decimals, "42" becomes the integer 42; "12345678901234567890" overflows
            // toLongLong and becomes a double, as does "3.50" with two decimals (3.5).
            const qlonglong n = columna.decimales == 0 ? texto.toLongLong(&entero) : 0;
            valor = entero ? QVariant(n) : QVariant(texto.toDouble());
        }
        return rc;
    }
    case SQL_TYPE_DATE:
    case SQL_DATE: {
        SQL_DATE_STRUCT dato{};
        rc = LeerFijo(stmt, col, SQL_C_TYPE_DATE, dato, nulo);
        valor = QVariant(QDate(dato.year, dato.month, dato.day));
        break;
    }
    case SQL_TYPE_TIME:
    case SQL_TIME: {
        SQL_TIME_STRUCT dato{};
        rc = LeerFijo(stmt, col, SQL_C_TYPE_TIME, dato, nulo);
        valor = QVariant(QTime(dato.hour, dato.minute, dato.second));
        break;
    }
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP: {
        SQL_TIMESTAMP_STRUCT dato{};
        rc = LeerFijo(stmt, col, SQL_C_TYPE_TIMESTAMP, dato, nulo);
        valor = QVariant(QDateTime(QDate(dato.year, dato.month, dato.day),
                                   QTime(dato.hour, dato.minute, dato.second, int(dato.fraction / 1000000))));
        break;
    }
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: {
        std::vector<char> datos;
        rc = LeerPorPartes(stmt, col, SQL_C_BINARY, datos, nulo);
        valor = QVariant(QByteArray(datos.data(), qsizetype(datos.size())));
        break;
    }
    default:
        // Any other type (GUIDs among them) is read as text, which matches TipoAdo's fallback to
        // adVarWChar.
        return LeerTexto(stmt, col, valor);
    }
    if (nulo)
        valor = QVariant();
    return rc;
}

// The column's concise type, asked so that the driver need not describe the column's table:
// some drivers read the catalogue for the concise type or the nullability, and read it again
// after every ALTER TABLE (an exchange per pair when the run switches triggers). Only a date or
// a time, whose concise type the verbose one does not tell, is described as before.
SQLRETURN TipoConciso(SQLHSTMT stmt, SQLUSMALLINT col, SQLSMALLINT& tipo) {
    SQLLEN valor = 0;
    // SQL_DESC_TYPE gives the verbose type, which for dates and times is only SQL_DATETIME; that
    // case and a failing call fall back to SQLDescribeColW.
    const SQLRETURN rc = SQLColAttributeW(stmt, col, SQL_DESC_TYPE, nullptr, 0, nullptr, &valor);
    if (SQL_SUCCEEDED(rc) && valor != SQL_DATETIME) {
        tipo = SQLSMALLINT(valor);
        return rc;
    }
    SQLWCHAR nombre[256];
    return SQLDescribeColW(stmt, col, nombre, SQLSMALLINT(std::size(nombre)), nullptr, &tipo, nullptr,
                           nullptr, nullptr);
}

} // namespace

// Maps an ODBC SQL type to an ADO type code; unknown types become adVarWChar, the type LeerValor
// reads them as.
int TipoAdo(SQLSMALLINT tipoSql) {
    switch (tipoSql) {
    case SQL_CHAR:
        return ado::adChar;
    case SQL_VARCHAR:
        return ado::adVarChar;
    case SQL_LONGVARCHAR:
        return ado::adLongVarChar;
    case SQL_WCHAR:
        return ado::adWChar;
    case SQL_WVARCHAR:
        return ado::adVarWChar;
    case SQL_WLONGVARCHAR:
        return ado::adLongVarWChar;
    case SQL_BIT:
        return ado::adBoolean;
    case SQL_TINYINT:
        return ado::adTinyInt;
    case SQL_SMALLINT:
        return ado::adSmallInt;
    case SQL_INTEGER:
        return ado::adInteger;
    case SQL_BIGINT:
        return ado::adBigInt;
    case SQL_REAL:
        return ado::adSingle;
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return ado::adDouble;
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        return ado::adNumeric;
    case SQL_TYPE_DATE:
    case SQL_DATE:
        return ado::adDBDate;
    case SQL_TYPE_TIME:
    case SQL_TIME:
        return adDBTime;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return ado::adDBTimeStamp;
    case SQL_BINARY:
        return adBinary;
    case SQL_VARBINARY:
        return ado::adVarBinary;
    case SQL_LONGVARBINARY:
        return adLongVarBinary;
    case SQL_GUID:
        return adGUID;
    default:
        return ado::adVarWChar;
    }
}

// Types of fixed storage get their size in bytes; texts, binaries and unknown types keep the
// driver's column size, clamped to LONG_MAX so that it fits in a long.
long TamanoAdo(SQLSMALLINT tipoSql, SQLULEN tamano) {
    switch (TipoAdo(tipoSql)) {
    case ado::adBoolean:
    case ado::adSmallInt:
        return 2;
    case ado::adTinyInt:
        return 1;
    case ado::adInteger:
    case ado::adSingle:
        return 4;
    case ado::adBigInt:
    case ado::adDouble:
        return 8;
    case ado::adNumeric:
        return 19;
    case ado::adDBDate:
        return 6;
    case adDBTime:
        return 6;
    case ado::adDBTimeStamp:
        return 16;
    case adGUID:
        return 16;
    default:
        return long(qMin<SQLULEN>(tamano, SQLULEN(LONG_MAX)));
    }
}

SQLRETURN LeerFilas(SQLHSTMT stmt, ado::Resultado& resultado, QList<ado::Error>& avisos,
                    const QString& fuente) {
    SQLSMALLINT cantidad = 0;
    SQLRETURN rc = SQLNumResultCols(stmt, &cantidad);
    if (!SQL_SUCCEEDED(rc))
        return rc;
    // Set before any column is described, so even a result whose reading then fails is marked as
    // one that has rows.
    resultado.tieneFilas = true;
    // columnas runs parallel to resultado.columnas, index for index, column i+1 of the statement.
    QVector<Columna> columnas(cantidad);
    resultado.columnas.resize(cantidad);
    for (SQLUSMALLINT i = 0; i < SQLUSMALLINT(cantidad); ++i) {
        SQLWCHAR nombre[256] = {};
        SQLSMALLINT largo = 0;
        rc = SQLDescribeColW(stmt, SQLUSMALLINT(i + 1), nombre, SQLSMALLINT(std::size(nombre)), &largo,
                             nullptr, &columnas[i].tamano, &columnas[i].decimales, nullptr);
        if (SQL_SUCCEEDED(rc))
            rc = TipoConciso(stmt, SQLUSMALLINT(i + 1), columnas[i].tipoSql);
        if (!SQL_SUCCEEDED(rc))
            return rc;
        ado::Field& campo = resultado.columnas[i];
        // largo is the full name's length even when the driver truncated it; a 300-character name
        // is cut to the 255 characters the buffer holds before its terminator.
        campo.Name = DeAncho(nombre, qMin<qsizetype>(largo, qsizetype(std::size(nombre)) - 1));
        campo.Type = TipoAdo(columnas[i].tipoSql);
        campo.DefinedSize = TamanoAdo(columnas[i].tipoSql, columnas[i].tamano);
    }
    for (;;) {
        rc = SQLFetch(stmt);
        // A result with no rows ends here on the first fetch, keeping its column descriptions and
        // an empty row list.
        if (rc == SQL_NO_DATA)
            return SQL_SUCCESS;
        if (rc == SQL_SUCCESS_WITH_INFO)
            avisos += Diagnosticos(SQL_HANDLE_STMT, stmt, false, Contexto::Comando, fuente);
        if (!SQL_SUCCEEDED(rc))
            return rc;
        // A row joins the result only once every column is read, so a failure partway through
        // drops that row but keeps earlier ones.
        QVector<QVariant> fila(cantidad);
        for (SQLUSMALLINT i = 0; i < SQLUSMALLINT(cantidad); ++i) {
            rc = LeerValor(stmt, SQLUSMALLINT(i + 1), columnas[i], fila[i]);
            if (!SQL_SUCCEEDED(rc))
                return rc;
        }
        resultado.filas.append(std::move(fila));
    }
}

} // namespace odbc
