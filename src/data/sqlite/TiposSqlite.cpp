/*
 * Maps column type names declared in the schema to ADO type codes with size, precision and scale,
 * and moves values between SQLite statements and QVariant. TipoDeclarado reads the declared name,
 * and TipoDeValor stands in for columns without one by looking at a value. LeerValor then converts
 * each column by its SQLite storage class and that ADO code, and Enlazar does the reverse for
 * parameters. Text crosses in UTF-16, and dates travel as ISO-style text.
 */
#include "TiposSqlite.h"

#include "Ado.h"

#include <QDate>
#include <QDateTime>
#include <limits>
#include <sqlite3.h>

namespace sqlite {

namespace {

using L = QLatin1StringView;

// Whole-name match ignoring case, so "varchar" and "VARCHAR" both count.
bool Igual(QStringView a, L b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A text column's DefinedSize and character length are both its declared length.
TipoColumna Texto(int tipo, long largo) {
    TipoColumna t;
    t.tipo = tipo;
    t.tamano = largo;
    t.largoTexto = largo;
    return t;
}

TipoColumna Numerico(int tipo, long tamano, int precision, int escala = -1) {
    TipoColumna t;
    t.tipo = tipo;
    t.tamano = tamano;
    t.precision = precision;
    t.escala = escala;
    return t;
}

} // namespace

// Splits the name at the first '(' into the base name and the size between the parentheses. In the
// size, n is the first number, -2 for MAX and -1 when absent, and escala is what follows a comma.
// For example, "DECIMAL(10, 2)" gives n 10 and escala 2, so adNumeric with precision 10 and scale
// 2.
TipoColumna TipoDeclarado(QStringView declarado) {
    using namespace ado;
    const QStringView d = declarado.trimmed();
    // No declared type gives the default TipoColumna, whose tipo 0 marks that case.
    if (d.isEmpty())
        return {};
    const qsizetype abre = d.indexOf(u'(');
    const QStringView base = (abre < 0 ? d : d.left(abre)).trimmed();
    long n = -1;
    int escala = -1;
    if (abre >= 0) {
        const QStringView dentro = d.mid(abre + 1, d.indexOf(u')', abre) - abre - 1);
        const qsizetype coma = dentro.indexOf(u',');
        bool ok = false;
        n = (coma < 0 ? dentro : dentro.left(coma)).trimmed().toLong(&ok);
        // A size that is not a number is either MAX, giving -2, or unknown, giving -1.
        if (!ok)
            n = Igual((coma < 0 ? dentro : dentro.left(coma)).trimmed(), L("MAX")) ? -2 : -1;
        if (coma >= 0)
            escala = dentro.mid(coma + 1).trimmed().toInt();
    }
    // Stands for the length of unbounded text or binary; the wide-character kinds take half of it.
    constexpr long kLargo = std::numeric_limits<int>::max();
    if (Igual(base, L("INT")) || Igual(base, L("INTEGER")) || Igual(base, L("MEDIUMINT")))
        return Numerico(adInteger, 4, 10);
    if (Igual(base, L("BIGINT")))
        return Numerico(adBigInt, 8, 19);
    if (Igual(base, L("SMALLINT")))
        return Numerico(adSmallInt, 2, 5);
    if (Igual(base, L("TINYINT")))
        return Numerico(adTinyInt, 1, 3);
    if (Igual(base, L("BIT")) || Igual(base, L("BOOLEAN")))
        return Numerico(adBoolean, 2, -1);
    if (Igual(base, L("REAL")))
        return Numerico(adSingle, 4, 7);
    if (Igual(base, L("FLOAT")) || Igual(base, L("DOUBLE")) || Igual(base, L("DOUBLE PRECISION")))
        return Numerico(adDouble, 8, 15);
    if (Igual(base, L("MONEY")))
        return Numerico(adCurrency, 8, 19, 4);
    if (Igual(base, L("SMALLMONEY")))
        return Numerico(adCurrency, 4, 10, 4);
    if (Igual(base, L("DECIMAL")) || Igual(base, L("NUMERIC")))
        return Numerico(adNumeric, 19, n > 0 ? int(n) : 18, escala >= 0 ? escala : 0);
    if (Igual(base, L("DATETIME")) || Igual(base, L("SMALLDATETIME")) || Igual(base, L("DATETIME2")) ||
        Igual(base, L("TIMESTAMP")))
        return Numerico(adDBTimeStamp, 16, 23);
    if (Igual(base, L("DATE")))
        return Numerico(adDBDate, 6, 10);
    if (Igual(base, L("CHAR")) || Igual(base, L("CHARACTER")))
        return Texto(adChar, n > 0 ? n : 1);
    if (Igual(base, L("NCHAR")))
        return Texto(adWChar, n > 0 ? n : 1);
    // Both VARCHAR(MAX) and a bare VARCHAR have n below 1, so they become long text rather than a
    // sized varchar.
    if (Igual(base, L("VARCHAR")))
        return n > 0 ? Texto(adVarChar, n) : Texto(adLongVarChar, kLargo);
    if (Igual(base, L("NVARCHAR")))
        return n > 0 ? Texto(adVarWChar, n) : Texto(adLongVarWChar, kLargo / 2);
    if (Igual(base, L("TEXT")) || Igual(base, L("CLOB")))
        return Texto(adLongVarChar, kLargo);
    if (Igual(base, L("NTEXT")))
        return Texto(adLongVarWChar, kLargo / 2);
    if (Igual(base, L("BLOB")) || Igual(base, L("VARBINARY")) || Igual(base, L("BINARY")) ||
        Igual(base, L("IMAGE")))
        return Numerico(adVarBinary, n > 0 ? n : kLargo, -1);
    // Any other name, by SQLite's affinity rules.
    if (base.contains(L("INT"), Qt::CaseInsensitive))
        return Numerico(adInteger, 4, 10);
    // INT is tested first, so a name holding both INT and CHAR is numeric. A name such as "NATIVE
    // CHARACTER(70)" gives adVarWChar of 70.
    if (base.contains(L("CHAR"), Qt::CaseInsensitive) || base.contains(L("TEXT"), Qt::CaseInsensitive))
        return Texto(adVarWChar, n > 0 ? n : 255);
    if (base.contains(L("REAL"), Qt::CaseInsensitive) || base.contains(L("FLOA"), Qt::CaseInsensitive) ||
        base.contains(L("DOUB"), Qt::CaseInsensitive))
        return Numerico(adDouble, 8, 15);
    // Names matching nothing, such as "NUMBER", fall back to numeric with 18 digits and scale 0.
    return Numerico(adNumeric, 19, 18, 0);
}

// Judges from the value in the current row, so the statement must already be stepped onto a row.
// NULL and text both give adVarWChar of 255.
TipoColumna TipoDeValor(sqlite3_stmt* sentencia, int columna) {
    using namespace ado;
    switch (sqlite3_column_type(sentencia, columna)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(sentencia, columna);
        // An integer that survives a round trip through 32 bits is adInteger; 3000000000 does not,
        // so it is adBigInt.
        return v == qint32(v) ? Numerico(adInteger, 4, 10) : Numerico(adBigInt, 8, 19);
    }
    case SQLITE_FLOAT:
        return Numerico(adDouble, 8, 15);
    case SQLITE_BLOB:
        return Numerico(adVarBinary, std::numeric_limits<int>::max(), -1);
    default:
        return Texto(adVarWChar, 255);
    }
}

// Chooses by the stored value's class first, then shapes it to the ADO code the column was given.
QVariant LeerValor(sqlite3_stmt* s, int c, int tipoAdo) {
    using namespace ado;
    switch (sqlite3_column_type(s, c)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(s, c);
        switch (tipoAdo) {
        case adBoolean:
            // Booleans are stored as integers, and any value other than 0 reads as true.
            return v != 0;
        case adDouble:
        case adSingle:
        case adCurrency:
        case adNumeric:
        case adDecimal:
            return double(v);
        case adChar:
        case adWChar:
        case adVarChar:
        case adVarWChar:
        case adLongVarChar:
        case adLongVarWChar:
            return QString::number(v);
        case adBigInt:
            return qlonglong(v);
        default:
            // Other codes get an int when the value fits in 32 bits and a qlonglong otherwise.
            return v == qint32(v) ? QVariant(int(v)) : QVariant(qlonglong(v));
        }
    }
    case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(s, c);
        if (tipoAdo == adVarChar || tipoAdo == adVarWChar || tipoAdo == adChar || tipoAdo == adWChar)
            return QString::number(v, 'g', 15);
        return v;
    }
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(s, c)), sqlite3_column_bytes(s, c));
    default:
        break;
    }
    // The byte count is halved to give the number of UTF-16 code units.
    const QString texto(reinterpret_cast<const QChar*>(sqlite3_column_text16(s, c)),
                        sqlite3_column_bytes16(s, c) / 2);
    // Tries ISO with milliseconds, then the space-separated form Enlazar writes, then a bare ISO
    // date. A bare date becomes midnight for a timestamp column; text none of these parse is
    // returned unchanged.
    if (tipoAdo == adDBTimeStamp || tipoAdo == adDBDate) {
        // Dates are stored as ISO texts; anything else is handed over as written.
        QDateTime fecha = QDateTime::fromString(texto, Qt::ISODateWithMs);
        if (!fecha.isValid())
            fecha = QDateTime::fromString(texto, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (fecha.isValid())
            return fecha;
        const QDate dia = QDate::fromString(texto, Qt::ISODate);
        if (dia.isValid())
            return tipoAdo == adDBDate ? QVariant(dia) : QVariant(QDateTime(dia, QTime(0, 0)));
    }
    return texto;
}

// A null QVariant binds SQL NULL whatever its type. SQLITE_TRANSIENT makes SQLite copy buffers
// that die when this function returns.
void Enlazar(sqlite3_stmt* s, int n, const QVariant& v) {
    if (v.isNull()) {
        sqlite3_bind_null(s, n);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int(s, n, v.toBool() ? 1 : 0);
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(s, n, v.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(s, n, v.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(s, n, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDate: {
        const QString t = v.toDate().toString(Qt::ISODate);
        // The length is given in bytes, two per UTF-16 unit.
        sqlite3_bind_text16(s, n, t.utf16(), int(t.size() * 2), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDateTime: {
        // Seconds precision, in the form LeerValor's second parse accepts.
        const QString t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        sqlite3_bind_text16(s, n, t.utf16(), int(t.size() * 2), SQLITE_TRANSIENT);
        return;
    }
    default: {
        // Any other type is bound as its toString text.
        const QString t = v.toString();
        sqlite3_bind_text16(s, n, t.utf16(), int(t.size() * 2), SQLITE_TRANSIENT);
        return;
    }
    }
}

} // namespace sqlite
