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

// A transaction that holds several pairs, each inside its own savepoint (Guarda with
// perderGrupo), with the article master's triggers off once for all of them: the grouped run's
// group, and the dry run's one transaction. However it is left other than through its commit,
// it is rolled back and the triggers come back.
class Grupo {
public:
    Grupo() = default;
    Grupo(const Grupo&) = delete;
    Grupo& operator=(const Grupo&) = delete;
    ~Grupo() { Deshacer(); }

    bool Abierto() const { return m_abierto; }
    bool Perdido() const { return m_perdido; }
    // False when the database could not give it a transaction yet and asks to try again later
    // (when puedeEsperar); any other failure is raised. Either way nothing stays open.
    bool Abrir(bool puedeEsperar = false);
    // Commits, the triggers back on in the same batch.
    void Confirmar();
    void HabilitarTriggers();
    // The database ended the transaction, or could not go back to a pair's savepoint: nothing
    // of it is kept. A failure is raised.
    void Perder();
    // Rolled back with the triggers on again, without a word.
    void Deshacer() noexcept;

private:
    bool m_abierto = false;
    bool m_perdido = false;
    bool m_triggers = false;
};

} // namespace TransaccionPar
