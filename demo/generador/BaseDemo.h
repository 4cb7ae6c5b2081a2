#pragma once

#include <QString>

// The demo ERP database: a fresh SQLite file with every table and view the program uses,
// and the statistics database "KT_ESTADISTICAS.sqlite" beside it.
namespace BaseDemo {

// Writes the database at ruta, replacing any file there. With articulos = 0 it holds the
// seed (a few dozen articles with known codes); with articulos > 0, that many generated
// articles with about ten reference rows each. On failure returns false, leaves no file
// at ruta and, when error is given, describes the cause there.
bool Escribir(const QString& ruta, int articulos = 0, QString* error = nullptr);

} // namespace BaseDemo
