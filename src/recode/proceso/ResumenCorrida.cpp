/*
 * Counts run results for the summary and turns the counts into its text lines. De walks the
 * results once: it counts each outcome, counts recoded pairs by set name, and adds their changed
 * rows table by table.
 */
#include "ResumenCorrida.h"

ResumenCorrida ResumenCorrida::De(const QList<Recodificacion::Resultado>& resultados) {
    ResumenCorrida resumen;
    for (const Recodificacion::Resultado& r : resultados) {
        switch (r.estado) {
        case Recodificacion::Estado::Recodificado:
            ++resumen.recodificados;
            // Relies on every recoded result carrying its set, as DelPlan gives it.
            ++resumen.porConjunto[ConjuntoSentencias::Nombre(*r.conjunto)];
            FilasCambiadas::Sumar(resumen.porTabla, r.filas);
            break;
        case Recodificacion::Estado::Fallido:
            ++resumen.fallidos;
            break;
        case Recodificacion::Estado::Rechazado:
            ++resumen.rechazados;
            break;
        case Recodificacion::Estado::Incompleto:
            ++resumen.omitidos;
            break;
        case Recodificacion::Estado::YaRecodificado:
            ++resumen.yaRecodificados;
            break;
        }
    }
    return resumen;
}

QString ResumenCorrida::TextoConjuntos() const {
    QStringList partes;
    // QMap iterates in key order, so the sets come out sorted by name, e.g. "copia 2, fusion 1".
    for (auto it = porConjunto.cbegin(); it != porConjunto.cend(); ++it)
        partes << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    return partes.join(QStringLiteral(", "));
}

QString ResumenCorrida::TextoPorTabla(bool simulacion) const {
    return (simulacion ? QStringLiteral("Filas que cambiarían por tabla: ")
                       : QStringLiteral("Filas cambiadas por tabla: ")) +
           (porTabla.isEmpty() ? QStringLiteral("ninguna") : FilasCambiadas::Texto(porTabla));
}

QString ResumenCorrida::TextoRestantes(const ReferenciasRestantes::Cuenta& restantes) {
    QStringList partes;
    if (!restantes.filas.isEmpty())
        partes << FilasCambiadas::Texto(restantes.filas);
    // The counted rows come first, then the failure lines. The text is "ninguna" only when both
    // are empty.
    partes << restantes.fallas;
    return QStringLiteral("Referencias que quedan bajo códigos borrados: ") +
           (partes.isEmpty() ? QStringLiteral("ninguna") : partes.join(QStringLiteral("; ")));
}
