#pragma once

// ADO's transaction isolation levels as ODBC names them, and the level to fall back to when a
// driver refuses the one asked for.

#include "CabecerasOdbc.h"

namespace odbc {

// The ODBC level of an ADO level (adXactReadUncommitted 256 ... adXactSerializable 1048576);
// 0 when ADO's level has none.
SQLULEN AislamientoOdbc(int nivel);

// The level nearest to pedido among those the driver admits (SQL_TXN_ISOLATION_OPTION): the
// first stricter one, else the first weaker one; 0 when it admits none.
SQLULEN AislamientoCercano(SQLULEN pedido, SQLUINTEGER admitidos);

} // namespace odbc
