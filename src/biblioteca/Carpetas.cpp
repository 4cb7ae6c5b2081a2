#include "Carpetas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString CarpetaAplicacion() {
    const QString elegida = qEnvironmentVariable("RECODIFICA_CARPETA").trimmed();
    if (!elegida.isEmpty())
        return QDir::cleanPath(elegida);
    if (!QCoreApplication::instance())
        return QDir::currentPath();
    const QString programa = QCoreApplication::applicationDirPath();
    return QFileInfo(programa).isWritable() ? programa : CarpetaUsuario();
}

QString CarpetaUsuario() {
    const QString carpeta =
        QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                        QStringLiteral("/recodifica"));
    QDir().mkpath(carpeta);
    return carpeta;
}

QString CarpetaTemporal() {
    for (const char* variable : {"TEMP", "TMP"}) {
        const QString carpeta = qEnvironmentVariable(variable).trimmed();
        if (!carpeta.isEmpty())
            return QDir::cleanPath(carpeta);
    }
    return QDir::tempPath();
}
