#pragma once

#include "Recodificacion.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The outcome file: one CSV line per worksheet row, "fila,actual,nuevo,conjunto,estado,motivo,
// filas,linea", under that header. estado is recodificado, fallido, rechazado, omitido, or
// simulado for a pair a dry run found it would recode; filas the rows the pair changed (or would
// change); linea the pairs file's line the row came from, empty for a row from no file.
namespace ArchivoResultado {

QStringList Lineas(const QList<Recodificacion::Resultado>& resultados, bool simulacion);

// Writes them to ruta; a failure raises ErrorEjecucion 75.
void Escribir(const QString& ruta, const QList<Recodificacion::Resultado>& resultados, bool simulacion);

// The name the window gives it, beside the error file: the application folder and
// "Resultado-AAAAMMDD-HHMMSS.csv".
QString Nombre(const QDateTime& momento);

// The state's word in the file.
QString Estado(const Recodificacion::Resultado& resultado, bool simulacion);

} // namespace ArchivoResultado
