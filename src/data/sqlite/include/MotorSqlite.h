#pragma once

#include "Motor.h"

#include <memory>

// The embedded engine, for connection strings whose server is written "sqlite". The database
// is a file path: a relative one is taken from the data folder (RECODIFICA_DATOS, else the
// application folder), and ".sqlite" is added to a name without extension. A missing file is
// reported as a missing database and never created.
namespace sqlite {

std::unique_ptr<ado::Motor> CrearMotorSqlite();

// The file a database name stands for (see above).
QString RutaBaseSqlite(const QString& base);

} // namespace sqlite
