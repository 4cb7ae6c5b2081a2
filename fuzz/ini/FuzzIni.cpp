// The INI file: any bytes as the file, and a section and key asked of it.

#include "ArchivoIni.h"
#include "Fuzz.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    FuzzedDataProvider proveedor(datos, largo);
    // The section and the key each take up to 40 bytes from the front of the input; the remaining
    // bytes become the file.
    const QString seccion = QString::fromStdString(proveedor.ConsumeRandomLengthString(40));
    const QString clave = QString::fromStdString(proveedor.ConsumeRandomLengthString(40));
    const std::string resto = proveedor.ConsumeRemainingBytesAsString();
    const QString ruta = fuzz::Archivo(reinterpret_cast<const uint8_t*>(resto.data()), resto.size());
    // A control character is used as the default so that the second property can tell a value
    // found in the file from a miss.
    const QString predeterminado = QStringLiteral("\x01");
    const QString valor = ArchivoIni::LeerIni(ruta, seccion, clave, predeterminado);
    fuzz::Exigir(!valor.contains(u'\n'), "a value is one line");
    // Any value other than the default means the file holds an '=' somewhere.
    fuzz::Exigir(valor == predeterminado || resto.find('=') != std::string::npos,
                 "a value comes from a line with \"=\"");
    return 0;
}
