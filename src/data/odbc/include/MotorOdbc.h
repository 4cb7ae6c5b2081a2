#pragma once

#include "Motor.h"

#include <functional>
#include <memory>

namespace odbc {

// The engine for every connection string that does not name the embedded server.
std::unique_ptr<ado::Motor> CrearMotorOdbc();

// Stands a scripted engine in for the driver's, where the server it speaks for cannot run (SQL
// Server on the test machines); an empty function gives the driver's engine back.
using FabricaMotorOdbc = std::function<std::unique_ptr<ado::Motor>()>;
void SustituyeMotorOdbc(FabricaMotorOdbc fabrica);

} // namespace odbc
