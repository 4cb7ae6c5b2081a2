#include "ArchivoResultado.h"

#include "ArchivoCsv.h"
#include "Carpetas.h"

#include <QDir>

namespace ArchivoResultado {

QString Estado(const Recodificacion::Resultado& resultado, bool simulacion) {
    switch (resultado.estado) {
    case Recodificacion::Estado::Recodificado:
        return simulacion ? QStringLiteral("simulado") : QStringLiteral("recodificado");
    case Recodificacion::Estado::Fallido:
        return QStringLiteral("fallido");
    case Recodificacion::Estado::Rechazado:
        return QStringLiteral("rechazado");
    case Recodificacion::Estado::Incompleto:
        break;
    }
    return QStringLiteral("omitido");
}

QStringList Lineas(const QList<Recodificacion::Resultado>& resultados, bool simulacion) {
    QStringList lineas{QStringLiteral("fila,actual,nuevo,conjunto,estado,motivo,filas,linea")};
    for (const Recodificacion::Resultado& r : resultados) {
        const bool cambio = r.estado == Recodificacion::Estado::Recodificado;
        lineas << ArchivoCsv::Linea({QString::number(r.fila), r.actual, r.nuevo,
                                     r.conjunto ? ConjuntoSentencias::Nombre(*r.conjunto) : QString(),
                                     Estado(r, simulacion), r.detalle.simplified(),
                                     QString::number(cambio ? FilasCambiadas::Total(r.filas) : 0),
                                     r.linea > 0 ? QString::number(r.linea) : QString()});
    }
    return lineas;
}

void Escribir(const QString& ruta, const QList<Recodificacion::Resultado>& resultados, bool simulacion) {
    ArchivoCsv::Escribir(ruta, Lineas(resultados, simulacion));
}

QString Nombre(const QDateTime& momento) {
    return QDir(CarpetaAplicacion())
        .filePath(QStringLiteral("Resultado-") + momento.toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                  QStringLiteral(".csv"));
}

} // namespace ArchivoResultado
