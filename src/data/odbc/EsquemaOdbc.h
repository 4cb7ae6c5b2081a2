#pragma once

// ADO's schema rowsets (adSchemaTables, adSchemaColumns) through the ODBC catalog functions.

#include "ManejadorOdbc.h"
#include "Motor.h"

namespace odbc {

constexpr long OperacionNoAdmitida = 3251;

// Runs SQLTables or SQLColumns on stmt with ADO's restrictions (catalog, schema, table, then
// the table type or the column name); names are matched exactly, never as patterns.
SQLRETURN ConsultarEsquema(SQLHDBC dbc, SQLHSTMT stmt, int esquema, const QVariantList& restricciones);

// The catalog function's result with ADO's columns (the same as the embedded engine gives):
// TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE, DESCRIPTION for tables; TABLE_CATALOG,
// TABLE_SCHEMA, TABLE_NAME, COLUMN_NAME, ORDINAL_POSITION, COLUMN_HASDEFAULT, COLUMN_DEFAULT,
// COLUMN_FLAGS, IS_NULLABLE, DATA_TYPE (ADO type code), CHARACTER_MAXIMUM_LENGTH,
// CHARACTER_OCTET_LENGTH, NUMERIC_PRECISION, NUMERIC_SCALE for columns.
ado::Resultado ComoEsquemaAdo(int esquema, const ado::Resultado& catalogo);

} // namespace odbc
