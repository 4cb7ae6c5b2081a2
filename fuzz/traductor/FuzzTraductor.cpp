// A batch in SQL Server's dialect (UTF-8), translated for the embedded engine and for PostgreSQL
// through the batch's shape, with a catalogue, as the embedded engine does it. Besides not failing:
// - every literal and comment that comes out is one of the input's, byte for byte (a
//   literal may lose its N prefix), or one the translation writes itself (GETDATE's);
// - the translation through the shape equals the translation of the batch itself.

#include "Forma.h"
#include "Fuzz.h"
#include "LexicoSql.h"
#include "Traductor.h"

#include <QMultiHash>
#include <cstdio>

namespace {

using ado::sql::Pieza;

// Tables with an identity column: ARTICULOS, VENTAS; text columns: names starting with "c".
class Catalogo : public traductor::Traductor::Catalogo {
public:
    QString ColumnasInsertables(QStringView tabla) override {
        if (tabla.compare(QLatin1String("ARTICULOS"), Qt::CaseInsensitive) == 0 ||
            tabla.compare(QLatin1String("VENTAS"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("(Codigo,Nombre,Precio)");
        return {};
    }
    bool ColumnaDeTexto(QStringView columna) override {
        return columna.startsWith(u'c', Qt::CaseInsensitive);
    }
};

// The literals (without N) and comments of sql, counted.
void Piezas(QStringView sql, QMultiHash<QString, int>& piezas, std::vector<ado::sql::Token>& tokens) {
    ado::sql::Tokenizar(sql, tokens);
    for (const ado::sql::Token& t : tokens) {
        QStringView texto = ado::sql::Texto(sql, t);
        if (t.tipo == Pieza::Texto && texto[0] != u'\'')
            texto = texto.mid(1);
        if (t.tipo == Pieza::Texto || t.tipo == Pieza::Comentario)
            piezas.insert(texto.toString(), 0);
    }
}

// The literals a translation writes of its own: GETDATE's on SQLite, a LIKE's empty escape on
// PostgreSQL.
void Propias(traductor::Destino destino, const QVector<traductor::Sentencia>& sentencias,
             QMultiHash<QString, int>& entrada) {
    const bool sqlite = destino == traductor::Destino::Sqlite;
    const QStringList propias = sqlite ? QStringList{QStringLiteral("'now'"), QStringLiteral("'localtime'")}
                                       : QStringList{QStringLiteral("ESCAPE ''")};
    for (const QString& propia : propias)
        for (const traductor::Sentencia& sentencia : sentencias)
            for (qsizetype i = sentencia.texto.indexOf(propia); i >= 0;
                 i = sentencia.texto.indexOf(propia, i + 1))
                entrada.insert(sqlite ? propia : QStringLiteral("''"), 0);
}

void Probar(const QString& sql, traductor::Destino destino) {
    Catalogo catalogo;
    traductor::Traductor traductor(destino);
    traductor.PonerCatalogo(&catalogo);

    QVector<traductor::Sentencia> directa;
    traductor.Traducir(sql, directa);

    traductor::Forma forma;
    forma.De(sql);
    QVector<traductor::Sentencia> plantilla;
    traductor.Traducir(forma.Clave(), plantilla);
    const QVector<traductor::Sentencia> conForma = forma.ConLiterales(plantilla);
    fuzz::Exigir(conForma.size() == directa.size(), "the shape gives as many statements");
    for (qsizetype i = 0; i < directa.size(); ++i)
        fuzz::Exigir(conForma[i].clase == directa[i].clase && conForma[i].texto == directa[i].texto,
                     "the shape gives the same statements");

    QMultiHash<QString, int> entrada;
    std::vector<ado::sql::Token> tokens;
    Piezas(sql, entrada, tokens);
    Propias(destino, directa, entrada);
    for (const traductor::Sentencia& sentencia : std::as_const(directa)) {
        if (sentencia.clase == traductor::Clase::Rechazo)
            continue; // a message for the operator, not SQL: it quotes what it refuses
        QMultiHash<QString, int> salida;
        Piezas(sentencia.texto, salida, tokens);
        for (auto it = salida.cbegin(); it != salida.cend(); ++it) {
            const auto hallada = entrada.find(it.key());
            if (hallada == entrada.end())
                std::fprintf(stderr, "piece: %s\nstatement: %s\n", qPrintable(it.key()),
                             qPrintable(sentencia.texto));
            fuzz::Exigir(hallada != entrada.end(), "a literal or comment comes out as it came in");
            entrada.erase(hallada);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(datos), qsizetype(largo));
    Probar(sql, traductor::Destino::Sqlite);
    Probar(sql, traductor::Destino::Postgres);
    return 0;
}
