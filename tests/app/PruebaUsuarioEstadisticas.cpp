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

struct Servidor {
    QStringList enviadas;
    long nativoAlta = 0; // the native error sp_addlogin fails with; 0 when it succeeds
};

class MotorGuion final : public ado::Motor {
public:
    explicit MotorGuion(Servidor& servidor) : m_servidor(servidor) {}
    void Abrir(const QString&, const QString&, const QString&, int, ado::Errors&) override {
        m_abierto = true;
    }
    void Cerrar() override { m_abierto = false; }
    bool Abierto() const override { return m_abierto; }
    QVector<ado::Resultado> Ejecutar(const QString& sql, int, ado::Errors& errores) override {
        m_servidor.enviadas << sql;
        if (sql.contains(u"sp_addlogin"_s) && m_servidor.nativoAlta != 0) {
            const QString texto = u"sp_addlogin falló"_s;
            errores.Agregar(
                {NumerosError::ErrorEnComando, texto, u"42000"_s, m_servidor.nativoAlta, u"guion"_s});
            throw ErrorEjecucion(NumerosError::ErrorEnComando, texto);
        }
        return {ado::Resultado{}};
    }
    void IniciarTransaccion(ado::Errors&) override {}
    void ConfirmarTransaccion(ado::Errors&) override {}
    void DeshacerTransaccion(ado::Errors&) override {}
    ado::Resultado Esquema(int, const QVariantList&, ado::Errors&) override { return {}; }
    void CambiarBase(const QString&, ado::Errors&) override {}
    void NivelAislamiento(int, ado::Errors&) override {}

private:
    Servidor& m_servidor;
    bool m_abierto = false;
};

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

    void Conectar(const QString& proveedor, const QString& cadena) {
        DB_Dll& db = gDB();
        if (db.gCnn().State() != ado::adStateClosed)
            db.gCnn().Close();
        db.gProveedor = proveedor;
        db.gServidor = u"SRV1"_s;
        db.gCnn().Open(cadena);
        m_servidor.enviadas.clear();
    }

private Q_SLOTS:
    void init() {
        m_servidor = {};
        odbc::SustituyeMotorOdbc([this] { return std::make_unique<MotorGuion>(m_servidor); });
        Conectar(u"SQLOLEDB"_s, u"PROVIDER=SQLOLEDB;Server=SRV1;Database =ERP;UId=sa;Pwd=;"_s);
    }
    void cleanup() {
        if (gDB().gCnn().State() != ado::adStateClosed)
            gDB().gCnn().Close();
        odbc::SustituyeMotorOdbc({});
    }

    void sqlServerConcedeLosRoles() {
        GuionActivo guion;
        CreaUsuarioEstadisticas(u"KT_ESTADISTICAS"_s, u"KT_ESTADISTICAS"_s, u"cl'ave"_s);
        QCOMPARE(m_servidor.enviadas, (QStringList{Alta, RolesServidor, Acceso, RolesBase}));
        QVERIFY(guion->avisos.isEmpty());
        QCOMPARE(gDB().gCnn().GetErrors().Count(), 0);
    }

    // 15025: the login exists, nothing is granted again and nothing is shown.
    void loginExistenteTermina() {
        GuionActivo guion;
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
        Conectar(u"OraOLEDB.Oracle.1"_s,
                 u"Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=u;Password=p;"_s);
        GuionActivo guion;
        CreaUsuarioEstadisticas(u"KT_ESTADISTICAS"_s, u"KT_ESTADISTICAS"_s, u"clave"_s);
        const QStringList& enviadas = m_servidor.enviadas;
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
};

QTEST_GUILESS_MAIN(PruebaUsuarioEstadisticas)
#include "PruebaUsuarioEstadisticas.moc"
