/*
 * Shared helpers for the fuzz harnesses. Archivo writes each input into one file inside a
 * temporary folder, and Exigir aborts the process when a property fails; a failed write aborts the
 * process too.
 */
#include "Fuzz.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

QString Archivo(const uint8_t* datos, size_t largo) {
    // Static, so the folder is created on the first call and reused for every later input.
    static const QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("entrada"));
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        archivo.write(reinterpret_cast<const char*>(datos), qint64(largo)) != qint64(largo)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(ruta));
        std::abort();
    }
    return ruta;
}

void Exigir(bool cumple, const char* propiedad) {
    if (cumple)
        return;
    std::fprintf(stderr, "property broken: %s\n", propiedad);
    std::abort();
}

} // namespace fuzz
