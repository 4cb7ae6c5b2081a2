#include "ArchivoCsv.h"

#include "ErrorEjecucion.h"

#include <QSaveFile>

namespace ArchivoCsv {

QString Campo(const QString& texto) {
    if (!texto.contains(QLatin1Char(',')) && !texto.contains(QLatin1Char('"')) &&
        !texto.contains(QLatin1Char('\n')) && !texto.contains(QLatin1Char('\r')))
        return texto;
    return QLatin1Char('"') + QString(texto).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QString Linea(const QStringList& campos) {
    QStringList escritos;
    for (const QString& campo : campos)
        escritos << Campo(campo);
    return escritos.join(QLatin1Char(','));
}

void Escribir(const QString& ruta, const QStringList& lineas) {
    QSaveFile archivo(ruta);
    QByteArray bytes;
    for (const QString& linea : lineas)
        bytes += linea.toUtf8() + "\r\n";
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(bytes) != bytes.size() || !archivo.commit())
        throw ErrorEjecucion(75, QStringLiteral("Error de acceso a la ruta o el archivo: ") + ruta +
                                     QStringLiteral(": ") + archivo.errorString());
}

} // namespace ArchivoCsv
