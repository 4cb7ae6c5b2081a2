// The data-access object on a real server: a lost session is reopened without a message,
// and a statement that keeps losing it reaches the operator instead of looping.

#include "DB_Dll.h"
#include "OperadorGuion.h"
#include "ServidorPrueba.h"

#include <QTest>

class PruebaDatosServidor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        EXIGIR_SERVIDOR();
        servidor::ApuntarSqlOledbAPostgres();
    }

    void init() {
        DB_Dll& db = gDB();
        db.gUsuario = servidor::Variable("RECODIFICA_PG_USUARIO");
        db.gUserPassWord = servidor::Variable("RECODIFICA_PG_CLAVE");
        db.OpenServerADODB(false, 3, servidor::Cadena(servidor::Variable("RECODIFICA_PG_BASE")), false,
                           false);
        QVERIFY(db.gOpenFlag);
    }

    void cleanup() {
        if (gDB().gCnn().State() != ado::adStateClosed)
            gDB().gCnn().Close();
    }

    void sesionPerdidaSeReabre() {
        GuionActivo guion;
        QString sql = QStringLiteral("SELECT pg_backend_pid() AS pid");
        ado::Recordset registros;
        gDB().AbrirRecordset(sql, registros);
        const QVariant pid = registros.Fields(0).Value;
        gDB().CierraRecordset(registros);

        // Another session ends this one, as a server restart or a network cut would.
        ado::Connection otra;
        otra.Open(servidor::Cadena(servidor::Variable("RECODIFICA_PG_BASE")));
        otra.Execute(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid.toString()));

        sql = QStringLiteral("SELECT 7 AS siete");
        gDB().AbrirRecordset(sql, registros);
        QCOMPARE(registros.State(), int(ado::adStateOpen));
        QCOMPARE(registros.Fields(0).Value.toInt(), 7);
        QVERIFY(guion->avisos.isEmpty());
    }

    void sesionQueSePierdeSiempre() {
        GuionActivo guion;
        QString sql = QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid())");
        ado::Recordset registros;
        gDB().AbrirRecordset(sql, registros);
        QCOMPARE(registros.State(), int(ado::adStateClosed));
        QCOMPARE(guion->avisos.size(), 1);
        QVERIFY(guion->avisos[0].texto.contains(QStringLiteral("AbrirRecordset")));
    }
};

QTEST_GUILESS_MAIN(PruebaDatosServidor)
#include "PruebaDatosServidor.moc"
