#include "EquipoSistema.h"

#include <io.h>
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

bool EscribeEnConsola(FILE* archivo, const QString& texto) {
    const auto consola = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(archivo)));
    DWORD modo = 0;
    if (consola == INVALID_HANDLE_VALUE || !GetConsoleMode(consola, &modo))
        return false;
    std::fflush(archivo); // what went through the C runtime comes first
    DWORD escritos = 0;
    return WriteConsoleW(consola, texto.utf16(), DWORD(texto.size()), &escritos, nullptr) != 0;
}

} // namespace Equipo::Sistema
