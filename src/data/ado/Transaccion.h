#pragma once

// A transaction held for a scope: begun on construction, kept by Confirmar, undone by
// Deshacer, and undone by the destructor when neither was called, however the scope ends
// (leaving the connection's error list as the failure that ended the scope left it).
// Confirmar or Deshacer on a transaction already ended raise the layer's "no transaction"
// failure (numeros::SinTransaccion). A failing Confirmar leaves it open, so that the
// destructor still undoes it.

namespace ado {

class Connection;

class Transaccion {
public:
    explicit Transaccion(Connection& conexion); // BeginTrans; its failure propagates
    ~Transaccion();                             // never throws
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

    void Confirmar();
    void Deshacer();
    bool Abierta() const { return m_abierta; }

private:
    void ExigirAbierta() const;

    Connection& m_conexion;
    bool m_abierta = false;
};

} // namespace ado
