/*
 * Error numbers and the Spanish texts, worded for the operator, that the layer raises with
 * ErrorEjecucion. Each number in numeros pairs with the mensajes function of the same name.
 */
#pragma once

// The descriptions that go with the layer's own failures, as the operator reads them.

#include <QString>

namespace ado {

// Numbers of the layer's failures beyond those of NumerosError.
namespace numeros {
constexpr long FueraDeFilas = 3021;
constexpr long ProveedorNoEncontrado = 3706;
constexpr long SinActualizacion = 3251;
// The negative values are the signed 32-bit forms of the hexadecimal codes written beside them.
constexpr long FilaNoEncontrada = -2147217864; // 0x80040E38
constexpr long SinTransaccion = -2147168242;   // 0x8004D00E
} // namespace numeros

namespace mensajes {

// Raised by Recordset::ExigirAbierto before any operation that needs an open recordset.
inline QString ObjetoCerrado() {
    return QStringLiteral("No se permite realizar esta operación si el objeto está cerrado.");
}
// Raised by Recordset::Open on a recordset that is already open.
inline QString ObjetoAbierto() {
    return QStringLiteral("No se permite realizar esta operación si el objeto está abierto.");
}
inline QString ConexionInvalida() {
    return QStringLiteral("No se puede usar la conexión para realizar esta operación. Está cerrada o no es "
                          "válida en este contexto.");
}
// Raised by Close when an addition or edit is still pending.
inline QString NoPermitida() {
    return QStringLiteral("No se permite realizar la operación en este contexto.");
}
// Raised by Fields for an index out of range or a name that matches no field.
inline QString ElementoNoEncontrado() {
    return QStringLiteral("No se encontró el elemento en la colección que corresponde con el nombre o el "
                          "ordinal solicitado.");
}
// Raised by AddNew and Update on a recordset that cannot be edited.
inline QString SinActualizacion() {
    return QStringLiteral("El Recordset actual no admite actualizaciones. Puede deberse a una limitación del "
                          "proveedor o del tipo de bloqueo seleccionado.");
}
// Raised by MoveNext at EOF and by Update with no current row.
inline QString FueraDeFilas() {
    return QStringLiteral("BOF o EOF es True, o el registro actual se eliminó. La operación solicitada "
                          "requiere un registro actual.");
}
// Raised when an UPDATE affects no row.
inline QString FilaNoEncontrada() {
    return QStringLiteral(
        "No se encuentra la fila para su actualización. Algunos valores pueden haber cambiado "
        "desde que se leyó por última vez.");
}

// Raised by CrearMotor when no registered engine serves the connection string.
inline QString ProveedorNoEncontrado() {
    return QStringLiteral("No se encuentra el proveedor. Es posible que no esté instalado correctamente.");
}

inline QString SinTransaccion() {
    return QStringLiteral("No hay ninguna transacción activa.");
}

} // namespace mensajes
} // namespace ado
