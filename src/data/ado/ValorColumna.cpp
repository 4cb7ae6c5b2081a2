/*
 * Turns text bound for date columns into QDateTime on the client. ValorDeColumna lets through
 * every value that is not text in a date column. It hands the rest to LeerFechaHora, which tries a
 * day-first pattern first and falls back to two ISO readings.
 */
#include "ValorColumna.h"

#include "Ado.h"

#include <QRegularExpression>

namespace ado {

namespace {

bool EsColumnaFecha(int tipoAdo) {
    return tipoAdo == adDate || tipoAdo == adDBDate || tipoAdo == adDBTimeStamp;
}

} // namespace

QDateTime LeerFechaHora(const QString& texto) {
    static const QRegularExpression diaPrimero(QStringLiteral(
        R"(^(\d{1,2})[/.-](\d{1,2})[/.-](\d{2}|\d{4})(?:[ T]+(\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    const QString limpio = texto.trimmed();
    const QRegularExpressionMatch m = diaPrimero.match(limpio);
    if (!m.hasMatch()) {
        QDateTime iso = QDateTime::fromString(limpio, Qt::ISODateWithMs);
        if (!iso.isValid())
            iso = QDateTime::fromString(QString(limpio).replace(u' ', u'T'), Qt::ISODateWithMs);
        return iso;
    }
    int anio = m.captured(3).toInt();
    // A two-digit year is pivoted at 30: "25" gives 2025 and "45" gives 1945. A four-digit year is
    // used as written.
    if (m.captured(3).size() == 2)
        anio += anio < 30 ? 2000 : 1900;
    const QDate fecha(anio, m.captured(2).toInt(), m.captured(1).toInt());
    // Absent time groups capture empty text, which toInt reads as 0, so "13/12/2026" gives
    // midnight. An impossible date such as 31/02/2026 gives an invalid QDateTime instead.
    const QTime hora(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!fecha.isValid() || !hora.isValid())
        return {};
    return QDateTime(fecha, hora);
}

QVariant ValorDeColumna(const QVariant& valor, int tipoAdo) {
    if (valor.isNull() || !EsColumnaFecha(tipoAdo) || valor.typeId() != QMetaType::QString)
        return valor;
    const QDateTime momento = LeerFechaHora(valor.toString());
    return momento.isValid() ? QVariant(momento) : valor;
}

} // namespace ado
