#pragma once

// Reading the connection strings that the program builds ("PROVIDER=SQLOLEDB;Server=...;
// Database =...;"): keys ignore case and the blanks around them.

#include <QString>

namespace ado {

// The value of the first of the keys present in the string ("" when none). Keys in any case.
QString ValorCadena(const QString& cadena, std::initializer_list<QLatin1StringView> claves);

// The server a string names: "Server", else "Data Source".
QString ServidorCadena(const QString& cadena);

// The database a string names: "Database", else "Initial Catalog", else "DbName".
QString BaseCadena(const QString& cadena);

// True when the string asks for the embedded engine (the server written "sqlite").
bool EsMotorEmbebido(const QString& cadena);

} // namespace ado
