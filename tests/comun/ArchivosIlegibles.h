#pragma once

// Paths that a text file reader must refuse unread: each made in carpeta (or a fixed one of
// the system), with the words the refusal must hold.

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <sys/stat.h>
#include <unistd.h>

namespace ArchivosIlegibles {

struct Caso {
    const char* nombre;
    QString ruta;
    QString motivo;
};

// limite: the reader's bound; one file is one byte larger (sparse, so it costs nothing).
inline QList<Caso> Casos(const QString& carpeta, qint64 limite) {
    const QDir dir(carpeta);
    QList<Caso> casos;
    casos.append({"no existe", dir.filePath(QStringLiteral("no-existe.csv")),
                  QStringLiteral("No se encontró el archivo")});
    dir.mkpath(QStringLiteral("una-carpeta.csv"));
    casos.append(
        {"carpeta", dir.filePath(QStringLiteral("una-carpeta.csv")), QStringLiteral("es una carpeta")});
    const QString tuberia = dir.filePath(QStringLiteral("tuberia.csv"));
    QFile::remove(tuberia);
    if (::mkfifo(QFile::encodeName(tuberia).constData(), 0600) != 0)
        qFatal("mkfifo %s", qPrintable(tuberia));
    casos.append({"tuberia", tuberia, QStringLiteral("no es un archivo común")});
    casos.append(
        {"dispositivo sin fin", QStringLiteral("/dev/zero"), QStringLiteral("no es un archivo común")});
    // A regular file of size 0 whose first read fails.
    casos.append({"lectura que falla", QStringLiteral("/proc/self/mem"), QStringLiteral("no se puede leer")});
    QFile grande(dir.filePath(QStringLiteral("grande.csv")));
    if (!grande.open(QIODevice::WriteOnly | QIODevice::Truncate) || !grande.resize(limite + 1))
        qFatal("grande.csv");
    casos.append({"demasiado grande", grande.fileName(),
                  QStringLiteral("mide más de %1 MiB").arg(limite / (1024 * 1024))});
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
