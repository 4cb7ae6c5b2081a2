#include "RegistroMotores.h"

#include "MensajesAdo.h"

#include <utility>
#include <vector>

namespace ado {

namespace {

// Filled while the program starts, before any connection opens; built on first use, whatever
// the order in which the engines register.
std::vector<std::pair<SirveCadena, FabricaMotor>>& Registrados() {
    static std::vector<std::pair<SirveCadena, FabricaMotor>> motores;
    return motores;
}

} // namespace

void RegistrarMotor(SirveCadena sirve, FabricaMotor fabrica) {
    Registrados().emplace_back(sirve, fabrica);
}

std::unique_ptr<Motor> CrearMotor(const QString& cadenaConexion) {
    const auto& motores = Registrados();
    for (auto it = motores.rbegin(); it != motores.rend(); ++it)
        if (it->first(cadenaConexion))
            return it->second();
    throw ErrorEjecucion(numeros::ProveedorNoEncontrado, mensajes::ProveedorNoEncontrado());
}

} // namespace ado
