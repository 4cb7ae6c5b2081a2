#pragma once

#include "Plan.h"

#include <QString>
#include <QStringList>

namespace ado {
class Recordset;
}

// The statements a plan row's pair sends, built the one way for the run and the dry run.
namespace SentenciasPar {

// The article master's columns that a copy names (all but its key and identity), read once a
// run; empty when they could not be read, and a copy must then not be sent.
QString ColumnasCopia();

// Why a copy is not sent without them.
QString SinColumnas();

// The rubro that a prefix load's rows take in the run: the new prefix's first 4 characters.
QString Rubro(const QString& prefijoNuevo);

// The set's statements for the row (Listo, with its set). prefijoNuevo is the prefix load's
// new prefix (its rubro); cargadoPorPrefijo whether the worksheet was loaded by prefix;
// enGrupo puts the pair's savepoint in place of the statements that open its own transaction.
QStringList Armar(const Plan::Fila& fila, const QString& prefijoNuevo, bool cargadoPorPrefijo,
                  const QString& columnas, bool enGrupo = false);

// The rubro the pair gives the article: the one an undo file's line gives back; else
// Rubro(prefijoNuevo) for a row the prefix load filled; empty otherwise.
QString Rubro(const Plan::Fila& fila, const QString& prefijoNuevo, bool cargadoPorPrefijo);

// The article master read back at the end of the pair's batch, inside its transaction: what
// stands under the new code and under the current article's ID.
QString Lectura(const Plan::Fila& fila);

// Whether what was read back (null: nothing came back) is what the plan expects for the pair
// to be kept: exactly one article under the new code, and it is the one the plan names.
bool Coincide(const Plan::Fila& fila, ado::Recordset* leido);

} // namespace SentenciasPar
