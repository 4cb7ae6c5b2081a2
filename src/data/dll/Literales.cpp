// Type classifiers, SQL literals and object-name helpers: pure text work.

#include "DB_Dll.h"

#include "Funciones.h"
#include "Interno.h"

using namespace DB_DllInterno;

namespace {

// The code is compared in its trimmed text form, so 8, "8" and " 8 " all match 8. An invalid or
// non-numeric variant matches no set.
bool EnConjunto(const QVariant& tipo, std::initializer_list<int> codigos) {
    const QString texto = CodigoTipo(tipo);
    for (const int codigo : codigos) {
        if (texto == QString::number(codigo))
            return true;
    }
    return false;
}

// A number typed with either decimal mark: with both present the last one is the decimal
// mark and the other groups thousands.
QString ConPuntoDecimal(QString texto) {
    // "1.234,56" has the comma last, so dots are removed and the comma becomes a point: "1234.56".
    // "1,234.56" loses its comma. "12,5" becomes "12.5". "1.234" stays as it is and reads as
    // 1.234.
    const qsizetype coma = texto.lastIndexOf(QLatin1Char(','));
    const qsizetype punto = texto.lastIndexOf(QLatin1Char('.'));
    if (coma >= 0 && punto >= 0) {
        if (coma > punto) {
            texto.remove(QLatin1Char('.'));
            texto.replace(QLatin1Char(','), QLatin1Char('.'));
        } else {
            texto.remove(QLatin1Char(','));
        }
    } else if (coma >= 0) {
        texto.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return texto;
}

ErrorEjecucion LlamadaInvalida() {
    return ErrorEjecucion(NumerosError::ArgumentoInvalido,
                          QStringLiteral("Llamada a procedimiento no válida"));
}

} // namespace

bool DB_Dll::adodate(const QVariant& Qtype) const {
    return EnConjunto(Qtype, {7, 133, 137, 134, 135, 64});
}

QString DB_Dll::ADOComilla(const QVariant& Qtype) const {
    // Dates and text get a single quote; every other code, numbers and booleans included, gets
    // empty text.
    return adodate(Qtype) || ADOText(Qtype) ? QStringLiteral("'") : QString();
}

bool DB_Dll::ADOText(const QVariant& Qtype) const {
    return EnConjunto(Qtype, {8, 201, 203, 200, 202, 130, 129});
}

bool DB_Dll::ADONumeric(const QVariant& Qtype) const {
    return EnConjunto(Qtype, {20, 14, 5, 3, 131, 4, 2, 16, 21, 19, 18, 17});
}

bool DB_Dll::ADOCurrency(const QVariant& Qtype) const {
    return EnConjunto(Qtype, {6});
}

bool DB_Dll::ADOBoolean(const QVariant& Qtype) const {
    return EnConjunto(Qtype, {11});
}

QVariant DB_Dll::SQLValue(const QVariant& valor, const QString& tipo) const {
    const bool numero = tipo == QLatin1String("@");
    // A null value gives "0" for a number and an unquoted NULL for every other kind.
    if (valor.isNull())
        return numero ? QStringLiteral("0") : QStringLiteral("NULL");
    const QString texto = Funciones::TextoCampo(valor);
    if (numero) {
        // Currency precision: four decimals.
        const double cantidad = Funciones::RedondearA(Funciones::ValorNumero(ConPuntoDecimal(texto)), 4);
        return NumeroSql(cantidad);
    }
    if (tipo == QLatin1String("'"))
        return QStringLiteral("'") + texto + QStringLiteral("'");
    return texto;
}

// With two or more dots, the owner is stripped whatever rnPart is, and the caller's text changes:
// "db.dbo.T" becomes "dbo.T". With one dot, "dbo.T" gives "T" when rnPart is set and "dbo" when
// not. With no dot, rnPart gives the whole name.
QString DB_Dll::stSTF(QString& rsName, bool rnPart) const {
    const qsizetype punto = rsName.indexOf(QLatin1Char('.'));
    if (punto >= 0 && rsName.indexOf(QLatin1Char('.'), punto + 1) >= 0)
        return StripOwner(rsName);
    if (rnPart)
        return punto >= 0 ? rsName.mid(punto + 1) : rsName;
    if (punto < 0)
        throw LlamadaInvalida();
    return rsName.left(punto);
}

// Only names with a blank that do not already start with "[" are wrapped: "Mi Tabla" becomes "[Mi
// Tabla]", and "Tabla" is unchanged.
QString DB_Dll::AddBrackets(const QString& rObjName) const {
    if (!rObjName.startsWith(QLatin1Char('[')) && rObjName.contains(QLatin1Char(' ')))
        return QStringLiteral("[") + rObjName + QStringLiteral("]");
    return rObjName;
}

QString DB_Dll::StripConnect(const QString& rsTblName) const {
    const qsizetype flecha = rsTblName.indexOf(QStringLiteral("->"));
    if (flecha < 0)
        return rsTblName;
    // The character just before the arrow goes too (the blank of "TABLA ->ORIGEN").
    return rsTblName.left(std::max<qsizetype>(flecha - 1, 0));
}

QString DB_Dll::StripBrackets(const QString& rsObjName) const {
    if (!rsObjName.startsWith(QLatin1Char('[')))
        return rsObjName;
    if (rsObjName.size() < 2)
        throw LlamadaInvalida();
    // The first and last characters are removed whatever the last one is: "[Mi Tabla]" gives "Mi
    // Tabla".
    return rsObjName.mid(1, rsObjName.size() - 2);
}

QString DB_Dll::StripOwner(QString& rsTblName) const {
    const qsizetype punto = rsTblName.indexOf(QLatin1Char('.'));
    // Only the text up to the first dot goes, so "db.dbo.T" becomes "dbo.T".
    if (punto >= 0)
        rsTblName = rsTblName.mid(punto + 1);
    return rsTblName;
}

QString DB_Dll::StripFileName(const QString& rsFileName) const {
    const qsizetype barra = rsFileName.lastIndexOf(QLatin1Char('\\'));
    // Gives the folder part without its last backslash: "C:\datos\a.mdb" gives "C:\datos". No
    // backslash, or one only at position 0, gives empty text.
    return barra > 0 ? rsFileName.left(barra) : QString();
}
