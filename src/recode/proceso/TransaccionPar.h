#pragma once

#include <QString>

// What the run and the dry run share to end a pair's transaction and to tell its failure.
namespace TransaccionPar {

// Ends the pair's transaction without keeping anything. Nothing to undo is not a failure: the
// database may have ended the transaction itself when a statement failed. Any other failure
// is raised.
void Deshacer();

// The first record of the connection's error list, else siNoHay.
QString PrimerError(const QString& siNoHay);

} // namespace TransaccionPar
