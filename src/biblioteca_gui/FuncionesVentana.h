#pragma once

class QWidget;

// The shared library's services that touch windows.
namespace Funciones {
// Called from each window's load handler (modo 0): a window without a title gets the
// application's name, and a window larger than its screen's free area is made to fit it.
void PrepararVentana(QWidget* ventana, int modo = 0);
} // namespace Funciones

namespace Funciones {
// Every focused control draws its focus frame, however it got the focus (Qt draws it only after
// Tab otherwise): an operator working by keyboard must see where the keys go. Installed once
// for the application by each window that wants it.
void MarcoDeFocoSiempre();
} // namespace Funciones

namespace Equipo {
// Fits the window as above and centres it over its parent window, or over the screen for a
// top-level one.
void AjustarVentana(QWidget* ventana);
} // namespace Equipo
