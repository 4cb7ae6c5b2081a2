/*
 * Splits a SQL text into typed pieces in one left-to-right scan. Each piece records its start and
 * length in the source, so callers can rewrite words, markers and symbols while literals, quoted
 * names, comments and dollar-quoted bodies pass through untouched. Abierto checks a finished piece
 * for a missing closing mark. TablaUnica drops blanks and comments before matching a one-table
 * SELECT. Literal, Comillas and PatronLike build the text of values, quoted strings and LIKE
 * patterns for splicing into statements.
 */
#include "LexicoSql.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>
#include <algorithm>

namespace ado::sql {

namespace {

// Characters that continue a plain name. A leading digit never reaches this test, because the
// number branch of Tokenizar comes first.
bool EsLetraNombre(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// End of a quoted piece opened at i with cierre (doubled cierre stays inside).
int FinCitado(QStringView s, int i, QChar cierre) {
    const int n = int(s.size());
    int j = i + 1;
    while (j < n) {
        // A doubled closing mark, as in 'it''s', is an escaped one: both are skipped and the scan
        // goes on.
        if (s[j] == cierre) {
            if (j + 1 < n && s[j + 1] == cierre) {
                j += 2;
                continue;
            }
            // One past the closing mark, so the piece includes it.
            return j + 1;
        }
        ++j;
    }
    // With no closing mark the piece runs to the end of the text, which Abierto later reports.
    return n;
}

// The end of a body quoted $tag$...$tag$ opened at i, or -1 when no such quote opens there (a
// digit after the $ is a parameter, $1).
int FinDolares(QStringView s, int i) {
    const int n = int(s.size());
    int j = i + 1;
    if (j < n && s[j].isDigit())
        return -1;
    // The tag is letters, digits or underscores; an empty tag gives $$.
    while (j < n && (s[j].isLetterOrNumber() || s[j] == u'_'))
        ++j;
    if (j >= n || s[j] != u'$')
        return -1;
    const QStringView marca = s.mid(i, j + 1 - i);
    const qsizetype cierre = s.indexOf(marca, j + 1);
    // The body ends just past the next copy of the whole mark, or at the end of the text when
    // there is none. Example: "$a$x$a$" at 0 gives mark "$a$", found again at 4, so the result is
    // 7.
    return cierre < 0 ? n : int(cierre + marca.size());
}

} // namespace

// Each step classifies the piece at i by its first one or two characters and sets j one past its
// end. The order of the branches matters: N' before words, digits before names, and $ before
// names.
void Tokenizar(QStringView s, std::vector<Token>& piezas) {
    piezas.clear();
    const int n = int(s.size());
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        // A null QChar stands past the end, so the two-character checks need no bounds test.
        const QChar sig = i + 1 < n ? s[i + 1] : QChar();
        Pieza tipo;
        // Single-character pieces such as ?, ; and most symbols keep this length of one.
        int j = i + 1;
        if (c.isSpace()) {
            tipo = Pieza::Blanco;
            while (j < n && s[j].isSpace())
                ++j;
        } else if (c == u'-' && sig == u'-') {
            tipo = Pieza::Comentario;
            while (j < n && s[j] != u'\n')
                ++j;
        } else if (c == u'/' && sig == u'*') {
            tipo = Pieza::Comentario;
            const qsizetype fin = s.indexOf(u"*/", i + 2);
            j = fin < 0 ? n : int(fin) + 2;
        } else if (c == u'\'') {
            tipo = Pieza::Texto;
            j = FinCitado(s, i, u'\'');
        } else if ((c == u'N' || c == u'n') && sig == u'\'') {
            tipo = Pieza::Texto;
            j = FinCitado(s, i + 1, u'\'');
        } else if (c == u'"') {
            tipo = Pieza::NombreComillas;
            j = FinCitado(s, i, u'"');
        } else if (c == u'[') {
            tipo = Pieza::NombreCorchetes;
            j = FinCitado(s, i, u']');
        } else if (c.isDigit() || (c == u'.' && sig.isDigit())) {
            tipo = Pieza::Numero;
            // A sign is taken only right after e or E, so 1.5e-3 is one piece while 1-2 splits at
            // the minus.
            while (j < n && (s[j].isLetterOrNumber() || s[j] == u'.' ||
                             ((s[j] == u'+' || s[j] == u'-') && (s[j - 1] == u'e' || s[j - 1] == u'E'))))
                ++j;
        } else if (c == u'$' && FinDolares(s, i) > 0) {
            tipo = Pieza::Dolares;
            j = FinDolares(s, i);
        } else if (c == u'@') {
            tipo = Pieza::Variable;
            // Keeps @@ prefixes inside one Variable piece.
            while (j < n && (EsLetraNombre(s[j]) || s[j] == u'@'))
                ++j;
        } else if (EsLetraNombre(c)) {
            tipo = Pieza::Palabra;
            while (j < n && EsLetraNombre(s[j]))
                ++j;
        } else if (c == u'?') {
            tipo = Pieza::Marcador;
        } else if (c == u';') {
            tipo = Pieza::PuntoYComa;
        } else {
            tipo = Pieza::Simbolo;
            // <=, <>, >=, !=, !<, !> and || become one piece; any other character stands alone.
            if ((c == u'<' && (sig == u'=' || sig == u'>')) || (c == u'>' && sig == u'=') ||
                (c == u'!' && (sig == u'=' || sig == u'<' || sig == u'>')) || (c == u'|' && sig == u'|'))
                j = i + 2;
        }
        // Pieces are contiguous, so joining their texts rebuilds the input exactly;
        // EjecutarConValores relies on this.
        piezas.push_back({tipo, i, j - i});
        i = j;
    }
}

bool Abierto(QStringView sql, const Token& t) {
    const QStringView x = Texto(sql, t);
    // A closed piece holds its opening and closing marks plus doubled ones inside.
    switch (t.tipo) {
    case Pieza::Texto:
        // A closed literal has an even count: two marks plus doubled pairs. The N of N'...' is not
        // a quote, so the test holds for it too.
        return x.count(u'\'') % 2 != 0;
    case Pieza::NombreComillas:
        return x.count(u'"') % 2 != 0;
    case Pieza::NombreCorchetes:
        // Only ] closes a bracketed name, so a closed one such as [a]]b] has an odd count. An even
        // count, zero included, means the name is unclosed.
        return x.count(u']') % 2 == 0;
    case Pieza::Comentario:
        return x.startsWith(u"/*") && (x.size() < 4 || !x.endsWith(u"*/"));
    case Pieza::Dolares: {
        const QStringView marca = x.left(x.indexOf(u'$', 1) + 1);
        // Example: "$a$x$a$" has mark "$a$"; its length of 7 reaches 6 and it ends with the mark,
        // so it is closed. "$a$" alone, of length 3, is open.
        return x.size() < 2 * marca.size() || !x.endsWith(marca);
    }
    default:
        return false;
    }
}

bool Es(QStringView sql, const Token& t, QLatin1StringView palabra) {
    return t.tipo == Pieza::Palabra && t.largo == palabra.size() &&
           Texto(sql, t).compare(palabra, Qt::CaseInsensitive) == 0;
}

// Only significant pieces are scanned, so comments and spacing can neither hide nor fake a
// keyword.
QString TablaUnica(QStringView sql) {
    std::vector<Token> todas;
    Tokenizar(sql, todas);
    std::vector<Token> t;
    for (const Token& p : todas)
        if (Significativo(p))
            t.push_back(p);
    if (t.empty() || !Es(sql, t[0], QLatin1StringView("SELECT")))
        return {};
    size_t i = 1;
    int profundidad = 0;
    // Only a FROM at depth zero counts, so one inside a subquery of the select list is passed
    // over.
    for (; i < t.size(); ++i) {
        const QStringView x = Texto(sql, t[i]);
        if (x == u"(")
            ++profundidad;
        else if (x == u")")
            --profundidad;
        else if (profundidad == 0 && Es(sql, t[i], QLatin1StringView("FROM")))
            break;
    }
    // Steps past FROM to the name. Input with no FROM at depth zero, or ending right after FROM,
    // gives empty.
    if (++i >= t.size())
        return {};
    // The name, possibly qualified (owner.table).
    const int inicio = t[i].inicio;
    int fin = inicio + t[i].largo;
    if (t[i].tipo != Pieza::Palabra && t[i].tipo != Pieza::NombreCorchetes &&
        t[i].tipo != Pieza::NombreComillas)
        return {};
    ++i;
    // Each dot and the name after it extend the table text. Because the text is cut from the
    // source, dbo.t comes out exactly as written.
    while (i + 1 < t.size() && Texto(sql, t[i]) == u".") {
        fin = t[i + 1].inicio + t[i + 1].largo;
        i += 2;
    }
    const QString tabla = sql.mid(inicio, fin - inicio).toString();
    static const QLatin1StringView finales[] = {QLatin1StringView("WHERE"), QLatin1StringView("ORDER")};
    auto esFinal = [&](const Token& p) {
        if (p.tipo == Pieza::PuntoYComa)
            return true;
        for (QLatin1StringView f : finales)
            if (Es(sql, p, f))
                return true;
        return false;
    };
    // An alias, then table hints: WITH (...) or (...).
    if (i < t.size() && t[i].tipo == Pieza::Palabra && !esFinal(t[i]) &&
        !Es(sql, t[i], QLatin1StringView("WITH")) && !Es(sql, t[i], QLatin1StringView("JOIN")) &&
        !Es(sql, t[i], QLatin1StringView("INNER")) && !Es(sql, t[i], QLatin1StringView("LEFT")) &&
        !Es(sql, t[i], QLatin1StringView("GROUP")) && !Es(sql, t[i], QLatin1StringView("UNION")) &&
        !Es(sql, t[i], QLatin1StringView("CROSS")))
        ++i;
    if (i < t.size() && Es(sql, t[i], QLatin1StringView("WITH")))
        ++i;
    if (i < t.size() && Texto(sql, t[i]) == u"(") {
        while (i < t.size() && Texto(sql, t[i]) != u")")
            ++i;
        ++i;
    }
    // Example: "SELECT * FROM t x WITH (NOLOCK) WHERE a=1" skips x, WITH and the parenthesised
    // hint, reaches WHERE and returns t. A comma or a JOIN here gives empty.
    if (i >= t.size() || esFinal(t[i]))
        return tabla;
    return {};
}

QString Literal(const QVariant& valor) {
    // This is checked first, so a null of any type gives NULL.
    if (valor.isNull())
        return QStringLiteral("NULL");
    switch (valor.typeId()) {
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::ULongLong:
        return valor.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        // Seventeen significant digits bring any double back to the same value, written with a dot
        // whatever the program's locale.
        return QString::number(valor.toDouble(), 'g', 17);
    // Forms that no server's date order setting can misread.
    case QMetaType::QDate:
        // Eight digits, year then month then day, with no separators.
        return u'\'' + valor.toDate().toString(QStringLiteral("yyyyMMdd")) + u'\'';
    case QMetaType::QDateTime:
        return u'\'' + valor.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + u'\'';
    default:
        break;
    }
    // Every other type, strings included, is written as its text with quotes doubled.
    return u'\'' + Comillas(valor.toString()) + u'\'';
}

QString Comillas(const QString& texto) {
    QString doblado = texto;
    // The caller supplies the surrounding quotes; it's becomes it''s.
    return doblado.replace(u'\'', QStringLiteral("''"));
}

QString PatronLike(const QString& texto, QString& escape) {
    escape.clear();
    constexpr QStringView comodines = u"%_[";
    // With no wildcard, escape stays empty and no ESCAPE clause is written, so a lone ! matches
    // itself.
    if (std::none_of(texto.cbegin(), texto.cend(), [&](QChar c) { return comodines.contains(c); }))
        return texto;
    QString patron;
    patron.reserve(texto.size() * 2);
    for (const QChar c : texto) {
        // The escape character is escaped too, so 50%! becomes 50!%!!.
        if (c == EscapeLike || comodines.contains(c))
            patron += EscapeLike;
        patron += c;
    }
    escape = QStringLiteral(" ESCAPE '") + QChar(EscapeLike) + u'\'';
    return patron;
}

} // namespace ado::sql
