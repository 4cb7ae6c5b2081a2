#pragma once

// What an engine (SQLite, ODBC) does for the ADO-like layer. Results are read whole: the
// program uses client-side cursors.

#include "Ado.h"

namespace ado {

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

    // The connection's CommandTimeout, given before every call. An engine whose wait is not
    // set per statement (SQLite's busy wait) applies it here, so that a transaction or a
    // schema read waits for a lock as a statement does.
    virtual void PlazoComando(int segundos) { (void)segundos; }

    virtual void IniciarTransaccion(Errors& errores) = 0;
    virtual void ConfirmarTransaccion(Errors& errores) = 0;
    virtual void DeshacerTransaccion(Errors& errores) = 0;

    virtual Resultado Esquema(int esquema, const QVariantList& restricciones, Errors& errores) = 0;
    virtual void CambiarBase(const QString& base, Errors& errores) = 0;
    virtual void NivelAislamiento(int nivel, Errors& errores) = 0;

    // Editable recordsets. The defaults work on any engine: rows are found again by their
    // original values and the values are written into the text as literals. An engine with a
    // hidden row key (SQLite's rowid) overrides them.

    // Reads a one-table query for editing. An engine with a row key adds it as the last column
    // and names it in columnaClave; the default leaves columnaClave empty.
    virtual Resultado LeerParaEditar(const QString& sql, int tiempoComando, Errors& errores,
                                     QString& columnaClave);
    // Runs one statement whose ? markers take valores in order; gives the rows affected.
    virtual long EjecutarConValores(const QString& sql, const QVariantList& valores, int tiempoComando,
                                    Errors& errores);
    // The row key of the row the last INSERT made (null when the engine has none).
    virtual QVariant ClaveInsertada() { return {}; }

    // How this engine reads back the identity of the row that an INSERT into tabla just made on
    // this connection, never a trigger's nor another session's: a SELECT that gives it as ID,
    // run in the INSERT's own batch when mismoLote says so, else right after it. Empty when the
    // engine has no such means.
    struct LecturaIdentidad {
        QString sql;
        bool mismoLote = false;
    };
    virtual LecturaIdentidad ConsultaIdentidad(const QString& tabla, const QString& columna) const {
        Q_UNUSED(tabla);
        Q_UNUSED(columna);
        return {};
    }
};

} // namespace ado
