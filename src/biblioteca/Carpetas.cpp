/*
 * Resolves the program's folders: a non-blank environment variable wins, else a location asked of
 * Qt, each path cleaned. CarpetaAplicacion falls back to CarpetaUsuario, which creates its folder
 * on every call.
 */
#include "Carpetas.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

// Tried by writing: Windows reports Program Files writable by its attributes while its
// permissions refuse the user.
bool SePuedeEscribir(const QString& carpeta) {
    // The X's become a unique name, and the probe file is deleted when prueba goes out of scope.
    QTemporaryFile prueba(carpeta + QStringLiteral("/.recodifica-XXXXXX"));
    return prueba.open();
}

} // namespace

QString CarpetaAplicacion() {
    const QString elegida = qEnvironmentVariable("RECODIFICA_CARPETA").trimmed();
    if (!elegida.isEmpty())
        return QDir::cleanPath(elegida);
    // Without an application object there is no executable folder to ask, so the working folder is
    // used.
    if (!QCoreApplication::instance())
        return QDir::currentPath();
    const QString programa = QCoreApplication::applicationDirPath();
    return SePuedeEscribir(programa) ? programa : CarpetaUsuario();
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
