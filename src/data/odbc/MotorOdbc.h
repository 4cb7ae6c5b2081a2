#pragma once

#include "Motor.h"

#include <memory>

// The engine for every connection string that does not name the embedded server.
std::unique_ptr<ado::Motor> CrearMotorOdbc();
