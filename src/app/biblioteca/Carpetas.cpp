/*
 * Finds the application and temporary folders from environment variables first, then Qt's
 * defaults. Chosen values are trimmed and passed through cleanPath, which drops a trailing
 * separator.
 */
#include "Carpetas.h"

#include <QCoreApplication>
#include <QDir>

QString CarpetaAplicacion() {
    const QString elegida = qEnvironmentVariable("RECODIFICA_CARPETA").trimmed();
    if (!elegida.isEmpty())
        return QDir::cleanPath(elegida);
    // applicationDirPath needs a QCoreApplication; without one the current folder is used.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString CarpetaTemporal() {
    for (const char* variable : {"TEMP", "TMP"}) {
        const QString carpeta = qEnvironmentVariable(variable).trimmed();
        if (!carpeta.isEmpty())
            return QDir::cleanPath(carpeta);
    }
    return QDir::tempPath();
}
