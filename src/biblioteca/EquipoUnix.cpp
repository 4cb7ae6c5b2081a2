#include "EquipoSistema.h"

#include <pwd.h>
#include <unistd.h>

namespace Equipo::Sistema {

QString CuentaSesion() {
    const passwd* cuenta = getpwuid(geteuid());
    return cuenta ? QString::fromLocal8Bit(cuenta->pw_name) : QString();
}

bool HayPantalla() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// A program here receives its arguments already split.
QString LineaDeOrdenes() {
    return {};
}

// A terminal here takes the program's bytes as they are.
bool EscribeEnConsola(FILE*, const QString&) {
    return false;
}

} // namespace Equipo::Sistema
