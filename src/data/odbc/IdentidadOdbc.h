#pragma once

// How each server behind the ODBC engine gives back the identity of the row an INSERT just
// made on the session, leaving out the rows that the table's triggers insert elsewhere.

#include "Motor.h"

namespace odbc {

// dbms is the server's name as the driver reports it (SQL_DBMS_NAME). SQL Server reads
// SCOPE_IDENTITY() in the INSERT's own batch (the scope ends with the batch); PostgreSQL reads
// the current value of the column's own sequence on the session; other servers have none here.
ado::Motor::LecturaIdentidad LecturaIdentidad(const QString& dbms, const QString& tabla,
                                              const QString& columna);

} // namespace odbc
