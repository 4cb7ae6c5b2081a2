#pragma once

// Paths that a text file reader must refuse unread: each made in carpeta (or a fixed one of
// the system), with the words the refusal must hold.

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

namespace ArchivosIlegibles {

struct Caso {
    const char* nombre;
    QString ruta;
    QString motivo;
};

// The cases only this system has (special files, permissions); one source file per system.
QList<Caso> CasosDelSistema(const QDir& dir);

// limite: the reader's bound; one file is one byte larger (sparse, so it costs nothing).
inline QList<Caso> Casos(const QString& carpeta, qint64 limite) {
    const QDir dir(carpeta);
    QList<Caso> casos;
    casos.append({"no existe", dir.filePath(QStringLiteral("no-existe.csv")),
                  QStringLiteral("No se encontró el archivo")});
    dir.mkpath(QStringLiteral("una-carpeta.csv"));
    casos.append(
        {"carpeta", dir.filePath(QStringLiteral("una-carpeta.csv")), QStringLiteral("es una carpeta")});
    QFile grande(dir.filePath(QStringLiteral("grande.csv")));
    if (!grande.open(QIODevice::WriteOnly | QIODevice::Truncate) || !grande.resize(limite + 1))
        qFatal("grande.csv");
    casos.append({"demasiado grande", grande.fileName(),
                  QStringLiteral("mide más de %1 MiB").arg(limite / (1024 * 1024))});
    casos.append(CasosDelSistema(dir));
    return casos;
}

} // namespace ArchivosIlegibles
