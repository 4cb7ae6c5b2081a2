#include "TransaccionPar.h"

#include "ConjuntoSentencias.h"
#include "DB_Dll.h"

namespace TransaccionPar {

namespace {
constexpr long kSinTransaccion = 3903; // ROLLBACK with no transaction open
}

void Deshacer() {
    ado::Connection& conexion = gDB().gCnn();
    try {
        conexion.Execute(ConjuntoSentencias::Deshacer(), nullptr, -1);
    } catch (const ErrorEjecucion&) {
        const ado::Errors& errores = conexion.GetErrors();
        for (int i = 0; i < errores.Count(); ++i)
            if (errores.Item(i).NativeError == kSinTransaccion)
                return;
        throw;
    }
}

QString PrimerError(const QString& siNoHay) {
    const ado::Errors& errores = gDB().gCnn().GetErrors();
    return errores.Count() > 0 ? errores.Item(0).Description : siNoHay;
}

void Guarda::Enviado(bool triggersApagados) {
    m_transaccion = true;
    m_triggers = m_triggers || (triggersApagados && !m_perderGrupo);
}

void Guarda::Retroceder() {
    if (!m_transaccion)
        return;
    m_transaccion = false;
    if (!m_perderGrupo) {
        TransaccionPar::Deshacer();
        return;
    }
    try {
        gDB().gCnn().Execute(ConjuntoSentencias::VolverPar(), nullptr, -1);
    } catch (const ErrorEjecucion&) {
        m_perderGrupo();
    }
}

void Guarda::HabilitarTriggers() {
    if (!m_triggers)
        return;
    gDB().gCnn().Execute(ConjuntoSentencias::HabilitarTriggers(), nullptr, -1);
    m_triggers = false;
}

void Guarda::Deshacer() noexcept {
    try {
        Retroceder();
    } catch (...) {
    }
    try {
        HabilitarTriggers();
    } catch (...) {
    }
}

void Grupo::Abrir() {
    m_triggers = true;
    m_perdido = false;
    gDB().gCnn().Execute(ConjuntoSentencias::AbrirGrupo(), nullptr, -1);
    m_abierto = true;
}

void Grupo::Confirmar() {
    gDB().gCnn().Execute(ConjuntoSentencias::Confirmar(), nullptr, -1);
    m_abierto = false;
}

void Grupo::HabilitarTriggers() {
    if (!m_triggers)
        return;
    gDB().gCnn().Execute(ConjuntoSentencias::HabilitarTriggers(), nullptr, -1);
    m_triggers = false;
}

void Grupo::Perder() {
    m_perdido = true;
    m_abierto = false;
    TransaccionPar::Deshacer();
    HabilitarTriggers();
}

void Grupo::Deshacer() noexcept {
    try {
        if (m_abierto)
            Perder();
    } catch (...) {
    }
    try {
        HabilitarTriggers();
    } catch (...) {
    }
}

} // namespace TransaccionPar
