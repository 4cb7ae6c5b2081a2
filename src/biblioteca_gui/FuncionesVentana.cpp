/*
 * Sizes, titles and places top-level windows and turns on the focus frame for the whole
 * application. Encajar finds the free area of the screen that the window's owner is on, or of the
 * window's own screen when it has no owner, and shrinks the window to fit it. PrepararVentana and
 * AjustarVentana both start from that fit. AjustarVentana then also centres the window over its
 * owner or the screen and keeps it inside that area. MarcoDeFocoSiempre installs one
 * application-wide event filter that marks a window as changed by keyboard on every focus-in.
 */
#include "FuncionesVentana.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace {

// Gives the top-level window that holds the parent, or null when the window has no parent.
QWidget* Padre(QWidget* ventana) {
    return ventana->parentWidget() ? ventana->parentWidget()->window() : nullptr;
}

// The free area of the window's screen, after shrinking the window to fit it.
QRect Encajar(QWidget* ventana) {
    QWidget* padre = Padre(ventana);
    QScreen* pantalla = padre ? padre->screen() : ventana->screen();
    if (!pantalla)
        return {};
    const QRect area = pantalla->availableGeometry();
    // Only the sides that are too large shrink: a 2000x900 window on a 1920x1040 area becomes
    // 1920x900.
    ventana->resize(ventana->size().boundedTo(area.size()));
    return area;
}

class MarcoDeFoco : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        // Before the control's own handler, which repaints it with the focus.
        if (evento->type() == QEvent::FocusIn && objeto->isWidgetType())
            static_cast<QWidget*>(objeto)->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        // False lets every event, focus-in included, go on to its target.
        return false;
    }
};

} // namespace

namespace Funciones {

void MarcoDeFocoSiempre() {
    // QPointer turns null if the filter is destroyed along with its application, so a later
    // application gets a new one.
    static QPointer<MarcoDeFoco> instalado;
    QCoreApplication* aplicacion = QCoreApplication::instance();
    if (!aplicacion || instalado)
        return;
    instalado = new MarcoDeFoco(aplicacion);
    aplicacion->installEventFilter(instalado);
}

void PrepararVentana(QWidget* ventana, int /*modo*/) {
    if (!ventana)
        return;
    if (ventana->windowTitle().isEmpty())
        ventana->setWindowTitle(QCoreApplication::applicationName());
    Encajar(ventana);
}

} // namespace Funciones

namespace Equipo {

void AjustarVentana(QWidget* ventana) {
    if (!ventana)
        return;
    const QRect area = Encajar(ventana);
    if (area.isNull())
        return;
    QWidget* padre = Padre(ventana);
    // An owner that is still hidden has no useful frame, so the window is centred on the screen's
    // free area instead.
    const QRect sobre = padre && padre->isVisible() ? padre->frameGeometry() : area;
    QRect marco = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, ventana->size(), sobre);
    // The upper bound is the last left edge that keeps the whole width inside the area. With area
    // 0..1919 and width 800, left 1500 becomes 1120 and -100 becomes 0. std::max keeps that bound
    // from falling below the lower one, which std::clamp requires.
    marco.moveLeft(
        std::clamp(marco.left(), area.left(), std::max(area.left(), area.right() - marco.width() + 1)));
    marco.moveTop(
        std::clamp(marco.top(), area.top(), std::max(area.top(), area.bottom() - marco.height() + 1)));
    ventana->move(marco.topLeft());
}

} // namespace Equipo
