/*
 * Ends and retries pair transactions on the one connection that gDB().gCnn() gives. Guarda tracks
 * whether a pair's statements were sent and whether they switched the triggers off. It rolls back
 * either the pair's own transaction or, when it was given a perderGrupo callback, only its
 * savepoint. Grupo holds the outer transaction and the triggers for all of its pairs. Both
 * destructors call a noexcept Deshacer, so a leaving exception still ends in a rollback with the
 * triggers on.
 */
#include "TransaccionPar.h"

#include "ConjuntoSentencias.h"
#include "DB_Dll.h"

#include <QThread>

namespace TransaccionPar {

namespace {
constexpr long kSinTransaccion = 3903; // ROLLBACK with no transaction open
constexpr long kVictima = 1205;        // SQL Server's deadlock victim
constexpr long kBloqueoAgotado = 1222; // a lock not granted within the wait
// Pausa waits 100 ms after attempt 0 and 300 ms after attempt 2.
constexpr unsigned long kPausaMs = 100;
} // namespace

void Deshacer() {
    ado::Connection& conexion = gDB().gCnn();
    try {
        conexion.Execute(ConjuntoSentencias::Deshacer(), nullptr, -1);
    } catch (const ErrorEjecucion&) {
        const ado::Errors& errores = conexion.GetErrors();
        // If any record in the list is 3903, nothing was open, so the failure is dropped.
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

bool Reintentable() {
    const ado::Errors& errores = gDB().gCnn().GetErrors();
    for (int i = 0; i < errores.Count(); ++i) {
        const ado::Error& e = errores.Item(i);
        // Native numbers and SQLState are both checked, so either engine's report matches.
        if (e.NativeError == kVictima || e.NativeError == kBloqueoAgotado || e.SQLState == u"40001" ||
            e.SQLState == u"40P01")
            return true;
    }
    return false;
}

void Pausa(int intento) {
    QThread::msleep(kPausaMs * (unsigned long)(intento + 1));
}

void Guarda::Confirmar() {
    gDB().gCnn().Execute(m_triggers ? ConjuntoSentencias::ConfirmarConTriggers()
                                    : ConjuntoSentencias::Confirmar(),
                         nullptr, -1);
    m_transaccion = false;
    m_triggers = false;
}

void Guarda::Enviado(bool triggersApagados) {
    m_transaccion = true;
    // Once set, the flag stays set. Inside a group it is never set, because the group switches the
    // triggers back on.
    m_triggers = m_triggers || (triggersApagados && !m_perderGrupo);
}

void Guarda::Retroceder() {
    if (!m_transaccion)
        return;
    // The flag is cleared first, so a later call from the destructor does not send the rollback
    // again.
    m_transaccion = false;
    if (!m_perderGrupo) {
        TransaccionPar::Deshacer();
        return;
    }
    try {
        gDB().gCnn().Execute(ConjuntoSentencias::VolverPar(), nullptr, -1);
    } catch (const ErrorEjecucion&) {
        // The savepoint cannot be reached, so the whole group is lost through the caller's
        // callback.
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
    // Each step has its own try, so a failed rollback still switches the triggers back on.
    try {
        HabilitarTriggers();
    } catch (...) {
    }
}

bool Grupo::Abrir(bool puedeEsperar) {
    // Set before the batch runs, because the batch may switch the triggers off and then fail.
    m_triggers = true;
    m_perdido = false;
    try {
        gDB().gCnn().Execute(ConjuntoSentencias::AbrirGrupo(), nullptr, -1);
    } catch (const ErrorEjecucion&) {
        // Read before the rollback, which sends another statement on the connection.
        const bool esperar = puedeEsperar && Reintentable();
        try { // the transaction may have begun before the failure
            TransaccionPar::Deshacer();
        } catch (const ErrorEjecucion&) {
        }
        // This is the member Grupo::Deshacer. Because m_abierto is still false here, it only
        // switches the triggers back on.
        Deshacer();
        if (esperar)
            return false;
        throw;
    }
    m_abierto = true;
    return true;
}

void Grupo::Confirmar() {
    gDB().gCnn().Execute(ConjuntoSentencias::ConfirmarConTriggers(), nullptr, -1);
    m_abierto = false;
    m_triggers = false;
}

void Grupo::HabilitarTriggers() {
    if (!m_triggers)
        return;
    gDB().gCnn().Execute(ConjuntoSentencias::HabilitarTriggers(), nullptr, -1);
    m_triggers = false;
}

void Grupo::Perder() {
    // Marked lost and closed before the rollback, so that a rollback which raises is not repeated
    // by the destructor.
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
