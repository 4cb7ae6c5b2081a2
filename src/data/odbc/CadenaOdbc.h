#pragma once

// Turns the program's OLE DB style connection strings ("PROVIDER=SQLOLEDB;Server=...;
// Database =...;UId=...;Pwd=...;") into ODBC connection strings. The provider picks the ODBC
// driver from a setting (environment variable) with a default:
//   SQL Server  RECODIFICA_ODBC_SQLOLEDB  "FreeTDS"
//   Oracle      RECODIFICA_ODBC_ORACLE    "Oracle"
//   Jet/Access  RECODIFICA_ODBC_JET       "Microsoft Access Driver (*.mdb, *.accdb)"
// RECODIFICA_ODBC_TDS_VERSION gives TDS_Version for SQL Server (7.4 for FreeTDS when unset),
// and RECODIFICA_ODBC_ATRIBUTOS is appended as given (extra driver attributes,
// "Key=Value;..."). A SQL Server "host,port" stays so for Microsoft's drivers (a name with
// "SQL Server" in it) and becomes Server=host;Port=port for the others; keys of a SQL Server
// string that are not read here (gExtended) go on as written. A string without a provider
// (or with MSDASQL) is already ODBC and passes unchanged.

#include <QList>
#include <QPair>
#include <QString>

namespace odbc {

using Pares = QList<QPair<QString, QString>>;

// Keys (trimmed, as written) and values of an OLE DB connection string, in order; values may
// be quoted with " or ' (a doubled quote inside stands for itself), or braced as ODBC writes
// them ("}}" inside stands for "}").
Pares LeerCadena(const QString& cadena);

// One ODBC attribute "Clave=Valor;", the value braced when it would otherwise break the string.
QString Atributo(const QString& clave, const QString& valor);

struct CadenaTraducida {
    QString odbc;        // for SQLDriverConnect
    QString controlador; // driver name, or empty for a string passed unchanged
};

// usuario and clave, when not empty, replace those of the string (Connection.Open's
// arguments). Raises 3706 for a provider this layer does not know.
CadenaTraducida Traducir(const QString& cadena, const QString& usuario = {}, const QString& clave = {});

} // namespace odbc
