#pragma once

class QWidget;

namespace ModGlobalIF {

// Window icon, workstation adjustment and toolbar style.
void AsignaIconoMDI(QWidget* ventana);

} // namespace ModGlobalIF
