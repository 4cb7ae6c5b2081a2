// What the engine makes of a driver's records and of the server behind it, where only a server
// that cannot run here would show it: the ADO number of each SQLSTATE, notices kept apart, and
// each server's way to read back an inserted row's identity, and the isolation level that
// stands in for one a driver refuses.

#include "AislamientoOdbc.h"
#include "DiagnosticoOdbc.h"
#include "IdentidadOdbc.h"

#include <QTest>

using namespace Qt::StringLiterals;

class PruebaDiagnosticoOdbc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a SQLSTATE with the ADO number expected when a command fails.
    void numero_por_sqlstate_data() {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<long>("numero");
        // The standard state and PostgreSQL's own state for a missing table both map to the same
        // number.
        QTest::newRow("missing table") << u"42S02"_s << NumerosError::ObjetoInexistente;
        QTest::newRow("missing table, PostgreSQL") << u"42P01"_s << NumerosError::ObjetoInexistente;
        QTest::newRow("missing column") << u"42S22"_s << NumerosError::ErrorEnComando;
        QTest::newRow("syntax") << u"42000"_s << NumerosError::ErrorEnComando;
        QTest::newRow("duplicate key") << u"23000"_s << NumerosError::ViolacionIntegridad;
        QTest::newRow("truncation") << u"22001"_s << NumerosError::DesbordeDatos;
        QTest::newRow("overflow") << u"22003"_s << NumerosError::DesbordeDatos;
        QTest::newRow("division by zero") << u"22012"_s << NumerosError::DesbordeDatos;
        QTest::newRow("conversion") << u"22018"_s << NumerosError::ConversionDatos;
        QTest::newRow("date out of range") << u"22008"_s << NumerosError::ConversionDatos;
        QTest::newRow("date format") << u"22007"_s << NumerosError::ConversionDatos;
        // A deadlock, a lost link and a session ended by the administrator all give the
        // provider-failure number, not a command error.
        QTest::newRow("deadlock") << u"40001"_s << NumerosError::FallaGenericaProveedor;
        // The time-out number is written as a literal, the same value PruebaMotorOdbc expects from
        // a command time-out.
        QTest::newRow("time-out") << u"HYT00"_s << -2147217871L;
        QTest::newRow("link lost") << u"08S01"_s << NumerosError::FallaGenericaProveedor;
        QTest::newRow("session ended by the administrator")
            << u"57P01"_s << NumerosError::FallaGenericaProveedor;
        // A state that is not listed falls back to the command-error number.
        QTest::newRow("anything else") << u"HY000"_s << NumerosError::ErrorEnComando;
    }
    void numero_por_sqlstate() {
        QFETCH(QString, estado);
        QFETCH(long, numero);
        QCOMPARE(odbc::NumeroAdo(estado, odbc::Contexto::Comando), numero);
        // When connecting, every state, syntax errors included, gives the provider-failure number.
        QCOMPARE(odbc::NumeroAdo(estado, odbc::Contexto::Conexion), NumerosError::FallaGenericaProveedor);
    }

    // Connecting and switching database report notices (Microsoft's driver: 5701, 5703); they
    // never become the first "error" a caller reads.
    void avisos_aparte() {
        // The fourth field is the native number, as the 8152 check below shows, and the third is
        // the SQLSTATE shared by all three records.
        const ado::Error cambioBase{0, u"Changed database context to 'ERP'."_s, u"01000"_s, 5701, {}};
        const ado::Error idioma{0, u"Changed language setting to Español."_s, u"01000"_s, 5703, {}};
        const ado::Error truncado{0, u"String or binary data would be truncated."_s, u"01000"_s, 8152, {}};
        ado::Errors errores;
        // With false, the 5701 and 5703 records go to the notice list and only the truncation
        // becomes a counted error.
        odbc::AgregarInformacion({cambioBase, idioma, truncado}, false, errores);
        QCOMPARE(errores.Count(), 1);
        QCOMPARE(errores.Item(0).NativeError, 8152L);
        QCOMPARE(errores.Avisos().size(), 2);
        // With true, the same truncation record only adds a notice, and the error count stays 1.
        odbc::AgregarInformacion({truncado}, true, errores);
        QCOMPARE(errores.Count(), 1);
        QCOMPARE(errores.Avisos().size(), 3);
        // Clear empties the notice list as well as the errors.
        errores.Clear();
        QCOMPARE(errores.Avisos().size(), 0);
    }

    // Oracle's driver admits read committed and serializable only.
    void aislamiento_cercano_data() {
        // pedido and admitidos are SQL_TXN_* bit masks, and elegido is one level bit, or 0 when
        // there is no choice.
        QTest::addColumn<int>("pedido");
        QTest::addColumn<int>("admitidos");
        QTest::addColumn<int>("elegido");
        const int oracle = SQL_TXN_READ_COMMITTED | SQL_TXN_SERIALIZABLE;
        // When the requested level is not admitted, the nearest stricter admitted level is chosen.
        // Read uncommitted gives read committed, and repeatable read gives serializable.
        QTest::newRow("read uncommitted on Oracle")
            << int(SQL_TXN_READ_UNCOMMITTED) << oracle << int(SQL_TXN_READ_COMMITTED);
        QTest::newRow("repeatable read on Oracle")
            << int(SQL_TXN_REPEATABLE_READ) << oracle << int(SQL_TXN_SERIALIZABLE);
        QTest::newRow("stricter first")
            << int(SQL_TXN_READ_COMMITTED) << int(SQL_TXN_READ_UNCOMMITTED | SQL_TXN_SERIALIZABLE)
            << int(SQL_TXN_SERIALIZABLE);
        // With nothing stricter admitted, the weaker level is chosen.
        QTest::newRow("else weaker") << int(SQL_TXN_SERIALIZABLE) << int(SQL_TXN_READ_COMMITTED)
                                     << int(SQL_TXN_READ_COMMITTED);
        // An empty mask yields 0 and not a level.
        QTest::newRow("none admitted") << int(SQL_TXN_READ_UNCOMMITTED) << 0 << 0;
    }
    void aislamiento_cercano() {
        QFETCH(int, pedido);
        QFETCH(int, admitidos);
        QFETCH(int, elegido);
        // The casts match the ODBC types: SQLULEN for levels and SQLUINTEGER for the admitted
        // mask.
        QCOMPARE(odbc::AislamientoCercano(SQLULEN(pedido), SQLUINTEGER(admitidos)), SQLULEN(elegido));
    }

    void identidad_por_servidor_data() {
        QTest::addColumn<QString>("dbms");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("mismoLote");
        // SCOPE_IDENTITY must run in the same batch as the INSERT, so mismoLote is true. The alias
        // comes from the column name passed in.
        QTest::newRow("SQL Server") << u"Microsoft SQL Server"_s << u"SELECT SCOPE_IDENTITY() AS ID"_s
                                    << true;
        // The column name "ID" is lowercased to 'id' for the sequence lookup, and the table name
        // is kept as given. The WHERE clause makes a column without a sequence give no row, which
        // PruebaMotorOdbc checks.
        QTest::newRow("PostgreSQL")
            << u"PostgreSQL"_s
            << u"SELECT currval(s::regclass) AS ID FROM "
               u"pg_get_serial_sequence('Control_Acceso', 'id') AS s WHERE s IS NOT NULL"_s
            << false;
        // For Oracle, the SQL text is empty.
        QTest::newRow("Oracle") << u"Oracle"_s << QString() << false;
    }
    void identidad_por_servidor() {
        QFETCH(QString, dbms);
        QFETCH(QString, sql);
        QFETCH(bool, mismoLote);
        const auto lectura = odbc::LecturaIdentidad(dbms, u"Control_Acceso"_s, u"ID"_s);
        QCOMPARE(lectura.sql, sql);
        QCOMPARE(lectura.mismoLote, mismoLote);
    }
};

QTEST_GUILESS_MAIN(PruebaDiagnosticoOdbc)
#include "PruebaDiagnosticoOdbc.moc"
