#pragma once

#include <QString>

namespace ArchivoIni {

// The value of clave in [seccion] of an INI file, with the Windows rules: section and key
// names ignore letter case and surrounding blanks, the first matching section and key win,
// lines starting with ";" are comments, one pair of quotes around a value is removed. A
// missing file, section or key gives predeterminado. A relative file name is taken from the
// application folder (ContextoAplicacion).
QString LeerIni(const QString& archivo, const QString& seccion, const QString& clave,
                const QString& predeterminado = {});

} // namespace ArchivoIni
