#include "Enchufe.h"

#include <winsock2.h>

namespace {

// Winsock wants starting once per process before the first socket.
bool IniciaWinsock() {
    static const bool iniciado = [] {
        WSADATA datos;
        return WSAStartup(MAKEWORD(2, 2), &datos) == 0;
    }();
    return iniciado;
}

} // namespace

Enchufe::Enchufe(bool escuchar) {
    if (!IniciaWinsock())
        return;
    const SOCKET descriptor = socket(AF_INET, SOCK_STREAM, 0);
    if (descriptor == INVALID_SOCKET)
        return;
    m_descriptor = qintptr(descriptor);
    sockaddr_in direccion{};
    direccion.sin_family = AF_INET;
    direccion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int largo = sizeof(direccion);
    if (bind(descriptor, reinterpret_cast<sockaddr*>(&direccion), sizeof(direccion)) != 0 ||
        getsockname(descriptor, reinterpret_cast<sockaddr*>(&direccion), &largo) != 0 ||
        (escuchar && listen(descriptor, 4) != 0))
        return;
    puerto = ntohs(direccion.sin_port);
    if (!escuchar) {
        closesocket(descriptor);
        m_descriptor = -1;
    }
}

bool Enchufe::Visitado() const {
    const SOCKET descriptor = SOCKET(m_descriptor);
    u_long sinEspera = 1;
    ioctlsocket(descriptor, FIONBIO, &sinEspera);
    const SOCKET cliente = accept(descriptor, nullptr, nullptr);
    if (cliente == INVALID_SOCKET)
        return false;
    closesocket(cliente);
    return true;
}

Enchufe::~Enchufe() {
    if (m_descriptor >= 0)
        closesocket(SOCKET(m_descriptor));
}
