// The pairs file: any bytes, in whatever encoding and line ends they come, read as the load
// reads them (lines, then current and new code split at the first comma).

#include "ArchivoTexto.h"
#include "ErrorEjecucion.h"
#include "Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QByteArray bytes(reinterpret_cast<const char*>(datos), qsizetype(largo));
    fuzz::Exigir(ArchivoTexto::CodificarAnsi(ArchivoTexto::DecodificarAnsi(bytes)) == bytes,
                 "every byte survives a round trip through Windows-1252");
    QStringList lineas;
    try {
        lineas = ArchivoTexto::LeerLineas(fuzz::Archivo(datos, largo));
    } catch (const ErrorEjecucion&) {
        return 0; // a refused file is an answer too
    }
    for (const QString& linea : std::as_const(lineas)) {
        fuzz::Exigir(!linea.contains(u'\r') && !linea.contains(u'\n'), "a line holds no line end");
        const qsizetype coma = linea.indexOf(u',');
        const QString actual = linea.left(coma);
        const QString nuevo = linea.mid(coma + 1);
        fuzz::Exigir(coma < 0 || actual.size() + 1 + nuevo.size() == linea.size(),
                     "the two codes are the whole line");
    }
    return 0;
}
