#pragma once

// Qt's own Spanish texts (file dialogs, standard buttons, editors' menus), from the
// translations Qt ships; the program's own texts are Spanish already.
namespace Traducciones {
// Installs them on the running application; false when they are not installed on this machine.
bool InstalaQt();
} // namespace Traducciones
