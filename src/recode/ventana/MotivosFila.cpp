/*
 * A delegate that tints the rows which will not be recoded and shows the reason in the cell tool
 * tip and the status line. Recordar keeps the checked plan's reasons together with the codes each
 * row held at the time. Motivo returns a plan reason only while the row still holds those codes,
 * and otherwise derives one from the worksheet itself. View rows count from 0 and worksheet rows
 * from 1, hence the +1 in the painting and tool-tip code.
 */
#include "MotivosFila.h"

#include "Hoja.h"
#include "Plan.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace {

// Trimmed and case-insensitive: " ab1 " equals "AB1".
bool Igual(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

MotivosFila::MotivosFila(const Hoja& hoja, QObject* padre) : QStyledItemDelegate(padre), m_hoja(hoja) {}

// Replaces the previous plan's reasons. Only rows that are not Listo and have a reason are kept.
void MotivosFila::Recordar(const Plan& plan) {
    m_plan.clear();
    for (const Plan::Fila& fila : plan.Filas())
        if (fila.estado != Plan::Estado::Listo && !fila.motivo.isEmpty())
            m_plan.insert(fila.fila, {fila.actual, fila.nuevo, fila.motivo});
}

QString MotivosFila::Motivo(int fila) const {
    if (const auto visto = m_plan.constFind(fila);
        visto != m_plan.cend() && Igual(visto->actual, m_hoja.TextMatrix(fila, Hoja::ColActual)) &&
        Igual(visto->nuevo, m_hoja.TextMatrix(fila, Hoja::ColNuevo)))
        return visto->motivo;
    return MotivoDeLaHoja(fila);
}

// The checks run in order: query error, missing current code, missing description, missing new
// code. The first one that matches gives the reason.
QString MotivosFila::MotivoDeLaHoja(int fila) const {
    const QString actual = m_hoja.TextMatrix(fila, Hoja::ColActual).trimmed();
    const QString nuevo = m_hoja.TextMatrix(fila, Hoja::ColNuevo).trimmed();
    if (actual.isEmpty() && nuevo.isEmpty())
        return {};
    if (!m_hoja.ErrorConsulta(fila).isEmpty())
        return QStringLiteral("no se pudo consultar el código: ") + m_hoja.ErrorConsulta(fila);
    if (actual.isEmpty())
        return QStringLiteral("falta el código actual");
    // A row without its description stays out of the run: either its article was not found,
    // or it was and a file load's merge was refused (which clears the description).
    if (m_hoja.TextMatrix(fila, Hoja::ColDescripcion).trimmed().isEmpty())
        return m_hoja.Almacenado(fila).isEmpty() || nuevo.isEmpty()
                   ? QStringLiteral("el código actual no existe")
                   : QStringLiteral("el código nuevo ya existe y no se aceptó la fusión");
    if (nuevo.isEmpty())
        return QStringLiteral("falta el código nuevo");
    return {};
}

void MotivosFila::initStyleOption(QStyleOptionViewItem* opcion, const QModelIndex& indice) const {
    QStyledItemDelegate::initStyleOption(opcion, indice);
    if (!Motivo(indice.row() + 1).isEmpty())
        opcion->backgroundBrush = QColor(255, 228, 225);
}

bool MotivosFila::helpEvent(QHelpEvent* evento, QAbstractItemView* vista, const QStyleOptionViewItem& opcion,
                            const QModelIndex& indice) {
    if (evento->type() != QEvent::ToolTip || !indice.isValid())
        return QStyledItemDelegate::helpEvent(evento, vista, opcion, indice);
    const QString motivo = Motivo(indice.row() + 1);
    if (motivo.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(evento->globalPos(), QStringLiteral("No se recodifica: ") + motivo, vista);
    // Tool-tip events are consumed even when there is no reason, so the base class shows no tip of
    // its own.
    return true;
}
