#pragma once

#include <QChar>

// Key codes are Qt::Key values.
namespace FiltroTeclas {

// true for the keys that end a cell entry: Enter/Return, Esc, Up, Down, Tab, Backtab,
// Page Up and Page Down.
bool TeclaDeSalida(int tecla);

// The decimal separator of the workstation's locale, typed in place of "," or ".".
QChar SeparadorDecimal();

} // namespace FiltroTeclas
