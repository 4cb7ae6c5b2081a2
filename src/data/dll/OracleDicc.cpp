// A SQL Server statement in the Oracle dialect.

#include "DB_Dll.h"

#include "Funciones.h"
#include "Interno.h"

#include <QDate>
#include <QRegularExpression>

using namespace DB_DllInterno;

namespace {

// Quoted dates are read day first: d/m/yyyy or d/m/yy with "/", "-" or "." between the parts
// (two-digit years 00-29 are 2000-2029, 30-99 are 1930-1999), or ISO yyyy-mm-dd. A date
// with a time, or without a year, is not taken as a date.
QDate LeeFecha(const QString& texto) {
    // The same separator must appear both times, through the \2 back-reference. A match that forms
    // no real day, such as 31/02, gives an invalid QDate, and the literal is left as it is.
    static const QRegularExpression diaPrimero(
        QStringLiteral(R"(^\s*(\d{1,2})([/.-])(\d{1,2})\2(\d{2}|\d{4})\s*$)"));
    static const QRegularExpression iso(QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})\s*$)"));
    // ISO is tried first, because a four-digit leading part cannot match the day-first form.
    if (const auto m = iso.match(texto); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const auto m = diaPrimero.match(texto);
    if (!m.hasMatch())
        return {};
    int anio = m.captured(4).toInt();
    if (m.captured(4).size() == 2)
        anio += anio < 30 ? 2000 : 1900;
    return QDate(anio, m.captured(3).toInt(), m.captured(1).toInt());
}

QString LimiteDeFilas(const QString& valor) {
    // For example, "SELECT top 5 * FROM T WHERE A=1 ORDER BY B" gives antes "SELECT ", cantidad
    // "5" and orden "ORDER BY B". The result is "SELECT  * FROM T WHERE A=1 … AND ROWNUM <= 5 …
    // ORDER BY B".
    const qsizetype top = valor.indexOf(QStringLiteral("top"), 0, Qt::CaseInsensitive);
    const QString antes = valor.left(top);
    const QString resto = valor.mid(top + 3).trimmed();
    const qsizetype blanco = resto.indexOf(QLatin1Char(' '));
    const QString cantidad = blanco < 0 ? resto : resto.left(blanco);
    QString cuerpo = blanco < 0 ? QString() : resto.mid(blanco + 1);
    QString grupo;
    QString orden;
    // GROUP BY takes priority. When it is found, orden stays empty and any ORDER BY after it
    // travels inside grupo.
    if (const qsizetype p = valor.indexOf(QStringLiteral(" GROUP BY "), 0, Qt::CaseInsensitive); p >= 0)
        grupo = valor.mid(p);
    else if (const qsizetype q = valor.indexOf(QStringLiteral("ORDER BY "), 0, Qt::CaseInsensitive); q >= 0)
        orden = valor.mid(q);
    const QString limite =
        (Contiene(valor, QStringLiteral(" WHERE ")) ? QStringLiteral(" AND ROWNUM <= ")
                                                    : QStringLiteral(" WHERE ROWNUM <= ")) +
        cantidad;
    // The trailing clauses are removed from the body and appended after the ROWNUM condition,
    // which must come before them.
    for (const QString& cola : {grupo, orden}) {
        if (!cola.isEmpty())
            cuerpo = Reemplaza(cuerpo, cola.trimmed(), QStringLiteral(" "));
    }
    const QString b = QStringLiteral(" ");
    return antes + b + cuerpo + b + limite + b + grupo + b + orden;
}

QString FechasCitadas(QString texto) {
    QStringList literales;
    // Quotes are paired from left to right. Distinct literals that read as dates are collected
    // first, then every occurrence of each is rewritten as TO_DATE with a two-digit day and month
    // and a four-digit year.
    for (qsizetype abre = texto.indexOf(QLatin1Char('\'')); abre >= 0;) {
        const qsizetype cierra = texto.indexOf(QLatin1Char('\''), abre + 1);
        if (cierra < 0)
            break;
        const QString literal = texto.mid(abre, cierra - abre + 1);
        if (!literales.contains(literal) && LeeFecha(literal.mid(1, literal.size() - 2)).isValid())
            literales << literal;
        abre = texto.indexOf(QLatin1Char('\''), cierra + 1);
    }
    for (const QString& literal : literales) {
        const QDate fecha = LeeFecha(literal.mid(1, literal.size() - 2));
        texto.replace(literal, QStringLiteral("TO_DATE('") + fecha.toString(QStringLiteral("dd/MM/yyyy")) +
                                   QStringLiteral("','DD/MM/YYYY')"));
    }
    // A date already inside TO_DATE was wrapped twice.
    while (Contiene(texto, QStringLiteral("TO_DATE(TO_DATE("))) {
        texto = Reemplaza(texto, QStringLiteral("TO_DATE(TO_DATE("), QStringLiteral("TO_DATE("));
        texto =
            Reemplaza(texto, QStringLiteral("'DD/MM/YYYY'),'DD/MM/YYYY')"), QStringLiteral("'DD/MM/YYYY')"));
    }
    return texto;
}

// Only the part from the first "WHERE " on is touched: "A = ''" becomes "A  IS NULL ". Oracle
// stores empty text as NULL.
QString TextosVacios(const QString& texto) {
    const qsizetype donde = texto.indexOf(QStringLiteral("WHERE "), 0, Qt::CaseInsensitive);
    if (donde < 0)
        return texto;
    QString cola = texto.mid(donde);
    cola = Reemplaza(cola, QStringLiteral("= ''"), QStringLiteral(" IS NULL "));
    cola = Reemplaza(cola, QStringLiteral("=''"), QStringLiteral(" IS NULL "));
    return texto.left(donde) + cola;
}

QString Estilo103(QString texto) {
    const QString formato = QStringLiteral("'DD/MM/YYYY'");
    // A "103" is replaced only when the nearest "(" before it opens "TO_CHAR(". Since
    // CONVERT(NVARCHAR, was already turned into TO_CHAR(, "CONVERT(NVARCHAR, F, 103)" ends as
    // "TO_CHAR( F, 'DD/MM/YYYY')".
    for (qsizetype p = texto.indexOf(QStringLiteral("103")); p >= 0;
         p = texto.indexOf(QStringLiteral("103"), p + 3)) {
        const qsizetype parentesis = texto.lastIndexOf(QLatin1Char('('), p);
        if (parentesis >= 7 && texto.mid(parentesis - 7, 8).toUpper() == QLatin1String("TO_CHAR("))
            texto.replace(p, 3, formato);
    }
    return texto;
}

} // namespace

QString DB_Dll::ORACLE_Dicc(const QString& Valor) const {
    // Nothing changes unless the connection string contains ORACLE, in any case. Below two words,
    // as counted by Funciones::CuentaPalabras, only a bare "LEN" is mapped.
    if (!Contiene(gConnString, QStringLiteral("ORACLE")))
        return Valor;
    if (Funciones::CuentaPalabras(Valor) < 2)
        return Valor.toUpper() == QLatin1String("LEN") ? QStringLiteral("LENGTH") : Valor;

    QString texto = Contiene(Valor, QStringLiteral("top ")) ? LimiteDeFilas(Valor) : Valor;
    // " LEN(" is matched with zero to four blanks before the parenthesis, and every variant
    // becomes " LENGTH(".
    for (const char* blancos : {" LEN(", " LEN (", " LEN  (", " LEN   (", " LEN    ("})
        texto = Reemplaza(texto, QString::fromLatin1(blancos), QStringLiteral(" LENGTH("));
    // Bracketed names become double-quoted before the date step: [Mi Tabla] becomes "Mi Tabla".
    texto.replace(QLatin1Char('['), QLatin1Char('"')).replace(QLatin1Char(']'), QLatin1Char('"'));
    texto = FechasCitadas(texto);
    texto = Reemplaza(texto, QStringLiteral("Charindex"), QStringLiteral("InStr"));
    texto = Reemplaza(texto, QStringLiteral("CONVERT(NVARCHAR,"), QStringLiteral("TO_CHAR("));
    // These two CONVERT rewrites must run before Estilo103, which looks for the TO_CHAR( they
    // produce.
    texto = Reemplaza(texto, QStringLiteral("CONVERT(INT,"), QStringLiteral("TO_NUMBER("));
    texto = TextosVacios(texto);
    texto = Estilo103(texto);
    texto = Reemplaza(texto, QStringLiteral("SUBSTRING("), QStringLiteral("SUBSTR("));
    texto = Reemplaza(texto, QStringLiteral("ISNULL("), QStringLiteral("NVL("));
    return texto;
}
