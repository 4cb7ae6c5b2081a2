#pragma once

#include <QString>

// The program's folders, without a final separator.

// The executable's folder, or the folder named by RECODIFICA_CARPETA when it is set.
QString CarpetaAplicacion();

// TEMP, else TMP, else the system's temporary folder.
QString CarpetaTemporal();
