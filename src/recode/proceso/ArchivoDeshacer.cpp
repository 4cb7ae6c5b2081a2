#include "ArchivoDeshacer.h"

#include "ArchivoCsv.h"
#include "Carpetas.h"

#include <QDir>

using ConjuntoSentencias::Conjunto;

namespace ArchivoDeshacer {

Lineas Armar(const QList<Recodificacion::Resultado>& resultados) {
    Lineas lineas;
    for (const Recodificacion::Resultado& r : resultados) {
        if (r.estado != Recodificacion::Estado::Recodificado || !r.conjunto ||
            *r.conjunto == Conjunto::Estadisticas)
            continue;
        if (*r.conjunto == Conjunto::Fusion || r.nuevo.contains(QLatin1Char(',')))
            lineas.noReversibles << ArchivoCsv::Linea({r.actual, r.nuevo});
        else
            lineas.deshacer << r.nuevo + QLatin1Char(',') + r.actual;
    }
    return lineas;
}

Archivos Escribir(const QList<Recodificacion::Resultado>& resultados, const QDateTime& momento) {
    const Lineas lineas = Armar(resultados);
    const QString sello = momento.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".csv");
    const QDir carpeta(CarpetaAplicacion());
    Archivos archivos;
    if (!lineas.deshacer.isEmpty()) {
        archivos.deshacer = carpeta.filePath(QStringLiteral("Deshacer-") + sello);
        ArchivoCsv::Escribir(archivos.deshacer, lineas.deshacer);
    }
    if (!lineas.noReversibles.isEmpty()) {
        archivos.noReversibles = carpeta.filePath(QStringLiteral("NoReversibles-") + sello);
        ArchivoCsv::Escribir(archivos.noReversibles, lineas.noReversibles);
    }
    return archivos;
}

} // namespace ArchivoDeshacer
