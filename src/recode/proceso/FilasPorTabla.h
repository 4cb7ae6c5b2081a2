#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

namespace ado {
class Recordset;
}

// The rows a pair's statements changed, table by table (names in upper case). The run and the
// dry run both send a pair's batch through Ejecutar, so that what the dry run announces and
// what the run reports are counted the same way.
using FilasPorTabla = QMap<QString, long>;

namespace FilasCambiadas {

// A set's statement list as the database reads it: a line that does not open a statement
// (the copy's "FROM ..." and its blank) belongs to the statement before it.
QStringList Sentencias(const QStringList& lista);

// The table a statement changes (UPDATE t, DELETE [FROM] t, INSERT [INTO] t), upper case;
// empty for any other statement.
QString Tabla(const QString& sentencia);

// The batch Ejecutar sends: the statements, then lectura when there is one.
QString Lote(const QStringList& lista, const QString& lectura = {});

// Sends the statements as one batch (Lote), with lectura (the run's read-back; may be empty) at its
// end, and adds the rows each statement changed to its table, from the counts the database
// gives statement by statement. The batch's first row set goes to leido. Raises as Execute
// does; the counts are empty when the database gave more or fewer than the statements that
// change rows (a table's own trigger that reports its rows, say).
FilasPorTabla Ejecutar(const QStringList& lista, const QString& lectura = {},
                       std::shared_ptr<ado::Recordset>* leido = nullptr);

// "TABLA 3, OTRA 1", in the map's order; empty when nothing changed.
QString Texto(const FilasPorTabla& filas);

// Adds every count of desde to hacia.
void Sumar(FilasPorTabla& hacia, const FilasPorTabla& desde);

// The sum of all the tables' rows.
long Total(const FilasPorTabla& filas);

} // namespace FilasCambiadas
