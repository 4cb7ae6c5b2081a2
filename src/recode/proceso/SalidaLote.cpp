#include "SalidaLote.h"

#include "Funciones.h"

namespace SalidaLote {

QString Par(int fila, const QString& actual, const QString& nuevo, int linea) {
    return QStringLiteral("Fila %1%2: %3 -> %4: ")
        .arg(fila)
        .arg(linea > 0 ? QStringLiteral(" (linea %1)").arg(linea) : QString(), Funciones::Visible(actual),
             Funciones::Visible(nuevo));
}

QString Linea(const Recodificacion::Resultado& r, bool simulacion) {
    const QString conjunto = r.conjunto ? ConjuntoSentencias::Nombre(*r.conjunto) : QString();
    switch (r.estado) {
    case Recodificacion::Estado::Recodificado:
        return Par(r.fila, r.actual, r.nuevo, r.linea) +
               QStringLiteral("%1 (%2)").arg(
                   simulacion ? QStringLiteral("simulado") : QStringLiteral("recodificado"), conjunto) +
               (r.detalle.isEmpty() ? QString() : QStringLiteral(", ") + r.detalle) +
               (r.filas.isEmpty() ? QString() : QStringLiteral(": ") + FilasCambiadas::Texto(r.filas));
    case Recodificacion::Estado::Fallido:
        return Par(r.fila, r.actual, r.nuevo, r.linea) +
               (conjunto.isEmpty() ? QStringLiteral("FALLO: ")
                                   : QStringLiteral("FALLO (%1): ").arg(conjunto)) +
               Funciones::Visible(r.detalle.simplified()) +
               (conjunto.isEmpty() ? QString() : QStringLiteral(" (deshecho)"));
    case Recodificacion::Estado::Rechazado:
        return Par(r.fila, r.actual, r.nuevo, r.linea) + QStringLiteral("rechazado: ") +
               Funciones::Visible(r.detalle);
    case Recodificacion::Estado::YaRecodificado:
        return Par(r.fila, r.actual, r.nuevo, r.linea) +
               QStringLiteral("ya recodificado (por una corrida anterior)");
    case Recodificacion::Estado::Incompleto:
        break;
    }
    return Par(r.fila, r.actual, r.nuevo, r.linea) + QStringLiteral("omitido: ") + r.detalle;
}

QString Resumen(const ResumenCorrida& resumen, bool simulacion) {
    const QString conjuntos = resumen.TextoConjuntos();
    return QStringLiteral("%1: %2 pares completos: %3 %4%5, %6 fallidos, %7 rechazados; %8 filas omitidas.")
               .arg(simulacion ? QStringLiteral("Resumen de la simulacion") : QStringLiteral("Resumen"))
               .arg(resumen.Completos())
               .arg(resumen.recodificados)
               .arg(simulacion ? QStringLiteral("se recodificarian") : QStringLiteral("recodificados"))
               .arg(conjuntos.isEmpty() ? QString() : QStringLiteral(" (") + conjuntos + u')')
               .arg(resumen.fallidos)
               .arg(resumen.rechazados)
               .arg(resumen.omitidos) +
           (resumen.yaRecodificados > 0 ? QStringLiteral(" %1 ya recodificados por una corrida anterior.")
                                              .arg(resumen.yaRecodificados)
                                        : QString());
}

} // namespace SalidaLote
