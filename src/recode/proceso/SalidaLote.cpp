/*
 * Builds the text lines recodifica-lote prints. Par gives the common "Fila N: actual -> nuevo: "
 * head, Linea picks each row's tail from its outcome, and Resumen writes one sentence from a
 * ResumenCorrida's counts.
 */
#include "SalidaLote.h"

#include "Funciones.h"

namespace SalidaLote {

// Example: fila 3 with linea 12 gives "Fila 3 (línea 12): A -> B: ", and with linea 0 it gives
// "Fila 3: A -> B: ".
QString Par(int fila, const QString& actual, const QString& nuevo, int linea) {
    return QStringLiteral("Fila %1%2: %3 -> %4: ")
        .arg(fila)
        .arg(linea > 0 ? QStringLiteral(" (línea %1)").arg(linea) : QString(), Funciones::Visible(actual),
             Funciones::Visible(nuevo));
}

QString Linea(const Recodificacion::Resultado& r, bool simulacion) {
    // Empty when the result has no set, which changes how a failure is worded below.
    const QString conjunto = r.conjunto ? ConjuntoSentencias::Nombre(*r.conjunto) : QString();
    switch (r.estado) {
    case Recodificacion::Estado::Recodificado:
        return Par(r.fila, r.actual, r.nuevo, r.linea) +
               QStringLiteral("%1 (%2)").arg(
                   simulacion ? QStringLiteral("simulado") : QStringLiteral("recodificado"), conjunto) +
               (r.detalle.isEmpty() ? QString() : QStringLiteral(", ") + r.detalle) +
               (r.filas.isEmpty() ? QString() : QStringLiteral(": ") + FilasCambiadas::Texto(r.filas));
    case Recodificacion::Estado::Fallido:
        // With a set, the line names it and ends in "(deshecho)" because its statements were
        // rolled back. Without a set it is just "FALLO: " and the detail. The detail is simplified
        // so that it stays on one line.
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
        // Breaking out leads to the "omitido" line after the switch, which also covers any value
        // outside the enum.
        break;
    }
    return Par(r.fila, r.actual, r.nuevo, r.linea) + QStringLiteral("omitido: ") + r.detalle;
}

QString Resumen(const ResumenCorrida& resumen, bool simulacion) {
    using Funciones::Cuantos;
    const QString conjuntos = resumen.TextoConjuntos();
    // The placeholders are, in order: the title, pairs complete, recoded (or would be recoded),
    // the sets in brackets (only when some pair was recoded), failed, rejected, and rows left out.
    // Each count comes from Cuantos with its singular and plural words, and the already-recoded
    // sentence is added only when that count is above zero.
    return QStringLiteral("%1: %2: %3%4, %5, %6; %7.")
               .arg(simulacion ? QStringLiteral("Resumen de la simulación") : QStringLiteral("Resumen"),
                    Cuantos(resumen.Completos(), u"par completo", u"pares completos"),
                    simulacion ? Cuantos(resumen.recodificados, u"se recodificaría", u"se recodificarían")
                               : Cuantos(resumen.recodificados, u"recodificado", u"recodificados"),
                    conjuntos.isEmpty() ? QString() : QStringLiteral(" (") + conjuntos + u')',
                    Cuantos(resumen.fallidos, u"fallido", u"fallidos"),
                    Cuantos(resumen.rechazados, u"rechazado", u"rechazados"),
                    Cuantos(resumen.omitidos, u"fila omitida", u"filas omitidas")) +
           (resumen.yaRecodificados > 0
                ? u' ' + Cuantos(resumen.yaRecodificados, u"ya recodificado", u"ya recodificados") +
                      QStringLiteral(" por una corrida anterior.")
                : QString());
}

} // namespace SalidaLote
