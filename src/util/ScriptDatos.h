#pragma once

// A list of statements run as one batch inside a transaction, and the error table AUX_ERR
// where failed batches are kept.

#include <QString>
#include <QStringList>
#include <memory>

namespace ado {
class Recordset;
}

namespace ModGlobalIF {

struct ResultadoScript {
    bool Fallo = false;
    long NumeroError = 0; // native number of the first error; 0 when none
    QString Lote;         // the text sent
    QString TextoError;   // "number : description" lines
};

// Runs the non-blank statements in one transaction; commits, or rolls back and logs the batch
// to AUX_ERR. A duplicate key (2627) with aceptaDuplicado, or a foreign-key/check failure (547)
// with aceptaForanea, is still rolled back and logged but not shown. filas, when given,
// receives the first row set the batch returns.
ResultadoScript GActualizarDatoScript(const QStringList& sentencias, bool aceptaDuplicado = false,
                                      bool aceptaForanea = false, bool muestraError = true,
                                      std::shared_ptr<ado::Recordset>* filas = nullptr);

// Adds one row to AUX_ERR. proceso (in and out) becomes the executable's name when empty.
// A missing table is passed over; a row that cannot be saved goes to the failure dialog.
void RegistraErrorAux(const QString& sql, QString& proceso, long numeroNativo, const QString& descripcion);

} // namespace ModGlobalIF
