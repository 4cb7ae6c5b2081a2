#pragma once

// Declared column types (the ERP's SQL Server names, as the demo schema writes them) as ADO
// type codes and sizes, and SQLite values as the QVariant an ADO field would hold.

#include <QStringView>
#include <QVariant>

struct sqlite3_stmt;

namespace sqlite {

struct TipoColumna {
    int tipo = 0;       // ADO code; 0 when the column has no declared type
    long tamano = 0;    // DefinedSize
    int precision = -1; // numeric precision (-1 when it does not apply)
    int escala = -1;
    long largoTexto = -1; // characters of a text column (-1 when it does not apply)
};

TipoColumna TipoDeclarado(QStringView declarado);

// The type of a column without declared type (an expression), from a value of it.
TipoColumna TipoDeValor(sqlite3_stmt* sentencia, int columna);

QVariant LeerValor(sqlite3_stmt* sentencia, int columna, int tipoAdo);

// Binds valor to the ?-marker numero (from 1).
void Enlazar(sqlite3_stmt* sentencia, int numero, const QVariant& valor);

} // namespace sqlite
