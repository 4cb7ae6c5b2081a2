/*
 * Turns recode results into the rows of the result CSV: a fixed header, then one line per result
 * with its state word and changed-row count. Escritor writes the header when it opens and appends
 * each result as it arrives, through ArchivoCsv's flushing writer. Nombre stamps the file with the
 * run's moment, to the second.
 */
#include "ArchivoResultado.h"

#include "ArchivoCsv.h"
#include "Carpetas.h"

#include <QDir>

namespace ArchivoResultado {

// Incompleto and any state not listed here read "omitido"; Recodificado reads "simulado" in a
// simulation.
QString Estado(const Recodificacion::Resultado& resultado, bool simulacion) {
    switch (resultado.estado) {
    case Recodificacion::Estado::Recodificado:
        return simulacion ? QStringLiteral("simulado") : QStringLiteral("recodificado");
    case Recodificacion::Estado::Fallido:
        return QStringLiteral("fallido");
    case Recodificacion::Estado::Rechazado:
        return QStringLiteral("rechazado");
    case Recodificacion::Estado::YaRecodificado:
        return QStringLiteral("ya recodificado");
    case Recodificacion::Estado::Incompleto:
        break;
    }
    return QStringLiteral("omitido");
}

QString Encabezado() {
    return QStringLiteral("fila,actual,nuevo,conjunto,estado,motivo,filas,linea");
}

// The detail is simplified to one line of single spaces. The row count is 0 unless the pair was
// recodified, and the line number is left blank when it is 0 or less.
QString Linea(const Recodificacion::Resultado& r, bool simulacion) {
    const bool cambio = r.estado == Recodificacion::Estado::Recodificado;
    return ArchivoCsv::Linea({QString::number(r.fila), r.actual, r.nuevo,
                              r.conjunto ? ConjuntoSentencias::Nombre(*r.conjunto) : QString(),
                              Estado(r, simulacion), r.detalle.simplified(),
                              QString::number(cambio ? FilasCambiadas::Total(r.filas) : 0),
                              r.linea > 0 ? QString::number(r.linea) : QString()});
}

QStringList Lineas(const QList<Recodificacion::Resultado>& resultados, bool simulacion) {
    QStringList lineas{Encabezado()};
    for (const Recodificacion::Resultado& r : resultados)
        lineas << Linea(r, simulacion);
    return lineas;
}

// If opening fails, the header and every later line are skipped, and the reason stays in the inner
// writer.
Escritor::Escritor(const QString& ruta, bool simulacion) : m_simulacion(simulacion) {
    m_archivo.Abrir(ruta);
    m_archivo.Escribir({Encabezado()});
}

void Escritor::Agregar(const Recodificacion::Resultado& resultado) {
    m_archivo.Escribir({Linea(resultado, m_simulacion)});
}

QString Nombre(const QDateTime& momento) {
    return QDir(CarpetaAplicacion())
        .filePath(QStringLiteral("Resultado-") + momento.toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                  QStringLiteral(".csv"));
}

} // namespace ArchivoResultado
