#pragma once

#include <QHash>
#include <QStyledItemDelegate>

class Hoja;
class Plan;

// Why a worksheet row will not run, where the operator sees it: the row is tinted, its cells'
// tool tip says why, and the window shows it on the status line while the row is current.
// The reasons are the worksheet's own (an unknown current code, a missing code, an existing new
// code whose merge a file load's question refused) and, after a checked plan, the plan's, for as
// long as the row keeps the codes the plan saw.
class MotivosFila : public QStyledItemDelegate {
public:
    MotivosFila(const Hoja& hoja, QObject* padre);

    // Empty for a row that runs, and for an empty row.
    QString Motivo(int fila) const;
    void Recordar(const Plan& plan);
    void Olvidar() { m_plan.clear(); }

protected:
    void initStyleOption(QStyleOptionViewItem* opcion, const QModelIndex& indice) const override;
    bool helpEvent(QHelpEvent* evento, QAbstractItemView* vista, const QStyleOptionViewItem& opcion,
                   const QModelIndex& indice) override;

private:
    struct DelPlan {
        QString actual;
        QString nuevo;
        QString motivo;
    };

    QString MotivoDeLaHoja(int fila) const;

    const Hoja& m_hoja;
    QHash<int, DelPlan> m_plan; // by worksheet row
};
