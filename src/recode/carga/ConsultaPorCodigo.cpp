#include "ConsultaPorCodigo.h"

#include "Ado.h"
#include "DB_Dll.h"
#include "ErrorEjecucion.h"

#include <QSet>

namespace ConsultaPorCodigo {

namespace {
// Arms per statement: well below SQLite's limit on a compound SELECT (500). Fewer codes go in
// statements of a power of two arms, so that an engine that keeps its statements prepared keeps
// a few of them, not one for every count.
constexpr qsizetype kPorSentencia = 128;

qsizetype Brazos(qsizetype quedan) {
    qsizetype brazos = kPorSentencia;
    while (brazos > quedan)
        brazos /= 2;
    return brazos;
}
} // namespace

QHash<QString, Filas> Consultar(const QStringList& codigos,
                                const std::function<QString(const QString&)>& pregunta) {
    QStringList unicos;
    QSet<QString> vistos;
    for (const QString& codigo : codigos)
        if (!vistos.contains(codigo)) {
            vistos.insert(codigo);
            unicos << codigo;
        }
    QHash<QString, Filas> respuestas;
    for (qsizetype desde = 0, cuantos = 0; desde < unicos.size(); desde += cuantos) {
        cuantos = Brazos(unicos.size() - desde);
        const QStringList parte = unicos.mid(desde, cuantos);
        QStringList brazos;
        for (qsizetype i = 0; i < parte.size(); ++i)
            brazos << QStringLiteral("SELECT %1 AS ORDEN_CONSULTA, ").arg(i) + pregunta(parte.at(i));
        QString sentencia = brazos.join(QStringLiteral(" UNION ALL "));
        QHash<QString, Filas> deLaParte;
        for (const QString& codigo : parte)
            deLaParte.insert(codigo, {});
        ado::Recordset filas;
        try {
            gDB().AbrirRecordsetSinAviso(sentencia, filas);
            const int columnas = filas.FieldCount();
            for (; !filas.IsEOF(); filas.MoveNext()) {
                const qsizetype orden = filas.Fields(0).Value.toLongLong();
                if (orden < 0 || orden >= parte.size())
                    continue;
                QVariantList valores;
                valores.reserve(columnas - 1);
                for (int c = 1; c < columnas; ++c)
                    valores << filas.Fields(c).Value;
                deLaParte[parte.at(orden)].append(std::move(valores));
            }
        } catch (const ErrorEjecucion&) {
            gDB().gCnn().GetErrors().Clear();
            continue;
        }
        gDB().CierraRecordset(filas);
        respuestas.insert(deLaParte);
    }
    return respuestas;
}

} // namespace ConsultaPorCodigo
