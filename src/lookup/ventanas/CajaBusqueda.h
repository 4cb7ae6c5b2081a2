#pragma once

class QComboBox;

// The search boxes of the lookup windows.
namespace CajaBusqueda {
// Cyan while the box has the focus, white otherwise.
void Pintar(QComboBox* caja, bool enfocada);
// Up, Down, Page Up and Page Down: the keys that take the focus from a box to the list or tree.
bool EsTeclaDeLista(int tecla);
} // namespace CajaBusqueda
