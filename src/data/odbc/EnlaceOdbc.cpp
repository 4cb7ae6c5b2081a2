// Compiled into every program that links the ODBC engine: every connection whose server is
// not the embedded one finds it in the engine registry.

#include "CadenaConexion.h"
#include "MotorOdbc.h"
#include "RegistroMotores.h"

namespace {
[[maybe_unused]] const bool registrado = [] {
    ado::RegistrarMotor([](const QString& cadena) { return !ado::EsMotorEmbebido(cadena); },
                        odbc::CrearMotorOdbc);
    return true;
}();
} // namespace
