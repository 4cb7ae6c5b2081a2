#pragma once

// Statement builders and dialect helpers: column/value pair lists turned into INSERT or
// UPDATE statements, a table's column list, the Oracle form of a statement, and clearing a
// grid row.

#include <QList>
#include <QString>
#include <QStringList>

namespace ModGlobalIF {

struct ParCampo {
    QString Campo;
    QString Literal; // SQL literal, "Null" for a null value
};
using ListaPares = QList<ParCampo>;

// The program's pair list, used when AgregaCampo is not given one.
ListaPares& Pares();

// Adds a pair (nuevaLista: starts the list afresh). Every "'" is removed from valor (the
// caller's text too); a value "NULL" (any case) is written as Null; marca is the literal kind
// of SQLValue ("'" text or date, "@" number, "" unchanged).
void AgregaCampo(const QString& campo, QString& valor, const QString& marca, bool nuevaLista,
                 ListaPares& pares = Pares());

// Appends "INSERT INTO tabla (names) VALUES (literals)" or, with esUpdate, "UPDATE tabla SET
// name = literal,... where" to sentencias; where (in and out) gets " WHERE " in front when it
// lacks the word. Unless conservaPares, the pair list is reset to one empty pair.
void ArmaSentencia(ListaPares& pares, QStringList& sentencias, const QString& tabla, bool esUpdate,
                   QString& where, bool conservaPares = false);
// The INSERT form.
void ArmaSentencia(ListaPares& pares, QStringList& sentencias, const QString& tabla);

// A statement (or a function name) adapted to the connection's dialect: unchanged except on
// Oracle, where "LEN" becomes "LENGTH" and "TOP n" becomes "WHERE ROWNUM <= n". Meant for
// statements without a WHERE clause of their own.
QString AdaptaSQL(const QString& texto);

// The column list of a table without three columns (any case), "[a],[b]" with corchetes,
// else "a,b"; tipos (out) their ADO type codes, "," between them. When the schema cannot be
// read whole (whatever the operator answers to the failure) both are empty: a shortened list
// is never returned as the table's columns.
QString VerificaCampos(const QString& tabla, const QString& sin1, const QString& sin2, const QString& sin3,
                       bool corchetes, QString& tipos);

// Clears one grid row from primeraColumna to the last column. Any grid with columnCount()
// and SetTextMatrix(row, column, text), such as the worksheet.
template <class Grilla> void LimpiaFila(Grilla& grilla, int fila, int primeraColumna) {
    for (int columna = primeraColumna; columna < grilla.columnCount(); ++columna)
        grilla.SetTextMatrix(fila, columna, QString());
}

} // namespace ModGlobalIF
