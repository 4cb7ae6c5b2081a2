/*
 * Builds each pair's statements from its plan row, with the rubro that prefix-loaded articles
 * receive. It also gives the read-back query and the test run inside the pair's transaction before
 * the commit. Armar gives the statements to run, Lectura is run after them, and Coincide decides
 * on its rows whether the pair keeps exactly the article the plan named.
 */
#include "SentenciasPar.h"

#include "Funciones.h"
#include "Sentencias.h"

namespace SentenciasPar {

namespace {

// Recortar receives the trimmed prefix together with this length.
constexpr int kLargoRubro = 4;

using ConjuntoSentencias::Conjunto;

bool MismoArticulo(const QVariant& a, const QVariant& b) {
    // Compared as text, so an ID read as a number matches the same ID held as a string. An invalid
    // value never matches, not even another invalid one.
    return a.isValid() && b.isValid() && a.toString() == b.toString();
}

} // namespace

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
    datos.rubro = Rubro(fila, prefijoNuevo, cargadoPorPrefijo);
    // Derived from the rubro, so a rubro taken from rubroDevuelto also marks the pair as loaded by
    // prefix.
    datos.cargadoPorPrefijo = !datos.rubro.isEmpty();
    if (fila.conjunto == ConjuntoSentencias::Conjunto::Copia)
        datos.columnas = columnas;
    // Run alone, the pair gets its whole set. In a group, it gets ConjuntoSentencias::GuardarPar
    // followed by only the set's body, inside the group's shared transaction.
    if (!enGrupo)
        return ConjuntoSentencias::Armar(*fila.conjunto, datos);
    return QStringList{ConjuntoSentencias::GuardarPar()} + ConjuntoSentencias::Cuerpo(*fila.conjunto, datos);
}

QString Rubro(const Plan::Fila& fila, const QString& prefijoNuevo, bool cargadoPorPrefijo) {
    // A rubro from rubroDevuelto comes first. Otherwise the prefix applies only when the run
    // loaded by prefix and this row came from it.
    if (!fila.rubroDevuelto.isEmpty())
        return fila.rubroDevuelto;
    if (!cargadoPorPrefijo || !fila.porPrefijo)
        return {};
    return Rubro(prefijoNuevo);
}

QString Lectura(const Plan::Fila& fila) {
    // The ID goes as a text literal so that every pair's batch has one shape for the engine's
    // translation (the database converts it to the column's type).
    return QStringLiteral("select id, idarticulo from v_ma_articulos where ") + Plan::Codigo(fila.nuevo) +
           QStringLiteral(" or id = '") + fila.id.toString() + QLatin1Char('\'');
}

bool Coincide(const Plan::Fila& fila, ado::Recordset* leido) {
    if (!leido)
        return false;
    const QList<Plan::Articulo> articulos = Plan::Leer(*leido);
    // The query matches the new code or the old ID, so zero rows, or two (for example the old
    // article and another one under the new code), always fail the check.
    if (articulos.size() != 1)
        return false;
    const Plan::Articulo& a = articulos.first();
    switch (*fila.conjunto) {
    case Conjunto::Copia:
        // Codes are compared after trimming blanks at both ends. A copy must find a different
        // article under the new code, a rename must find the same ID now carrying the new code,
        // and a merge must find the target article idNuevo.
        return !MismoArticulo(a.id, fila.id) && a.codigo.trimmed() == fila.nuevo.trimmed();
    case Conjunto::Renombre:
    case Conjunto::RenombreEnSitio:
        return MismoArticulo(a.id, fila.id) && a.codigo.trimmed() == fila.nuevo.trimmed();
    case Conjunto::Fusion:
        return MismoArticulo(a.id, fila.idNuevo);
    case Conjunto::Estadisticas:
        break;
    }
    return true;
}

} // namespace SentenciasPar
