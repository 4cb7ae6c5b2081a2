#pragma once

#include <QString>
#include <functional>

// What the run and the dry run share to end a pair's transaction and to tell its failure.
namespace TransaccionPar {

// Ends the pair's transaction without keeping anything. Nothing to undo is not a failure: the
// database may have ended the transaction itself when a statement failed. Any other failure
// is raised.
void Deshacer();

// The first record of the connection's error list, else siNoHay.
QString PrimerError(const QString& siNoHay);

// Whether the connection's error list holds the database's advice to run the transaction
// again: a deadlock victim (SQL Server 1205, PostgreSQL 40P01), a serialization failure
// (40001), or a lock not granted within the wait (1222; the embedded engine's busy file).
bool Reintentable();

// The wait before the retry after intento failed attempts.
void Pausa(int intento);
constexpr int kReintentos = 3;

// A pair's undo for every way of leaving it: unless the pair was confirmed, its transaction
// is rolled back (none open is no failure) and the article master gets its triggers back
// (the rollback brings them back where the switch is transactional; they are switched on
// again after it all the same).
// Inside a group, the pair goes back to its savepoint and the group keeps the triggers;
// perderGrupo is called when that savepoint cannot be reached (the group is lost).
class Guarda {
public:
    explicit Guarda(std::function<void()> perderGrupo = {}) : m_perderGrupo(std::move(perderGrupo)) {}
    Guarda(const Guarda&) = delete;
    Guarda& operator=(const Guarda&) = delete;
    ~Guarda() { Deshacer(); }

    // The pair's statements went to the database; triggersApagados when they switch the
    // article master's triggers off.
    void Enviado(bool triggersApagados);
    // Commits the pair's own transaction, the triggers back on in the same batch; a failure is
    // raised and leaves the undo to the guard.
    void Confirmar();
    // Inside a group: the pair is kept at its savepoint, for the group's commit.
    void Confirmado() { m_transaccion = false; }
    // Undoes what was sent; a failure is raised.
    void Retroceder();
    void HabilitarTriggers();
    // Both, without a word: the failure that brought the caller here has been shown already.
    void Deshacer() noexcept;

private:
    std::function<void()> m_perderGrupo;
    bool m_transaccion = false;
    bool m_triggers = false;
};

} // namespace TransaccionPar
