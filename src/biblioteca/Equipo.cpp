#include "Equipo.h"

#include "Carpetas.h"
#include "InterfazOperador.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace Equipo {

QString NombreEquipo() {
    return QSysInfo::machineHostName().section(u'.', 0, 0);
}

QString UsuarioEquipo() {
    for (const char* variable : {"USER", "USERNAME", "LOGNAME"}) {
        const QString usuario = qEnvironmentVariable(variable).trimmed();
        if (!usuario.isEmpty())
            return usuario;
    }
#ifdef Q_OS_UNIX
    if (const passwd* cuenta = getpwuid(geteuid()))
        return QString::fromLocal8Bit(cuenta->pw_name);
#endif
    return {};
}

QString CarpetaEquipo(CarpetaSistema tipo) {
    switch (tipo) {
    case CarpetaSistema::Usuario:
        return QDir::homePath();
    case CarpetaSistema::Configuracion:
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    case CarpetaSistema::Documentos:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case CarpetaSistema::Temporal:
        break;
    }
    return QDir::tempPath();
}

bool AbrirConPrograma(long long /*ventana*/, const QString& /*verbo*/, const QString& archivo,
                      const QString& /*parametros*/, const QString& carpeta, int /*modo*/) {
    QString ruta = archivo.trimmed();
    if (ruta.size() >= 2 && ruta.front() == u'"' && ruta.back() == u'"')
        ruta = ruta.mid(1, ruta.size() - 2);
    if (ruta.isEmpty())
        return false;
    if (QDir::isRelativePath(ruta))
        ruta = QDir(carpeta.isEmpty() ? CarpetaAplicacion() : carpeta).filePath(ruta);
    if (!QFileInfo::exists(ruta))
        return false;
    Operador().AbrirDocumento(QFileInfo(ruta).absoluteFilePath());
    return true;
}

bool HayEscritorio() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    const QString plataforma = QGuiApplication::platformName();
    if (plataforma == QLatin1String("offscreen") || plataforma.startsWith(QLatin1String("minimal")))
        return false;
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
#endif
    return true;
}

bool AbrirEnEscritorio(const QString& ruta) {
    return HayEscritorio() && QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
}

} // namespace Equipo
