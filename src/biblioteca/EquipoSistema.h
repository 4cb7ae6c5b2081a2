#pragma once

#include <QString>
#include <cstdio>

// What the workstation's system alone can tell; one source file per system implements it.
namespace Equipo::Sistema {

QString CuentaSesion();   // the logged-on account, asked of the system
bool HayPantalla();       // a display that windows can reach
QString LineaDeOrdenes(); // the whole command line as the system passed it; empty where there is none
                          // beyond the arguments
// Writes texto to archivo when archivo is a console that takes text rather than bytes; false
// when it is not, and nothing is written.
bool EscribeEnConsola(FILE* archivo, const QString& texto);

} // namespace Equipo::Sistema
