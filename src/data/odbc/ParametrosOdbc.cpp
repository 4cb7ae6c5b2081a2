/*
 * Turns each QVariant into a parameter record holding the C type, SQL type, column size, decimals,
 * byte buffer and length indicator, then binds them all to a statement's markers in order. The
 * constructor decides the types and fills the buffers. Enlazar passes SQLBindParameter the
 * addresses of each buffer and indicator. So the vector must not change between binding and
 * execution.
 */
#include "ParametrosOdbc.h"

#include <QDateTime>
#include <cstring>

namespace odbc {

namespace {

// Copies a value's raw bytes into a buffer of exactly its size; a SQLBIGINT gives 8 bytes.
template <typename T> std::vector<char> Bytes(const T& valor) {
    std::vector<char> datos(sizeof(T));
    std::memcpy(datos.data(), &valor, sizeof(T));
    return datos;
}

SQL_TIMESTAMP_STRUCT Marca(const QDate& fecha, const QTime& hora) {
    SQL_TIMESTAMP_STRUCT marca{};
    marca.year = SQLSMALLINT(fecha.year());
    marca.month = SQLUSMALLINT(fecha.month());
    marca.day = SQLUSMALLINT(fecha.day());
    marca.hour = SQLUSMALLINT(hora.hour());
    marca.minute = SQLUSMALLINT(hora.minute());
    marca.second = SQLUSMALLINT(hora.second());
    // ODBC counts the fraction in nanoseconds: 250 ms becomes 250000000.
    marca.fraction = SQLUINTEGER(hora.msec()) * 1000000u;
    return marca;
}

} // namespace

Parametros::Parametros(const QVariantList& valores) {
    m_parametros.reserve(size_t(valores.size()));
    for (const QVariant& valor : valores) {
        Parametro p;
        // A null keeps the default wide-text types and an empty buffer; only the indicator says it
        // is null.
        if (valor.isNull()) {
            p.indicador = SQL_NULL_DATA;
            m_parametros.push_back(std::move(p));
            continue;
        }
        switch (valor.typeId()) {
        case QMetaType::Bool:
            p.tipoC = SQL_C_BIT;
            p.tipoSql = SQL_BIT;
            p.datos = Bytes<unsigned char>(valor.toBool() ? 1 : 0);
            break;
        // Every integer kind widens to a signed 64-bit value, which holds any UInt as well.
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            p.tipoC = SQL_C_SBIGINT;
            p.tipoSql = SQL_BIGINT;
            p.datos = Bytes<SQLBIGINT>(valor.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            p.tipoC = SQL_C_DOUBLE;
            p.tipoSql = SQL_DOUBLE;
            p.datos = Bytes<SQLDOUBLE>(valor.toDouble());
            break;
        case QMetaType::QDate:
        case QMetaType::QDateTime: {
            // A date goes as a timestamp at midnight: every server version has that type.
            const QDateTime momento =
                valor.typeId() == QMetaType::QDate ? valor.toDate().startOfDay() : valor.toDateTime();
            p.tipoC = SQL_C_TYPE_TIMESTAMP;
            p.tipoSql = SQL_TYPE_TIMESTAMP;
            // 23 is the length of "yyyy-mm-dd hh:mm:ss.fff", and 3 decimals carry the
            // milliseconds.
            p.tamano = 23;
            p.decimales = 3;
            p.datos = Bytes(Marca(momento.date(), momento.time()));
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray bytes = valor.toByteArray();
            p.tipoC = SQL_C_BINARY;
            // Past 8000 bytes the long type is used: 8001 bytes go as SQL_LONGVARBINARY. The size
            // is at least 1, even for an empty array.
            p.tipoSql = bytes.size() > 8000 ? SQL_LONGVARBINARY : SQL_VARBINARY;
            p.tamano = SQLULEN(qMax<qsizetype>(bytes.size(), 1));
            p.datos.assign(bytes.begin(), bytes.end());
            break;
        }
        default: {
            const QString texto = valor.toString();
            // Sizes count UTF-16 units while the buffer holds two bytes per unit: "abc" declares 3
            // and sends 6 bytes.
            p.tipoSql = texto.size() > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
            p.tamano = SQLULEN(qMax<qsizetype>(texto.size(), 1));
            const auto* inicio = reinterpret_cast<const char*>(texto.utf16());
            p.datos.assign(inicio, inicio + texto.size() * qsizetype(sizeof(char16_t)));
            break;
        }
        }
        // The indicator is taken before the padding below, so an empty value still reports length
        // 0.
        p.indicador = SQLLEN(p.datos.size());
        // An empty text or binary still points at a buffer.
        if (p.datos.empty())
            p.datos.assign(sizeof(char16_t), 0);
        m_parametros.push_back(std::move(p));
    }
}

SQLRETURN Parametros::Enlazar(SQLHSTMT stmt) {
    // ODBC numbers markers from 1.
    for (size_t i = 0; i < m_parametros.size(); ++i) {
        Parametro& p = m_parametros[i];
        const SQLRETURN rc =
            SQLBindParameter(stmt, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, p.tipoC, p.tipoSql, p.tamano,
                             p.decimales, p.datos.data(), SQLLEN(p.datos.size()), &p.indicador);
        // The first failure stops binding, leaving later markers unbound, and returns the driver's
        // code.
        if (!SQL_SUCCEEDED(rc))
            return rc;
    }
    return SQL_SUCCESS;
}

} // namespace odbc
