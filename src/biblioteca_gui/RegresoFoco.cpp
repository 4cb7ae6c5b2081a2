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
        m_bloqueada = true;
    } else if (evento->type() == QEvent::WindowUnblocked) {
        m_bloqueada = false;
        // After the code that asked has acted on the answer (it may close the editor).
        QTimer::singleShot(0, this, [this] { Regresa(); });
    }
    return false;
}

void RegresoFoco::Regresa() {
    if (m_bloqueada || !m_ventana->isVisible())
        return;
    QWidget* lugar = m_lugar();
    if (!lugar)
        return;
    if (!m_ventana->isActiveWindow())
        m_ventana->activateWindow();
    lugar->setFocus(Qt::OtherFocusReason);
}
