#include "Transaccion.h"

#include "Ado.h"
#include "MensajesAdo.h"

namespace ado {

Transaccion::Transaccion(Connection& conexion) : m_conexion(conexion) {
    m_conexion.BeginTrans();
    m_abierta = true;
}

Transaccion::~Transaccion() {
    if (!m_abierta)
        return;
    // The failure that ended the scope early is the one to report: its records stay in the
    // error list, and a failing undo adds nothing.
    Errors registros = m_conexion.GetErrors();
    try {
        m_conexion.RollbackTrans();
    } catch (...) {
    }
    m_conexion.GetErrors() = std::move(registros);
}

void Transaccion::ExigirAbierta() const {
    if (!m_abierta)
        throw ErrorEjecucion(numeros::SinTransaccion, mensajes::SinTransaccion());
}

void Transaccion::Confirmar() {
    ExigirAbierta();
    m_conexion.CommitTrans();
    m_abierta = false;
}

void Transaccion::Deshacer() {
    ExigirAbierta();
    m_abierta = false;
    m_conexion.RollbackTrans();
}

} // namespace ado
