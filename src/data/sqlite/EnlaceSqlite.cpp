// Compiled into every program that links the embedded engine: connections whose server is
// written "sqlite" find it in the engine registry.

#include "CadenaConexion.h"
#include "MotorSqlite.h"
#include "RegistroMotores.h"

namespace {
[[maybe_unused]] const bool registrado = [] {
    ado::RegistrarMotor(ado::EsMotorEmbebido, sqlite::CrearMotorSqlite);
    return true;
}();
} // namespace
