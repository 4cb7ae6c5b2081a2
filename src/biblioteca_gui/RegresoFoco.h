#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Gives the keyboard back to a window after every modal question, message or dialog that
// blocked it. Left to itself the window system hands the focus to whatever control it finds:
// a check box, or nothing at all when the control that had it was hidden meanwhile (an editor
// closed by the answer), and the operator's next keys go astray.
//
// lugar says where the keys belong; it is asked once the dialog has closed and the code that
// showed it has finished (which may have closed an editor or moved the current cell).
class RegresoFoco : public QObject {
public:
    using Lugar = std::function<QWidget*()>;

    RegresoFoco(QWidget* ventana, Lugar lugar);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Regresa();

    QWidget* m_ventana;
    Lugar m_lugar;
    bool m_bloqueada = false;
    bool m_pendiente = false;    // blocked since the keys were last given back
    bool m_teniaTeclado = false; // the window was active when the first dialog came
};
