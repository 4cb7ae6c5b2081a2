// A script for the script runner: any bytes as the file, cut into batches at its "GO" lines,
// each batch translated as the embedded engine would receive it.

#include "ArchivoTexto.h"
#include "ErrorEjecucion.h"
#include "Fuzz.h"
#include "Traductor.h"
#include "Vervistas.h"

#include <algorithm>

namespace {
bool EsGo(const QString& linea) {
    return linea.trimmed().compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    QStringList lineas;
    try {
        lineas = ArchivoTexto::LeerLineas(fuzz::Archivo(datos, largo));
    } catch (const ErrorEjecucion&) {
        return 0;
    }
    const QStringList lotes = LotesScript(lineas);
    fuzz::Exigir(lotes.size() == 1 + std::count_if(lineas.begin(), lineas.end(), EsGo),
                 "one batch more than there are GO lines");
    QString resto;
    for (const QString& linea : std::as_const(lineas))
        if (!EsGo(linea))
            resto += linea + QStringLiteral("\r\n");
    fuzz::Exigir(lotes.join(QString()) == resto, "the batches hold every other line, in order");
    for (const QString& lote : lotes)
        traductor::TraducirLote(lote);
    return 0;
}
