#include "Ado.h"
#include "CadenaConexion.h"
#include "LexicoSql.h"
#include "MensajesAdo.h"

#include <QDateTime>
#include <QTest>

// Which statements a recordset may edit, the literals and LIKE patterns written into
// statements, how connection strings are read, and that the layer alone knows no engine.
class PruebaLexicoSql : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tablaUnica_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("tabla");
        QTest::newRow("where") << "SELECT * FROM ta_configuracion with(nolock)  WHERE CLAVE = 'X'"
                               << "ta_configuracion";
        QTest::newRow("top, no where") << "select  top 1 * from AUX_ERR  with(nolock) "
                                       << "AUX_ERR";
        QTest::newRow("alias and hint") << "SELECT A.* FROM T A WITH (NOLOCK) ORDER BY 1"
                                        << "T";
        QTest::newRow("owner, brackets") << "SELECT * FROM dbo.[MA X]"
                                         << "dbo.[MA X]";
        QTest::newRow("subquery in list") << "SELECT (SELECT MAX(B) FROM U) AS M FROM T"
                                          << "T";
        QTest::newRow("join") << "SELECT * FROM T INNER JOIN U ON T.A = U.A"
                              << "";
        QTest::newRow("two tables") << "SELECT * FROM T, U"
                                    << "";
        QTest::newRow("grouped") << "SELECT A, COUNT(*) FROM T GROUP BY A"
                                 << "";
        QTest::newRow("not a select") << "UPDATE T SET A = 1"
                                      << "";
    }
    void tablaUnica() {
        QFETCH(QString, sql);
        QFETCH(QString, tabla);
        QCOMPARE(ado::sql::TablaUnica(sql), tabla);
    }

    void literales() {
        using ado::sql::Literal;
        QCOMPARE(Literal(QVariant()), QStringLiteral("NULL"));
        QCOMPARE(Literal(QStringLiteral("O'Brien -- x")), QStringLiteral("'O''Brien -- x'"));
        QCOMPARE(Literal(42), QStringLiteral("42"));
        QCOMPARE(Literal(0.75), QStringLiteral("0.75"));
        QCOMPARE(Literal(true), QStringLiteral("1"));
        QCOMPARE(Literal(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))),
                 QStringLiteral("'2026-01-02T03:04:05'"));
        QCOMPARE(Literal(QDate(2026, 1, 2)), QStringLiteral("'20260102'"));
    }

    void patronesLike_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("patron");
        QTest::addColumn<QString>("escape");
        QTest::newRow("plain, escape char kept") << "recod!fica"
                                                 << "recod!fica"
                                                 << "";
        QTest::newRow("wildcards") << "a%b_c[d"
                                   << "a!%b!_c![d"
                                   << " ESCAPE '!'";
        QTest::newRow("escape char beside a wildcard") << "a!_"
                                                       << "a!!!_"
                                                       << " ESCAPE '!'";
        QTest::newRow("quotes left to Comillas") << "o'_"
                                                 << "o'!_"
                                                 << " ESCAPE '!'";
    }
    void patronesLike() {
        QFETCH(QString, texto);
        QFETCH(QString, patron);
        QFETCH(QString, escape);
        QString clausula = QStringLiteral("stale");
        QCOMPARE(ado::sql::PatronLike(texto, clausula), patron);
        QCOMPARE(clausula, escape);
        QCOMPARE(ado::sql::Comillas(QStringLiteral("o''k'")), QStringLiteral("o''''k''"));
    }

    // This test links the layer without engines: no connection string finds one.
    void sinMotoresRegistrados() {
        ado::Connection conexion;
        long numero = 0;
        try {
            conexion.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite;Database =ERP;"));
        } catch (const ErrorEjecucion& e) {
            numero = e.Number();
        }
        QCOMPARE(numero, ado::numeros::ProveedorNoEncontrado);
        QCOMPARE(conexion.State(), int(ado::adStateClosed));
    }

    void cadenasDeConexion() {
        const QString cadena =
            QStringLiteral("PROVIDER=SQLOLEDB;Server=SQLite;Database =C:\\datos\\ERP;UId=sa;Pwd=;");
        QVERIFY(ado::EsMotorEmbebido(cadena));
        QCOMPARE(ado::BaseCadena(cadena), QStringLiteral("C:\\datos\\ERP"));
        QVERIFY(!ado::EsMotorEmbebido(QStringLiteral("PROVIDER=SQLOLEDB;Server=SRV1;Database =sqlite;")));
        QVERIFY(ado::EsMotorEmbebido(QStringLiteral("Data Source=sqlite;Initial Catalog=ERP")));
        QCOMPARE(ado::BaseCadena(QStringLiteral("Data Source=sqlite;Initial Catalog=ERP")),
                 QStringLiteral("ERP"));
    }
};

QTEST_GUILESS_MAIN(PruebaLexicoSql)
#include "PruebaLexicoSql.moc"
