#pragma once

#include <QString>
#include <QStringList>

// The workstation: its name, user and folders, and opening documents on its desktop.
namespace Equipo {

QString NombreEquipo();  // host name without the domain part
QString UsuarioEquipo(); // the logged-on user

// The parameter string the program was started with: the command line after the program's name.
// On Windows the ERP's own text, quotes and spaces kept, one pair of quotes around all of it
// dropped; elsewhere the arguments joined by blanks.
QString LineaDeComandos();

// The text of a Windows command line after the program's name, without the options the toolkit
// took out of argumentos (what the program was left with); the arguments joined by blanks when
// the line does not hold them.
QString ParametrosDeLinea(const QString& linea, const QStringList& argumentos);

enum class CarpetaSistema { Temporal, Usuario, Configuracion, Documentos };
QString CarpetaEquipo(CarpetaSistema tipo = CarpetaSistema::Temporal);

// Opens archivo (quotes around it are dropped; relative to carpeta when given) with the
// desktop's program for its type, through the operator so that the batch command and the
// tests see it. The window handle, verb, parameters and show mode are accepted for the
// callers' sake; false when the file does not exist.
bool AbrirConPrograma(long long ventana, const QString& verbo, const QString& archivo,
                      const QString& parametros = {}, const QString& carpeta = {}, int modo = 0);

// Hands the file to the desktop's default application. Does nothing (false) where there is
// no desktop: offscreen or minimal windowing, or no display reachable.
bool AbrirEnEscritorio(const QString& ruta);
bool HayEscritorio();

} // namespace Equipo
