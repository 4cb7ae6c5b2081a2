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
        // One dialog may follow another: the place is the one before the first.
        if (!m_bloqueada && !m_pendiente)
            m_antes = m_ventana->focusWidget();
        m_bloqueada = true;
    } else if (evento->type() == QEvent::WindowUnblocked) {
        m_bloqueada = false;
        m_pendiente = true;
        // After the code that asked has acted on the answer (it may close the editor).
        QTimer::singleShot(0, this, [this] { Regresa(); });
    }
    return false;
}

void RegresoFoco::Regresa() {
    m_pendiente = false;
    if (m_bloqueada || !m_ventana->isVisible())
        return;
    QWidget* lugar = m_lugar(m_antes.data());
    if (!lugar)
        return;
    if (!m_ventana->isActiveWindow())
        m_ventana->activateWindow();
    lugar->setFocus(Qt::OtherFocusReason);
}
