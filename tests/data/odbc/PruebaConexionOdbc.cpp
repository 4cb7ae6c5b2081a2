// The ADO-like layer and the data-access object over the ODBC engine and a real server:
// editing through bound values, isolation level, and reopening after the server went away.

#include "DB_Dll.h"
#include "OperadorGuion.h"
#include "ServidorPrueba.h"

#include <QDateTime>
#include <QTest>

using namespace Qt::StringLiterals;

class PruebaConexionOdbc : public QObject {
    Q_OBJECT

    QString m_base;

private Q_SLOTS:
    void initTestCase() {
        EXIGIR_SERVIDOR();
        servidor::ApuntarSqlOledbAPostgres();
        m_base = servidor::CrearBase(u"conexion_"_s);
    }

    void edicion_con_valores_enlazados() {
        ado::Connection conexion;
        conexion.Open(servidor::Cadena(m_base));
        conexion.Execute(
            u"CREATE TABLE art (id int PRIMARY KEY, nombre varchar(40), alta timestamp, precio float8)"_s);
        const QString nombre = u"O'HIGGINS ñandú ?"_s;
        const QDateTime alta(QDate(2024, 2, 29), QTime(13, 45, 7, 250));

        ado::Recordset r;
        r.Open(u"SELECT id, nombre, alta, precio FROM art"_s, &conexion, ado::adOpenDynamic,
               ado::adLockOptimistic);
        r.AddNew();
        r.Fields(u"id"_s).Value = 1;
        r.Fields(u"nombre"_s).Value = nombre;
        r.Fields(u"alta"_s).Value = alta;
        r.Fields(u"precio"_s).Value = 0.1;
        r.Update();
        // The row is found again by the values it was written with, milliseconds included.
        r.Fields(u"precio"_s).Value = 2.5;
        r.Update();

        auto leido = conexion.Execute(u"SELECT nombre, alta, precio FROM art WHERE id = 1"_s);
        QCOMPARE(leido->Fields(0).Value.toString(), nombre);
        QCOMPARE(leido->Fields(1).Value.toDateTime(), alta);
        QCOMPARE(leido->Fields(2).Value.toDouble(), 2.5);

        // A row someone else changed meanwhile is not overwritten.
        long afectados = 0;
        conexion.Execute(u"UPDATE art SET precio = 3 WHERE id = 1"_s, &afectados);
        QCOMPARE(afectados, 1L);
        r.Fields(u"nombre"_s).Value = u"otro"_s;
        try {
            r.Update();
            QFAIL("the changed row must not be found");
        } catch (const ErrorEjecucion& e) {
            QCOMPARE(e.Number(), -2147217864L);
        }
        r.CancelUpdate();
        leido = conexion.Execute(u"SELECT nombre FROM art WHERE id = 1"_s);
        QCOMPARE(leido->Fields(0).Value.toString(), nombre);
    }

    void nivel_de_aislamiento() {
        ado::Connection conexion;
        conexion.Open(servidor::Cadena(m_base));
        conexion.IsolationLevel = 1048576; // adXactSerializable
        conexion.BeginTrans();
        auto nivel = conexion.Execute(u"SHOW transaction_isolation"_s);
        QCOMPARE(nivel->Fields(0).Value.toString(), u"serializable"_s);
        conexion.RollbackTrans();
    }

    void reintenta_conectar_tras_caida_del_servidor() {
        GuionActivo guion;
        DB_Dll& db = gDB();
        db.gUsuario = servidor::Variable("RECODIFICA_PG_USUARIO");
        db.gUserPassWord = servidor::Variable("RECODIFICA_PG_CLAVE");
        db.OpenServerADODB(false, 3, servidor::Cadena(m_base), false, false);
        QVERIFY(db.gOpenFlag);

        // While the server is down the reopen fails silently; once it is back, it works.
        QVERIFY(servidor::Control({u"stop"_s, u"-m"_s, u"fast"_s}));
        db.ReintentaConectar();
        const bool abiertaSinServidor = db.gOpenFlag;
        QVERIFY(servidor::Control({u"start"_s}));
        QVERIFY(!abiertaSinServidor);
        QVERIFY(db.gCnn().GetErrors().Count() >= 1);
        db.ReintentaConectar();
        QVERIFY(db.gOpenFlag);
        QCOMPARE(db.gCnn().Execute(u"SELECT 1 AS uno"_s)->Fields(0).Value.toInt(), 1);
        QVERIFY(guion->avisos.isEmpty());
        db.gCnn().Close();
    }
};

QTEST_GUILESS_MAIN(PruebaConexionOdbc)
#include "PruebaConexionOdbc.moc"
