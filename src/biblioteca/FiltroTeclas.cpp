/*
 * Classifies keys for cell entry and gives the decimal separator of the default QLocale, read anew
 * on each call.
 */
#include "FiltroTeclas.h"

#include <QLocale>
#include <QString>

namespace FiltroTeclas {

bool TeclaDeSalida(int tecla) {
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

QChar SeparadorDecimal() {
    const QString separador = QLocale().decimalPoint();
    // Only the first character of decimalPoint is used; an empty one falls back to '.'.
    return separador.isEmpty() ? QChar(u'.') : separador.front();
}

} // namespace FiltroTeclas
