#pragma once

#include <QString>
#include <exception>

// The "current error" of a routine: a run-time failure with the ADO or VB number that
// callers test (3704, 3705, 3709, -2147467259, 5, ...). Raised by the data layer and the
// services; caught only by the failure helper (Rutina) or by a routine's own handler.
class ErrorEjecucion : public std::exception {
public:
    ErrorEjecucion(long numero, QString descripcion, QString fuente = {})
        : m_numero(numero), m_descripcion(std::move(descripcion)), m_fuente(std::move(fuente)),
          m_utf8(m_descripcion.toUtf8()) {}

    long Number() const { return m_numero; }
    const QString& Description() const { return m_descripcion; }
    const QString& Source() const { return m_fuente; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    long m_numero;
    QString m_descripcion;
    QString m_fuente;
    QByteArray m_utf8;
};

// The VB numbers the program tests.
namespace NumerosError {
constexpr long ArgumentoInvalido = 5;
constexpr long FallaGenericaProveedor = -2147467259; // 0x80004005
constexpr long ErrorEnComando = -2147217900;         // 0x80040E14
constexpr long ObjetoInexistente = -2147217865;      // 0x80040E37
constexpr long ViolacionIntegridad = -2147217873;    // 0x80040E2F
constexpr long ConversionDatos = -2147217913;        // 0x80040E07, a value that cannot be converted
constexpr long DesbordeDatos = -2147217833;          // 0x80040E57, overflow, truncation, division by 0
constexpr long OperacionNoPermitida = 3219;
constexpr long ElementoNoEncontrado = 3265;
constexpr long ObjetoCerrado = 3704;
constexpr long ObjetoAbierto = 3705;
constexpr long ConexionInvalida = 3709;
} // namespace NumerosError
