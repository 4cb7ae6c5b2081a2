#pragma once

#include <QString>

// The progress window of long work, shown by the operator (a window, a console line, or a
// test's record). The step texts replace each other; with total > 0 a bar shows valor/total.
namespace VentanaProgreso {

void Abrir(const QString& titulo, int modo = 0);
void Paso(long valor, const QString& texto, long total = 0);
void Cerrar();
bool Abierta();

} // namespace VentanaProgreso
