/*
 * Relays each loopback connection to the PostgreSQL port through two Tramo, one per direction,
 * each with a reader thread and a writer thread that holds chunks until their delay is up. Only
 * the client-to-server direction feeds a Mensajes, which rebuilds protocol frames across chunk
 * boundaries and increments one of the relay's two atomic counters per simple query, Sync or
 * Flush. The acceptor thread polls so that the destructor's flag is seen, and each connection
 * thread ends once both directions have ended.
 */
#include "Relevo.h"

#include <QByteArray>
#include <QStringList>
#include <QtEndian>
#include <arpa/inet.h>
#include <condition_variable>
#include <deque>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

using Reloj = std::chrono::steady_clock;

namespace {

// Nagle's algorithm would hold small protocol messages back on top of the set delay.
void SinDemora(int fd) {
    int uno = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &uno, sizeof(uno));
}

// Loops over partial writes; zero or an error returns false.
bool EscribirTodo(int fd, const QByteArray& datos) {
    qsizetype hecho = 0;
    while (hecho < datos.size()) {
        const ssize_t n = ::write(fd, datos.constData() + hecho, size_t(datos.size() - hecho));
        if (n <= 0)
            return false;
        hecho += n;
    }
    return true;
}

// One way of a connection: chunks read from origen are written to destino once their delay is
// up; a reader and a writer, so that a chunk waits its delay while the next one is read.
class Tramo {
public:
    // The threads start in the initializer list, so m_mutex, m_hay, m_cola and m_fin must be
    // declared before m_lector and m_escritor to exist first.
    template <typename AlLeer>
    Tramo(int origen, int destino, std::chrono::microseconds demora, AlLeer alLeer)
        : m_lector([this, origen, demora, alLeer] {
              char buffer[65536];
              for (;;) {
                  const ssize_t n = ::read(origen, buffer, sizeof(buffer));
                  std::lock_guard bloqueo(m_mutex);
                  // End of stream or a read error only sets m_fin; the writer still drains what is
                  // queued.
                  if (n <= 0) {
                      m_fin = true;
                      m_hay.notify_one();
                      return;
                  }
                  QByteArray trozo(buffer, n);
                  alLeer(trozo);
                  // Each chunk's delay counts from its own arrival: chunks read at 0 and 0.3 ms
                  // with 1 ms delay leave at 1 and 1.3 ms.
                  m_cola.push_back({Reloj::now() + demora, std::move(trozo)});
                  m_hay.notify_one();
              }
          }),
          m_escritor([this, destino] {
              for (;;) {
                  std::unique_lock bloqueo(m_mutex);
                  m_hay.wait(bloqueo, [this] { return m_fin || !m_cola.empty(); });
                  // Reached only once m_fin is set and the queue is drained; the half-close passes
                  // the end of stream on while the other direction keeps running.
                  if (m_cola.empty()) {
                      ::shutdown(destino, SHUT_WR);
                      return;
                  }
                  auto [cuando, trozo] = std::move(m_cola.front());
                  m_cola.pop_front();
                  bloqueo.unlock();
                  // Sleeping outside the lock lets the reader keep queuing.
                  std::this_thread::sleep_until(cuando);
                  // On a failed write the whole socket is shut, which also ends the other
                  // direction's reads from it.
                  if (!EscribirTodo(destino, trozo)) {
                      ::shutdown(destino, SHUT_RDWR);
                      return;
                  }
              }
          }) {}
    // Blocks until both directions have finished.
    ~Tramo() {
        m_lector.join();
        m_escritor.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_hay;
    std::deque<std::pair<Reloj::time_point, QByteArray>> m_cola;
    bool m_fin = false;
    std::thread m_lector;
    std::thread m_escritor;
};

// The client's side of the protocol: the start-up packets (no type byte), then typed messages.
class Mensajes {
public:
    Mensajes(std::atomic<long>& propios, std::atomic<long>& controlador)
        : m_propios(propios), m_controlador(controlador) {}

    void Agregar(const QByteArray& trozo) {
        m_pendiente += trozo;
        for (;;) {
            const int cabecera = m_inicio ? 4 : 5;
            if (m_pendiente.size() < cabecera)
                return;
            // Start-up packets carry only a length, typed messages a type byte first; the length
            // counts itself but not the type byte, so a typed frame of length 9 takes 10 bytes, 5
            // of them body.
            const qint32 largo = qFromBigEndian<qint32>(m_pendiente.constData() + cabecera - 4);
            const qsizetype total = cabecera - 4 + largo;
            if (m_pendiente.size() < total)
                return;
            if (m_inicio) {
                const qint32 codigo = qFromBigEndian<qint32>(m_pendiente.constData() + 4);
                // An encryption request is answered, and the start-up packet follows.
                m_inicio = codigo == 80877103 || codigo == 80877104;
            } else {
                Mensaje(m_pendiente.at(0), m_pendiente.mid(5, largo - 4));
            }
            m_pendiente.remove(0, total);
        }
    }

private:
    // A simple query is counted at once; a Parse only stores its text, and it is counted at the
    // next Sync or Flush.
    void Mensaje(char tipo, const QByteArray& cuerpo) {
        switch (tipo) {
        case 'Q':
            // The body's terminating NUL ends the text.
            m_textos << QString::fromUtf8(cuerpo.constData());
            Intercambio();
            break;
        case 'P': // Parse: the statement's name, then its text
            m_textos << QString::fromUtf8(cuerpo.constData() + qstrlen(cuerpo.constData()) + 1);
            break;
        case 'S':
        case 'H':
            Intercambio();
            break;
        default:
            break;
        }
    }

    // The driver's own: its settings and its reads of the catalogue.
    static bool DelControlador(const QString& texto) {
        const QString t = texto.trimmed().toLower();
        // "SET statement_timeout = 0" and "select oid from pg_type" count as the driver's; "select
        // * from articulos" does not.
        return t.startsWith(QLatin1String("set ")) || t.contains(QLatin1String("pg_"));
    }

    // Counts as the driver's only if every text gathered since the last exchange is; with none
    // gathered, it takes the previous exchange's side.
    void Intercambio() {
        // A Sync after a Flush ends the statements the Flush sent: it is theirs.
        bool controlador = m_ultimoDelControlador;
        if (!m_textos.isEmpty()) {
            controlador = true;
            for (const QString& texto : std::as_const(m_textos))
                controlador = controlador && DelControlador(texto);
        }
        m_textos.clear();
        m_ultimoDelControlador = controlador;
        ++(controlador ? m_controlador : m_propios);
    }

    std::atomic<long>& m_propios;
    std::atomic<long>& m_controlador;
    QByteArray m_pendiente;
    QStringList m_textos;
    bool m_inicio = true;
    bool m_ultimoDelControlador = false;
};

} // namespace

Relevo::Relevo(quint16 puertoServidor, std::chrono::microseconds demora)
    : m_puertoServidor(puertoServidor), m_demora(demora) {
    // The zeroed address has port 0, so the kernel picks a free port, which getsockname reads back
    // into m_puerto.
    m_escucha = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in direccion{};
    direccion.sin_family = AF_INET;
    direccion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof(direccion);
    if (m_escucha < 0 || ::bind(m_escucha, reinterpret_cast<sockaddr*>(&direccion), largo) != 0 ||
        ::listen(m_escucha, 16) != 0 ||
        ::getsockname(m_escucha, reinterpret_cast<sockaddr*>(&direccion), &largo) != 0)
        throw std::runtime_error("el relevo no puede escuchar en 127.0.0.1");
    m_puerto = ntohs(direccion.sin_port);
    // Started last, once m_puerto is set.
    m_aceptador = std::thread([this] { Aceptar(); });
}

// Joining the acceptor first stops m_conexiones growing before it is walked; each connection join
// waits for both ends to close.
Relevo::~Relevo() {
    m_fin = true;
    m_aceptador.join();
    ::close(m_escucha);
    for (std::thread& conexion : m_conexiones)
        conexion.join();
}

void Relevo::Aceptar() {
    while (!m_fin) {
        pollfd espera{m_escucha, POLLIN, 0};
        // The 100 ms time-out bounds how long m_fin goes unseen.
        if (::poll(&espera, 1, 100) <= 0)
            continue;
        const int cliente = ::accept(m_escucha, nullptr, nullptr);
        if (cliente < 0)
            continue;
        std::lock_guard bloqueo(m_mutex);
        m_conexiones.emplace_back([this, cliente] { Atender(cliente); });
    }
}

// If the server cannot be reached, the client is closed and nothing is counted.
void Relevo::Atender(int cliente) {
    const int servidor = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in direccion{};
    direccion.sin_family = AF_INET;
    direccion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    direccion.sin_port = htons(m_puertoServidor);
    if (servidor < 0 ||
        ::connect(servidor, reinterpret_cast<sockaddr*>(&direccion), sizeof(direccion)) != 0) {
        ::close(cliente);
        if (servidor >= 0)
            ::close(servidor);
        return;
    }
    SinDemora(cliente);
    SinDemora(servidor);
    {
        // Mensajes outlives both Tramo, whose destructors block until both directions end, so the
        // sockets are closed only after every thread using them has stopped.
        Mensajes mensajes(m_propios, m_controlador);
        Tramo ida(cliente, servidor, m_demora, [&mensajes](const QByteArray& t) { mensajes.Agregar(t); });
        Tramo vuelta(servidor, cliente, m_demora, [](const QByteArray&) {});
    }
    ::close(cliente);
    ::close(servidor);
}
