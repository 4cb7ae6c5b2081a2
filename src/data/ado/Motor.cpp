/*
 * Editing defaults for any engine, built only on Ejecutar. The first result with rows is read for
 * editing, and values are spliced as literals into ? markers.
 */
#include "Motor.h"

#include "LexicoSql.h"

namespace ado {

Resultado Motor::LeerParaEditar(const QString& sql, int tiempoComando, Errors& errores,
                                QString& columnaClave) {
    columnaClave.clear();
    QVector<Resultado> resultados = Ejecutar(sql, tiempoComando, errores);
    for (Resultado& r : resultados)
        if (r.tieneFilas)
            return std::move(r);
    return {};
}

long Motor::EjecutarConValores(const QString& sql, const QVariantList& valores, int tiempoComando,
                               Errors& errores) {
    std::vector<sql::Token> piezas;
    sql::Tokenizar(sql, piezas);
    QString texto;
    texto.reserve(sql.size() + 16 * valores.size());
    int siguiente = 0;
    for (const sql::Token& t : piezas) {
        // A ? inside a literal or comment belongs to that piece, so it is never replaced. Markers
        // beyond the supplied values stay as ?.
        if (t.tipo == sql::Pieza::Marcador && siguiente < valores.size())
            texto += sql::Literal(valores.at(siguiente++));
        else
            texto += sql::Texto(sql, t);
    }
    long afectados = 0;
    for (const Resultado& r : Ejecutar(texto, tiempoComando, errores))
        if (r.afectados > 0)
            afectados += r.afectados;
    return afectados;
}

} // namespace ado
