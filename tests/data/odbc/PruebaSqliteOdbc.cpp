// The ODBC engine through SQLite's ODBC driver, a second real driver with its own answers: it
// replaces any isolation level by its own with a notice, which must not read as an error.

#include "Ado.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class PruebaSqliteOdbc : public QObject {
    Q_OBJECT

    QTemporaryDir m_carpeta;

private Q_SLOTS:
    void aislamiento_con_aviso_no_es_error() {
        ado::Connection conexion;
        conexion.Open(u"DRIVER={SQLite3};Database="_s + m_carpeta.filePath(u"aislamiento.db"_s) + u';');
        conexion.Execute(u"CREATE TABLE mov (id INTEGER PRIMARY KEY, n INTEGER)"_s);
        conexion.IsolationLevel = 256; // adXactReadUncommitted, as the program starts
        conexion.BeginTrans();
        QCOMPARE(conexion.GetErrors().Count(), 0);
        QVERIFY(!conexion.GetErrors().Avisos().isEmpty());
        QCOMPARE(conexion.GetErrors().Avisos().first().SQLState, u"01S02"_s);
        conexion.Execute(u"INSERT INTO mov (n) VALUES (1)"_s);
        QCOMPARE(conexion.GetErrors().Count(), 0);
        conexion.CommitTrans();
        QCOMPARE(conexion.GetErrors().Count(), 0);
        // The level is set once, not on every transaction.
        conexion.BeginTrans();
        QVERIFY(conexion.GetErrors().Avisos().isEmpty());
        conexion.RollbackTrans();
        QCOMPARE(conexion.Execute(u"SELECT count(*) FROM mov"_s)->Fields(0).Value.toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(PruebaSqliteOdbc)
#include "PruebaSqliteOdbc.moc"
