#include "EquipoSistema.h"

#include <windows.h>

namespace Equipo::Sistema {

QString CuentaSesion() {
    wchar_t nombre[257];
    DWORD largo = 257;
    return GetUserNameW(nombre, &largo) ? QString::fromWCharArray(nombre, int(largo) - 1) : QString();
}

bool HayPantalla() {
    return true;
}

// The ERP writes the parameter string on the command line as it likes; the text itself is kept,
// quotes and spaces included, before any splitting into arguments.
QString LineaDeOrdenes() {
    return QString::fromWCharArray(GetCommandLineW());
}

} // namespace Equipo::Sistema
