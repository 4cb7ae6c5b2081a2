/*
 * Runs the ODBC catalogue calls behind ADO's table and column schemas and reshapes their rows into
 * ADO's schema layout. ConsultarEsquema turns the caller's restriction list into Argumento values,
 * escaping pattern characters with the driver's own escape, and starts SQLTablesW or SQLColumnsW
 * on the statement. The rows read from it, held as an ado::Resultado, go to ComoEsquemaAdo, which
 * renames, reorders and derives columns. Both functions choose between tables and columns from
 * esquema, so they take the same value.
 */
#include "EsquemaOdbc.h"

#include "LecturaOdbc.h"

using namespace Qt::StringLiterals;

namespace odbc {

namespace {

// A restriction as the driver takes it: null for "any", the search-pattern characters escaped
// where the argument is a pattern.
struct Argumento {
    QString texto;
    bool nulo = true;
    // A null pointer with length 0 leaves the argument unrestricted; otherwise the text goes as a
    // null-terminated string (SQL_NTS).
    SQLWCHAR* puntero() { return nulo ? nullptr : Ancho(texto); }
    SQLSMALLINT largo() const { return nulo ? 0 : SQL_NTS; }
};

Argumento Restriccion(const QVariantList& restricciones, int indice, const QString& escape) {
    Argumento argumento;
    if (indice >= restricciones.size() || restricciones.at(indice).isNull())
        return argumento;
    QString texto = restricciones.at(indice).toString();
    if (texto.isEmpty())
        return argumento;
    if (!escape.isEmpty()) {
        QString escapado;
        for (const QChar c : texto) {
            if (c == u'_' || c == u'%' || QStringView(escape).contains(c))
                escapado += escape;
            escapado += c;
        }
        texto = escapado;
    }
    argumento.texto = texto;
    argumento.nulo = false;
    return argumento;
}

QString EscapeDePatrones(SQLHDBC dbc) {
    SQLWCHAR escape[8] = {};
    SQLSMALLINT largo = 0;
    // On failure, or when the driver reports no escape, patterns go unescaped and any _ or % in a
    // name acts as a wildcard.
    if (!SQL_SUCCEEDED(SQLGetInfoW(dbc, SQL_SEARCH_PATTERN_ESCAPE, escape, sizeof(escape), &largo)))
        return {};
    // largo counts bytes; dividing by the character size gives characters, capped at 7 so the
    // count stays inside the 8-character buffer.
    return DeAncho(escape, qMin<qsizetype>(largo / qsizetype(sizeof(SQLWCHAR)), 7));
}

QVariant Celda(const QVector<QVariant>& fila, int indice) {
    // A row shorter than expected yields a null value instead of reading past its end.
    return indice < fila.size() ? fila.at(indice) : QVariant();
}

ado::Field Columna(const QString& nombre, int tipo, long tamano) {
    ado::Field campo;
    campo.Name = nombre;
    campo.Type = tipo;
    campo.DefinedSize = tamano;
    return campo;
}

// Text and binary types are the ones that get character lengths and no fixed-length flag in the
// column schema.
bool EsTextoOBinario(int tipoAdo) {
    switch (tipoAdo) {
    case ado::adChar:
    case ado::adWChar:
    case ado::adVarChar:
    case ado::adVarWChar:
    case ado::adLongVarChar:
    case ado::adLongVarWChar:
    case ado::adVarBinary:
    case adBinary:
    case adLongVarBinary:
        return true;
    default:
        return false;
    }
}

// Only these types take NUMERIC_PRECISION from COLUMN_SIZE.
bool EsNumero(int tipoAdo) {
    switch (tipoAdo) {
    case ado::adTinyInt:
    case ado::adSmallInt:
    case ado::adInteger:
    case ado::adBigInt:
    case ado::adSingle:
    case ado::adDouble:
    case ado::adCurrency:
    case ado::adDecimal:
    case ado::adNumeric:
        return true;
    default:
        return false;
    }
}

} // namespace

SQLRETURN ConsultarEsquema(SQLHDBC dbc, SQLHSTMT stmt, int esquema, const QVariantList& restricciones) {
    const QString escape = EscapeDePatrones(dbc);
    // The catalogue name is not a search pattern in these calls, so it is passed without escaping,
    // as is the table type below.
    Argumento catalogo = Restriccion(restricciones, 0, {});
    Argumento propietario = Restriccion(restricciones, 1, escape);
    Argumento tabla = Restriccion(restricciones, 2, escape);
    // Every schema other than adSchemaTables is served by SQLColumnsW; restriction 3 is the table
    // type for tables and the column-name pattern for columns.
    if (esquema == ado::adSchemaTables) {
        Argumento tipo = Restriccion(restricciones, 3, {});
        return SQLTablesW(stmt, catalogo.puntero(), catalogo.largo(), propietario.puntero(),
                          propietario.largo(), tabla.puntero(), tabla.largo(), tipo.puntero(), tipo.largo());
    }
    Argumento columna = Restriccion(restricciones, 3, escape);
    return SQLColumnsW(stmt, catalogo.puntero(), catalogo.largo(), propietario.puntero(), propietario.largo(),
                       tabla.puntero(), tabla.largo(), columna.puntero(), columna.largo());
}

ado::Resultado ComoEsquemaAdo(int esquema, const ado::Resultado& catalogo) {
    ado::Resultado resultado;
    resultado.tieneFilas = true;
    // SQLTables: 1 TABLE_CAT, 2 TABLE_SCHEM, 3 TABLE_NAME, 4 TABLE_TYPE, 5 REMARKS.
    if (esquema == ado::adSchemaTables) {
        resultado.columnas = {
            Columna(u"TABLE_CATALOG"_s, ado::adVarWChar, 128),
            Columna(u"TABLE_SCHEMA"_s, ado::adVarWChar, 128), Columna(u"TABLE_NAME"_s, ado::adVarWChar, 128),
            Columna(u"TABLE_TYPE"_s, ado::adVarWChar, 128), Columna(u"DESCRIPTION"_s, ado::adVarWChar, 255)};
        // Each row keeps the five catalogue columns in order, with REMARKS reported as
        // DESCRIPTION.
        for (const auto& fila : catalogo.filas)
            resultado.filas.append(
                {Celda(fila, 0), Celda(fila, 1), Celda(fila, 2), Celda(fila, 3), Celda(fila, 4)});
        return resultado;
    }
    resultado.columnas = {Columna(u"TABLE_CATALOG"_s, ado::adVarWChar, 128),
                          Columna(u"TABLE_SCHEMA"_s, ado::adVarWChar, 128),
                          Columna(u"TABLE_NAME"_s, ado::adVarWChar, 128),
                          Columna(u"COLUMN_NAME"_s, ado::adVarWChar, 128),
                          Columna(u"ORDINAL_POSITION"_s, ado::adInteger, 4),
                          Columna(u"COLUMN_HASDEFAULT"_s, ado::adBoolean, 2),
                          Columna(u"COLUMN_DEFAULT"_s, ado::adVarWChar, 255),
                          Columna(u"COLUMN_FLAGS"_s, ado::adInteger, 4),
                          Columna(u"IS_NULLABLE"_s, ado::adBoolean, 2),
                          Columna(u"DATA_TYPE"_s, ado::adSmallInt, 2),
                          Columna(u"CHARACTER_MAXIMUM_LENGTH"_s, ado::adInteger, 4),
                          Columna(u"CHARACTER_OCTET_LENGTH"_s, ado::adInteger, 4),
                          Columna(u"NUMERIC_PRECISION"_s, ado::adSmallInt, 2),
                          Columna(u"NUMERIC_SCALE"_s, ado::adSmallInt, 2)};
    // SQLColumns: 5 DATA_TYPE, 7 COLUMN_SIZE, 9 DECIMAL_DIGITS, 11 NULLABLE, 13 COLUMN_DEF,
    // 16 CHAR_OCTET_LENGTH, 17 ORDINAL_POSITION.
    constexpr int DBCOLUMNFLAGS_ISFIXEDLENGTH = 0x10, DBCOLUMNFLAGS_ISNULLABLE = 0x20;
    // Celda indices are zero-based, one less than the column numbers above: DATA_TYPE 4,
    // COLUMN_SIZE 6, DECIMAL_DIGITS 8, NULLABLE 10, COLUMN_DEF 12, CHAR_OCTET_LENGTH 15,
    // ORDINAL_POSITION 16.
    for (const auto& fila : catalogo.filas) {
        const int tipo = TipoAdo(SQLSMALLINT(Celda(fila, 4).toInt()));
        const bool texto = EsTextoOBinario(tipo);
        // Anything but SQL_NO_NULLS, an unknown nullability included, counts as nullable.
        const bool nulos = Celda(fila, 10).toInt() != SQL_NO_NULLS;
        const QVariant predeterminado = Celda(fila, 12);
        // In COLUMN_FLAGS a nullable integer gives 0x20 | 0x10 = 0x30, and a NOT NULL varchar
        // gives 0. COLUMN_SIZE is the maximum length for text and binary types and the precision
        // for numbers. The scale comes from DECIMAL_DIGITS only for numeric and decimal, and
        // COLUMN_HASDEFAULT is true whenever COLUMN_DEF is not null.
        resultado.filas.append(
            {Celda(fila, 0), Celda(fila, 1), Celda(fila, 2), Celda(fila, 3), Celda(fila, 16),
             QVariant(!predeterminado.isNull()), predeterminado,
             QVariant((nulos ? DBCOLUMNFLAGS_ISNULLABLE : 0) | (texto ? 0 : DBCOLUMNFLAGS_ISFIXEDLENGTH)),
             QVariant(nulos), QVariant(tipo), texto ? Celda(fila, 6) : QVariant(),
             texto ? Celda(fila, 15) : QVariant(), EsNumero(tipo) ? Celda(fila, 6) : QVariant(),
             tipo == ado::adNumeric || tipo == ado::adDecimal ? Celda(fila, 8) : QVariant()});
    }
    return resultado;
}

} // namespace odbc
