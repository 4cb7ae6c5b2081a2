#pragma once

#include <QString>

// The program's folders, without a final separator.

// Where the program writes its files (error file, cumulative log, KTERR.LOG): the folder
// named by RECODIFICA_CARPETA when it is set, else the executable's folder when the program
// may write there, else the user's own folder (CarpetaUsuario).
QString CarpetaAplicacion();

// The user's own data folder and recodifica in it, made when missing: the application folder of
// an installed program, whose own folder belongs to the system. $XDG_DATA_HOME/recodifica
// (~/.local/share/recodifica) on Linux, %LOCALAPPDATA%\recodifica on Windows.
QString CarpetaUsuario();

// TEMP, else TMP, else the system's temporary folder.
QString CarpetaTemporal();
