#pragma once

#include "Motor.h"

#include <memory>

namespace odbc {

// The engine for every connection string that does not name the embedded server.
std::unique_ptr<ado::Motor> CrearMotorOdbc();

} // namespace odbc
