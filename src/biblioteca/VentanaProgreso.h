#pragma once

#include <QString>

// The progress window of long work, shown by the operator (a window, a console line, or a
// test's record). The step texts replace each other; with total > 0 a bar shows valor/total.
namespace VentanaProgreso {

enum Modo { Fijo = 0, Detenible = 1 }; // Detenible: the window offers "Detener"

void Abrir(const QString& titulo, int modo = Fijo);
void Paso(long valor, const QString& texto, long total = 0);
void Cerrar();
bool Abierta();
// True once the operator stopped the work of a Detenible window; the work ends after the step
// under way.
bool Detenida();

// The pace of long work and the time it still needs, as " (N pares/s, faltan M:SS)", once
// there is a second to measure them by; empty before.
QString Ritmo(long hechos, long total, qint64 ms);

} // namespace VentanaProgreso
