#include "RegresoFoco.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

RegresoFoco::RegresoFoco(QWidget* ventana, Lugar lugar)
    : QObject(ventana), m_ventana(ventana), m_lugar(std::move(lugar)) {
    ventana->installEventFilter(this);
}

bool RegresoFoco::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto != m_ventana)
        return false;
    if (evento->type() == QEvent::WindowBlocked) {
        // Whether the keys were this window's is read before the first of a chain of dialogs:
        // a window that was not in use (the main window behind a master table) must not take
        // them from the window that was.
        if (!m_pendiente)
            m_teniaTeclado = m_ventana->isActiveWindow();
        m_pendiente = true;
        m_bloqueada = true;
    } else if (evento->type() == QEvent::WindowUnblocked) {
        m_bloqueada = false;
        // After the code that asked has acted on the answer (it may close the editor).
        QTimer::singleShot(0, this, [this] { Regresa(); });
    }
    return false;
}

void RegresoFoco::Regresa() {
    if (m_bloqueada)
        return;
    m_pendiente = false;
    if (!m_teniaTeclado || !m_ventana->isVisible())
        return;
    QWidget* lugar = m_lugar();
    if (!lugar)
        return;
    if (!m_ventana->isActiveWindow())
        m_ventana->activateWindow();
    lugar->setFocus(Qt::OtherFocusReason);
}
