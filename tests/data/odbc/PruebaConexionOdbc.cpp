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

        // A column someone else changed meanwhile is not overwritten.
        long afectados = 0;
        conexion.Execute(u"UPDATE art SET nombre = 'ajeno' WHERE id = 1"_s, &afectados);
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
        QCOMPARE(leido->Fields(0).Value.toString(), u"ajeno"_s);
    }

    // With a key, the row is found by it: a long text and a decimal read through a double do
    // not stand in the way. Without one, only a row that its values name alone is updated.
    void actualizacion_por_clave_o_unica() {
        ado::Connection conexion;
        conexion.Open(servidor::Cadena(m_base));
        conexion.Execute(
            u"CREATE TABLE conf (clave varchar(20) PRIMARY KEY, nota text, monto numeric(30,10));"
            u"INSERT INTO conf VALUES ('A', 'larga', 12345678901234567.1234567891);"
            u"CREATE TABLE suelta (clave varchar(20), valor varchar(20));"
            u"INSERT INTO suelta VALUES ('X', '1'), ('X', '1'), ('Y', '1')"_s);
        ado::Recordset r;
        r.Open(u"SELECT * FROM conf WHERE clave = 'A'"_s, &conexion, ado::adOpenDynamic,
               ado::adLockOptimistic);
        r.Fields(u"nota"_s).Value = u"otra"_s;
        r.Update();
        r.Close();
        QCOMPARE(conexion.Execute(u"SELECT nota FROM conf"_s)->Fields(0).Value.toString(), u"otra"_s);

        ado::Recordset duplicada;
        duplicada.Open(u"SELECT * FROM suelta WHERE clave = 'X'"_s, &conexion, ado::adOpenDynamic,
                       ado::adLockOptimistic);
        duplicada.Fields(u"valor"_s).Value = u"2"_s;
        try {
            duplicada.Update();
            QFAIL("a row that is not alone must not be updated");
        } catch (const ErrorEjecucion& e) {
            QCOMPARE(e.Number(), -2147217864L);
        }
        duplicada.CancelUpdate();
        duplicada.Close();
        QCOMPARE(
            conexion.Execute(u"SELECT count(*) FROM suelta WHERE valor = '1'"_s)->Fields(0).Value.toInt(), 3);

        ado::Recordset unica;
        unica.Open(u"SELECT * FROM suelta WHERE clave = 'Y'"_s, &conexion, ado::adOpenDynamic,
                   ado::adLockOptimistic);
        unica.Fields(u"valor"_s).Value = u"2"_s;
        unica.Update();
        unica.Close();
        QCOMPARE(
            conexion.Execute(u"SELECT clave FROM suelta WHERE valor = '2'"_s)->Fields(0).Value.toString(),
            u"Y"_s);
    }

    // A date typed as the workstation writes it, day first, is read on the client: the server's
    // own date order (month first here) never sees the text.
    void fecha_con_el_dia_primero() {
        ado::Connection conexion;
        conexion.Open(servidor::Cadena(m_base));
        conexion.Execute(u"CREATE TABLE registro (id int PRIMARY KEY, fecha timestamp, texto varchar(20));"
                         u"SET DateStyle = 'ISO, MDY'"_s);
        ado::Recordset r;
        r.Open(u"SELECT * FROM registro"_s, &conexion, ado::adOpenDynamic, ado::adLockOptimistic);
        r.AddNew();
        r.Fields(u"id"_s).Value = 1;
        r.Fields(u"fecha"_s).Value = u"13/12/26 09:05"_s;
        r.Fields(u"texto"_s).Value = u"13/12/26 09:05"_s;
        r.Update();
        r.Fields(u"fecha"_s).Value = u"02/03/2026"_s;
        r.Update();
        auto leido = conexion.Execute(u"SELECT fecha, texto FROM registro"_s);
        QCOMPARE(leido->Fields(0).Value.toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
        QCOMPARE(leido->Fields(1).Value.toString(), u"13/12/26 09:05"_s);
        conexion.Execute(u"UPDATE registro SET fecha = NULL"_s);
        r.Close();
        r.Open(u"SELECT * FROM registro"_s, &conexion, ado::adOpenDynamic, ado::adLockOptimistic);
        r.Fields(u"fecha"_s).Value = u"13/12/26 09:05"_s;
        r.Update();
        leido = conexion.Execute(u"SELECT fecha FROM registro"_s);
        QCOMPARE(leido->Fields(0).Value.toDateTime(), QDateTime(QDate(2026, 12, 13), QTime(9, 5)));
    }

    // The text of a failed attempt is the connection's, for a reopen; a closed connection's
    // failure is the only record in the list.
    void cadena_del_intento_y_lista_al_dia() {
        ado::Connection conexion;
        const QString mala =
            servidor::Cadena(m_base, servidor::Variable("RECODIFICA_PG_USUARIO"), u"no es"_s);
        try {
            conexion.Open(mala);
            QFAIL("a wrong password must not open");
        } catch (const ErrorEjecucion&) {
        }
        QCOMPARE(conexion.ConnectionString(), mala);
        QVERIFY(conexion.GetErrors().Count() >= 1);
        try {
            conexion.Execute(u"SELECT 1"_s);
            QFAIL("a closed connection must fail");
        } catch (const ErrorEjecucion& e) {
            QCOMPARE(e.Number(), NumerosError::ConexionInvalida);
        }
        QCOMPARE(conexion.GetErrors().Count(), 1);
        QCOMPARE(conexion.GetErrors().Item(0).Number, NumerosError::ConexionInvalida);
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
        db.gCnn().CommandTimeout = 360;

        // While the server is down the reopen fails silently; once it is back, it works.
        QVERIFY(servidor::Control({u"stop"_s, u"-m"_s, u"fast"_s}));
        db.ReintentaConectar();
        const bool abiertaSinServidor = db.gOpenFlag;
        QVERIFY(servidor::Control({u"start"_s}));
        QVERIFY(!abiertaSinServidor);
        QVERIFY(db.gCnn().GetErrors().Count() >= 1);
        db.ReintentaConectar();
        QVERIFY(db.gOpenFlag);
        // The run's long batches keep their time-out after the reopen.
        QCOMPARE(db.gCnn().CommandTimeout, 360);
        QCOMPARE(db.gCnn().Execute(u"SELECT 1 AS uno"_s)->Fields(0).Value.toInt(), 1);
        QVERIFY(guion->avisos.isEmpty());
        db.gCnn().Close();
    }

    // The administrator ends the program's session between two reads of a run: the next read
    // opens the connection again and goes on, without a word to the operator.
    void sesion_terminada_por_el_administrador() {
        GuionActivo guion;
        DB_Dll& db = gDB();
        db.gUsuario = servidor::Variable("RECODIFICA_PG_USUARIO");
        db.gUserPassWord = servidor::Variable("RECODIFICA_PG_CLAVE");
        db.OpenServerADODB(false, 3, servidor::Cadena(m_base), false, false);
        QVERIFY(db.gOpenFlag);
        const auto sesion = [&] {
            QString sql = u"SELECT pg_backend_pid() AS pid"_s;
            ado::Recordset registros;
            db.AbrirRecordset(sql, registros);
            const int pid = registros.State() == ado::adStateClosed ? 0 : registros.Fields(0).Value.toInt();
            db.CierraRecordset(registros);
            return pid;
        };
        const int primera = sesion();
        QVERIFY(primera != 0);
        ado::Connection administrador;
        administrador.Open(servidor::Cadena(m_base));
        // Waits until the session is gone.
        QCOMPARE(administrador.Execute(u"SELECT pg_terminate_backend(%1, 10000)"_s.arg(primera))
                     ->Fields(0)
                     .Value.toBool(),
                 true);
        const int segunda = sesion();
        QVERIFY(segunda != 0);
        QVERIFY(segunda != primera);
        QVERIFY2(guion->avisos.isEmpty(), qPrintable(guion->Textos().join('\n')));
        db.gCnn().Close();
    }
};

QTEST_GUILESS_MAIN(PruebaConexionOdbc)
#include "PruebaConexionOdbc.moc"
