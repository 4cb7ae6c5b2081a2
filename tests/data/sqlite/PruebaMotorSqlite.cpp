/*
 * Tests the SQLite engine behind Connection, Recordset and the Transaccion guard. A SQL Server
 * style connection string with Server=SQLite opens a database file, and the tests cover batches,
 * transactions, savepoints, schema rowsets, recordset navigation and row edits. Failures must
 * carry SQL Server's native numbers and SQLSTATEs. Before each test, init writes a new fixture
 * file into the temporary folder with raw sqlite3 calls and opens m_cn on it. cleanup closes m_cn
 * only when it is open, because some tests close it themselves. NumeroDe turns a raised
 * ErrorEjecucion into its number (0 when nothing is raised), and Valor reads a single value.
 */
#include "Ado.h"
#include "MensajesAdo.h"
#include "MotorSqlite.h"
#include "Transaccion.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <functional>
#include <sqlite3.h>
#include <thread>

using namespace ado;

namespace {

// A small database: articles with an identity and a unique code, stock that refers to them,
// the configuration table and a view.
void EscribirFixture(const QString& ruta) {
    // The file is written through sqlite3 directly, not through the engine under test.
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(ruta).constData(), &db), SQLITE_OK);
    // IDARTICULO is NOCASE and UNIQUE, so 'a2' collides with 'A2'. STOCK's reference and CHECK
    // give the foreign key and check failures. Prices 1.5 and 2 sum to the 3.5 that many tests
    // expect, and STOCK holds one row.
    const char* sql = R"(
        CREATE TABLE ART (ID INTEGER PRIMARY KEY AUTOINCREMENT,
                          IDARTICULO VARCHAR(25) COLLATE NOCASE NOT NULL UNIQUE,
                          DESCRIPCION VARCHAR(60), PRECIO MONEY DEFAULT 0, ALTA DATETIME,
                          ACTIVO BIT NOT NULL DEFAULT 1);
        CREATE TABLE STOCK (IDARTICULO VARCHAR(25) NOT NULL REFERENCES ART(IDARTICULO),
                            CANTIDAD INT CHECK (CANTIDAD >= 0));
        CREATE TABLE ta_configuracion (Clave VARCHAR(100) COLLATE NOCASE PRIMARY KEY, Valor VARCHAR(255),
                                       ValorAux VARCHAR(255), Grupo VARCHAR(50), PoliticaNegocio VARCHAR(10));
        CREATE VIEW V_ART AS SELECT IDARTICULO, DESCRIPCION FROM ART;
        INSERT INTO ART (IDARTICULO, DESCRIPCION, PRECIO, ALTA)
            VALUES ('A1', 'Uno', 1.5, '2024-01-02 03:04:05'), ('A2', 'Dos', 2, NULL);
        INSERT INTO STOCK VALUES ('A1', 5);
        INSERT INTO ta_configuracion VALUES ('THEME', '1', NULL, 'G', 'NO');
    )";
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

QString Cadena(const QString& base) {
    // With Server=SQLite, the Database value is the file's path, or a bare name resolved in the
    // data folder.
    return QStringLiteral("PROVIDER=SQLOLEDB;Server=SQLite;Database =%1;UId=OPERADOR;Pwd=;").arg(base);
}

// Gives the number of the ErrorEjecucion the step raises, or 0 when it raises none. Other
// exceptions pass through.
long NumeroDe(const std::function<void()>& paso) {
    try {
        paso();
    } catch (const ErrorEjecucion& e) {
        return e.Number();
    }
    return 0;
}

QVariant Valor(Connection& cn, const QString& sql) {
    auto rs = cn.Execute(sql);
    // Gives a null QVariant when the result has no rows.
    return rs->IsEOF() ? QVariant() : rs->Fields(0).Value;
}

} // namespace

class PruebaMotorSqlite : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_ruta;
    Connection m_cn;

private Q_SLOTS:
    void init() {
        m_ruta = m_dir.filePath(QStringLiteral("prueba.sqlite"));
        // The path is the same for every test in the folder, so the old file must go or the
        // fixture's CREATE TABLE would fail.
        QFile::remove(m_ruta);
        EscribirFixture(m_ruta);
        m_cn.Open(Cadena(m_ruta));
    }
    void cleanup() {
        // Some tests close m_cn themselves, and closing twice raises ObjetoCerrado.
        if (m_cn.State() == adStateOpen)
            m_cn.Close();
    }

    void loteSigueTrasUnaFalla() {
        long afectados = 0;
        const long numero = NumeroDe([&] {
            // The second statement names a missing table. The third still runs, because 'a2'
            // matches A2 without case, and the fourth collides with A1.
            m_cn.Execute(QStringLiteral("UPDATE ART SET DESCRIPCION = 'x' WHERE IDARTICULO = 'A1'\r\n"
                                        "    INSERT INTO NOEXISTE VALUES (1)\r\n"
                                        "    UPDATE ART SET DESCRIPCION = 'y' WHERE IDARTICULO = 'a2'\r\n"
                                        "    UPDATE ART SET IDARTICULO = 'A1' WHERE IDARTICULO = 'A2'"),
                         &afectados);
        });
        // Every failure is recorded in order; the first one is raised.
        QCOMPARE(numero, NumerosError::ObjetoInexistente);
        // Both failures are kept in batch order: 208 for the missing table, then 2627 for the
        // duplicate.
        QCOMPARE(m_cn.GetErrors().Count(), 2);
        QCOMPARE(m_cn.GetErrors().Item(1).NativeError, 2627L);
        QCOMPARE(m_cn.GetErrors().Item(0).NativeError, 208L);
        QCOMPARE(m_cn.GetErrors().Item(0).SQLState, QStringLiteral("42S02"));
        QCOMPARE(m_cn.GetErrors().Item(0).Number, NumerosError::ObjetoInexistente);
        // No rollback happens: the statements on either side of the failure took effect.
        QCOMPARE(Valor(m_cn, QStringLiteral("SELECT DESCRIPCION FROM ART WHERE ID = 1")).toString(),
                 QStringLiteral("x"));
        QCOMPARE(Valor(m_cn, QStringLiteral("SELECT DESCRIPCION FROM ART WHERE ID = 2")).toString(),
                 QStringLiteral("y"));
        // Valor's own Execute cleared the list.
        QCOMPARE(m_cn.GetErrors().Count(), 0); // a new statement starts a new list
    }

    // Each row gives a statement, the native number and SQLSTATE it must record, and the number it
    // must raise.
    void erroresConNumerosDelServidor_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<long>("nativo");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<long>("numero");
        QTest::newRow("missing table")
            << "SELECT * FROM NADA" << 208L << "42S02" << NumerosError::ObjetoInexistente;
        QTest::newRow("missing column")
            << "SELECT NADA FROM ART" << 207L << "42S22" << NumerosError::ErrorEnComando;
        QTest::newRow("duplicate key") << "UPDATE ART SET IDARTICULO = 'a2' WHERE IDARTICULO = 'A1'" << 2627L
                                       << "23000" << NumerosError::ViolacionIntegridad;
        // A foreign key failure and a CHECK failure share 547 and 23000.
        QTest::newRow("foreign key") << "INSERT INTO STOCK VALUES ('ZZ', 1)" << 547L << "23000"
                                     << NumerosError::ViolacionIntegridad;
        QTest::newRow("check") << "UPDATE STOCK SET CANTIDAD = -1" << 547L << "23000"
                               << NumerosError::ViolacionIntegridad;
        QTest::newRow("object exists")
            << "CREATE TABLE ART (A INT)" << 2714L << "42S01" << NumerosError::ErrorEnComando;
        QTest::newRow("commit alone")
            << "COMMIT TRANSACTION" << 3902L << "25000" << NumerosError::ErrorEnComando;
        QTest::newRow("rollback alone")
            << "ROLLBACK TRANSACTION" << 3903L << "25000" << NumerosError::ErrorEnComando;
        QTest::newRow("syntax") << "SELEC 1" << 102L << "42000" << NumerosError::ErrorEnComando;
        QTest::newRow("control of flow refused")
            << "IF 1 = 0 DELETE FROM STOCK" << 156L << "42000" << NumerosError::ErrorEnComando;
        QTest::newRow("unknown function refused")
            << "SELECT CONVERT(INT, PRECIO) FROM ART" << 195L << "42000" << NumerosError::ErrorEnComando;
        QTest::newRow("savepoint alone")
            << "SAVE TRANSACTION p1" << 628L << "25000" << NumerosError::ErrorEnComando;
        // A transaction is open, but it has no savepoint with this name.
        QTest::newRow("unknown savepoint")
            << "BEGIN TRAN\nROLLBACK TRAN nada" << 6401L << "25000" << NumerosError::ErrorEnComando;
    }
    void erroresConNumerosDelServidor() {
        QFETCH(QString, sql);
        QFETCH(long, nativo);
        QFETCH(QString, estado);
        QFETCH(long, numero);
        // Each row must record exactly one error, with a description.
        QCOMPARE(NumeroDe([&] { m_cn.Execute(sql); }), numero);
        QCOMPARE(m_cn.GetErrors().Count(), 1);
        QCOMPARE(m_cn.GetErrors().Item(0).NativeError, nativo);
        QCOMPARE(m_cn.GetErrors().Item(0).SQLState, estado);
        QVERIFY(!m_cn.GetErrors().Item(0).Description.isEmpty());
    }

    // SQL Server refuses a batch that ends inside a literal, a name or a comment: none of it runs.
    void loteAbiertoNoCorre_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("literal") << "DELETE STOCK\r\nSELECT TOP 1 'x";
        QTest::newRow("name") << "DELETE FROM STOCK WHERE [1";
        QTest::newRow("comment") << "DELETE FROM STOCK /* WHERE CANTIDAD = 0";
    }
    void loteAbiertoNoCorre() {
        QFETCH(QString, sql);
        // 102 is the syntax error SQL Server gives for an unclosed batch. STOCK keeps its row, so
        // the DELETE before the open part never ran.
        QCOMPARE(NumeroDe([&] { m_cn.Execute(sql); }), NumerosError::ErrorEnComando);
        QCOMPARE(m_cn.GetErrors().Item(0).NativeError, 102L);
        QCOMPARE(Valor(m_cn, QStringLiteral("SELECT COUNT(*) FROM STOCK")).toInt(), 1);
    }

    // A pair's batch fails inside its transaction; the caller rolls it back as a whole.
    void transaccionDeshechaTrasElLote() {
        const long numero = NumeroDe([&] {
            // Inserting 'A2' breaks the unique code after the price update has run inside the open
            // transaction.
            m_cn.Execute(QStringLiteral(" ALTER TABLE ART DISABLE TRIGGER ALL \r\n BEGIN TRANSACTION \r\n"
                                        "    UPDATE ART SET PRECIO = 9 WHERE IDARTICULO = 'A1'\r\n"
                                        "    INSERT INTO ART (IDARTICULO) VALUES ('A2')\r\n"
                                        "    DELETE ART WHERE IDARTICULO = 'A2'"));
        });
        QCOMPARE(numero, NumerosError::ViolacionIntegridad);
        QCOMPARE(m_cn.GetErrors().Item(0).NativeError, 2627L);
        // The failed batch left the transaction open, so this ROLLBACK finds one. Afterwards, A1's
        // price is back to 1.5 and two rows remain.
        m_cn.Execute(QStringLiteral("ROLLBACK TRANSACTION"));
        m_cn.Execute(QStringLiteral(" ALTER TABLE ART ENABLE TRIGGER ALL "));
        QCOMPARE(Valor(m_cn, QStringLiteral("SELECT PRECIO FROM ART WHERE IDARTICULO = 'A1'")).toDouble(),
                 1.5);
        QCOMPARE(Valor(m_cn, QStringLiteral("SELECT COUNT(*) FROM ART")).toInt(), 2);
    }

    // Nested BEGIN TRANSACTION only count; one ROLLBACK undoes everything.
    void transaccionesAnidadas() {
        // Two BEGINs and one COMMIT leave one level open, and RollbackTrans then undoes the
        // update, so 1.5 + 2 = 3.5 again.
        m_cn.Execute(QStringLiteral("BEGIN TRAN\nBEGIN TRAN\nUPDATE ART SET PRECIO = 7\nCOMMIT TRAN"));
        m_cn.RollbackTrans();
        QCOMPARE(Valor(m_cn, QStringLiteral("SELECT SUM(PRECIO) FROM ART")).toDouble(), 3.5);
        m_cn.BeginTrans();
        m_cn.Execute(QStringLiteral("UPDATE ART SET PRECIO = 1"));
        // Both rows are now 1, summing to 2. A further CommitTrans with nothing open must raise
        // and record one error.
        m_cn.CommitTrans();
        QCOMPARE(Valor(m_cn, QStringLiteral("SELECT SUM(PRECIO) FROM ART")).toDouble(), 2.0);
        QVERIFY(NumeroDe([&] { m_cn.CommitTrans(); }) != 0);
        QCOMPARE(m_cn.GetErrors().Count(), 1);
    }

    // The guard keeps what Confirmar keeps, undoes the rest however its scope ends, keeps the
    // failure's records when it undoes, and refuses to end twice.
    void transaccionGuardada() {
        {
            Transaccion t(m_cn);
            m_cn.Execute(QStringLiteral("UPDATE ART SET PRECIO = 7 WHERE IDARTICULO = 'A1'"));
            t.Confirmar();
            QVERIFY(!t.Abierta());
            // Once ended, the guard refuses both Confirmar and Deshacer with SinTransaccion.
            QCOMPARE(NumeroDe([&] { t.Confirmar(); }), numeros::SinTransaccion);
            QCOMPARE(NumeroDe([&] { t.Deshacer(); }), numeros::SinTransaccion);
        }
        const long numero = NumeroDe([&] {
            // The duplicate 'A1' raises before Confirmar, and the guard, destroyed while the
            // exception unwinds, undoes the UPDATE. The sum stays at A1's kept 7 plus A2's 2,
            // which is 9, and the duplicate's record is still readable.
            Transaccion t(m_cn);
            m_cn.Execute(QStringLiteral("UPDATE ART SET PRECIO = 8"));
            m_cn.Execute(QStringLiteral("INSERT INTO ART (IDARTICULO) VALUES ('A1')"));
            t.Confirmar();
        });
        QCOMPARE(numero, NumerosError::ViolacionIntegridad);
        QCOMPARE(m_cn.GetErrors().Item(0).NativeError, 2627L);
        QCOMPARE(Valor(m_cn, QStringLiteral("SELECT SUM(PRECIO) FROM ART")).toDouble(), 9.0);
        {
            Transaccion t(m_cn);
            m_cn.Execute(QStringLiteral("UPDATE ART SET PRECIO = 8"));
            // After an explicit Deshacer, leaving the scope undoes nothing more. The RollbackTrans
            // below must then find no transaction open.
            t.Deshacer();
        }
        QCOMPARE(Valor(m_cn, QStringLiteral("SELECT SUM(PRECIO) FROM ART")).toDouble(), 9.0);
        QCOMPARE(NumeroDe([&] { m_cn.RollbackTrans(); }), numeros::SinTransaccion); // none left open
    }

    // A refused batch runs none of its statements, not even those before the construct.
    void loteRechazadoNoEjecutaNada_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("construccion");
        // In each row the refused construct comes after or around a DELETE or INSERT. The counts
        // checked below show that none of those ran.
        QTest::newRow("if") << "DELETE FROM STOCK\nIF 1 = 0 DELETE FROM ART"
                            << "IF";
        QTest::newRow("if not exists") << "IF NOT EXISTS (SELECT 1 FROM ART WHERE IDARTICULO = 'A3') "
                                          "INSERT INTO ART (IDARTICULO) VALUES ('A3')\nDELETE FROM STOCK"
                                       << "IF";
        QTest::newRow("rollback guarded") << "DELETE FROM STOCK\nIF @@TRANCOUNT > 0 ROLLBACK"
                                          << "IF";
        QTest::newRow("block") << "BEGIN\nDELETE FROM STOCK\nEND"
                               << "BEGIN...END";
    }
    void loteRechazadoNoEjecutaNada() {
        QFETCH(QString, sql);
        QFETCH(QString, construccion);
        QCOMPARE(NumeroDe([&] { m_cn.Execute(sql); }), NumerosError::ErrorEnComando);
        QCOMPARE(m_cn.GetErrors().Count(), 1);
        QCOMPARE(m_cn.GetErrors().Item(0).NativeError, 156L);
        // The description must name the refused construct in quotes, for example 'IF'.
        QVERIFY2(m_cn.GetErrors().Item(0).Description.contains("'" + construccion + "'"),
                 qPrintable(m_cn.GetErrors().Item(0).Description));
        QCOMPARE(Valor(m_cn, QStringLiteral("SELECT COUNT(*) FROM STOCK")).toInt(), 1);
        QCOMPARE(Valor(m_cn, QStringLiteral("SELECT COUNT(*) FROM ART")).toInt(), 2);
    }

    // SAVE TRANSACTION and ROLLBACK TRANSACTION name undo part of a transaction; the name of
    // the outermost transaction undoes all of it.
    void puntosDeGuardado() {
        m_cn.BeginTrans();
        // Rolling back to p1 undoes only A2's change, leaving 5 + 2 = 7 after the commit.
        m_cn.Execute(
            QStringLiteral("UPDATE ART SET PRECIO = 5 WHERE IDARTICULO = 'A1'\nSAVE TRANSACTION p1\n"
                           "UPDATE ART SET PRECIO = 6 WHERE IDARTICULO = 'A2'\nROLLBACK TRANSACTION p1"));
        m_cn.CommitTrans();
        QCOMPARE(Valor(m_cn, QStringLiteral("SELECT SUM(PRECIO) FROM ART")).toDouble(), 7.0);

        // Naming the outer transaction t1 undoes both updates past the bracketed savepoint [p 2],
        // so the sum stays 7 and no transaction remains for CommitTrans.
        m_cn.Execute(QStringLiteral("BEGIN TRANSACTION t1\nUPDATE ART SET PRECIO = 9\nSAVE TRAN [p 2]\n"
                                    "UPDATE ART SET PRECIO = 8\nROLLBACK TRANSACTION t1"));
        QCOMPARE(Valor(m_cn, QStringLiteral("SELECT SUM(PRECIO) FROM ART")).toDouble(), 7.0);
        QVERIFY(NumeroDe([&] { m_cn.CommitTrans(); }) != 0); // nothing left open
    }

    // Another connection's lock is waited for from the first statement on: the open's
    // catalogue read, then a schema read before any batch.
    void esperaUnBloqueoDesdeElPrincipio() {
        // m_cn is closed so that the first pass can open it while another handle holds the lock.
        m_cn.Close();
        sqlite3* otra = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(m_ruta).constData(), &otra), SQLITE_OK);
        // The first pass opens m_cn, which stays open for the second pass's schema read.
        for (const bool abrir : {true, false}) {
            QCOMPARE(
                sqlite3_exec(otra, "BEGIN EXCLUSIVE; UPDATE ART SET PRECIO = 4", nullptr, nullptr, nullptr),
                SQLITE_OK);
            // After 300 ms the other handle commits. The Open or OpenSchema must wait for that
            // instead of failing on the lock. otra is captured as a pointer copy.
            std::thread suelta([otra] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                sqlite3_exec(otra, "COMMIT", nullptr, nullptr, nullptr);
            });
            const long numero = NumeroDe([&] {
                if (abrir)
                    m_cn.Open(Cadena(m_ruta));
                else
                    m_cn.OpenSchema(adSchemaColumns, {QVariant(), QVariant(), QStringLiteral("ART")});
            });
            // The thread is joined before checking, so the commit has happened either way.
            suelta.join();
            QCOMPARE(numero, 0L);
        }
        sqlite3_close(otra);
        // Each pass set every price to 4 and committed, so the two rows sum to 8.
        QCOMPARE(Valor(m_cn, QStringLiteral("SELECT SUM(PRECIO) FROM ART")).toDouble(), 8.0);
    }

    void ejecutarDaElPrimerConjuntoYLosDemas() {
        long afectados = 0;
        // Execute returns the first SELECT's rows, while afectados counts the UPDATE's one row.
        auto rs = m_cn.Execute(QStringLiteral("UPDATE ART SET ACTIVO = 0 WHERE IDARTICULO = 'A1'\n"
                                              "SELECT 'uno' AS A\nSELECT 2 AS B"),
                               &afectados);
        QCOMPARE(afectados, 1L);
        QCOMPARE(rs->State(), int(adStateOpen));
        QCOMPARE(rs->Fields(0).Name, QStringLiteral("A"));
        auto siguiente = rs->NextRecordset();
        QVERIFY(siguiente);
        QCOMPARE(siguiente->Fields(QStringLiteral("b")).Value.toInt(), 2);
        // The second SELECT is the last one, so it has no next recordset.
        QVERIFY(!siguiente->NextRecordset());
        // A statement without rows still gives a recordset, which is closed.
        QCOMPARE(m_cn.Execute(QStringLiteral("DELETE STOCK"))->State(), int(adStateClosed));
        // An INSERT followed by SELECT on the same line, without a separator, gives the new
        // AUTOINCREMENT id: 3 after rows 1 and 2.
        QCOMPARE(Valor(m_cn, QStringLiteral("INSERT INTO ART (IDARTICULO) VALUES ('A3') SELECT @@IDENTITY"))
                     .toInt(),
                 3);
    }

    // Batches of one shape share their prepared statements: each must still run with its own
    // literals (quotes and question marks in them), name unaliased literal columns as written,
    // and compare text as a literal does.
    void lotesDeUnaFormaConSusLiterales() {
        const QStringList descripciones = {QStringLiteral("O'Hara ?1"), QStringLiteral("dos ''"),
                                           QStringLiteral("")};
        for (const QString& descripcion : descripciones) {
            // Quotes are doubled before embedding: O'Hara becomes O''Hara in the SQL and comes
            // back unchanged.
            const QString literal = QString(descripcion).replace(u'\'', QStringLiteral("''"));
            auto rs =
                m_cn.Execute(QStringLiteral("UPDATE ART SET DESCRIPCION = '%1' WHERE IDARTICULO = 'a1'\n"
                                            "SELECT DESCRIPCION, 'x''?1' FROM ART WHERE IDARTICULO = 'A1'")
                                 .arg(literal));
            QCOMPARE(rs->Fields(0).Value.toString(), descripcion);
            // The unaliased literal is named exactly as written, quotes included, while its value
            // has the doubled quote undone.
            QCOMPARE(rs->Fields(1).Name, QStringLiteral("'x''?1'"));
            QCOMPARE(rs->Fields(1).Value.toString(), QStringLiteral("x'?1"));
        }
        // Text '1' still matches the integer ID, as a literal compares.
        QCOMPARE(Valor(m_cn, QStringLiteral("SELECT COUNT(*) FROM ART WHERE ID = '1'")).toInt(), 1);
        // A CREATE and an INSERT in the same batch: the INSERT takes the default 'd' from the
        // table created just before it.
        m_cn.Execute(
            QStringLiteral("CREATE TABLE T (C VARCHAR(5) DEFAULT 'd')\nINSERT INTO T DEFAULT VALUES"));
        QCOMPARE(Valor(m_cn, QStringLiteral("SELECT C FROM T")).toString(), QStringLiteral("d"));
    }

    // A trigger that rolls the transaction back ends the batch: nothing after it runs on its own.
    void transaccionTerminadaTerminaElLote() {
        // The trigger fires only for a quantity of 9 and rolls back the whole transaction.
        m_cn.Execute(QStringLiteral("CREATE TRIGGER TR BEFORE INSERT ON STOCK WHEN NEW.CANTIDAD = 9 BEGIN\n"
                                    "  SELECT RAISE(ROLLBACK, 'condenada');\nEND"));
        QVERIFY(NumeroDe([&] {
                    m_cn.Execute(QStringLiteral("BEGIN TRANSACTION\nUPDATE ART SET PRECIO = 7\n"
                                                "INSERT INTO STOCK VALUES ('A2', 9)\n"
                                                "UPDATE ART SET DESCRIPCION = 'suelta'\nCOMMIT TRANSACTION"));
                }) != 0);
        // The price update is undone, and the UPDATE after the trigger never ran, not even outside
        // the transaction.
        QCOMPARE(Valor(m_cn, QStringLiteral("SELECT SUM(PRECIO) FROM ART")).toDouble(), 3.5);
        QCOMPARE(Valor(m_cn, QStringLiteral("SELECT COUNT(*) FROM ART WHERE DESCRIPCION = 'suelta'")).toInt(),
                 0);
    }

    // A trigger's body keeps its own statements; switching triggers off sends nothing.
    void disparadorEnUnLote() {
        // The trigger body's two statements stay inside CREATE TRIGGER. DISABLE TRIGGER sends
        // nothing, so the INSERT still fires the trigger.
        m_cn.Execute(
            QStringLiteral("CREATE TRIGGER TR AFTER INSERT ON STOCK BEGIN\n"
                           "  UPDATE ART SET PRECIO = PRECIO + 1 WHERE IDARTICULO = NEW.IDARTICULO;\n"
                           "  UPDATE ART SET ACTIVO = 0 WHERE IDARTICULO = NEW.IDARTICULO;\nEND\n"
                           "ALTER TABLE STOCK DISABLE TRIGGER ALL\n"
                           "INSERT INTO STOCK VALUES ('A2', 1)"));
        auto rs = m_cn.Execute(QStringLiteral("SELECT PRECIO, ACTIVO FROM ART WHERE IDARTICULO = 'A2'"));
        // The trigger raised A2's price from 2 to 3 and cleared ACTIVO.
        QCOMPARE(rs->Fields(0).Value.toDouble(), 3.0);
        QCOMPARE(rs->Fields(1).Value, QVariant(false));
    }

    void esquemaDeTablasYColumnas() {
        auto tablas = m_cn.OpenSchema(adSchemaTables);
        QStringList vistas;
        QStringList todas;
        for (; !tablas->IsEOF(); tablas->MoveNext()) {
            todas << tablas->Fields(QStringLiteral("TABLE_NAME")).Value.toString();
            if (tablas->Fields(QStringLiteral("TABLE_TYPE")).Value.toString() == QStringLiteral("VIEW"))
                vistas << tablas->Fields(QStringLiteral("TABLE_NAME")).Value.toString();
        }
        QVERIFY(todas.contains(QStringLiteral("ART")) && todas.contains(QStringLiteral("ta_configuracion")));
        // Only V_ART is reported as a VIEW. The lowercase restriction "art" still finds the table,
        // once.
        QCOMPARE(vistas, QStringList{QStringLiteral("V_ART")});
        QCOMPARE(
            m_cn.OpenSchema(adSchemaTables, {QVariant(), QVariant(), QStringLiteral("art")})->RecordCount(),
            1L);

        auto columnas =
            m_cn.OpenSchema(adSchemaColumns, {QStringLiteral("prueba"), QVariant(), QStringLiteral("art")});
        QStringList nombres;
        for (; !columnas->IsEOF(); columnas->MoveNext())
            nombres << columnas->Fields(QStringLiteral("COLUMN_NAME")).Value.toString();
        // Columns come in their declared order, even with a catalog restriction given.
        QCOMPARE(nombres.join(u','), QStringLiteral("ID,IDARTICULO,DESCRIPCION,PRECIO,ALTA,ACTIVO"));
        columnas->MoveFirst();
        columnas->MoveNext();
        // The second column, IDARTICULO, must report VARCHAR(25) NOT NULL.
        QCOMPARE(columnas->Fields(QStringLiteral("ORDINAL_POSITION")).Value.toInt(), 2);
        QCOMPARE(columnas->Fields(QStringLiteral("DATA_TYPE")).Value.toInt(), int(adVarChar));
        QCOMPARE(columnas->Fields(QStringLiteral("CHARACTER_MAXIMUM_LENGTH")).Value.toInt(), 25);
        QCOMPARE(columnas->Fields(QStringLiteral("IS_NULLABLE")).Value.toBool(), false);
        columnas->MoveNext();
        columnas->MoveNext();
        // The fourth column, PRECIO, is MONEY with default 0 and accepts NULL.
        QCOMPARE(columnas->Fields(QStringLiteral("DATA_TYPE")).Value.toInt(), int(adCurrency));
        QCOMPARE(columnas->Fields(QStringLiteral("COLUMN_DEFAULT")).Value.toString(), QStringLiteral("0"));
        QCOMPARE(columnas->Fields(QStringLiteral("IS_NULLABLE")).Value.toBool(), true);
        auto una = m_cn.OpenSchema(adSchemaColumns,
                                   {QVariant(), QVariant(), QStringLiteral("ART"), QStringLiteral("alta")});
        // A fourth restriction narrows the rows to one column, and DATETIME is reported as
        // adDBTimeStamp.
        QCOMPARE(una->RecordCount(), 1L);
        QCOMPARE(una->Fields(QStringLiteral("DATA_TYPE")).Value.toInt(), int(adDBTimeStamp));
    }

    void recorridoYTiposDeCampo() {
        Recordset rs;
        // The with(nolock) hint is accepted, and field names below are found without case.
        rs.Open(QStringLiteral("SELECT * FROM ART with(nolock) ORDER BY IDARTICULO"), &m_cn);
        QCOMPARE(rs.RecordCount(), 2L);
        QVERIFY(!rs.IsBOF() && !rs.IsEOF());
        QCOMPARE(rs.Fields(QStringLiteral("id")).Type, int(adInteger));
        QCOMPARE(rs.Fields(QStringLiteral("id")).Value.typeId(), int(QMetaType::Int));
        QCOMPARE(rs.Fields(QStringLiteral("IdArticulo")).Type, int(adVarChar));
        QCOMPARE(rs.Fields(QStringLiteral("IdArticulo")).DefinedSize, 25L);
        QCOMPARE(rs.Fields(QStringLiteral("PRECIO")).Type, int(adCurrency));
        QCOMPARE(rs.Fields(QStringLiteral("PRECIO")).Value.toDouble(), 1.5);
        // ALTA's stored text comes back as a QDateTime, and BIT comes back as a bool.
        QCOMPARE(rs.Fields(QStringLiteral("ALTA")).Value.toDateTime(),
                 QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
        QCOMPARE(rs.Fields(QStringLiteral("ACTIVO")).Type, int(adBoolean));
        QCOMPARE(rs.Fields(QStringLiteral("ACTIVO")).Value, QVariant(true));
        QCOMPARE(NumeroDe([&] { rs.Fields(QStringLiteral("NADA")); }), NumerosError::ElementoNoEncontrado);
        // ART has six fields, 0 to 5, so index 6 is out of range.
        QCOMPARE(NumeroDe([&] { rs.Fields(6); }), NumerosError::ElementoNoEncontrado);
        rs.MoveNext();
        QCOMPARE(rs.Fields(1).Value.toString(), QStringLiteral("A2"));
        QVERIFY(rs.Fields(QStringLiteral("ALTA")).Value.isNull());
        rs.MoveNext();
        QVERIFY(rs.IsEOF());
        // Moving past EOF raises 3021.
        QCOMPARE(NumeroDe([&] { rs.MoveNext(); }), 3021L);
        rs.MoveFirst();
        QCOMPARE(rs.Fields(1).Value.toString(), QStringLiteral("A1"));
        // Open on an open recordset is refused, and after one Close, both Close and IsEOF raise
        // ObjetoCerrado.
        QCOMPARE(NumeroDe([&] { rs.Open(QStringLiteral("SELECT 1"), &m_cn); }), NumerosError::ObjetoAbierto);
        rs.Close();
        QCOMPARE(NumeroDe([&] { rs.Close(); }), NumerosError::ObjetoCerrado);
        QCOMPARE(NumeroDe([&] { rs.IsEOF(); }), NumerosError::ObjetoCerrado);

        rs.Open(QStringLiteral("SELECT TOP 1 * FROM ART WHERE IDARTICULO = 'NADA'"), &m_cn);
        // An empty result is at BOF and EOF at once, yet it still reports all six fields.
        QVERIFY(rs.IsBOF() && rs.IsEOF());
        QCOMPARE(rs.FieldCount(), 6);
        rs.Close();
        // A bare view name opens all of its rows.
        rs.Open(QStringLiteral("V_ART"), &m_cn);
        QCOMPARE(rs.RecordCount(), 2L);
    }

    // A configuration row written as the program does: a dynamic, optimistic recordset on one
    // table, a new row when the key is missing, else the first row edited.
    void agregarYEditarFilas() {
        const QString sinClave =
            QStringLiteral("SELECT * FROM ta_configuracion with(nolock)  WHERE CLAVE = 'NUEVA'");
        Recordset rs;
        // No row has the key yet, so the recordset starts at EOF and AddNew inserts a row.
        rs.Open(sinClave, &m_cn, adOpenDynamic, adLockOptimistic);
        QVERIFY(rs.IsEOF());
        rs.AddNew();
        rs.Fields(QStringLiteral("Clave")).Value = QStringLiteral("NUEVA");
        rs.Fields(QStringLiteral("Valor")).Value = QStringLiteral("O'Brien");
        rs.Update();
        rs.Close();
        // The quote is stored as typed. Looking up 'nueva' in lowercase finds it through the
        // NOCASE key.
        QCOMPARE(Valor(m_cn, QStringLiteral("SELECT Valor FROM ta_configuracion WHERE Clave = 'nueva'"))
                     .toString(),
                 QStringLiteral("O'Brien"));

        rs.Open(QStringLiteral("SELECT * FROM ta_configuracion with(nolock)  WHERE CLAVE = 'THEME'"), &m_cn,
                adOpenDynamic, adLockOptimistic);
        rs.Fields(QStringLiteral("VALOR")).Value = QStringLiteral("2");
        // Closing with an edit pending is refused, and Update must come first.
        QCOMPARE(NumeroDe([&] { rs.Close(); }), NumerosError::OperacionNoPermitida);
        rs.Update();
        rs.Close();
        // || is SQLite's concatenation: '2' || 'G'.
        QCOMPARE(
            Valor(m_cn, QStringLiteral("SELECT Valor || Grupo FROM ta_configuracion WHERE Clave = 'THEME'"))
                .toString(),
            QStringLiteral("2G"));

        // A new row shows what the database gave it (identity, defaults).
        rs.Open(QStringLiteral("select  top 1 * from ART  with(nolock) "), &m_cn, adOpenDynamic,
                adLockOptimistic);
        rs.AddNew();
        rs.Fields(QStringLiteral("IDARTICULO")).Value = QStringLiteral("A9");
        rs.Update();
        // After Update, the new row shows its identity 3 and ACTIVO's default.
        QCOMPARE(rs.Fields(QStringLiteral("ID")).Value.toInt(), 3);
        QCOMPARE(rs.Fields(QStringLiteral("ACTIVO")).Value, QVariant(true));
        rs.Fields(QStringLiteral("DESCRIPCION")).Value = QStringLiteral("Nueve");
        rs.MoveFirst(); // saves the pending edit
        rs.Close();
        QCOMPARE(Valor(m_cn, QStringLiteral("SELECT DESCRIPCION FROM ART WHERE ID = 3")).toString(),
                 QStringLiteral("Nueve"));

        // A duplicate key fails the Update with the provider's records; CancelUpdate drops it.
        rs.Open(sinClave, &m_cn, adOpenDynamic, adLockOptimistic);
        rs.AddNew();
        rs.Fields(QStringLiteral("Clave")).Value = QStringLiteral("THEME");
        // The key THEME already exists, so Update raises and records 2627.
        QCOMPARE(NumeroDe([&] { rs.Update(); }), NumerosError::ViolacionIntegridad);
        QCOMPARE(m_cn.GetErrors().Item(0).NativeError, 2627L);
        // Without CancelUpdate, the pending row would make Close refuse.
        rs.CancelUpdate();
        rs.Close();

        Recordset lectura;
        lectura.Open(sinClave, &m_cn);
        // Opened without a cursor or lock type, the recordset refuses AddNew with 3251.
        QCOMPARE(NumeroDe([&] { lectura.AddNew(); }), 3251L);
    }

    void estadosDeLaConexion() {
        // Open on an open connection is refused, and so is a second Close.
        QCOMPARE(NumeroDe([&] { m_cn.Open(Cadena(m_ruta)); }), NumerosError::ObjetoAbierto);
        m_cn.Close();
        QCOMPARE(NumeroDe([&] { m_cn.Close(); }), NumerosError::ObjetoCerrado);
        // Both Execute and Recordset::Open on a closed connection raise ConexionInvalida.
        QCOMPARE(NumeroDe([&] { m_cn.Execute(QStringLiteral("SELECT 1")); }), NumerosError::ConexionInvalida);
        Recordset rs;
        QCOMPARE(NumeroDe([&] { rs.Open(QStringLiteral("SELECT 1"), &m_cn); }),
                 NumerosError::ConexionInvalida);
    }

    void baseInexistenteNoSeCrea() {
        const QString falta = m_dir.filePath(QStringLiteral("falta.sqlite"));
        Connection cn;
        // A missing file is not created, and the connection stays closed.
        QCOMPARE(NumeroDe([&] { cn.Open(Cadena(falta)); }), NumerosError::FallaGenericaProveedor);
        QVERIFY(cn.GetErrors().Count() >= 1);
        QCOMPARE(cn.GetErrors().Item(0).Number, NumerosError::FallaGenericaProveedor);
        QCOMPARE(cn.State(), int(adStateClosed));
        QVERIFY(!QFile::exists(falta));

        QFile basura(m_dir.filePath(QStringLiteral("basura.sqlite")));
        QVERIFY(basura.open(QIODevice::WriteOnly));
        // A 4096-byte file of 'x' is not a database, and opening it fails the same way. The same
        // cn can be reused because it stayed closed.
        basura.write(QByteArray(4096, 'x'));
        basura.close();
        QCOMPARE(NumeroDe([&] { cn.Open(Cadena(basura.fileName())); }), NumerosError::FallaGenericaProveedor);
    }

    // A relative name is found in the data folder, with ".sqlite" added when it has no extension.
    void nombreRelativoEnLaCarpetaDeDatos() {
        qputenv("RECODIFICA_DATOS", QFile::encodeName(m_dir.path()));
        // "prueba" has no extension, so it resolves to prueba.sqlite in the folder named by
        // RECODIFICA_DATOS.
        QCOMPARE(sqlite::RutaBaseSqlite(QStringLiteral("prueba")), QDir::cleanPath(m_ruta));
        Connection cn;
        cn.Open(Cadena(QStringLiteral("prueba")));
        QCOMPARE(Valor(cn, QStringLiteral("SELECT COUNT(*) FROM ART")).toInt(), 2);
        // No otra database exists, so the switch fails, and the connection keeps using the
        // original file.
        QCOMPARE(NumeroDe([&] { cn.SetDefaultDatabase(QStringLiteral("otra")); }),
                 NumerosError::FallaGenericaProveedor);
        QCOMPARE(Valor(cn, QStringLiteral("SELECT COUNT(*) FROM ART")).toInt(), 2);
        qunsetenv("RECODIFICA_DATOS");
    }
};

QTEST_GUILESS_MAIN(PruebaMotorSqlite)
#include "PruebaMotorSqlite.moc"
