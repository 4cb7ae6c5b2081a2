#include "ArchivosIlegibles.h"

namespace ArchivosIlegibles {

// Windows has neither named pipes nor devices in its folders, and its permissions are not the
// file mode's: the portable cases are all there is.
QList<Caso> CasosDelSistema(const QDir&) {
    return {};
}

} // namespace ArchivosIlegibles
