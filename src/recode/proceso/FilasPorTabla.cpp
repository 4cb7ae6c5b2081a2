/*
 * Splits a set's statement list into the statements the database counts, and finds the table each
 * one changes with a small hand-written scanner. Ejecutar sends the batch through the shared
 * connection. It then pairs the connection's per-statement row counts, in order, with the
 * statements that name a table, and gives an empty map when the two do not line up one to one.
 * Texto, Sumar and Total format and add up these per-table maps.
 */
#include "FilasPorTabla.h"

#include "ConjuntoSentencias.h"
#include "DB_Dll.h"

namespace FilasCambiadas {

namespace {

// Only ASCII letters count, unlike QChar::isLetter, which also accepts accented letters.
bool EsLetra(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool EsDeNombre(QChar c) {
    return EsLetra(c) || (c >= u'0' && c <= u'9') || c == u'_';
}

// The word of letters at i, after any blanks; i moves past it. Read by hand: the run asks this
// of every statement of every pair.
QStringView Palabra(QStringView texto, qsizetype& i) {
    while (i < texto.size() && texto[i].isSpace())
        ++i;
    const qsizetype desde = i;
    while (i < texto.size() && EsLetra(texto[i]))
        ++i;
    // The view is empty when no letter follows the blanks, such as on a blank line or at "(".
    return texto.mid(desde, i - desde);
}

bool Es(QStringView palabra, std::initializer_list<const char*> lista) {
    for (const char* p : lista)
        if (palabra.compare(QLatin1StringView(p), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Blanks at i, at least one; i moves past them.
bool Blancos(QStringView texto, qsizetype& i) {
    const qsizetype desde = i;
    while (i < texto.size() && texto[i].isSpace())
        ++i;
    return i > desde;
}

// The words that open a statement in the sets' texts, as whole words.
bool Abre(QStringView linea) {
    // The keyword must end the line or be followed by a character that cannot be part of a name.
    // "UPDATE " therefore opens a statement, while "UPDATED" or "SELECT_X" does not, and neither
    // does "        FROM".
    qsizetype i = 0;
    const QStringView palabra = Palabra(linea, i);
    return Es(palabra,
              {"ALTER", "BEGIN", "COMMIT", "ROLLBACK", "SAVE", "UPDATE", "DELETE", "INSERT", "SELECT"}) &&
           (i == linea.size() || !EsDeNombre(linea[i]));
}

} // namespace

QStringList Sentencias(const QStringList& lista) {
    QStringList sentencias;
    for (const QString& linea : lista) {
        // The first line always starts a statement, even if it opens none, so a later line always
        // has a statement to join.
        if (sentencias.isEmpty() || Abre(linea))
            sentencias << linea;
        else
            sentencias.last() += QStringLiteral("\r\n") + linea;
    }
    return sentencias;
}

// Trace of "    DELETE V_MA_Precios WHERE ...": the command is DELETE, and the second word "V" is
// not FROM, so i stays. The name read is V_MA_Precios, returned as V_MA_PRECIOS. Upper-casing
// makes both spellings of a table add up under one key.
QString Tabla(const QString& sentencia) {
    qsizetype i = 0;
    const QStringView orden = Palabra(sentencia, i);
    if (!Es(orden, {"UPDATE", "DELETE", "INSERT"}) || !Blancos(sentencia, i))
        return {};
    // DELETE FROM and INSERT INTO, their second word optional.
    qsizetype tras = i;
    // The second word is read with a copy of the position, so i moves past it only when it is the
    // optional FROM or INTO followed by blanks.
    const QStringView segunda = Palabra(sentencia, tras);
    if (((Es(orden, {"DELETE"}) && Es(segunda, {"FROM"})) ||
         (Es(orden, {"INSERT"}) && Es(segunda, {"INTO"}))) &&
        Blancos(sentencia, tras))
        i = tras;
    // A leading bracket is skipped; the closing one is not a name character, so it ends the name.
    if (i < sentencia.size() && sentencia[i] == u'[')
        ++i;
    if (i >= sentencia.size() || !(EsLetra(sentencia[i]) || sentencia[i] == u'_'))
        return {};
    const qsizetype desde = i;
    // Dots are kept, so a qualified name such as dbo.T comes out as DBO.T.
    while (i < sentencia.size() && (EsDeNombre(sentencia[i]) || sentencia[i] == u'.'))
        ++i;
    return sentencia.mid(desde, i - desde).toUpper();
}

QString Lote(const QStringList& lista, const QString& lectura) {
    const QString lote = ConjuntoSentencias::Lote(lista);
    return lectura.isEmpty() ? lote : lote + QStringLiteral("\r\n") + lectura;
}

FilasPorTabla Ejecutar(const QStringList& lista, const QString& lectura,
                       std::shared_ptr<ado::Recordset>* leido) {
    ado::Connection& conexion = gDB().gCnn();
    auto recordset = conexion.Execute(Lote(lista, lectura), nullptr, -1);
    if (leido)
        *leido = std::move(recordset);
    const QVector<long>& cuentas = conexion.FilasPorSentencia();
    FilasPorTabla filas;
    qsizetype siguiente = 0;
    for (const QString& sentencia : Sentencias(lista)) {
        const QString tabla = Tabla(sentencia);
        if (tabla.isEmpty())
            continue;
        // More table-changing statements than counts: the map is dropped as a whole.
        if (siguiente >= cuentas.size())
            return {};
        filas[tabla] += cuentas.at(siguiente++);
    }
    // Counts left over also drop the map, so a partial tally is never reported.
    return siguiente == cuentas.size() ? filas : FilasPorTabla{};
}

QString Texto(const FilasPorTabla& filas) {
    QStringList partes;
    for (auto it = filas.cbegin(); it != filas.cend(); ++it)
        partes << it.key() + QLatin1Char(' ') + QString::number(it.value());
    return partes.join(QStringLiteral(", "));
}

void Sumar(FilasPorTabla& hacia, const FilasPorTabla& desde) {
    for (auto it = desde.cbegin(); it != desde.cend(); ++it)
        hacia[it.key()] += it.value();
}

long Total(const FilasPorTabla& filas) {
    long total = 0;
    for (const long n : filas)
        total += n;
    return total;
}

} // namespace FilasCambiadas
