#include "MotorOdbc.h"

std::unique_ptr<ado::Motor> CrearMotorOdbc() {
    throw ErrorEjecucion(NumerosError::FallaGenericaProveedor, QStringLiteral("ODBC engine not built yet"));
}
