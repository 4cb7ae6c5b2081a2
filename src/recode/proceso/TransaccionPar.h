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

// A pair's undo for every way of leaving it: unless the pair was confirmed, its transaction
// is rolled back (none open is no failure) and the article master gets its triggers back.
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
    void Abrir();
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
