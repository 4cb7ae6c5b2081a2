/*
 * Checks the statement lists that ConjuntoSentencias::Armar builds for each set, from a current
 * code, a new code, a rubro, a column list and a prefix flag. It also checks how FilasCambiadas
 * splits those lists into statements and names the table each statement's row count belongs to.
 * The expected lists are assembled from Apertura and M, so each data row spells out the exact
 * order a set must follow. Further slots cover the closing and group-opening text, batch joining,
 * and the doubling of quotes inside literals.
 */
#include "ConjuntoSentencias.h"
#include "FilasPorTabla.h"

#include <QTest>

using ConjuntoSentencias::Conjunto;

// Needed so Conjunto can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(ConjuntoSentencias::Conjunto)

namespace {

// The statements every set but the statistics one opens with: the triggers go off inside the
// transaction, never before it.
QStringList Apertura() {
    // The leading and trailing spaces are part of the expected text, because the comparison is
    // exact.
    return {" BEGIN TRANSACTION ", " ALTER TABLE V_MA_ARTICULOS DISABLE TRIGGER ALL "};
}

// Builds the four-space-indented UPDATE that moves a column from A1 to B1; V_MA_INSUMOS is checked
// in both of its code columns.
QString M(const QString& tabla, const QString& columna = "IDARTICULO") {
    return QString("    UPDATE %1 SET %2 = 'B1' WHERE %2 = 'A1'").arg(tabla, columna);
}

} // namespace

class PruebaConjuntos : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void conjuntos_data() {
        QTest::addColumn<Conjunto>("conjunto");
        QTest::addColumn<bool>("prefijo");
        QTest::addColumn<QStringList>("esperado");

        // Statistics opens its own transaction but does not disable triggers. It touches only the
        // four AC tables, and the prefix flag changes nothing.
        const QStringList estadisticas{"BEGIN TRANSACTION ", M("AC_VENTASDIARIA"), M("AC_VENTASMES"),
                                       M("AC_COMPRASDIARIA"), M("AC_COMPRASMES")};
        QTest::newRow("estadisticas") << Conjunto::Estadisticas << false << estadisticas;
        QTest::newRow("estadisticas, por prefijo") << Conjunto::Estadisticas << true << estadisticas;

        // The tables a rename moves to the new code between the article update and the price
        // handling.
        const QStringList referencias{
            M("AC_VENTASDIARIA"), M("AC_VENTASMES"),     M("AC_COMPRASDIARIA"),
            M("AC_COMPRASMES"),   M("V_MV_CPTEINSUMOS"), M("C_MV_CPTEINSUMOS"),
            M("V_MV_STOCK"),      M("V_MA_INSUMOS"),     M("V_MA_INSUMOS", "IDARTICULOINSUMO")};
        // Prices already under the new code are deleted before A1's prices are moved onto it.
        const QString borraPrecios = "    DELETE V_MA_Precios WHERE IDARTICULO = 'B1'";
        const QString borraBorrador = "    DELETE V_MA_Precios_Borrador WHERE IDARTICULO = 'B1'";
        const QStringList precios{M("V_MA_Precios"), M("V_MA_Precios_Borrador"), M("S_TA_EQUIV")};
        const QString borraArticulo = "    DELETE V_MA_ARTICULOS WHERE IDARTICULO = 'A1'";
        // With a prefix, the rename sets the rubro in the same UPDATE that changes the code.
        const QString conRubro =
            "    UPDATE V_MA_ARTICULOS SET IDRUBRO = 'XY', IDARTICULO = 'B1' WHERE IDARTICULO = 'A1'";

        QTest::newRow("renombre") << Conjunto::Renombre << false
                                  << Apertura() + QStringList{M("V_MA_ARTICULOS")} + referencias +
                                         QStringList{borraPrecios, borraBorrador} + precios +
                                         QStringList{borraArticulo};
        QTest::newRow("renombre, por prefijo")
            << Conjunto::Renombre << true
            << Apertura() + QStringList{conRubro} + referencias + QStringList{borraPrecios, borraBorrador} +
                   precios + QStringList{borraArticulo};
        // The same article under both codes: nothing of it may be deleted.
        QTest::newRow("renombre en sitio")
            << Conjunto::RenombreEnSitio << false
            << Apertura() + QStringList{M("V_MA_ARTICULOS")} + referencias + precios;

        // The copy's INSERT spans three list entries: the SELECT of the listed columns, its FROM
        // line, and a blank.
        const QStringList copiaInicio{"    INSERT INTO V_MA_ARTICULOS (IDARTICULO,DESCRIPCION,COSTO) SELECT "
                                      "'B1',DESCRIPCION,COSTO  ",
                                      "        FROM V_MA_ARTICULOS WHERE IDARTICULO = 'A1'", " "};
        // A copy moves only insumos, prices and equivalences. It then deletes A1's equivalences
        // and the A1 article.
        const QStringList copiaResto{M("V_MA_INSUMOS"), M("V_MA_INSUMOS", "IDARTICULOINSUMO"),
                                     borraPrecios,      borraBorrador,
                                     M("V_MA_Precios"), M("V_MA_Precios_Borrador"),
                                     M("S_TA_EQUIV"),   "    DELETE S_TA_EQUIV WHERE IDARTICULO = 'A1'",
                                     borraArticulo};
        QTest::newRow("copia") << Conjunto::Copia << false << Apertura() + copiaInicio + copiaResto;
        // With a prefix, the rubro is set on the new B1 row right after the insert.
        QTest::newRow("copia, por prefijo")
            << Conjunto::Copia << true
            << Apertura() + copiaInicio +
                   QStringList{"    UPDATE V_MA_ARTICULOS SET IDRUBRO = 'XY' WHERE IDARTICULO = 'B1'"} +
                   copiaResto;

        // A merge moves no article and no references. After deleting A1, it also deletes A1's
        // leftover prices; the table name's case in that line is compared as written.
        const QStringList fusion{M("V_MA_INSUMOS"),
                                 M("V_MA_INSUMOS", "IDARTICULOINSUMO"),
                                 borraPrecios,
                                 borraBorrador,
                                 M("V_MA_Precios"),
                                 M("V_MA_Precios_Borrador"),
                                 "    DELETE S_TA_EQUIV WHERE IDARTICULO = 'A1'",
                                 borraArticulo,
                                 "    DELETE V_MA_PRECIOS WHERE IDARTICULO = 'A1'",
                                 "    DELETE V_MA_Precios_Borrador WHERE IDARTICULO = 'A1'"};
        QTest::newRow("fusion") << Conjunto::Fusion << false << Apertura() + fusion;
        QTest::newRow("fusion, por prefijo") << Conjunto::Fusion << true << Apertura() + fusion;
    }
    void conjuntos() {
        QFETCH(Conjunto, conjunto);
        QFETCH(bool, prefijo);
        QFETCH(QStringList, esperado);
        // The braces give, in order: current code, new code, rubro, extra columns for a copy, and
        // the prefix flag.
        const QStringList armado =
            ConjuntoSentencias::Armar(conjunto, {"A1", "B1", "XY", "DESCRIPCION,COSTO", prefijo});
        // A list comparison, so order, spacing and case all count.
        QCOMPARE(armado, esperado);
        // No set ends its own transaction or turns the triggers back on: the run does, once.
        QVERIFY(!armado.join('\n').contains("COMMIT"));
        QVERIFY(!armado.join('\n').contains("ENABLE"));
    }

    // The triggers come back inside the transaction, its last statement before the commit;
    // a group opens as a pair does.
    void finalYGrupo() {
        // The two statements are joined with CRLF, and re-enabling the triggers comes before the
        // commit.
        QCOMPARE(ConjuntoSentencias::ConfirmarConTriggers(),
                 QString(" ALTER TABLE V_MA_ARTICULOS ENABLE TRIGGER ALL \r\n COMMIT TRANSACTION"));
        QCOMPARE(ConjuntoSentencias::AbrirGrupo(),
                 QString(" BEGIN TRANSACTION \r\n ALTER TABLE V_MA_ARTICULOS DISABLE TRIGGER ALL "));
    }

    void lote() {
        // Every statement, the first included, is preceded by CRLF; an empty list gives an empty
        // string.
        QCOMPARE(ConjuntoSentencias::Lote({"uno", " dos "}), QString("\r\nuno\r\n dos "));
        QCOMPARE(ConjuntoSentencias::Lote({}), QString());
    }

    // The table whose rows a statement's count goes to.
    void tablaDeLaSentencia_data() {
        QTest::addColumn<QString>("sentencia");
        QTest::addColumn<QString>("tabla");
        // The name is upper-cased, brackets are dropped and a schema prefix is kept. FROM and INTO
        // are skipped only as whole words, so FROMAGE and INTO_X are table names.
        QTest::newRow("update") << "    UPDATE V_MA_Precios SET IDARTICULO = 'B'"
                                << "V_MA_PRECIOS";
        QTest::newRow("delete from") << "DELETE FROM [S_TA_EQUIV] WHERE X = 1"
                                     << "S_TA_EQUIV";
        QTest::newRow("delete") << "delete\tS_TA_EQUIV where x = 1"
                                << "S_TA_EQUIV";
        QTest::newRow("insert into") << " INSERT  INTO dbo.V_MA_ARTICULOS (IDARTICULO)"
                                     << "DBO.V_MA_ARTICULOS";
        QTest::newRow("una tabla FROMAGE") << "DELETE FROMAGE WHERE X = 1"
                                           << "FROMAGE";
        QTest::newRow("una tabla INTO_X") << "INSERT INTO_X (A) VALUES (1)"
                                          << "INTO_X";
        QTest::newRow("select") << "SELECT * FROM T"
                                << "";
        QTest::newRow("otra palabra") << "UPDATES T SET A = 1"
                                      << "";
        // A quoted name is not taken as a table, and the result is empty.
        QTest::newRow("sin tabla") << "UPDATE 'T' SET A = 1"
                                   << "";
        QTest::newRow("alter") << " ALTER TABLE V_MA_ARTICULOS DISABLE TRIGGER ALL "
                               << "";
    }
    void tablaDeLaSentencia() {
        QFETCH(QString, sentencia);
        QFETCH(QString, tabla);
        QCOMPARE(FilasCambiadas::Tabla(sentencia), tabla);
    }

    // A copy's INSERT goes on over its FROM line and the blank after it; each other line opens a
    // statement.
    void sentenciasDeUnConjunto() {
        const QStringList armado = ConjuntoSentencias::Armar(Conjunto::Copia, {"A1", "B1", {}, {}, false});
        const QStringList sentencias = FilasCambiadas::Sentencias(armado);
        // The FROM line and the blank join the INSERT, so the copy gives two statements fewer than
        // lines.
        QCOMPARE(sentencias.size(), armado.size() - 2);
        // Index 2 is the INSERT; its continuation lines follow after CRLF.
        QVERIFY(sentencias.at(2).startsWith(armado.at(2) + "\r\n" + armado.at(3)));
        QVERIFY(FilasCambiadas::Sentencias({"UPDATEX", "SELECT_1", "COMMIT"}).size() == 2);
    }

    // Codes, prefixes and rubros are text literals: a quote in them stays inside the literal.
    void comillas() {
        // The two codes and the rubro carry quotes; the column list "C" replaces the default.
        const QStringList armado = ConjuntoSentencias::Armar(
            Conjunto::Copia, {"O'HIGGINS-1", "X'); DROP TABLE T; --", "A'B", "C", true});
        QCOMPARE(
            armado.at(2),
            QString("    INSERT INTO V_MA_ARTICULOS (IDARTICULO,C) SELECT 'X''); DROP TABLE T; --',C  "));
        QCOMPARE(armado.at(3), QString("        FROM V_MA_ARTICULOS WHERE IDARTICULO = 'O''HIGGINS-1'"));
        // Index 4 is the blank line, so the rubro update is at index 5.
        QCOMPARE(armado.at(5), QString("    UPDATE V_MA_ARTICULOS SET IDRUBRO = 'A''B' WHERE IDARTICULO = "
                                       "'X''); DROP TABLE T; --'"));
        // An even quote count in every statement means no literal is left open.
        for (const QString& sentencia : armado)
            QCOMPARE(sentencia.count('\'') % 2, 0);
    }

    void copiaSinOtrasColumnas() {
        const QStringList armado = ConjuntoSentencias::Armar(Conjunto::Copia, {"A1", "B1", "", "", false});
        // With no extra columns, only IDARTICULO and the new code are inserted.
        QCOMPARE(armado.at(2), QString("    INSERT INTO V_MA_ARTICULOS (IDARTICULO) SELECT 'B1'  "));
    }
};

// No application object is created, since nothing here needs an event loop or a database.
QTEST_APPLESS_MAIN(PruebaConjuntos)
#include "PruebaConjuntos.moc"
