/*
 * Builds a batch's shape by swapping the content of each text literal for a numbered mark between
 * two private-use characters, and keeps views of the originals in order. De must run first;
 * ConLiterales and Valor read those views, which point into the batch text. ConLiterales splices
 * the literals back into the shape's translated statements. Parametrizar turns each quoted mark
 * into ?1, ?2, ...
 */
#include "Forma.h"

#include "LexicoSql.h"

using ado::sql::Pieza;

namespace traductor {

namespace {
constexpr char16_t kAbreMarca = 0xE000; // private-use characters: no SQL text holds them
constexpr char16_t kCierraMarca = 0xE001;
} // namespace

void Forma::De(QStringView sql) {
    m_literales.clear();
    m_clave.clear();
    // A batch that already holds a mark character is not marked, so its key is the whole text and
    // ConLiterales returns translations unchanged.
    m_marcas = !sql.contains(QChar(kAbreMarca)) && !sql.contains(QChar(kCierraMarca));
    if (!m_marcas) {
        m_clave = sql.toString();
        return;
    }
    ado::sql::Tokenizar(sql, m_piezas);
    m_clave.reserve(sql.size());
    int copiado = 0;
    for (const ado::sql::Token& t : m_piezas) {
        if (t.tipo != Pieza::Texto)
            continue;
        // The content between the opening quote and the closing one (an unclosed literal runs
        // to the end of the batch).
        const int abre = t.inicio + (sql[t.inicio] == u'\'' ? 1 : 2);
        const int fin = t.inicio + t.largo;
        // A closed literal's content stops before its closing quote.
        const int cierra = ado::sql::Abierto(sql, t) ? fin : fin - 1;
        m_clave += sql.mid(copiado, abre - copiado);
        m_clave += QChar(kAbreMarca);
        // The mark's number is the literal's index, so the first literal becomes mark, "0", close
        // mark.
        m_clave += QString::number(m_literales.size());
        m_clave += QChar(kCierraMarca);
        m_literales.append(sql.mid(abre, cierra - abre));
        copiado = cierra;
    }
    m_clave += sql.mid(copiado);
}

QVector<Sentencia> Forma::ConLiterales(const QVector<Sentencia>& traduccion) const {
    if (!m_marcas || m_literales.isEmpty())
        return traduccion;
    QVector<Sentencia> salida;
    salida.reserve(traduccion.size());
    for (const Sentencia& sentencia : traduccion)
        salida.append(ConLiterales(sentencia));
    return salida;
}

Sentencia Forma::ConLiterales(const Sentencia& traducida) const {
    const QString& plantilla = traducida.texto;
    qsizetype marca = m_marcas ? plantilla.indexOf(QChar(kAbreMarca)) : -1;
    if (marca < 0)
        return traducida;
    QString texto;
    texto.reserve(plantilla.size() + 32);
    qsizetype copiado = 0;
    while (marca >= 0) {
        const qsizetype cierre = plantilla.indexOf(QChar(kCierraMarca), marca);
        const int numero = QStringView(plantilla).mid(marca + 1, cierre - marca - 1).toInt();
        texto += QStringView(plantilla).mid(copiado, marca - copiado);
        texto += m_literales.at(numero);
        copiado = cierre + 1;
        marca = plantilla.indexOf(QChar(kAbreMarca), copiado);
    }
    texto += QStringView(plantilla).mid(copiado);
    return {std::move(texto), traducida.clase, traducida.nativo};
}

bool Forma::Parametrizar(const Sentencia& traducida, QString& texto, QVector<int>& literales) {
    texto.clear();
    literales.clear();
    const QString& plantilla = traducida.texto;
    qsizetype marca = plantilla.indexOf(QChar(kAbreMarca));
    texto.reserve(plantilla.size());
    qsizetype copiado = 0;
    while (marca >= 0) {
        const qsizetype cierre = plantilla.indexOf(QChar(kCierraMarca), marca);
        // Only a mark sitting directly between two quotes can become a parameter; both quotes are
        // dropped with it, hence copiado skips past the closing one.
        if (marca == 0 || plantilla[marca - 1] != u'\'' || cierre < 0 || cierre + 1 >= plantilla.size() ||
            plantilla[cierre + 1] != u'\'')
            return false;
        literales.append(QStringView(plantilla).mid(marca + 1, cierre - marca - 1).toInt());
        texto += QStringView(plantilla).mid(copiado, marca - 1 - copiado);
        // Parameters count from 1 in order of appearance, while literales keeps the batch index:
        // mark 0 gives ?1 and literales {0}.
        texto += u'?' + QString::number(literales.size());
        copiado = cierre + 2;
        marca = plantilla.indexOf(QChar(kAbreMarca), copiado);
    }
    texto += QStringView(plantilla).mid(copiado);
    return true;
}

QString Forma::Valor(int n) const {
    const QStringView literal = m_literales.at(n);
    // it''s becomes it's.
    return literal.contains(u'\'') ? literal.toString().replace(QStringLiteral("''"), QStringLiteral("'"))
                                   : literal.toString();
}

} // namespace traductor
