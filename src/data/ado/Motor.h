#pragma once

// What an engine (SQLite, ODBC) does for the ADO-like layer. Results are read whole: the
// program uses client-side cursors.

#include "Ado.h"

namespace ado {

// One result of a batch: a row set (columns and rows) or a count of affected rows.
struct Resultado {
    bool tieneFilas = false;
    QVector<Field> columnas;            // name, type and size; Value unused
    QVector<QVector<QVariant>> filas;
    long afectados = -1;                // -1 when the statement reports no count
};

class Motor {
public:
    virtual ~Motor() = default;

    // Failures add their records to errores and raise ErrorEjecucion.
    virtual void Abrir(const QString& cadenaConexion, const QString& usuario, const QString& clave,
                       int tiempoConexion, Errors& errores) = 0;
    virtual void Cerrar() = 0;
    virtual bool Abierto() const = 0;

    // Runs a batch whole: every statement, its results in order. A failing statement adds its
    // records to errores and the batch goes on; when any failed, raises ErrorEjecucion after
    // the batch with the number of the first failure.
    virtual QVector<Resultado> Ejecutar(const QString& sql, int tiempoComando, Errors& errores) = 0;

    virtual void IniciarTransaccion(Errors& errores) = 0;
    virtual void ConfirmarTransaccion(Errors& errores) = 0;
    virtual void DeshacerTransaccion(Errors& errores) = 0;

    virtual Resultado Esquema(int esquema, const QVariantList& restricciones, Errors& errores) = 0;
    virtual void CambiarBase(const QString& base, Errors& errores) = 0;
    virtual void NivelAislamiento(int nivel, Errors& errores) = 0;
};

} // namespace ado
