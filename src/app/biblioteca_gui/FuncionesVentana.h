#pragma once

class QWidget;

// The shared library's services that touch windows.
namespace Funciones {
// Called from each window's load handler (modo 0): a window without a title gets the
// application's name, and a window larger than its screen's free area is made to fit it.
void PrepararVentana(QWidget* ventana, int modo = 0);
} // namespace Funciones

namespace Equipo {
// Fits the window as above and centres it over its parent window, or over the screen for a
// top-level one.
void AjustarVentana(QWidget* ventana);
} // namespace Equipo
