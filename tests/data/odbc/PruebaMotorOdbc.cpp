// The ODBC engine against a real server and driver: batches, diagnostics, transactions,
// catalog rowsets, time-outs and a lost connection.

#include "Enchufe.h"
#include "MotorOdbc.h"
#include "ServidorPrueba.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Runs sql and gives the failure it raised (number 0 when none).
long Falla(ado::Motor& motor, const QString& sql, ado::Errors& errores, int tiempo = 30) {
    // Returns the error number for an ErrorEjecucion. Other exceptions pass through. errores keeps
    // whatever records Ejecutar added. tiempo is in the same unit as the 1 that ends pg_sleep(30)
    // early in tiempo_de_comando.
    try {
        motor.Ejecutar(sql, tiempo, errores);
        return 0;
    } catch (const ErrorEjecucion& e) {
        return e.Number();
    }
}

// Looks columns up by exact name. If a name repeats, the last match wins. An unknown name gives an
// empty list rather than a failure.
QVariantList Columna(const ado::Resultado& r, const QString& nombre) {
    qsizetype indice = -1;
    for (qsizetype i = 0; i < r.columnas.size(); ++i)
        if (r.columnas[i].Name == nombre)
            indice = i;
    QVariantList valores;
    if (indice < 0)
        return valores;
    for (const auto& fila : r.filas)
        valores.append(fila.value(indice));
    return valores;
}

} // namespace

class PruebaMotorOdbc : public QObject {
    Q_OBJECT

    QString m_base;
    // Each test function gets a new engine from init, and cleanup destroys it. m_errores is shared
    // and is cleared in init.
    std::unique_ptr<ado::Motor> m_motor;
    ado::Errors m_errores;

    // The two empty arguments take the place of Open's user and password. Opening can throw, as
    // freetds_sin_respuesta expects. The result is not checked here, so callers test Abierto
    // themselves.
    std::unique_ptr<ado::Motor> Abrir(const QString& cadena, int tiempo = 15) {
        auto motor = odbc::CrearMotorOdbc();
        motor->Abrir(cadena, {}, {}, tiempo, m_errores);
        return motor;
    }

private Q_SLOTS:
    // The database is created once for the whole run, so tables left by one test are still there
    // for the next.
    void initTestCase() {
        EXIGIR_SERVIDOR();
        servidor::ApuntarSqlOledbAPostgres();
        m_base = servidor::CrearBase(u"motor_"_s);
    }

    void init() {
        m_errores.Clear();
        m_motor = Abrir(servidor::Cadena(m_base));
        QVERIFY(m_motor->Abierto());
    }

    void cleanup() { m_motor.reset(); }

    void lote_con_varios_resultados() {
        // Each statement of the batch, the CREATE included, yields one Resultado, in order.
        const auto resultados = m_motor->Ejecutar(
            u"CREATE TABLE lote (id int PRIMARY KEY, nombre varchar(20), precio numeric(10,2), alta date);"
            u"INSERT INTO lote VALUES (1, 'uno', 1.50, '2024-02-29'), (2, NULL, 3, NULL);"
            u"SELECT id, nombre, precio, alta FROM lote ORDER BY id;"
            u"UPDATE lote SET nombre = 'ñandú' WHERE id = 2;"
            u"SELECT count(*) AS cuantos FROM lote"_s,
            30, m_errores);
        QCOMPARE(resultados.size(), 5);
        // Index 1 is the INSERT: it has no rows and reports both inserted rows as affected.
        QVERIFY(!resultados[1].tieneFilas);
        QCOMPARE(resultados[1].afectados, 2L);
        QCOMPARE(resultados[3].afectados, 1L);

        const ado::Resultado& filas = resultados[2];
        QVERIFY(filas.tieneFilas);
        QCOMPARE(filas.columnas.size(), 4);
        QCOMPARE(filas.columnas[0].Name, u"id"_s);
        QCOMPARE(filas.columnas[0].Type, int(ado::adInteger));
        // varchar(20) is reported as a wide variable text with DefinedSize 20.
        QCOMPARE(filas.columnas[1].Type, int(ado::adVarWChar));
        QCOMPARE(filas.columnas[1].DefinedSize, 20L);
        QCOMPARE(filas.columnas[2].Type, int(ado::adNumeric));
        QCOMPARE(filas.columnas[3].Type, int(ado::adDBDate));
        QCOMPARE(filas.filas.size(), 2);
        QCOMPARE(filas.filas[0][1], QVariant(u"uno"_s));
        QCOMPARE(filas.filas[0][2].toDouble(), 1.5);
        QCOMPARE(filas.filas[0][3].toDate(), QDate(2024, 2, 29));
        // SQL NULL comes back as a null QVariant.
        QVERIFY(filas.filas[1][1].isNull());
        QVERIFY(filas.filas[1][3].isNull());
        QCOMPARE(resultados[4].filas[0][0].toInt(), 2);

        // An empty text is not NULL: the value is non-null and converts to an empty string.
        const auto vacio = m_motor->Ejecutar(u"SELECT '' AS vacio"_s, 30, m_errores);
        QVERIFY(!vacio[0].filas[0][0].isNull());
        QCOMPARE(vacio[0].filas[0][0].toString(), QString());

        // Texts longer than one read of the driver come back whole, accents included.
        const QString largo = QString(u"áb"_s).repeated(5000);
        // 10000 characters ("áb" five thousand times) followed by 'ñandú', the name that the
        // UPDATE in the batch gave row 2.
        const auto texto =
            m_motor->Ejecutar(u"SELECT '%1' || nombre FROM lote WHERE id = 2"_s.arg(largo), 30, m_errores);
        QCOMPARE(texto[0].filas[0][0].toString(), largo + u"ñandú"_s);
    }

    // Each row gives a statement, the ADO number and the PostgreSQL SQLSTATE of the first record.
    void fallas_con_sus_registros_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<long>("numero");
        QTest::addColumn<QString>("estado");
        QTest::newRow("missing table")
            << u"SELECT * FROM no_existe"_s << NumerosError::ObjetoInexistente << u"42P01"_s;
        QTest::newRow("syntax") << u"SELEC 1"_s << NumerosError::ErrorEnComando << u"42601"_s;
        // Relies on the clave table, and its row 1, that the test function makes before the try.
        QTest::newRow("duplicate key")
            << u"INSERT INTO clave VALUES (1)"_s << NumerosError::ViolacionIntegridad << u"23505"_s;
        // Data errors are neither syntax errors nor passed over as such.
        QTest::newRow("conversion") << u"SELECT 'x'::int"_s << NumerosError::ConversionDatos << u"22P02"_s;
        QTest::newRow("division by zero") << u"SELECT 1/0"_s << NumerosError::DesbordeDatos << u"22012"_s;
    }
    void fallas_con_sus_registros() {
        QFETCH(QString, sql);
        QFETCH(long, numero);
        QFETCH(QString, estado);
        // IF NOT EXISTS and ON CONFLICT DO NOTHING let this setup repeat for every data row in the
        // shared database without failing.
        m_motor->Ejecutar(u"CREATE TABLE IF NOT EXISTS clave (id int PRIMARY KEY);"
                          u"INSERT INTO clave VALUES (1) ON CONFLICT DO NOTHING"_s,
                          30, m_errores);
        // Cleared so that Item(0) belongs to the statement under test and not to the setup.
        m_errores.Clear();
        try {
            m_motor->Ejecutar(sql, 30, m_errores);
            QFAIL("the statement must fail");
        } catch (const ErrorEjecucion& e) {
            QCOMPARE(e.Number(), numero);
            QVERIFY(m_errores.Count() >= 1);
            const ado::Error& primero = m_errores.Item(0);
            QCOMPARE(primero.SQLState, estado);
            QCOMPARE(primero.Number, numero);
            QVERIFY(primero.NativeError != 0);
            QVERIFY(!primero.Description.isEmpty());
            // The exception carries the description of the first record.
            QCOMPARE(e.Description(), primero.Description);
        }
        // The connection stays usable after a failed statement.
        QCOMPARE(m_motor->Ejecutar(u"SELECT 1"_s, 30, m_errores).at(0).filas.size(), 1);
    }

    void aviso_sin_falla() {
        // A server warning is recorded for the caller to read, and nothing fails.
        const auto r = m_motor->Ejecutar(
            u"DO $$ BEGIN RAISE WARNING 'ojo al dato'; END $$; SELECT 1 AS uno"_s, 30, m_errores);
        QCOMPARE(r.last().filas.size(), 1);
        // The warning is the only record, and its Number of 0 marks it as not a failure.
        QCOMPARE(m_errores.Count(), 1);
        QCOMPARE(m_errores.Item(0).Number, 0L);
        QVERIFY(m_errores.Item(0).Description.contains(u"ojo al dato"_s));
        QVERIFY(!m_errores.Item(0).SQLState.isEmpty());
    }

    // The row an INSERT made, not the one its trigger made in another table.
    void identidad_de_la_fila_insertada() {
        // otra's sequence restarts at 1000. Rows A and B get IDs 1 and 2, and the trigger gives
        // otra 1000 and 1001. Row C then gets 3 and otra 1002, so the identity read must give 3
        // while lastval gives 1002.
        m_motor->Ejecutar(
            u"CREATE TABLE otra (id serial PRIMARY KEY, n int);"
            u"ALTER SEQUENCE otra_id_seq RESTART WITH 1000;"
            u"CREATE TABLE Control_Acceso (ID serial PRIMARY KEY, Maquina varchar(20));"
            u"CREATE FUNCTION copia() RETURNS trigger AS $$ BEGIN "
            u"INSERT INTO otra (n) VALUES (NEW.id); RETURN NEW; END $$ LANGUAGE plpgsql;"
            u"CREATE TRIGGER tr AFTER INSERT ON Control_Acceso FOR EACH ROW EXECUTE FUNCTION copia();"
            u"INSERT INTO Control_Acceso (Maquina) VALUES ('A'), ('B')"_s,
            30, m_errores);
        m_motor->Ejecutar(u"INSERT INTO Control_Acceso (Maquina) VALUES ('C')"_s, 30, m_errores);
        // mismoLote is false, so the query runs as a separate Ejecutar after the INSERT.
        const ado::Motor::LecturaIdentidad lectura = m_motor->ConsultaIdentidad(u"Control_Acceso"_s, u"ID"_s);
        QVERIFY(!lectura.mismoLote);
        const auto id = m_motor->Ejecutar(lectura.sql, 30, m_errores);
        QCOMPARE(id[0].filas.size(), 1);
        QCOMPARE(id[0].filas[0][0].toLongLong(), 3LL);
        QCOMPARE(m_motor->Ejecutar(u"SELECT lastval()"_s, 30, m_errores)[0].filas[0][0].toLongLong(), 1002LL);
        // A table whose column has no sequence gives no row rather than a failure.
        m_motor->Ejecutar(u"CREATE TABLE sin_serie (ID int)"_s, 30, m_errores);
        const auto sinSerie =
            m_motor->Ejecutar(m_motor->ConsultaIdentidad(u"sin_serie"_s, u"ID"_s).sql, 30, m_errores);
        QCOMPARE(sinSerie[0].filas.size(), 0);
    }

    // Value 1 is rolled back, 2 is rolled back together with the failed insert, 3 is committed, 4
    // is committed on its own, and 5 is lost when the connection closes. That leaves {3, 4}.
    void transacciones() {
        m_motor->Ejecutar(u"CREATE TABLE mov (id int)"_s, 30, m_errores);
        m_motor->IniciarTransaccion(m_errores);
        m_motor->Ejecutar(u"INSERT INTO mov VALUES (1)"_s, 30, m_errores);
        m_motor->DeshacerTransaccion(m_errores);

        m_motor->IniciarTransaccion(m_errores);
        m_motor->Ejecutar(u"INSERT INTO mov VALUES (2)"_s, 30, m_errores);
        // A failure inside the transaction is rolled back with it.
        QCOMPARE(Falla(*m_motor, u"INSERT INTO mov VALUES ('x')"_s, m_errores),
                 NumerosError::ConversionDatos);
        m_motor->DeshacerTransaccion(m_errores);

        m_motor->IniciarTransaccion(m_errores);
        m_motor->Ejecutar(u"INSERT INTO mov VALUES (3)"_s, 30, m_errores);
        m_motor->ConfirmarTransaccion(m_errores);
        // Back in one transaction per statement: this one stays even if the connection drops.
        m_motor->Ejecutar(u"INSERT INTO mov VALUES (4)"_s, 30, m_errores);

        // An open transaction is rolled back, never committed, when the connection closes.
        m_motor->IniciarTransaccion(m_errores);
        m_motor->Ejecutar(u"INSERT INTO mov VALUES (5)"_s, 30, m_errores);
        // Closes with a transaction open, then opens a fresh engine to read what survived.
        m_motor->Cerrar();
        m_motor = Abrir(servidor::Cadena(m_base));
        const auto r = m_motor->Ejecutar(u"SELECT id FROM mov ORDER BY id"_s, 30, m_errores);
        QCOMPARE(Columna(r[0], u"id"_s), (QVariantList{3, 4}));

        m_errores.Clear();
        // On the fresh connection no transaction was begun. A commit then throws -2147168242 and
        // leaves exactly one record.
        try {
            m_motor->ConfirmarTransaccion(m_errores);
            QFAIL("commit without a transaction must fail");
        } catch (const ErrorEjecucion& e) {
            QCOMPARE(e.Number(), -2147168242L);
            QCOMPARE(m_errores.Count(), 1);
        }
    }

    void esquemas() {
        // "_" in a name must not act as a pattern: ma_arti must not bring maxarti.
        m_motor->Ejecutar(
            u"CREATE TABLE ma_arti (idarticulo varchar(15) PRIMARY KEY, "
            u"precio int DEFAULT 7, nota varchar(40));"
            u"CREATE TABLE maxarti (x int); CREATE VIEW v_arti AS SELECT idarticulo FROM ma_arti"_s,
            30, m_errores);
        // The restrictions are catalog, schema, table name and table type, in that order. Only the
        // table name is given here.
        const ado::Resultado tablas =
            m_motor->Esquema(ado::adSchemaTables, {QVariant(), QVariant(), u"ma_arti"_s}, m_errores);
        QStringList nombres;
        for (const auto& c : tablas.columnas)
            nombres << c.Name;
        QCOMPARE(nombres, (QStringList{u"TABLE_CATALOG"_s, u"TABLE_SCHEMA"_s, u"TABLE_NAME"_s,
                                       u"TABLE_TYPE"_s, u"DESCRIPTION"_s}));
        QCOMPARE(tablas.filas.size(), 1);
        QCOMPARE(Columna(tablas, u"TABLE_NAME"_s), QVariantList{u"ma_arti"_s});
        QCOMPARE(Columna(tablas, u"TABLE_TYPE"_s), QVariantList{u"TABLE"_s});
        // The catalog column holds the database name made in initTestCase.
        QCOMPARE(Columna(tablas, u"TABLE_CATALOG"_s), QVariantList{m_base});

        const ado::Resultado vistas =
            m_motor->Esquema(ado::adSchemaTables, {QVariant(), QVariant(), QVariant(), u"VIEW"_s}, m_errores);
        QCOMPARE(Columna(vistas, u"TABLE_NAME"_s), QVariantList{u"v_arti"_s});

        const ado::Resultado columnas =
            m_motor->Esquema(ado::adSchemaColumns, {QVariant(), QVariant(), u"ma_arti"_s}, m_errores);
        QCOMPARE(Columna(columnas, u"COLUMN_NAME"_s),
                 (QVariantList{u"idarticulo"_s, u"precio"_s, u"nota"_s}));
        QCOMPARE(Columna(columnas, u"ORDINAL_POSITION"_s), (QVariantList{1, 2, 3}));
        QCOMPARE(Columna(columnas, u"DATA_TYPE"_s),
                 (QVariantList{int(ado::adVarWChar), int(ado::adInteger), int(ado::adVarWChar)}));
        // An int column has no maximum length and gives a null value.
        QCOMPARE(Columna(columnas, u"CHARACTER_MAXIMUM_LENGTH"_s), (QVariantList{15, QVariant(), 40}));
        // The primary key column is reported as not nullable.
        QCOMPARE(Columna(columnas, u"IS_NULLABLE"_s), (QVariantList{false, true, true}));
        QCOMPARE(Columna(columnas, u"COLUMN_DEFAULT"_s).at(1).toString(), u"7"_s);
        QCOMPARE(Columna(columnas, u"COLUMN_HASDEFAULT"_s), (QVariantList{false, true, false}));

        const ado::Resultado una = m_motor->Esquema(
            ado::adSchemaColumns, {QVariant(), QVariant(), u"ma_arti"_s, u"precio"_s}, m_errores);
        QCOMPARE(una.filas.size(), 1);
    }

    void tiempo_de_comando() {
        // A one-unit time-out against a 30-second sleep must give the time-out number and leave a
        // record.
        QCOMPARE(Falla(*m_motor, u"SELECT pg_sleep(30)"_s, m_errores, 1), -2147217871L);
        QVERIFY(m_errores.Count() >= 1);
    }

    void clave_con_caracteres_de_la_cadena() {
        // A password with ";" and "}" reaches the driver intact.
        const QString clave = u"p;x}y{z"_s;
        // The password holds ";", "}" and "{", so the connection string below has to brace it.
        m_motor->Ejecutar(u"DROP ROLE IF EXISTS raro; CREATE ROLE raro LOGIN PASSWORD '%1'"_s.arg(clave), 30,
                          m_errores);
        // The connection string is built by hand on the server's port with the new role. The
        // double quotes around the password make Traducir brace it.
        auto otro = Abrir(u"PROVIDER=SQLOLEDB;Server=127.0.0.1,%1;Database =%2;UId=raro;Pwd=\"%3\";"_s.arg(
            servidor::Variable("RECODIFICA_PG_PUERTO"), m_base, clave));
        QCOMPARE(otro->Ejecutar(u"SELECT current_user"_s, 30, m_errores)[0].filas[0][0], QVariant(u"raro"_s));
    }

    void conexion_perdida_y_reapertura() {
        // A failure just before: a driver may report the loss under that failure's SQLSTATE.
        QCOMPARE(Falla(*m_motor, u"SELECT * FROM no_existe"_s, m_errores), NumerosError::ObjetoInexistente);
        m_errores.Clear();
        QVERIFY(servidor::Control({u"stop"_s, u"-m"_s, u"fast"_s}));
        const long numero = Falla(*m_motor, u"SELECT 1"_s, m_errores);
        // The server is started again before any check, because a failing QCOMPARE returns at once
        // and would leave it stopped for later tests.
        const bool arrancado = servidor::Control({u"start"_s});
        QVERIFY(arrancado);
        QCOMPARE(numero, NumerosError::FallaGenericaProveedor);
        QVERIFY(m_errores.Count() >= 1);
        QCOMPARE(m_errores.Item(0).Number, NumerosError::FallaGenericaProveedor);
        // Still lost after the server is back, until the connection is opened again.
        QCOMPARE(Falla(*m_motor, u"SELECT 1"_s, m_errores), NumerosError::FallaGenericaProveedor);

        m_errores.Clear();
        m_motor->Cerrar();
        QVERIFY(!m_motor->Abierto());
        // A closed engine gives ConexionInvalida, which differs from the number for a lost link.
        QCOMPARE(Falla(*m_motor, u"SELECT 1"_s, m_errores), NumerosError::ConexionInvalida);
        // The same engine object can be opened again after Cerrar.
        m_motor->Abrir(servidor::Cadena(m_base), {}, {}, 15, m_errores);
        QCOMPARE(m_motor->Ejecutar(u"SELECT 1"_s, 30, m_errores)[0].filas.size(), 1);
    }

    void freetds_sin_respuesta_data() {
        QTest::addColumn<bool>("escucha");
        QTest::newRow("nothing listens on the port") << false;
        // Accepted by the system but never answered: only the login time-out ends the wait.
        QTest::newRow("a server that never answers") << true;
    }
    void freetds_sin_respuesta() {
        QFETCH(bool, escucha);
        Enchufe enchufe(escucha);
        // The Enchufe port must be non-zero before the connection string uses it.
        QVERIFY(enchufe.puerto != 0);
        // Unset so that SQLOLEDB maps to the default FreeTDS driver.
        qunsetenv("RECODIFICA_ODBC_SQLOLEDB");
        m_errores.Clear();
        auto motor = odbc::CrearMotorOdbc();
        try {
            motor->Abrir(
                u"PROVIDER=SQLOLEDB;Server=127.0.0.1,%1;Database =ERP;UId=sa;Pwd=;"_s.arg(enchufe.puerto), {},
                {}, 1, m_errores);
            QFAIL("the connection must fail");
        } catch (const ErrorEjecucion& e) {
            QCOMPARE(e.Number(), NumerosError::FallaGenericaProveedor);
        }
        // Restores the mapping before the checks below, since a failed check would return early
        // and skip it.
        servidor::ApuntarSqlOledbAPostgres();
        QVERIFY(!motor->Abierto());
        QStringList estados;
        // Every record, not just the first, must carry the provider-failure number, FreeTDS as
        // Source and a description.
        for (int i = 0; i < m_errores.Count(); ++i) {
            const ado::Error& registro = m_errores.Item(i);
            estados << registro.SQLState;
            QCOMPARE(registro.Number, NumerosError::FallaGenericaProveedor);
            QCOMPARE(registro.Source, u"FreeTDS"_s);
            QVERIFY(!registro.Description.isEmpty());
        }
        // On failure, the message lists the SQLSTATEs that were collected.
        QVERIFY2(estados.contains(u"08001"_s), qPrintable(estados.join(u' ')));
        // The port of "host,port" is the one the driver went to.
        if (escucha)
            QVERIFY(enchufe.Visitado());
    }
};

QTEST_GUILESS_MAIN(PruebaMotorOdbc)
#include "PruebaMotorOdbc.moc"
