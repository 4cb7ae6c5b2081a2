#include "SentenciasPar.h"

#include "Funciones.h"
#include "Sentencias.h"

namespace SentenciasPar {

namespace {
constexpr int kLargoRubro = 4;
}

QString ColumnasCopia() {
    QString tipos;
    return ModGlobalIF::VerificaCampos(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("ID"),
                                       QStringLiteral("Idarticulo"), QStringLiteral("ID"), false, tipos);
}

QString Rubro(const QString& prefijoNuevo) {
    return Funciones::Recortar(prefijoNuevo.trimmed(), kLargoRubro);
}

QString SinColumnas() {
    return QStringLiteral("no se pudieron leer las columnas de V_MA_ARTICULOS");
}

QStringList Armar(const Plan::Fila& fila, const QString& prefijoNuevo, bool cargadoPorPrefijo,
                  const QString& columnas, bool enGrupo) {
    ConjuntoSentencias::DatosPar datos;
    datos.actual = fila.almacenado;
    datos.nuevo = fila.nuevo;
    datos.rubro = Rubro(prefijoNuevo);
    datos.cargadoPorPrefijo = cargadoPorPrefijo && fila.porPrefijo;
    if (fila.conjunto == ConjuntoSentencias::Conjunto::Copia)
        datos.columnas = columnas;
    return enGrupo ? ConjuntoSentencias::Cuerpo(*fila.conjunto, datos)
                   : ConjuntoSentencias::Armar(*fila.conjunto, datos);
}

} // namespace SentenciasPar
