// The query mask file: any bytes read as records of 1202 bytes, then looked up by key.

#include "ErrorEjecucion.h"
#include "Fuzz.h"
#include "MascaraConsultas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QString ruta = fuzz::Archivo(datos, largo);
    QList<MascaraConsultas::Registro> registros;
    try {
        registros = MascaraConsultas::Leer(ruta);
    } catch (const ErrorEjecucion&) {
        return 0;
    }
    // Integer division: with 1202-byte records, 2500 bytes give 2 records and the last 96 bytes
    // are ignored.
    fuzz::Exigir(registros.size() == qsizetype(largo / MascaraConsultas::LargoRegistro),
                 "every complete record is read, a trailing part is not");
    const QByteArray bytes(reinterpret_cast<const char*>(datos), qsizetype(largo));
    // The last two bytes of each record are left out, so only the field bytes must come back
    // unchanged.
    constexpr int campos = MascaraConsultas::LargoRegistro - 2;
    for (qsizetype i = 0; i < registros.size(); ++i)
        fuzz::Exigir(MascaraConsultas::Bytes(registros[i]).left(campos) ==
                         bytes.mid(i * MascaraConsultas::LargoRegistro, campos),
                     "a record read and written again gives its bytes back");
    if (!registros.isEmpty()) {
        // The last record's key is looked up, and the comparison ignores case, so any record whose
        // key matches without regard to case passes.
        const QString clave = registros.last().Clave();
        const std::optional<MascaraConsultas::Registro> hallado = MascaraConsultas::Buscar(ruta, clave);
        fuzz::Exigir(hallado && hallado->Clave().compare(clave, Qt::CaseInsensitive) == 0,
                     "a record is found by its own key");
    }
    return 0;
}
