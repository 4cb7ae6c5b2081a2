#pragma once

// The pieces of a SQL text in SQL Server's dialect, so that rewriting never touches what is
// inside a literal or a comment.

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

// The value as a SQL literal of SQL Server's dialect: texts quoted with every quote doubled,
// numbers in the C locale, NULL for a null value.
QString Literal(const QVariant& valor);

} // namespace ado::sql
