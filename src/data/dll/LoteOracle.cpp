#include "LoteOracle.h"

namespace LoteOracle {

namespace {

const QStringList PalabrasClave = {
    QStringLiteral("INSERT "),         QStringLiteral("DELETE "),  QStringLiteral("UPDATE "),
    QStringLiteral("CREATE "),         QStringLiteral("DROP "),    QStringLiteral("ALTER "),
    QStringLiteral("SET TRANSACTION"), QStringLiteral("COMMIT"),   QStringLiteral("ROLLBACK"),
    QStringLiteral("IF NOT EXIST"),    QStringLiteral("IF EXIST"), QStringLiteral("GRANT "),
};

// The first position at or after desde where any keyword starts; -1 when none.
qsizetype ProximaPalabra(const QString& texto, qsizetype desde) {
    qsizetype menor = -1;
    for (const QString& palabra : PalabrasClave) {
        const qsizetype posicion = texto.indexOf(palabra, desde, Qt::CaseInsensitive);
        if (posicion >= 0 && (menor < 0 || posicion < menor))
            menor = posicion;
    }
    return menor;
}

} // namespace

QString Normaliza(QString lote) {
    const QString crlf = QStringLiteral("\r\n");
    const std::initializer_list<std::pair<QString, QString>> cambios = {
        {QStringLiteral("SET NOCOUNT ON"), QString()},
        {QStringLiteral("SET NOCOUNT OFF"), QString()},
        {QStringLiteral(" GO "), QStringLiteral(" ")},
        {crlf + QStringLiteral("GO "), QStringLiteral(" ")},
        {crlf + QStringLiteral("GO "), QStringLiteral(" ")},
        {crlf + QStringLiteral("GO") + crlf, QStringLiteral(" ")},
        {QStringLiteral("\r"), QStringLiteral(" ")},
        {crlf, QStringLiteral(" ")},
        {QStringLiteral("BEGIN TRANSACTION"), QStringLiteral("SET TRANSACTION")},
        {QStringLiteral("BEGIN TRANS"), QStringLiteral("SET TRANSACTION")},
        {QStringLiteral("COMMIT TRANSACTION"), QStringLiteral("COMMIT")},
        {QStringLiteral("COMMIT TRANS"), QStringLiteral("COMMIT")},
        {QStringLiteral("ROLLBACK TRANSACTION"), QStringLiteral("ROLLBACK")},
        {QStringLiteral("ROLLBACK TRANS"), QStringLiteral("ROLLBACK")},
    };
    for (const auto& [buscado, reemplazo] : cambios)
        lote.replace(buscado, reemplazo, Qt::CaseInsensitive);
    return lote;
}

QStringList Corta(QString lote) {
    QStringList sentencias;
    for (;;) {
        const qsizetype inicio = ProximaPalabra(lote, 0);
        if (inicio < 0)
            break;
        const qsizetype siguiente = ProximaPalabra(lote, inicio + 1);
        const qsizetype fin = siguiente < 0 ? lote.size() : siguiente;
        sentencias << lote.mid(inicio, fin - inicio).trimmed();
        lote = lote.mid(fin).trimmed();
    }
    return sentencias;
}

} // namespace LoteOracle
