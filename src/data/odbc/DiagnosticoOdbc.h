#pragma once

// The driver's diagnostic records as the ADO error list reports them, and the ADO numbers
// callers test, chosen by SQLSTATE class.

#include "Ado.h"
#include "ManejadorOdbc.h"

namespace odbc {

// Where a failure happened: opening the connection always reports the generic provider
// failure; a command the error in the command text, unless the SQLSTATE says more.
enum class Contexto { Conexion, Comando };

constexpr long TiempoAgotado = -2147217871; // 0x80040E31

long NumeroAdo(const QString& sqlState, Contexto contexto);

// Every diagnostic record of the handle, in order. Records of a failure carry the ADO number
// of their SQLSTATE; those of a success with information (warnings, server messages) carry 0.
QList<ado::Error> Diagnosticos(SQLSMALLINT tipo, SQLHANDLE handle, bool esFalla, Contexto contexto,
                               const QString& fuente);

// The server's notice of a change of context (database 5701, language 5703): no fault.
bool EsAvisoDeContexto(const ado::Error& registro);

// Adds the records of a call that succeeded with information: those of a call on the
// connection (connecting, switching database, transaction settings) and notices of a change of
// context go to the notices, the statement's warnings to the error list, where callers read them.
void AgregarInformacion(const QList<ado::Error>& registros, bool deConexion, ado::Errors& errores);

// Adds the records to errores and returns the run-time error to raise for them (the first
// record's number and description; a generic failure when the driver gave none).
ErrorEjecucion Falla(const QList<ado::Error>& registros, Contexto contexto, ado::Errors& errores,
                     const QString& fuente);

} // namespace odbc
