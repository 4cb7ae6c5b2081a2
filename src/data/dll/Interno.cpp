/*
 * Holds the bodies of two helpers declared in Interno.h: one that runs a single step and passes
 * over its failure without a message, and one that writes a double as SQL number text.
 */
#include "Interno.h"

#include "Rutina.h"

namespace DB_DllInterno {

void SinAviso(const QString& rutina, const std::function<void()>& paso) {
    Rutina::Manejo manejo;
    manejo.silencio = Rutina::Manejo::Silencio::SaltarPaso;
    Rutina(rutina, manejo).Ejecutar({paso});
}

// The number is written with 10 fixed decimals, then trailing zeros and a bare point are dropped.
// For example, 12.5 gives "12.5000000000" and ends as "12.5", and -0.00000000001 gives
// "-0.0000000000", then "-0", then "0".
QString NumeroSql(double valor) {
    QString texto = QString::number(valor, 'f', 10);
    if (texto.contains(QLatin1Char('.'))) {
        while (texto.endsWith(QLatin1Char('0')))
            texto.chop(1);
        if (texto.endsWith(QLatin1Char('.')))
            texto.chop(1);
    }
    if (texto == QLatin1String("-0"))
        texto = QStringLiteral("0");
    return texto;
}

} // namespace DB_DllInterno
