/*
 * Tests start-up (IniciaAplicacion), the statistics preparation (PreparaEstadisticas) and the
 * creation of the statistics database (CreaBaseEstadisticas) against a SQLite demo database that
 * init builds afresh for each test. init closes the main and statistics connections and clears the
 * global connection values, so each test starts with nothing open. cleanup closes both connections
 * again and empties the query link and script executor hooks. Tests swap collaborators through
 * EstableceEnlaceConsultas, EstableceEjecutorScripts and DB_Dll::DialogoAcceso. Each test checks
 * the messages shown to the operator through the avisos list of a GuionActivo.
 */
#include "BaseDePrueba.h"
#include "Carpetas.h"
#include "Configuracion.h"
#include "Equipo.h"
#include "Formatos.h"
#include "Funciones.h"
#include "ModGlobalIF.h"
#include "OperadorGuion.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace ModGlobalIF;

// Start-up, the statistics set-up and shutdown on a demo database.
class PruebaInicio : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void conParametros();
    void usuarioSinAcceso();
    void pasoFallidoNoSaltaElControl();
    void desdeElIni();
    void desdeLaVariableDeEntorno();
    void sinParametrosSeCancelaElDialogo();
    void formaOracle();
    void tiempoDeEspera();
    void creaBaseSinScriptCompleto();
    void creaBaseEscribeElScript();
    void creaBaseRechazaNombresPeligrosos();

private:
    // Path of the demo database built in init. It is used as @DbName by Parametros, and tests use
    // it to reconnect directly.
    QString m_ruta;
    // Builds a parameter string in the "@Key=value;" form that LeeParametros reads, with an empty
    // password. For example, "OPERADOR" gives
    // "@Server=sqlite;@DbName=<m_ruta>;@Usuario=OPERADOR;@Password=;".
    QString Parametros(const QString& usuario) const {
        return QStringLiteral("@Server=sqlite;@DbName=%1;@Usuario=%2;@Password=;").arg(m_ruta, usuario);
    }
    // The statistics connection is kept apart from gDB(), so init and cleanup close both.
    static DB_Dll& Estadisticas() { return gCnEstadisticas(); }
};

void PruebaInicio::initTestCase() {
    // Set once for the whole run. RECODIFICA_PARAMETROS is removed so that only
    // desdeLaVariableDeEntorno gets its parameters from the environment.
    qputenv("RECODIFICA_CLAVE", "clave de las pruebas de arranque");
    qunsetenv("RECODIFICA_PARAMETROS");
}

void PruebaInicio::init() {
    // Crear returns the new database's path. The two Cerrar calls then leave both connections
    // closed, so start-up has to open them itself.
    m_ruta = BaseDePrueba::Crear();
    BaseDePrueba::Cerrar();
    BaseDePrueba::Cerrar(Estadisticas());
    // Emptied so that values left by an earlier test cannot satisfy this test's checks.
    // pasoFallidoNoSaltaElControl relies on gIdControlAcceso starting at 0.
    gDB().gServidor.clear();
    gDB().gDBName.clear();
    gDB().gUsuario.clear();
    gDB().gConnString.clear();
    gTablaConfiguracion.clear();
    gIdControlAcceso = 0;
    // The test program stands for this program's process.
    gMapeoProcesos = {{{NombreEjecutable()}, QStringLiteral("recodifica")}};
}

void PruebaInicio::cleanup() {
    BaseDePrueba::Cerrar();
    BaseDePrueba::Cerrar(Estadisticas());
    // Empty functions remove the hooks, so a throwing link or a capturing executor cannot reach
    // the next test.
    EstableceEnlaceConsultas({});
    EstableceEjecutorScripts({});
}

void PruebaInicio::conParametros() {
    GuionActivo guion;
    AjustesConsultas consultas;
    // Captures the settings that start-up hands to the query link, so the connection string and
    // mask path can be compared afterwards.
    EstableceEnlaceConsultas([&](const AjustesConsultas& ajustes) { consultas = ajustes; });
    QString cadena;
    QCOMPARE(IniciaAplicacion(false, Parametros(QStringLiteral("OPERADOR")), cadena), Inicio::Listo);
    DB_Dll& db = gDB();
    QVERIFY(db.gOpenFlag);
    QCOMPARE(db.gServidor, QStringLiteral("sqlite"));
    QCOMPARE(gUsuarioLogeado, QStringLiteral("OPERADOR"));
    QCOMPARE(gCaja, QStringLiteral("1"));
    QCOMPARE(gFlatToolbars, 1L);
    // gSeccionEquipo is the upper-cased machine name and machine user joined by '|', cut to 50
    // characters.
    QCOMPARE(gSeccionEquipo,
             (Equipo::NombreEquipo().toUpper() + u'|' + Equipo::UsuarioEquipo().toUpper()).left(50));
    // With no TIMEOUT set, the timeout is 360, and the same value reaches the main connection's
    // CommandTimeout.
    QCOMPARE(gTimeOut, 360L);
    QCOMPARE(db.gCnn().CommandTimeout, 360);
    QCOMPARE(db.gCnn().IsolationLevel, 256);
    QVERIFY(Estadisticas().gOpenFlag);
    // The link receives the same connection string as the main connection, plus a mask path of
    // consultas.ktw in the application folder.
    QCOMPARE(consultas.gConnString, db.gConnString);
    QCOMPARE(consultas.gRutaMascaraConsultas,
             QDir(CarpetaAplicacion()).filePath(QStringLiteral("consultas.ktw")));
    QVERIFY(UsaConsultaLike); // the configuration was loaded
    QVERIFY(gIdControlAcceso > 0);
    QVERIFY(guion->avisos.isEmpty());

    // LiberaObjetos closes the main connection. Reconnecting and reading the Egreso of the usage
    // row written at start-up shows that shutdown filled it with a 14-character value.
    LiberaObjetos();
    QVERIFY(!db.gOpenFlag);
    QVERIFY(BaseDePrueba::Conectar(m_ruta, QStringLiteral("OPERADOR")));
    QCOMPARE(BaseDePrueba::Dato(
                 QStringLiteral("SELECT Egreso FROM Control_Acceso WHERE ID = %1").arg(gIdControlAcceso))
                 .toString()
                 .size(),
             14);
}

void PruebaInicio::usuarioSinAcceso() {
    GuionActivo guion;
    QString cadena;
    // VISITANTE passes the connection but is refused: exactly one message is shown and no
    // Control_Acceso row is written.
    QCOMPARE(IniciaAplicacion(false, Parametros(QStringLiteral("VISITANTE")), cadena), Inicio::SinAcceso);
    QCOMPARE(guion->avisos.size(), 1);
    QCOMPARE(BaseDePrueba::Dato(QStringLiteral("SELECT COUNT(*) FROM Control_Acceso")).toLongLong(), 0LL);
}

// The default mask file cannot be written (a read-only program folder): start-up ends with the
// failure shown, before the access check and without a usage row.
void PruebaInicio::pasoFallidoNoSaltaElControl() {
    GuionActivo guion;
    // The link throws error 75 with the mask path. IniciaAplicacion must catch it and show it as
    // one critical message, starting with "Error 75:" and ending with the routine name. It must
    // also return Fallo. VISITANTE would otherwise end in SinAcceso, so Fallo shows the failure
    // stops start-up first.
    EstableceEnlaceConsultas([](const AjustesConsultas& ajustes) {
        throw ErrorEjecucion(75, QStringLiteral("Error de acceso a la ruta o al archivo: ") +
                                     ajustes.gRutaMascaraConsultas);
    });
    QString cadena;
    QCOMPARE(IniciaAplicacion(false, Parametros(QStringLiteral("VISITANTE")), cadena), Inicio::Fallo);
    QCOMPARE(guion->avisos.size(), 1);
    QVERIFY(guion->avisos.first().texto.startsWith(QStringLiteral("Error 75: Error de acceso")));
    QVERIFY(guion->avisos.first().texto.endsWith(QStringLiteral("Rutina: IniciaAplicacion")));
    QCOMPARE(guion->avisos.first().estilo, Estilo::Critico);
    QCOMPARE(gIdControlAcceso, 0L);
    QCOMPARE(BaseDePrueba::Dato(QStringLiteral("SELECT COUNT(*) FROM Control_Acceso")).toLongLong(), 0LL);
}

void PruebaInicio::desdeElIni() {
    GuionActivo guion;
    // The connection section is named through SeccionIni, while the settings section uses the
    // 50-character cut, which is the form gSeccionEquipo takes.
    const QString seccionEquipo = Equipo::NombreEquipo().toUpper() + u'|' + Equipo::UsuarioEquipo().toUpper();
    QFile ini(QDir(CarpetaAplicacion()).filePath(QStringLiteral("GX410mn.INI")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The server is written as "sql|ite" and expected back as "sqlite". The user and password are
    // stored through Funciones::Cifrar, and FlatToolbars=0 overrides the default 1 seen in
    // conParametros.
    ini.write(QStringLiteral("[%1]\r\nServidor=sql|ite\r\nDbName=%2\r\nUsuario=%3\r\nUserPassWord=%4\r\n"
                             "[%5]\r\nFlatToolbars=0\r\n")
                  .arg(SeccionIni(seccionEquipo), m_ruta, Funciones::Cifrar(QStringLiteral("OPERADOR")),
                       Funciones::Cifrar(QString()), seccionEquipo.left(50))
                  .toUtf8());
    ini.close();

    QString cadena;
    // Passes true with no parameter string, and the connection comes from the INI file just
    // written.
    QCOMPARE(IniciaAplicacion(true, {}, cadena), Inicio::Listo);
    QCOMPARE(gDB().gUsuario, QStringLiteral("OPERADOR"));
    QCOMPARE(gDB().gServidor, QStringLiteral("sqlite"));
    QCOMPARE(gFlatToolbars, 0L);
    QVERIFY(guion->avisos.isEmpty());
}

void PruebaInicio::desdeLaVariableDeEntorno() {
    GuionActivo guion;
    qputenv("RECODIFICA_PARAMETROS", Parametros(QStringLiteral("OPERADOR")).toUtf8());
    QString cadena;
    const Inicio inicio = IniciaAplicacion(false, {}, cadena);
    // The variable is removed before the checks, so a failing QCOMPARE cannot leave it set for
    // later tests.
    qunsetenv("RECODIFICA_PARAMETROS");
    QCOMPARE(inicio, Inicio::Listo);
    QCOMPARE(gDB().gDBName, m_ruta);
}

void PruebaInicio::sinParametrosSeCancelaElDialogo() {
    GuionActivo guion;
    // A dialog that returns false acts as a cancelled login. It is reset before the checks for the
    // same reason, and the result must be SinConexion with nothing open.
    DB_Dll::DialogoAcceso = [](DatosConexion&) { return false; };
    QString cadena;
    const Inicio inicio = IniciaAplicacion(false, {}, cadena);
    DB_Dll::DialogoAcceso = {};
    QCOMPARE(inicio, Inicio::SinConexion);
    QVERIFY(!gDB().gOpenFlag);
}

void PruebaInicio::formaOracle() {
    GuionActivo guion;
    QString cadena;
    // For a "#" server, start-up builds an OraOLEDB string into cadena from DbName, user and
    // password. It keeps the server without the '#' and the leading blank. The return value is not
    // checked.
    IniciaAplicacion(false, QStringLiteral("@Server= #ORA1;@DbName=ERP;@Usuario=u;@Password=p;"), cadena);
    QCOMPARE(cadena, QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=ERP;User Id=u;Password=p;"));
    QCOMPARE(gDB().gServidor, QStringLiteral("ORA1"));

    QString dada = QStringLiteral("dada");
    // cadena already holds text here, and the check expects it to be left as it was.
    IniciaAplicacion(false, QStringLiteral("@Server=#ORA1;@DbName=ERP;@Usuario=u;@Password=p;"), dada);
    QCOMPARE(dada, QStringLiteral("dada"));
}

void PruebaInicio::tiempoDeEspera() {
    GuionActivo guion;
    QVERIFY(BaseDePrueba::Conectar(m_ruta, QStringLiteral("OPERADOR")));
    // Closing first makes PreparaEstadisticas reopen the statistics connection and reread TIMEOUT
    // from TA_CONFIGURACION on each call.
    const auto prepara = [] {
        BaseDePrueba::Cerrar(Estadisticas());
        PreparaEstadisticas();
        return gTimeOut;
    };
    QCOMPARE(prepara(), 360L);
    QVERIFY(Estadisticas().gOpenFlag);
    Estadisticas().gCnn().Execute(
        QStringLiteral("UPDATE TA_CONFIGURACION SET Valor = '600' WHERE Clave = 'TIMEOUT'"));
    QCOMPARE(prepara(), 600L);
    // Once the row is deleted, the call gives the default 360 again. It also writes back a TIMEOUT
    // row with Valor "0" in group BaseDeDatos.
    Estadisticas().gCnn().Execute(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE Clave = 'TIMEOUT'"));
    QCOMPARE(prepara(), 360L);
    auto fila = Estadisticas().gCnn().Execute(
        QStringLiteral("SELECT * FROM TA_CONFIGURACION WHERE Clave = 'TIMEOUT'"));
    QVERIFY(!fila->IsEOF());
    QCOMPARE(fila->Fields(QStringLiteral("Valor")).Value.toString(), QStringLiteral("0"));
    QCOMPARE(fila->Fields(QStringLiteral("Grupo")).Value.toString(), QStringLiteral("BaseDeDatos"));
    QVERIFY(guion->avisos.isEmpty());
}

void PruebaInicio::creaBaseSinScriptCompleto() {
    GuionActivo guion;
    QStringList scripts;
    // Records each script path instead of running it.
    EstableceEjecutorScripts([&](const QString& ruta) { scripts << ruta; });
    // With no completokte.sql in the application folder, creation returns false. One message asks
    // for the file's path, and no script is run.
    QVERIFY(!CreaBaseEstadisticas(QStringLiteral("sqlite"), QStringLiteral("KT_ESTADISTICAS"),
                                  QStringLiteral("x"), QStringLiteral("KT_ESTADISTICAS")));
    const QString completo = Funciones::BarraFinal(CarpetaAplicacion()) + QStringLiteral("completokte.sql");
    QCOMPARE(guion->Textos(),
             QStringList{QStringLiteral("No se encuentra el archivo ") + completo +
                         QStringLiteral(", Por favor, ingrese la ruta donde se encuentra! ")});
    QVERIFY(scripts.isEmpty());
}

void PruebaInicio::creaBaseEscribeElScript() {
    GuionActivo guion;
    // An empty file is enough, since only its presence is needed here.
    const QString completo = Funciones::BarraFinal(CarpetaAplicacion()) + QStringLiteral("completokte.sql");
    QFile archivo(completo);
    QVERIFY(archivo.open(QIODevice::WriteOnly));
    archivo.close();
    QStringList scripts;
    EstableceEjecutorScripts([&](const QString& ruta) { scripts << ruta; });

    // The server reduces to "sqlite", the same reduction NombreServidor makes for "tcp/…:1433".
    // The password carries a quote and the name has surrounding blanks.
    QVERIFY(CreaBaseEstadisticas(QStringLiteral("tcp/sqlite:1433"), QStringLiteral("KT_ESTADISTICAS"),
                                 QStringLiteral("cl'ave"), QStringLiteral(" KT_ESTADISTICAS ")));
    const QString cdb7 = Funciones::BarraFinal(CarpetaTemporal()) + QStringLiteral("CDB7.SQL");
    // CDB7.SQL, written to the temporary folder, runs before completokte.sql.
    QCOMPARE(scripts, (QStringList{cdb7, completo}));
    QVERIFY(Estadisticas().gOpenFlag);
    QCOMPARE(Estadisticas().gServidor, QStringLiteral("sqlite"));

    QFile script(cdb7);
    // Windows has no owner-only mode: there the user's own temporary folder keeps others out.
#ifndef Q_OS_WIN
    QCOMPARE(script.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions());
#endif
    QVERIFY(script.open(QIODevice::ReadOnly));
    // Lines end in "\r" before each '\n', and the first two end in "\r\r". The quote is doubled to
    // 'cl''ave' and the name is trimmed.
    const QList<QByteArray> lineas = script.readAll().split('\n');
    QCOMPARE(lineas.size(), 20); // 19 lines and the final line end
    QCOMPARE(lineas.at(0), QByteArray("Create Database KT_ESTADISTICAS COLLATE Latin1_General_CI_AI \r\r"));
    QCOMPARE(lineas.at(1), QByteArray("GO\r\r"));
    QCOMPARE(lineas.at(3),
             QByteArray("EXEC  sp_addlogin N'KT_ESTADISTICAS', 'cl''ave', 'KT_ESTADISTICAS'\r"));
    QCOMPARE(lineas.at(7), QByteArray("EXEC sp_addsrvrolemember N'KT_ESTADISTICAS',  setupadmin\r"));
    QCOMPARE(lineas.at(11), QByteArray("EXEC sp_grantdbaccess @loginame = 'KT_ESTADISTICAS' , @name_in_db "
                                       "='KT_ESTADISTICAS'\r"));
    QCOMPARE(lineas.at(18), QByteArray("EXEC sp_addrolemember N'db_securityadmin', N'KT_ESTADISTICAS'\r"));
    QVERIFY(guion->avisos.isEmpty());
}

// The database goes into the script as a plain name, and a line end would split the script's
// batches: such input writes no script.
void PruebaInicio::creaBaseRechazaNombresPeligrosos() {
    // The full script exists, so any refusal comes from checking the input. Removing CDB7.SQL
    // first makes its absence afterwards prove that nothing was written.
    const QString completo = Funciones::BarraFinal(CarpetaAplicacion()) + QStringLiteral("completokte.sql");
    QFile archivo(completo);
    QVERIFY(archivo.open(QIODevice::WriteOnly));
    archivo.close();
    const QString cdb7 = Funciones::BarraFinal(CarpetaTemporal()) + QStringLiteral("CDB7.SQL");
    QFile::remove(cdb7);
    const QString base = QStringLiteral("KT_ESTADISTICAS");
    const QString salto = QStringLiteral("x\r\nGO\r\nDROP DATABASE ERP");
    // Three cases: a database name carrying a statement, a login carrying a line end and GO, and a
    // password carrying the same. Each must return false, show one message and run no script.
    for (const auto& [login, clave, nombre] :
         {std::tuple{base, QStringLiteral("x"), QStringLiteral("KT; DROP DATABASE ERP")},
          std::tuple{salto, QStringLiteral("x"), base}, std::tuple{base, salto, base}}) {
        // Created inside the loop, so each case counts its own messages and scripts from zero.
        GuionActivo guion;
        QStringList scripts;
        EstableceEjecutorScripts([&](const QString& ruta) { scripts << ruta; });
        QVERIFY(!CreaBaseEstadisticas(QStringLiteral("sqlite"), login, clave, nombre));
        QCOMPARE(guion->avisos.size(), 1);
        QVERIFY(
            guion->avisos.first().texto.endsWith(QStringLiteral(" No se crea el usuario de estadísticas.")));
        QVERIFY(scripts.isEmpty());
        QVERIFY(!QFile::exists(cdb7));
    }
}

QTEST_GUILESS_MAIN(PruebaInicio)
#include "PruebaInicio.moc"
