/*
 * Runs the recode batches on the demo database and checks them statement by statement. init opens
 * m_cn on the database that BaseDePrueba::Crear gives for ERP.sqlite, and cleanup closes it. Lote
 * joins statements the way the run does, Cuenta reads one count, and Columnas lists the article
 * columns that a copy must carry. copiaDeArticulo sends a whole rename batch and then commits it
 * itself. fusionFallidaSeDeshace expects that batch to raise an integrity error while its
 * transaction is still open, so it rolls back. The other two tests check that SQL Server idioms
 * give SQL Server's answers on SQLite.
 */
#include "Ado.h"
#include "BaseDePrueba.h"

#include <QTest>

using namespace ado;

// The recode batches as the run sends them, on the demo database: they must run on SQLite
// statement by statement, and a failed one must roll back whole.
class PruebaLotesDemo : public QObject {
    Q_OBJECT

    Connection m_cn;

    // Each statement preceded by CR LF, as the run joins its statement list.
    static QString Lote(const QStringList& sentencias) {
        // CR LF goes before every statement, the first one included: {"A", "B"} gives
        // "\r\nA\r\nB".
        QString lote;
        for (const QString& s : sentencias)
            lote += QStringLiteral("\r\n") + s;
        return lote;
    }

    // Reads the first field of the first row, so the query must return at least one row.
    int Cuenta(const QString& sql) { return m_cn.Execute(sql)->Fields(0).Value.toInt(); }

    // The article master's columns but the identity and the code, in their order.
    QString Columnas() {
        // The restrictions are catalog, schema and table, and only the table name narrows the
        // rows.
        auto rs =
            m_cn.OpenSchema(adSchemaColumns, {QVariant(), QVariant(), QStringLiteral("V_MA_ARTICULOS")});
        QStringList nombres;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const QString nombre = rs->Fields(QStringLiteral("COLUMN_NAME")).Value.toString();
            // The INSERT built from this list supplies the new code itself as its first value, so
            // the code column is left out here, and so is ID. Names are compared without case so
            // any casing the schema reports still matches.
            if (nombre.compare(QStringLiteral("ID"), Qt::CaseInsensitive) != 0 &&
                nombre.compare(QStringLiteral("Idarticulo"), Qt::CaseInsensitive) != 0)
                nombres << nombre;
        }
        return nombres.join(u',');
    }

private Q_SLOTS:
    void init() { m_cn.Open(BaseDePrueba::Cadena(BaseDePrueba::Crear(QStringLiteral("ERP.sqlite")))); }
    void cleanup() { m_cn.Close(); }

    void copiaDeArticulo() {
        // Both counts must be non-zero, or the later comparisons would pass without the batch
        // moving anything.
        const int precios =
            Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MA_Precios WHERE IDARTICULO = '1001'"));
        const int ventas =
            Cuenta(QStringLiteral("SELECT COUNT(*) FROM AC_VENTASMES WHERE IDARTICULO = '1001'"));
        QVERIFY(precios > 0 && ventas > 0);
        const QString n = QStringLiteral("N-1001"), a = QStringLiteral("1001");
        const QString set = QStringLiteral("    UPDATE %1 SET %2 = '%3' WHERE %2 = '%4'");
        const QString borra = QStringLiteral("    DELETE %1 WHERE IDARTICULO = '%2'");
        // Copies the article under the new code. It then points the supplies at that code, drops
        // any prices already under it before moving the old prices across, and moves the
        // equivalences before deleting the old article. DELETE without FROM is the SQL Server form
        // the run sends.
        m_cn.Execute(Lote(
            {QStringLiteral(" ALTER TABLE V_MA_ARTICULOS DISABLE TRIGGER ALL "),
             QStringLiteral(" BEGIN TRANSACTION "),
             QStringLiteral("    INSERT INTO V_MA_ARTICULOS SELECT '%1',%2  ").arg(n, Columnas()),
             QStringLiteral("        FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(a),
             QStringLiteral(" "), set.arg(QStringLiteral("V_MA_INSUMOS"), QStringLiteral("IDARTICULO"), n, a),
             set.arg(QStringLiteral("V_MA_INSUMOS"), QStringLiteral("IDARTICULOINSUMO"), n, a),
             borra.arg(QStringLiteral("V_MA_Precios"), n),
             borra.arg(QStringLiteral("V_MA_Precios_Borrador"), n),
             set.arg(QStringLiteral("V_MA_Precios"), QStringLiteral("IDARTICULO"), n, a),
             set.arg(QStringLiteral("V_MA_Precios_Borrador"), QStringLiteral("IDARTICULO"), n, a),
             set.arg(QStringLiteral("S_TA_EQUIV"), QStringLiteral("IDARTICULO"), n, a),
             borra.arg(QStringLiteral("S_TA_EQUIV"), a), borra.arg(QStringLiteral("V_MA_ARTICULOS"), a)}));
        // The batch does not commit, so COMMIT and the trigger switch go separately, in that
        // order.
        QCOMPARE(m_cn.GetErrors().Count(), 0);
        m_cn.Execute(QStringLiteral(" COMMIT TRANSACTION"));
        m_cn.Execute(QStringLiteral(" ALTER TABLE V_MA_ARTICULOS ENABLE TRIGGER ALL "));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = '1001'")), 0);
        // The lowercase code still finds the copy, so the code compares without case here.
        // DESCRIPCION being set shows the other columns were copied, not just the code.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = 'n-1001' "
                                       "AND DESCRIPCION IS NOT NULL")),
                 1);
        // Prices move to the new code with their count unchanged. Monthly sales are not touched by
        // the batch, so they stay under the old code.
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MA_Precios WHERE IDARTICULO = 'N-1001'")),
                 precios);
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM AC_VENTASMES WHERE IDARTICULO = '1001'")),
                 ventas);
    }

    // The family tree's query: a subquery with TOP, LEN, brackets and an owner.
    void arbolDeFamilias() {
        // For each family, the subquery picks the greatest code that sorts before it and is
        // shorter once trimmed, which is its parent.
        auto rs = m_cn.Execute(QStringLiteral(
            "SELECT     TOP 100 PERCENT IdFamilia, Descripcion, (SELECT     TOP 1 idfamilia FROM "
            "v_ta_familias a  "
            " Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < "
            "Len(LTrim(RTrim(b.IdFamilia)))) "
            " ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b ORDER BY IdFamilia"));
        QHash<QString, QString> padres;
        for (; !rs->IsEOF(); rs->MoveNext())
            padres.insert(rs->Fields(0).Value.toString(),
                          rs->Fields(QStringLiteral("relative")).Value.toString());
        // For "0101", "01" qualifies but "02" sorts after it. For "0301", both "01" and "02"
        // qualify and TOP 1 DESC picks "02". "01" has no shorter code, so its null reads as an
        // empty string.
        QCOMPARE(padres.value(QStringLiteral("0101")), QStringLiteral("01"));
        QCOMPARE(padres.value(QStringLiteral("01")), QString());
        QCOMPARE(padres.value(QStringLiteral("0301")), QStringLiteral("02")); // 03 is missing
    }

    // Text columns joined with + (the consignees' lookup): concatenation, not a sum.
    void sumaDeColumnasDeTexto() {
        // '001' + '02' + '03' must give '0010203'.
        m_cn.Execute(QStringLiteral("INSERT INTO MA_DESTINATARIOS (Cliente, Codigo, Sucursal, Nombre) "
                                    "VALUES ('001', '02', '03', 'Prueba')"));
        auto rs =
            m_cn.Execute(QStringLiteral("SELECT  Nombre, Domicilio, Cliente + Codigo + Sucursal AS Id From "
                                        "ma_destinatarios WHERE Nombre LIKE '%Prueba%'"));
        QCOMPARE(rs->Fields(QStringLiteral("Id")).Value.toString(), QStringLiteral("0010203"));
        // On numeric columns + still adds: a stock of 80 gives 81.
        QCOMPARE(m_cn.Execute(QStringLiteral("SELECT STOCK + 1 FROM V_MV_STOCK WHERE IDARTICULO = '1001' AND "
                                             "IDDEPOSITO = '1'"))
                     ->Fields(0)
                     .Value.toDouble(),
                 81.0);
    }

    // X-100 into X-200: kit MEZ-001 holds both, so moving the supply hits a duplicate key.
    void fusionFallidaSeDeshace() {
        const QString n = QStringLiteral("X-200"), a = QStringLiteral("X-100");
        const int precios = Cuenta(
            QStringLiteral("SELECT COUNT(*) FROM V_MA_Precios WHERE IDARTICULO IN ('X-100', 'X-200')"));
        // numero stays 0 if nothing is raised, which fails the comparison below.
        long numero = 0;
        try {
            m_cn.Execute(
                Lote({QStringLiteral(" ALTER TABLE V_MA_ARTICULOS DISABLE TRIGGER ALL "),
                      QStringLiteral(" BEGIN TRANSACTION "),
                      QStringLiteral("    UPDATE V_MA_INSUMOS SET IDARTICULO = '%1' WHERE IDARTICULO = '%2'")
                          .arg(n, a),
                      QStringLiteral(
                          "    UPDATE V_MA_INSUMOS SET IDARTICULOINSUMO = '%1' WHERE IDARTICULOINSUMO = '%2'")
                          .arg(n, a),
                      QStringLiteral("    DELETE V_MA_Precios WHERE IDARTICULO = '%1'").arg(n),
                      QStringLiteral("    UPDATE V_MA_Precios SET IDARTICULO = '%1' WHERE IDARTICULO = '%2'")
                          .arg(n, a),
                      QStringLiteral("    DELETE V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(a)}));
        } catch (const ErrorEjecucion& e) {
            numero = e.Number();
        }
        QCOMPARE(numero, NumerosError::ViolacionIntegridad);
        // Only the duplicate key is recorded, with SQL Server's native number.
        QCOMPARE(m_cn.GetErrors().Count(), 1);
        QCOMPARE(m_cn.GetErrors().Item(0).NativeError, 2627L);
        // The batch's BEGIN TRANSACTION is still open after the failure. Rolling it back must
        // restore X-100 and its prices, which shows the updates before the failure are undone too.
        m_cn.Execute(QStringLiteral("ROLLBACK TRANSACTION"));
        QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = 'X-100'")), 1);
        QCOMPARE(Cuenta(QStringLiteral(
                     "SELECT COUNT(*) FROM V_MA_Precios WHERE IDARTICULO IN ('X-100', 'X-200')")),
                 precios);
    }
};

QTEST_GUILESS_MAIN(PruebaLotesDemo)
#include "PruebaLotesDemo.moc"
