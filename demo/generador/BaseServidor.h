#pragma once

#include <QString>

namespace BaseDemo {

// Writes the demo ERP into the database that the parameter string names ("@Server=...;
// @DbName=...;@Usuario=...;@Password=...;"), logged in as its user through the ODBC driver that
// RECODIFICA_ODBC_SQLOLEDB names: the tables and views of the demo in the server's types, with
// the same rows as the SQLite demo of the same size (articulos as in Escribir). The demo's own
// tables and views are replaced, in one transaction: on failure the database is left as it was,
// false comes back and error, when given, says why. PostgreSQL is the one server with a schema
// of the demo's.
bool EscribirEnServidor(const QString& parametros, int articulos = 0, QString* error = nullptr);

} // namespace BaseDemo
