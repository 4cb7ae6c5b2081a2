#pragma once

#include <QString>
#include <QStringList>

// The parameter string that IT presets for the menu entry, which starts the window without
// one: the file "recodifica/parametros" in the user's configuration folder or, failing that,
// in the system's (~/.config/recodifica/parametros, /etc/xdg/recodifica/parametros). Lines
// starting with '#' are comments; the others are joined. A password is taken only from a file
// that no one but its owner may read: from any other it is dropped, with a warning on
// standard error, and the connection dialog asks for it.
namespace ParametrosMenu {

QString Leer(const QStringList& carpetas);
QStringList Carpetas(); // the configuration folders, the user's first

} // namespace ParametrosMenu
