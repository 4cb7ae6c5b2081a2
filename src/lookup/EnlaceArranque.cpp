// Compiled into every program that links the lookups: start-up hands the shared lookup object
// its connection text and mask file, and writes the default mask file when it is missing.

#include "Lib_ClsCons3.h"
#include "ModGlobalIF.h"
#include "PresetsConsultas.h"

#include <QFile>

namespace {

[[maybe_unused]] const bool enlazado = [] {
    ModGlobalIF::EstableceEnlaceConsultas([](const ModGlobalIF::AjustesConsultas& ajustes) {
        Lib_ClsCons3& consulta = gConsulta();
        consulta.gConnString = ajustes.gConnString;
        consulta.gUsarMascarasConsultas = ajustes.gUsarMascarasConsultas;
        consulta.gRutaMascaraConsultas = ajustes.gRutaMascaraConsultas;
        if (!QFile::exists(consulta.gRutaMascaraConsultas))
            ModGlobalIF::CreaMascarasConsultas();
    });
    return true;
}();

} // namespace
