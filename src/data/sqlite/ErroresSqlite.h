#pragma once

// SQLite failures as the records SQL Server's provider gives: the native number the program
// tests (208 missing object, 207 missing column, 2627 duplicate key, 547 foreign key or
// check, 515 null, 2714 object exists, 102 syntax...), its SQLState and the ADO number.

#include "Ado.h"

namespace sqlite {

ado::Error ErrorDeSqlite(int codigoExtendido, const QString& mensaje);

// COMMIT or ROLLBACK with no transaction open (3902, 3903).
ado::Error ErrorSinTransaccion(bool confirmar);

// A statement error with SQL Server's native number and its SQLState (a refused batch, a
// savepoint with no transaction or that does not exist).
ado::Error ErrorNativo(long nativo, const char* estado, const QString& mensaje);

} // namespace sqlite
