#include "ArchivosIlegibles.h"

#include <sys/stat.h>
#include <unistd.h>

namespace ArchivosIlegibles {

QList<Caso> CasosDelSistema(const QDir& dir) {
    QList<Caso> casos;
    const QString tuberia = dir.filePath(QStringLiteral("tuberia.csv"));
    QFile::remove(tuberia);
    if (::mkfifo(QFile::encodeName(tuberia).constData(), 0600) != 0)
        qFatal("mkfifo %s", qPrintable(tuberia));
    casos.append({"tuberia", tuberia, QStringLiteral("no es un archivo común")});
    casos.append(
        {"dispositivo sin fin", QStringLiteral("/dev/zero"), QStringLiteral("no es un archivo común")});
    // A regular file of size 0 whose first read fails.
    casos.append({"lectura que falla", QStringLiteral("/proc/self/mem"), QStringLiteral("no se puede leer")});
    if (::geteuid() != 0) { // the superuser reads any file
        const QString cerrado = dir.filePath(QStringLiteral("cerrado.csv"));
        QFile archivo(cerrado);
        if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || archivo.write("1001,N1\r\n") < 0)
            qFatal("cerrado.csv");
        archivo.close();
        archivo.setPermissions(QFileDevice::Permissions());
        casos.append({"sin permiso", cerrado, QStringLiteral("no se puede abrir para leer")});
    }
    return casos;
}

} // namespace ArchivosIlegibles
