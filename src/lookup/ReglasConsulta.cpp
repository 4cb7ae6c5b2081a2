/*
 * Implements the case-insensitive comparisons and the configuration readings the lookups share,
 * over Funciones and ModGlobalIF::Cfg.
 */
#include "ReglasConsulta.h"

#include "Configuracion.h"
#include "Funciones.h"

namespace ReglasConsulta {

long LimiteFilas() {
    const long limite = long(Funciones::ValorNumero(ModGlobalIF::Cfg(QStringLiteral("TopConsArt"))));
    // Only 0 is replaced by 1000, so a negative setting passes through unchanged.
    return limite == 0 ? 1000 : limite;
}

bool EsSi(const QString& valor) {
    return Igual(valor.trimmed(), QStringLiteral("SI"));
}

bool CfgSi(const QString& clave) {
    return EsSi(ModGlobalIF::Cfg(clave));
}

bool Contiene(const QString& texto, const QString& buscado) {
    return texto.contains(buscado, Qt::CaseInsensitive);
}

bool Igual(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString Reemplaza(const QString& texto, const QString& buscado, const QString& reemplazo) {
    return Funciones::Reemplazar(texto, buscado, reemplazo, true);
}

// Only one comma goes from each end: ",,a," gives ",a".
QString SinComasExtremas(QString texto) {
    if (texto.startsWith(u','))
        texto.remove(0, 1);
    if (texto.endsWith(u','))
        texto.chop(1);
    return texto;
}

} // namespace ReglasConsulta
