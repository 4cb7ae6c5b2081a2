#pragma once

#include <QtGlobal>

// A loopback port of the system's choosing; listening (and never answering) or let go.
// One source file per system implements it.
class Enchufe {
public:
    explicit Enchufe(bool escuchar);
    ~Enchufe();
    Enchufe(const Enchufe&) = delete;
    Enchufe& operator=(const Enchufe&) = delete;

    quint16 puerto = 0;
    // Whether a client came to the port (the connection waits in the queue even once dropped).
    bool Visitado() const;

private:
    qintptr m_descriptor = -1;
};
