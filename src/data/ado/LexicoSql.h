#pragma once

// The pieces of a SQL text in SQL Server's dialect, so that rewriting never touches what is
// inside a literal or a comment; and the one way the program writes values, quoted texts and
// LIKE patterns into its statements.

#include <QString>
#include <QStringView>
#include <vector>

namespace ado::sql {

enum class Pieza : unsigned char {
    Blanco,
    Comentario,      // -- to the line end, or /* */
    Texto,           // '...' or N'...', '' inside
    Palabra,         // keyword or plain name
    NombreComillas,  // "name"
    NombreCorchetes, // [name]
    Numero,
    Variable, // @x, @@x
    Marcador, // ? (a value bound later)
    Dolares,  // $$...$$ or $tag$...$tag$: a quoted body of PostgreSQL's, never rewritten
    Simbolo,  // operators and punctuation, one or two characters
    PuntoYComa,
};

struct Token {
    Pieza tipo;
    int inicio;
    int largo;
};

// Splits sql into pieces, appending them to piezas (cleared first). Unclosed literals and
// comments run to the end of the text.
void Tokenizar(QStringView sql, std::vector<Token>& piezas);

// Whether t, a literal, a quoted name or a block comment, lacks its closing mark (it then runs
// to the end of the text).
bool Abierto(QStringView sql, const Token& t);

inline QStringView Texto(QStringView sql, const Token& t) {
    return sql.mid(t.inicio, t.largo);
}

// True when t is the word palabra, ignoring case (palabra in upper case).
bool Es(QStringView sql, const Token& t, QLatin1StringView palabra);

inline bool Significativo(const Token& t) {
    return t.tipo != Pieza::Blanco && t.tipo != Pieza::Comentario;
}

// The table of a one-table SELECT ("SELECT ... FROM t [alias] [with(nolock)] [WHERE|ORDER BY ...]")
// as written; empty for anything else (joins, several tables, grouping, unions).
QString TablaUnica(QStringView sql);

// The text with every quote doubled, for the inside of a '...' literal.
QString Comillas(const QString& texto);

// The text as part of a LIKE pattern that matches it as written. When it holds a wildcard
// (%, _ or [), each one and every EscapeLike are preceded by EscapeLike, and escape receives
// the clause that declares it (" ESCAPE '!'", written after the pattern's closing quote);
// otherwise the text comes back unchanged and escape empty. Quotes are left to Comillas.
inline constexpr char16_t EscapeLike = u'!';
QString PatronLike(const QString& texto, QString& escape);

// The value as a SQL literal of SQL Server's dialect: texts quoted with every quote doubled,
// numbers in the C locale, dates in forms no date order setting misreads, NULL for a null
// value. The one way values are written into the program's own statements.
QString Literal(const QVariant& valor);

} // namespace ado::sql
