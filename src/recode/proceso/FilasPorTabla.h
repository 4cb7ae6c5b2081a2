#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

// The rows a pair's statements changed, table by table (names in upper case). The run and the
// dry run both send a pair's statements one at a time through Ejecutar, so that what the dry
// run announces and what the run reports are counted the same way.
using FilasPorTabla = QMap<QString, long>;

namespace FilasCambiadas {

// A set's statement list as the database reads it: a line that does not open a statement
// (the copy's "FROM ..." and its blank) belongs to the statement before it.
QStringList Sentencias(const QStringList& lista);

// The table a statement changes (UPDATE t, DELETE [FROM] t, INSERT [INTO] t), upper case;
// empty for any other statement.
QString Tabla(const QString& sentencia);

// Sends each statement through ejecutar, which gives the rows it changed (negative: no count),
// and adds them to the statement's table. Stops at the first statement that leaves an error in
// the connection's list (the pair is then undone) and lets a raised failure through.
FilasPorTabla Ejecutar(const QStringList& lista, const std::function<long(const QString&)>& ejecutar);

// The connection's own: Execute, with its rows affected.
long Enviar(const QString& sentencia);

// "TABLA 3, OTRA 1", in the map's order; empty when nothing changed.
QString Texto(const FilasPorTabla& filas);

// Adds every count of desde to hacia.
void Sumar(FilasPorTabla& hacia, const FilasPorTabla& desde);

// The sum of all the tables' rows.
long Total(const FilasPorTabla& filas);

} // namespace FilasCambiadas
