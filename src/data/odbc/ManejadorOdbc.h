#pragma once

// Owning wrapper of one ODBC handle (environment, connection or statement) and the text
// conversions between QString and the driver manager's UTF-16 SQLWCHAR.

#include "CabecerasOdbc.h"
#include <QString>
#include <utility>

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager must use UTF-16 SQLWCHAR");

namespace odbc {

class Manejador {
public:
    Manejador() = default;
    // Allocates a handle of the given type under padre; a null handle when allocation fails.
    Manejador(SQLSMALLINT tipo, SQLHANDLE padre) : m_tipo(tipo) {
        if (!SQL_SUCCEEDED(SQLAllocHandle(tipo, padre, &m_handle)))
            m_handle = SQL_NULL_HANDLE;
    }
    ~Manejador() { Liberar(); }
    Manejador(const Manejador&) = delete;
    Manejador& operator=(const Manejador&) = delete;
    Manejador(Manejador&& otro) noexcept
        : m_tipo(otro.m_tipo), m_handle(std::exchange(otro.m_handle, SQLHANDLE(SQL_NULL_HANDLE))) {}
    Manejador& operator=(Manejador&& otro) noexcept {
        if (this != &otro) {
            Liberar();
            m_tipo = otro.m_tipo;
            m_handle = std::exchange(otro.m_handle, SQLHANDLE(SQL_NULL_HANDLE));
        }
        return *this;
    }

    SQLHANDLE get() const { return m_handle; }
    SQLSMALLINT tipo() const { return m_tipo; }
    explicit operator bool() const { return m_handle != SQL_NULL_HANDLE; }

    void Liberar() {
        if (m_handle != SQL_NULL_HANDLE)
            SQLFreeHandle(m_tipo, std::exchange(m_handle, SQLHANDLE(SQL_NULL_HANDLE)));
    }

private:
    SQLSMALLINT m_tipo = SQL_HANDLE_STMT;
    SQLHANDLE m_handle = SQL_NULL_HANDLE;
};

// The driver manager's API takes non-const buffers even for input text.
inline SQLWCHAR* Ancho(const QString& texto) {
    return const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(texto.utf16()));
}

inline QString DeAncho(const SQLWCHAR* texto, qsizetype largo) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(texto), largo);
}

} // namespace odbc
