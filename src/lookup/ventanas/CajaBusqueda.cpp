/*
 * Colours the editable part of a search combo box, which must be editable because its line edit is
 * used directly, and tells which keys move the focus to the list.
 */
#include "CajaBusqueda.h"

#include <QComboBox>
#include <QLineEdit>

namespace CajaBusqueda {

void Pintar(QComboBox* caja, bool enfocada) {
    QLineEdit* texto = caja->lineEdit();
    QPalette paleta = texto->palette();
    paleta.setColor(QPalette::Base, enfocada ? QColor(0, 255, 255) : QColor(255, 255, 255));
    texto->setPalette(paleta);
}

bool EsTeclaDeLista(int tecla) {
    return tecla == Qt::Key_Up || tecla == Qt::Key_Down || tecla == Qt::Key_PageUp ||
           tecla == Qt::Key_PageDown;
}

} // namespace CajaBusqueda
