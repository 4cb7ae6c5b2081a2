#pragma once

// A TCP relay on 127.0.0.1 in front of a PostgreSQL server, for measuring the run across a
// network where the kernel offers no way to slow one down: every chunk goes on after a set
// delay, each way. The client's messages are read as the server's protocol frames them, so that
// its exchanges (messages the client then waits on: a simple query, a Sync or a Flush) are
// counted, told apart by what they carry: the driver's own (settings such as the statement
// time-out, and catalogue reads) and the rest.

#include <QString>
#include <atomic>
#include <chrono>
#include <list>
#include <mutex>
#include <thread>

class Relevo {
public:
    struct Cuenta {
        long propios = 0;     // the statements the program sent
        long controlador = 0; // SET ..., and reads of the server's catalogue (pg_...)
    };

    Relevo(quint16 puertoServidor, std::chrono::microseconds demora);
    ~Relevo();
    Relevo(const Relevo&) = delete;
    Relevo& operator=(const Relevo&) = delete;

    quint16 Puerto() const { return m_puerto; }
    Cuenta Leer() const { return {m_propios.load(), m_controlador.load()}; }

private:
    void Aceptar();
    void Atender(int cliente);

    quint16 m_puertoServidor;
    std::chrono::microseconds m_demora;
    int m_escucha = -1;
    quint16 m_puerto = 0;
    std::atomic<bool> m_fin = false;
    std::atomic<long> m_propios = 0;
    std::atomic<long> m_controlador = 0;
    std::thread m_aceptador;
    std::mutex m_mutex;
    std::list<std::thread> m_conexiones;
};
