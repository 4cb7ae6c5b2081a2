/*
 * Tests the script runner Vervistas on the demo database. Each test writes a script to guion.sql
 * with Guion, runs it, and then checks three things: the rows in CUENTA, the messages captured
 * through GuionActivo, and the log file whose path Vervistas returns. initTestCase opens the
 * database and creates CUENTA once. init clears the table and the TEMP logs before every test, so
 * counts and log names start fresh.
 */
#include "BaseDePrueba.h"
#include "OperadorGuion.h"
#include "Vervistas.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>

using BaseDePrueba::Ejecuta;
using BaseDePrueba::Valor;

// The script runner on the demo database.
class PruebaVervistas : public QObject {
    Q_OBJECT

    static QString Guion(const QByteArray& texto) {
        // Truncate matters: a shorter script must not keep the tail of the previous test's longer
        // one.
        const QString ruta = BaseDePrueba::Ruta(QStringLiteral("guion.sql"));
        QFile archivo(ruta);
        // No test can run without its script, so a write failure stops the whole executable
        // instead of failing one test.
        if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(ruta));
        archivo.write(texto);
        return ruta;
    }

    // Sorted, so the comparison does not depend on the order in which batches ran.
    static QStringList Quienes() {
        return BaseDePrueba::Columna(QStringLiteral("SELECT QUIEN FROM CUENTA ORDER BY QUIEN"));
    }

private Q_SLOTS:
    void initTestCase() {
        BaseDePrueba::Abrir();
        Ejecuta(QStringLiteral("CREATE TABLE CUENTA (QUIEN VARCHAR(20), CUANDO VARCHAR(40))"));
    }

    // Logs of the same second share a name: each test starts without any.
    void init() {
        Ejecuta(QStringLiteral("DELETE FROM CUENTA"));
        // The runner writes its logs in the directory named by TEMP, the same one the log path is
        // checked against below.
        QDir temporal(qEnvironmentVariable("TEMP"));
        for (const QString& log : temporal.entryList({QStringLiteral("Script*.TXT")}, QDir::Files))
            temporal.remove(log);
    }

    void lotesMarcadoresYRegistro() {
        GuionActivo guion;
        // A batch ends at a line holding only GO, in any case and with spaces around it. The 'dos'
        // and 'tres' inserts share one batch. Markers match regardless of case.
        const QString log = Vervistas(Guion("INSERT INTO CUENTA VALUES ('uno', '<date>')\r\n"
                                            " go \r\n"
                                            "INSERT INTO CUENTA VALUES ('dos', '<DATE+YEAR>');\r\n"
                                            "INSERT INTO CUENTA VALUES ('tres', '<Date-Year>')\r\n"
                                            "GO\r\n"
                                            "INSERT INTO CUENTA VALUES ('cuatro', '<NOW>')\r\n"
                                            "GO 2\r\n"));
        // 'cuatro' is missing because its batch never runs cleanly.
        QCOMPARE(Quienes(), (QStringList{"dos", "tres", "uno"}));
        const QDate hoy = QDate::currentDate();
        const QLocale local = QLocale::system();
        // <date> becomes today in the system locale's short format; +YEAR and -YEAR move it one
        // year either way.
        QCOMPARE(Valor("SELECT CUANDO FROM CUENTA WHERE QUIEN = 'uno'"),
                 local.toString(hoy, QLocale::ShortFormat));
        QCOMPARE(Valor("SELECT CUANDO FROM CUENTA WHERE QUIEN = 'dos'"),
                 local.toString(hoy.addYears(1), QLocale::ShortFormat));
        QCOMPARE(Valor("SELECT CUANDO FROM CUENTA WHERE QUIEN = 'tres'"),
                 local.toString(hoy.addYears(-1), QLocale::ShortFormat));

        // "GO 2" does not end a batch: the last batch fails and is logged.
        QCOMPARE(QFileInfo(log).absolutePath(),
                 QFileInfo(qEnvironmentVariable("TEMP") + "/x").absolutePath());
        // The log name is Script followed by one to six digits.
        QVERIFY(QFileInfo(log).fileName().contains(QRegularExpression("^Script\\d{1,6}\\.TXT$")));
        // Exactly one message is expected, and it names the log.
        QCOMPARE(guion->Textos(), QStringList{"Se detectaron errores, consulte el archivo " + log});
        QFile archivo(log);
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        // The log is Latin-1 text with CRLF line ends.
        const QStringList lineas = QString::fromLatin1(archivo.readAll()).split(QStringLiteral("\r\n"));
        const QString estrellas(112, QLatin1Char('*'));
        // Layout: a line of 112 stars, the date and " - ", the error line, stars again, then the
        // failing batch with its markers replaced, and its GO line as written.
        QCOMPARE(lineas[0], estrellas);
        QVERIFY(lineas[1].startsWith(local.toString(hoy, QLocale::ShortFormat) + " - "));
        QVERIFY(lineas[2].startsWith("  Error "));
        QCOMPARE(lineas[3], estrellas);
        // <NOW> expands to the short date, a space and more text.
        QVERIFY(lineas[4].startsWith("INSERT INTO CUENTA VALUES ('cuatro', '" +
                                     local.toString(hoy, QLocale::ShortFormat) + " "));
        QCOMPARE(lineas[5], QStringLiteral("GO 2"));
        QCOMPARE(lineas.count(estrellas), 3);
    }

    void reintentaHastaQueExistan() {
        GuionActivo guion;
        const QString log = Vervistas(Guion("INSERT INTO CUENTA (QUIEN) VALUES ('drop ')\n"
                                            "GO\n"
                                            "INSERT INTO CUENTA (QUIEN) SELECT IDARTICULO FROM V_DOS\n"
                                            "GO\n"
                                            "CREATE VIEW V_DOS AS SELECT IDARTICULO FROM V_MA_ARTICULOS "
                                            "WHERE IDARTICULO = '1001'\n"
                                            "GO\n"));
        // Cycle 1 misses V_DOS and makes it; cycle 2 uses it, skips the "drop " batch and meets
        // V_DOS already there (2714), which is no fault.
        QCOMPARE(Quienes(), (QStringList{"1001", "drop "}));
        QCOMPARE(guion->Textos(), QStringList());
        // With no real failure, no log file is created at all.
        QVERIFY(!QFileInfo::exists(log));
    }

    void veinteCiclosComoMaximo() {
        GuionActivo guion;
        // The last batch can never succeed, so every cycle reruns the whole script and inserts 'x'
        // again.
        Vervistas(Guion("INSERT INTO CUENTA (QUIEN) VALUES ('x')\r\nGO\r\nSELECT * FROM NO_EXISTE\r\n"));
        // 20 rows means exactly 20 cycles ran before the runner gave up.
        QCOMPARE(Quienes().size(), 20);
        // Running out of cycles shows no message.
        QCOMPARE(guion->Textos(), QStringList());
    }
};

QTEST_GUILESS_MAIN(PruebaVervistas)
#include "PruebaVervistas.moc"
