#pragma once

#include "FilasPorTabla.h"
#include "Recodificacion.h"
#include "ResumenCorrida.h"

#include <QString>

// What recodifica-lote prints of a run or a dry run: a line per row and the summary's lines.
namespace SalidaLote {

// "Fila 1: A -> B: " with the codes made visible.
QString Par(int fila, const QString& actual, const QString& nuevo, int linea = 0);

// The row's line; a pair that changed rows (or would) lists them table by table.
QString Linea(const Recodificacion::Resultado& resultado, bool simulacion);

// "Resumen: ..." with the counts by outcome and by set.
QString Resumen(const ResumenCorrida& resumen, bool simulacion);

} // namespace SalidaLote
