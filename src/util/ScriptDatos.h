#pragma once

// A list of statements run as one batch inside a transaction, and the error table AUX_ERR
// where failed batches are kept.

#include <QString>
#include <QStringList>

namespace ModGlobalIF {

struct ResultadoScript {
    bool Fallo = false;
    long NumeroError = 0; // native number of the first error; 0 when none
    QString Lote;         // the text sent
    QString TextoError;   // "number : description" lines
};

// Runs the non-blank statements in one transaction; commits, or rolls back and logs the batch
// to AUX_ERR. A duplicate key (2627) with aceptaDuplicado, or a foreign-key/check failure (547)
// with aceptaForanea, is still rolled back and logged but not shown.
ResultadoScript GActualizarDatoScript(const QStringList& sentencias, bool aceptaDuplicado = false,
                                      bool aceptaForanea = false, bool muestraError = true);

// Adds one row to AUX_ERR. proceso (in and out) becomes the executable's name when empty.
// Never reports: when the row cannot be written it is missing.
void RegistraErrorAux(const QString& sql, QString& proceso, long numeroNativo, const QString& descripcion);

} // namespace ModGlobalIF
