#include "Enchufe.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

Enchufe::Enchufe(bool escuchar) {
    const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
    m_descriptor = descriptor;
    sockaddr_in direccion{};
    direccion.sin_family = AF_INET;
    direccion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof(direccion);
    if (bind(descriptor, reinterpret_cast<sockaddr*>(&direccion), sizeof(direccion)) != 0 ||
        getsockname(descriptor, reinterpret_cast<sockaddr*>(&direccion), &largo) != 0 ||
        (escuchar && listen(descriptor, 4) != 0))
        return;
    puerto = ntohs(direccion.sin_port);
    if (!escuchar) {
        close(descriptor);
        m_descriptor = -1;
    }
}

bool Enchufe::Visitado() const {
    const int descriptor = int(m_descriptor);
    fcntl(descriptor, F_SETFL, O_NONBLOCK);
    const int cliente = accept(descriptor, nullptr, nullptr);
    if (cliente < 0)
        return false;
    close(cliente);
    return true;
}

Enchufe::~Enchufe() {
    if (m_descriptor >= 0)
        close(int(m_descriptor));
}
