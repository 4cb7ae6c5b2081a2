#pragma once

// Reading a statement's current result whole: column descriptions with ADO type codes and
// sizes, and every row's values as QVariant (a null QVariant is the database Null).

#include "ManejadorOdbc.h"
#include "Motor.h"

namespace odbc {

// ADO codes Ado.h does not name.
constexpr int adGUID = 72;
constexpr int adBinary = 128;
constexpr int adDBTime = 134;
constexpr int adLongVarBinary = 205;

int TipoAdo(SQLSMALLINT tipoSql);
// ADO's DefinedSize: characters or bytes for texts and binaries, the storage size otherwise.
long TamanoAdo(SQLSMALLINT tipoSql, SQLULEN tamano);

// Columns (name, ADO type, size) and rows of the current result. Warnings of the fetch go to
// avisos; a failing fetch stops the reading, keeps the rows read so far and returns its code
// (its diagnostic records are still on the statement), otherwise SQL_SUCCESS.
SQLRETURN LeerFilas(SQLHSTMT stmt, ado::Resultado& resultado, QList<ado::Error>& avisos,
                    const QString& fuente);

} // namespace odbc
