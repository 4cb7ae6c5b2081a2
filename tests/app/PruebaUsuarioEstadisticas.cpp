// The statistics login's statements as the program sends them to SQL Server and Oracle, and its
// branches on the server's answers, through a scripted engine that stands for the server (none
// runs on these machines) and answers sp_addlogin with the native number a test chooses.

#include "DB_Dll.h"
#include "ModGlobalIF.h"
#include "MotorOdbc.h"
#include "OperadorGuion.h"

#include <QRegularExpression>
#include <QTest>

using namespace ModGlobalIF;
using namespace Qt::StringLiterals;

namespace {

// Shared by the test and every MotorGuion the factory creates. enviadas lists every SQL text sent,
// in order.
struct Servidor {
    QStringList enviadas;
    long nativoAlta = 0; // the native error sp_addlogin fails with; 0 when it succeeds
};

// An engine that records statements into Servidor instead of reaching a server. It fails only on
// sp_addlogin when nativoAlta is set.
class MotorGuion final : public ado::Motor {
public:
    explicit MotorGuion(Servidor& servidor) : m_servidor(servidor) {}
    void Abrir(const QString&, const QString&, const QString&, int, ado::Errors&) override {
        m_abierto = true;
    }
    void Cerrar() override { m_abierto = false; }
    bool Abierto() const override { return m_abierto; }
    // The text is recorded before any failure, so a failing sp_addlogin still appears in enviadas,
    // as loginExistenteTermina expects. On success it returns one empty result.
    QVector<ado::Resultado> Ejecutar(const QString& sql, int, ado::Errors& errores) override {
        m_servidor.enviadas << sql;
        if (sql.contains(u"sp_addlogin"_s) && m_servidor.nativoAlta != 0) {
            const QString texto = u"sp_addlogin falló"_s;
            // Adds an error carrying SQL state "42000" and the chosen native number, then throws.
            // The tests show that 15025 and 15010 send the program down different paths.
            errores.Agregar(
                {NumerosError::ErrorEnComando, texto, u"42000"_s, m_servidor.nativoAlta, u"guion"_s});
            throw ErrorEjecucion(NumerosError::ErrorEnComando, texto);
        }
        return {ado::Resultado{}};
    }
    void IniciarTransaccion(ado::Errors&) override {}
    void ConfirmarTransaccion(ado::Errors&) override {}
    void DeshacerTransaccion(ado::Errors&) override {}
    // The remaining operations do nothing, so connection, transaction and schema calls all succeed
    // silently.
    ado::Resultado Esquema(int, const QVariantList&, ado::Errors&) override { return {}; }
    void CambiarBase(const QString&, ado::Errors&) override {}
    void NivelAislamiento(int, ado::Errors&) override {}

private:
    Servidor& m_servidor;
    bool m_abierto = false;
};

// The four texts expected for SQL Server, in the order sent. The password's quote is doubled. Each
// role batch holds seven EXEC calls, each one preceded by a blank.
const QString Alta = u"EXEC  sp_addlogin N'KT_ESTADISTICAS', 'cl''ave', 'KT_ESTADISTICAS','Spanish'"_s;
const QString RolesServidor =
    u" EXEC sp_addsrvrolemember N'KT_ESTADISTICAS', sysadmin EXEC sp_addsrvrolemember N'KT_ESTADISTICAS', "
    u"securityadmin EXEC sp_addsrvrolemember N'KT_ESTADISTICAS', serveradmin EXEC sp_addsrvrolemember "
    u"N'KT_ESTADISTICAS',  setupadmin EXEC sp_addsrvrolemember N'KT_ESTADISTICAS', processadmin EXEC "
    u"sp_addsrvrolemember N'KT_ESTADISTICAS', diskadmin EXEC sp_addsrvrolemember N'KT_ESTADISTICAS', "
    u"dbcreator"_s;
const QString Acceso =
    u" EXEC sp_grantdbaccess @loginame = 'KT_ESTADISTICAS' , @name_in_db ='KT_ESTADISTICAS'"_s;
const QString RolesBase =
    u" EXEC sp_addrolemember N'db_accessadmin', N'KT_ESTADISTICAS' EXEC sp_addrolemember "
    u"N'db_backupoperator', "
    u"N'KT_ESTADISTICAS' EXEC sp_addrolemember N'db_datareader', N'KT_ESTADISTICAS' EXEC sp_addrolemember "
    u"N'db_datawriter', N'KT_ESTADISTICAS' EXEC sp_addrolemember N'db_ddladmin', N'KT_ESTADISTICAS' EXEC "
    u"sp_addrolemember N'db_owner', N'KT_ESTADISTICAS' EXEC sp_addrolemember N'db_securityadmin', "
    u"N'KT_ESTADISTICAS'"_s;

} // namespace

class PruebaUsuarioEstadisticas : public QObject {
    Q_OBJECT

    Servidor m_servidor;

    // Closes any open connection and sets the provider and server "SRV1". It then opens through
    // the replaced engine and clears enviadas, so only statements from CreaUsuarioEstadisticas are
    // compared.
    void Conectar(const QString& proveedor, const QString& cadena) {
        DB_Dll& db = gDB();
        if (db.gCnn().State() != ado::adStateClosed)
            db.gCnn().Close();
        db.gProveedor = proveedor;
        db.gServidor = u"SRV1"_s;
        db.gCnn().Open(cadena);
        m_servidor.enviadas.clear();
    }

    void ConectarOracle() {
        Conectar(u"OraOLEDB.Oracle.1"_s,
                 u"Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=u;Password=p;"_s);
    }

private Q_SLOTS:
    // m_servidor is reset before the factory is installed. The factory captures this, so every
    // engine shares the same record. Tests run on SQL Server unless they call ConectarOracle.
    void init() {
        m_servidor = {};
        odbc::SustituyeMotorOdbc([this] { return std::make_unique<MotorGuion>(m_servidor); });
        Conectar(u"SQLOLEDB"_s, u"PROVIDER=SQLOLEDB;Server=SRV1;Database =ERP;UId=sa;Pwd=;"_s);
    }
    // Closes before removing the factory, so the engine in use is shut while still installed.
    void cleanup() {
        if (gDB().gCnn().State() != ado::adStateClosed)
            gDB().gCnn().Close();
        odbc::SustituyeMotorOdbc({});
    }

    void sqlServerConcedeLosRoles() {
        GuionActivo guion;
        CreaUsuarioEstadisticas(u"KT_ESTADISTICAS"_s, u"KT_ESTADISTICAS"_s, u"cl'ave"_s);
        // Sends exactly the four statements, shows nothing and leaves the connection's error
        // collection empty.
        QCOMPARE(m_servidor.enviadas, (QStringList{Alta, RolesServidor, Acceso, RolesBase}));
        QVERIFY(guion->avisos.isEmpty());
        QCOMPARE(gDB().gCnn().GetErrors().Count(), 0);
    }

    // 15025: the login exists, nothing is granted again and nothing is shown.
    void loginExistenteTermina() {
        GuionActivo guion;
        // On 15025 only Alta is sent. The error count of 0 shows that the error the engine added
        // is not left on the connection.
        m_servidor.nativoAlta = 15025;
        CreaUsuarioEstadisticas(u"KT_ESTADISTICAS"_s, u"KT_ESTADISTICAS"_s, u"cl'ave"_s);
        QCOMPARE(m_servidor.enviadas, QStringList{Alta});
        QVERIFY(guion->avisos.isEmpty());
        QCOMPARE(gDB().gCnn().GetErrors().Count(), 0);
    }

    // 15010: the database is missing; without its full script the operator is told, and the roles
    // are still granted on the current database.
    void baseInexistenteSinScript() {
        GuionActivo guion;
        // On 15010 the missing completokte.sql is reported in one message, and the same four
        // statements still follow.
        m_servidor.nativoAlta = 15010;
        CreaUsuarioEstadisticas(u"KT_ESTADISTICAS"_s, u"KT_ESTADISTICAS"_s, u"cl'ave"_s);
        QCOMPARE(guion->avisos.size(), 1);
        QVERIFY(guion->avisos.first().texto.startsWith(u"No se encuentra el archivo "_s));
        QVERIFY(guion->avisos.first().texto.endsWith(
            u"completokte.sql, Por favor, ingrese la ruta donde se encuentra! "_s));
        QCOMPARE(m_servidor.enviadas, (QStringList{Alta, RolesServidor, Acceso, RolesBase}));
    }

    // Oracle: one script, which the data-access object cuts into its statements.
    void oracleUnSoloScript() {
        ConectarOracle();
        GuionActivo guion;
        CreaUsuarioEstadisticas(u"KT_ESTADISTICAS"_s, u"KT_ESTADISTICAS"_s, u"clave"_s);
        const QStringList& enviadas = m_servidor.enviadas;
        // 71 statements: CREATE USER, then 33 role grants at indices 1 to 33. ALTER USER is at 34,
        // UNLIMITED TABLESPACE at 35, and 35 GRANT EXECUTE statements follow.
        QCOMPARE(enviadas.size(), 1 + 33 + 1 + 1 + 35);
        // The cut turns each CR into a blank and leaves the LF.
        QCOMPARE(enviadas.first(),
                 u"CREATE USER KT_ESTADISTICAS IDENTIFIED BY \"clave\" \n DEFAULT TABLESPACE USERS \n "
                 u"TEMPORARY TABLESPACE TEMP \n PROFILE Default \n ACCOUNT UNLOCK"_s);
        QCOMPARE(enviadas.at(1), u"GRANT DBA TO KT_ESTADISTICAS WITH ADMIN OPTION"_s);
        QCOMPARE(enviadas.at(4), u"GRANT \"CONNECT\" TO KT_ESTADISTICAS WITH ADMIN OPTION"_s);
        QCOMPARE(enviadas.at(33), u"GRANT GATHER_SYSTEM_STATISTICS TO KT_ESTADISTICAS WITH ADMIN OPTION"_s);
        QCOMPARE(enviadas.at(34), u"ALTER USER KT_ESTADISTICAS DEFAULT ROLE DBA,\"CONNECT\""_s);
        QCOMPARE(enviadas.at(35), u"GRANT UNLIMITED TABLESPACE TO KT_ESTADISTICAS WITH ADMIN OPTION"_s);
        const QStringList ejecucion = enviadas.filter(QRegularExpression(u"^GRANT EXECUTE ON "_s));
        QCOMPARE(ejecucion.size(), 35);
        QCOMPARE(ejecucion.first(),
                 u"GRANT EXECUTE ON CTXSYS.CTX_VALIDATE TO KT_ESTADISTICAS WITH GRANT OPTION"_s);
        QCOMPARE(ejecucion.last(),
                 u"GRANT EXECUTE ON XDB.XDB_DATASTORE_PROC TO KT_ESTADISTICAS WITH GRANT OPTION"_s);
        QVERIFY(guion->avisos.isEmpty());
    }

    // The longest plain Oracle name, and a password with a quote and a keyword, go as they are.
    void oracleNombreYClaveAlLimite() {
        ConectarOracle();
        GuionActivo guion;
        // "K$#_" plus 26 nines makes 30 characters, the longest name accepted; the 31-character
        // row is refused. The password goes inside double quotes unchanged.
        const QString login = u"K$#_"_s + QString(26, u'9');
        CreaUsuarioEstadisticas(u"KT_ESTADISTICAS"_s, login, u"cl'ave DROP"_s);
        QCOMPARE(m_servidor.enviadas.size(), 1 + 33 + 1 + 1 + 35);
        QCOMPARE(m_servidor.enviadas.first(),
                 u"CREATE USER "_s + login +
                     u" IDENTIFIED BY \"cl'ave DROP\" \n DEFAULT TABLESPACE USERS \n "
                     u"TEMPORARY TABLESPACE TEMP \n PROFILE Default \n ACCOUNT UNLOCK"_s);
        QVERIFY(guion->avisos.isEmpty());
    }

    // A name or password that could change what the statements do sends nothing; the operator is
    // told why, and never shown the password.
    void datosPeligrososNoEnvianNada_data() {
        // In Oracle rows the login must be a plain name of 1 to 30 characters that starts with an
        // ASCII letter. Rows with a blank, ';', quotes, a line end, a non-ASCII letter, a leading
        // digit or '_' are refused. The password may not hold a double quote, a NUL or a line end.
        QTest::addColumn<bool>("oracle");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("aviso"); // how the message starts
        const QString base = u"KT_ESTADISTICAS"_s;
        const QString login = u"KT_ESTADISTICAS"_s;
        const QString clave = u"s3creta"_s;
        const QString usuario = u"El usuario "_s;
        const QString claveOracle =
            u"La clave del usuario KT_ESTADISTICAS no puede contener comillas dobles"_s;
        const QString nombreBase = u"La base "_s;
        const QString control =
            u"El usuario y la clave de estadísticas no pueden contener caracteres de control."_s;
        QTest::newRow("oracle, sentencia en el login")
            << true << base << u"KT GRANT DBA TO PUBLIC"_s << u"clave"_s
            << usuario + u"KT GRANT DBA TO PUBLIC no es válido"_s;
        QTest::newRow("oracle, login citado") << true << base << u"\"KT\""_s << clave << usuario;
        QTest::newRow("oracle, punto y coma") << true << base << u"KT;DROP USER SYS"_s << clave << usuario;
        QTest::newRow("oracle, empieza con numero") << true << base << u"1KT"_s << clave << usuario;
        QTest::newRow("oracle, empieza con _") << true << base << u"_KT"_s << clave << usuario;
        QTest::newRow("oracle, 31 caracteres") << true << base << QString(31, u'K') << clave << usuario;
        QTest::newRow("oracle, login vacio") << true << base << QString() << clave << usuario;
        QTest::newRow("oracle, salto al final") << true << base << u"KT\n"_s << clave << usuario;
        QTest::newRow("oracle, letra no ascii") << true << base << u"KTÑ"_s << clave << usuario;
        QTest::newRow("oracle, comilla doble en la clave")
            << true << base << login << u"x\" ACCOUNT UNLOCK GRANT DBA TO PUBLIC --"_s << claveOracle;
        QTest::newRow("oracle, nulo en la clave")
            << true << base << login << u"x"_s + QChar(0) + u"y"_s << claveOracle;
        QTest::newRow("oracle, salto en la clave")
            << true << base << login << u"x\r\nGRANT DBA TO PUBLIC"_s << claveOracle;
        // In SQL Server rows the database name is refused for a ';', brackets, a leading digit or
        // an empty value. The login or password is refused for control characters such as CR, LF
        // or NUL.
        QTest::newRow("sql server, sentencia en la base")
            << false << u"KT; DROP DATABASE ERP"_s << login << u"clave"_s
            << nombreBase + u"KT; DROP DATABASE ERP no"_s;
        QTest::newRow("sql server, base entre corchetes")
            << false << u"[KT]"_s << login << clave << nombreBase;
        QTest::newRow("sql server, base empieza con numero")
            << false << u"1KT"_s << login << clave << nombreBase;
        QTest::newRow("sql server, base vacia") << false << QString() << login << clave << nombreBase;
        QTest::newRow("sql server, GO en el login")
            << false << base << u"KT'\r\nGO\r\nDROP DATABASE ERP --"_s << clave << control;
        QTest::newRow("sql server, GO en la clave")
            << false << base << login << u"x'\r\nGO\r\nDROP DATABASE ERP --"_s << control;
        QTest::newRow("sql server, nulo en la clave")
            << false << base << login << u"x"_s + QChar(0) << control;
    }
    void datosPeligrososNoEnvianNada() {
        QFETCH(bool, oracle);
        QFETCH(QString, base);
        QFETCH(QString, login);
        QFETCH(QString, clave);
        QFETCH(QString, aviso);
        if (oracle)
            ConectarOracle();
        GuionActivo guion;
        m_servidor.nativoAlta = 15010; // had anything been sent, the database script would follow
        CreaUsuarioEstadisticas(base, login, clave);
        // Nothing reaches the engine, not even sp_addlogin. There is exactly one message, it
        // starts with the row's prefix, and it never contains the password.
        QCOMPARE(m_servidor.enviadas, QStringList());
        QCOMPARE(guion->avisos.size(), 1);
        const QString texto = guion->avisos.first().texto;
        QVERIFY2(texto.startsWith(aviso), qPrintable(texto));
        QVERIFY(texto.endsWith(u" No se crea el usuario de estadísticas."_s));
        QVERIFY(!texto.contains(clave));
    }
};

QTEST_GUILESS_MAIN(PruebaUsuarioEstadisticas)
#include "PruebaUsuarioEstadisticas.moc"
