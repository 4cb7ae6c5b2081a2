// The parameter string of the command line ("@Server=...;@DbName=...;..."), as UTF-8 text.

#include "Fuzz.h"
#include "ModGlobalIF.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QString cadena = QString::fromUtf8(reinterpret_cast<const char*>(datos), qsizetype(largo));
    ModGlobalIF::ParametrosConexion leidos;
    // The parsed fields and the server name are computed only for whatever checks they run
    // internally; their results are not examined.
    ModGlobalIF::LeeParametros(cadena, leidos);
    ModGlobalIF::NombreServidor(leidos.servidor);
    for (const char* clave : {"@Server", "@DbName", "@Usuario", "@Password", "@UsuarioLogeado", "@Caja",
                              "@Menu", "@ParametroAdicional"}) {
        // cerrado starts true and is read as ValorParametro leaves it: a value reported as closed
        // must hold no ';'.
        bool cerrado = true;
        const QString valor = ModGlobalIF::ValorParametro(cadena, QString::fromLatin1(clave), &cerrado);
        fuzz::Exigir(valor == valor.trimmed(), "a value comes trimmed");
        fuzz::Exigir(!cerrado || !valor.contains(u';'), "a closed value ends at its \";\"");
    }
    return 0;
}
