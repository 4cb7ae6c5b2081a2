#include "LoteOracle.h"

#include "LexicoSql.h"

#include <vector>

namespace LoteOracle {

namespace {

using ado::sql::Token;

// Keywords that open a statement on their own; SET, IF and GRANT need a look at what follows.
const QLatin1StringView PalabrasSolas[] = {
    QLatin1StringView("INSERT"), QLatin1StringView("DELETE"),   QLatin1StringView("UPDATE"),
    QLatin1StringView("CREATE"), QLatin1StringView("DROP"),     QLatin1StringView("ALTER"),
    QLatin1StringView("COMMIT"), QLatin1StringView("ROLLBACK"),
};

// Whether the i-th significant piece opens a statement. The GRANT of "WITH GRANT OPTION" (and of
// "REVOKE GRANT OPTION FOR") belongs to the statement it is in.
bool AbreSentencia(QStringView lote, const std::vector<Token>& piezas, size_t i) {
    const auto es = [&](size_t k, const char* palabra) {
        return k < piezas.size() && ado::sql::Es(lote, piezas[k], QLatin1StringView(palabra));
    };
    for (const QLatin1StringView palabra : PalabrasSolas) {
        if (ado::sql::Es(lote, piezas[i], palabra))
            return true;
    }
    if (es(i, "SET"))
        return es(i + 1, "TRANSACTION");
    if (es(i, "IF"))
        return es(i + 1, "EXISTS") || (es(i + 1, "NOT") && es(i + 2, "EXISTS"));
    if (es(i, "GRANT"))
        return !es(i + 1, "OPTION");
    return false;
}

// Where each statement starts: a keyword as a whole word, never inside a literal, a quoted name
// or a comment.
std::vector<qsizetype> Inicios(QStringView lote) {
    std::vector<Token> todas;
    ado::sql::Tokenizar(lote, todas);
    std::vector<Token> piezas;
    for (const Token& t : todas) {
        if (ado::sql::Significativo(t))
            piezas.push_back(t);
    }
    std::vector<qsizetype> inicios;
    for (size_t i = 0; i < piezas.size(); ++i) {
        if (AbreSentencia(lote, piezas, i))
            inicios.push_back(piezas[i].inicio);
    }
    return inicios;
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

QStringList Corta(const QString& lote) {
    const std::vector<qsizetype> inicios = Inicios(lote);
    QStringList sentencias;
    for (size_t k = 0; k < inicios.size(); ++k) {
        const qsizetype fin = k + 1 < inicios.size() ? inicios[k + 1] : lote.size();
        sentencias << lote.mid(inicios[k], fin - inicios[k]).trimmed();
    }
    return sentencias;
}

} // namespace LoteOracle
