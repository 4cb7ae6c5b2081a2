#pragma once

// The engines a connection can take. Each engine library registers its factory once, for the
// connection strings it serves, so that the connection knows none of them.

#include "Motor.h"

#include <memory>

namespace ado {

using SirveCadena = bool (*)(const QString& cadenaConexion);
using FabricaMotor = std::unique_ptr<Motor> (*)();

void RegistrarMotor(SirveCadena sirve, FabricaMotor fabrica);

// A new engine from the latest registered factory that serves the string, so that a test
// program can put an engine of its own in front of a built-in one. Raises 3706 (provider not
// found) when none does: the program was built without that engine.
std::unique_ptr<Motor> CrearMotor(const QString& cadenaConexion);

} // namespace ado
