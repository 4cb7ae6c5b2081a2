/*
 * Sets up the statistics connection and the login and database behind it. PreparaEstadisticas
 * closes any earlier connection, and outside the embedded engine it creates the login through
 * CreaUsuarioEstadisticas. It then opens the KT_ESTADISTICAS database with the password from
 * Ajustes and takes gTimeOut from that database's configuration, with 360 as the fallback. On SQL
 * Server the login is made with system procedures; when sp_addlogin reports native error 15010,
 * CreaBaseEstadisticas writes a script, runs it, and reopens the connection as the new login. On
 * Oracle a CREATE USER script is built instead. SQL scripts are run only through the executor set
 * by EstableceEjecutorScripts.
 */
#include "Ajustes.h"
#include "ArchivoTexto.h"
#include "Carpetas.h"
#include "Configuracion.h"
#include "DB_Dll.h"
#include "Equipo.h"
#include "Formatos.h"
#include "Funciones.h"
#include "InterfazOperador.h"
#include "ModGlobalIF.h"
#include "Rutina.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace ModGlobalIF {

namespace {

// Serves as database name, login and user of the statistics connection.
const QString BaseEstadisticas = QStringLiteral("KT_ESTADISTICAS");

// Granted one by one to the login through sp_addsrvrolemember, written into the SQL unquoted.
const char* const RolesServidor[] = {"sysadmin",     "securityadmin", "serveradmin", " setupadmin",
                                     "processadmin", "diskadmin",     "dbcreator"};
// Each is granted through sp_addrolemember once the login has database access.
const char* const RolesBase[] = {"db_accessadmin", "db_backupoperator", "db_datareader",   "db_datawriter",
                                 "db_ddladmin",    "db_owner",          "db_securityadmin"};
// Each gets its own GRANT ... WITH ADMIN OPTION line in the Oracle script.
const char* const RolesOracle[] = {"DBA",
                                   "CTXAPP",
                                   "WKUSER",
                                   "\"CONNECT\"",
                                   "OLAP_DBA",
                                   "\"RESOURCE\"",
                                   "XDBADMIN",
                                   "EJBCLIENT",
                                   "MGMT_USER",
                                   "OLAP_USER",
                                   "JAVAIDPRIV",
                                   "JAVA_ADMIN",
                                   "DMUSER_ROLE",
                                   "JAVASYSPRIV",
                                   "JAVA_DEPLOY",
                                   "OEM_MONITOR",
                                   "AQ_USER_ROLE",
                                   "JAVAUSERPRIV",
                                   "HS_ADMIN_ROLE",
                                   "JAVADEBUGPRIV",
                                   "WM_ADMIN_ROLE",
                                   "DM_CATALOG_ROLE",
                                   "SCHEDULER_ADMIN",
                                   "AUTHENTICATEDUSER",
                                   "EXP_FULL_DATABASE",
                                   "IMP_FULL_DATABASE",
                                   "DELETE_CATALOG_ROLE",
                                   "SELECT_CATALOG_ROLE",
                                   "EXECUTE_CATALOG_ROLE",
                                   "AQ_ADMINISTRATOR_ROLE",
                                   "LOGSTDBY_ADMINISTRATOR",
                                   "RECOVERY_CATALOG_OWNER",
                                   "GATHER_SYSTEM_STATISTICS"};
// Each gets its own GRANT EXECUTE ... WITH GRANT OPTION line in the Oracle script.
const char* const ObjetosOracle[] = {"CTXSYS.CTX_VALIDATE",
                                     "CTXSYS.DRI_MOVE_CTXSYS",
                                     "EXFSYS.EXF$CHECK_PRIVILEGE",
                                     "EXFSYS.EXF$EXPCORRCHKOCI",
                                     "EXFSYS.EXF$EXPFUNCLISTCHK",
                                     "EXFSYS.EXF$XPDUMPTAGSINFO",
                                     "EXFSYS.GETDUMMYTAGS",
                                     "EXFSYS.GETTAGSARROCI",
                                     "WKSYS.MOVE_WK",
                                     "OUTLN.ORA$GRANT_SYS_SELECT",
                                     "SYSTEM.ORA$_SYS_REP_AUTH",
                                     "WMSYS.OWM_VALIDATE",
                                     "SYSMAN.SETEMUSERCONTEXT",
                                     "SYSMAN.SETEMVIEWUSERCONTEXT",
                                     "XDB.SETMODFLG",
                                     "ORDSYS.SI_APPENDCLRHSTGR",
                                     "ORDSYS.SI_CHGCONTENT",
                                     "ORDSYS.SI_CONVERTFORMAT",
                                     "ORDSYS.SI_SETAVGCLRFTR",
                                     "ORDSYS.SI_SETCLRHSTGRFTR",
                                     "ORDSYS.SI_SETPSTNLCLRFTR",
                                     "ORDSYS.SI_SETTEXTUREFTR",
                                     "CTXSYS.SYNCRN",
                                     "WKSYS.UPDATE_ACL_CACHE_SIZE",
                                     "DMSYS.VALIDATE_ODM",
                                     "ORDSYS.VALIDATE_ORDIM",
                                     "ORDSYS.VALIDATE_ORDIM_WITH_DETAILS",
                                     "MDSYS.VALIDATE_SDO",
                                     "WKSYS.WK$POST_OPTIMIZE_INDEX",
                                     "WKSYS.WK$PRE_OPTIMIZE_INDEX",
                                     "WKSYS.WK$UPD_INST",
                                     "XDB.XDB$INITXDBSCHEMA",
                                     "XDB.XDB$PATCHUPDELETESCHEMA",
                                     "XDB.XDB$PATCHUPSCHEMA",
                                     "XDB.XDB_DATASTORE_PROC"};

// A function-local static, built on first use. It stays empty until EstableceEjecutorScripts
// stores a callable.
EjecutorScripts& Ejecutor() {
    static EjecutorScripts ejecutor;
    return ejecutor;
}

// With no executor stored, the script is passed over without any message.
void EjecutaScript(const QString& ruta) {
    if (Ejecutor())
        Ejecutor()(ruta);
}

// Turns the Latin-1 role and object names of the tables above into QString.
QString L(const char* texto) {
    return QString::fromLatin1(texto);
}

// The embedded engine has no logins or server roles.
bool EsMotorIncrustado(const DB_Dll& objeto) {
    // A server named "sqlite", ignoring case and surrounding blanks, marks the embedded engine.
    return objeto.gServidor.trimmed().compare(QStringLiteral("sqlite"), Qt::CaseInsensitive) == 0;
}

// Looks through every error the connection holds. Errors stay until they are cleared, so callers
// clear them once they have checked.
bool TieneErrorNativo(DB_Dll& objeto, long numero) {
    ado::Errors& errores = objeto.gCnn().GetErrors();
    for (int i = 0; i < errores.Count(); ++i) {
        if (errores.Item(i).NativeError == numero)
            return true;
    }
    return false;
}

// Why the login cannot be created safely; empty when it can. Oracle cannot escape a double quote
// inside a quoted password and takes the login as a plain name; SQL Server takes the database
// as a plain name, and a line end would split the script written for its tools. The password
// is never shown.
QString MotivoRechazo(bool oracle, const QString& base, const QString& login, const QString& clave) {
    // Anchored, so the whole name must match: a letter and then up to 29 more characters. For
    // example "ventas_1" passes and "1ventas" does not.
    static const QRegularExpression nombreOracle(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z][A-Za-z0-9_$#]{0,29}")));
    // The whole trimmed base name must match: 1 to 128 characters, beginning with a letter or _.
    static const QRegularExpression nombreSqlServer(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z_][A-Za-z0-9_@$#]{0,127}")));
    const QString noSeCrea = QStringLiteral(" No se crea el usuario de estadísticas.");
    // For Oracle only the login and the password are checked; the base is not used there.
    if (oracle) {
        if (!nombreOracle.match(login).hasMatch())
            return QStringLiteral("El usuario ") + login +
                   QStringLiteral(" no es válido para Oracle: solo letras, números, _, $ y #, empezando por "
                                  "una letra y hasta 30 caracteres.") +
                   noSeCrea;
        if (clave.contains(u'"') || Funciones::TieneControl(clave))
            return QStringLiteral("La clave del usuario ") + login +
                   QStringLiteral(" no puede contener comillas dobles ni caracteres de control.") + noSeCrea;
        return {};
    }
    // On SQL Server the login is quoted with Comillas wherever it is used, so only the base gets
    // the name pattern.
    if (!nombreSqlServer.match(base.trimmed()).hasMatch())
        return QStringLiteral("La base ") + base +
               QStringLiteral(" no es un nombre válido: solo letras, números, _, @, $ y #, empezando por una "
                              "letra o _ y hasta 128 caracteres.") +
               noSeCrea;
    if (Funciones::TieneControl(login) || Funciones::TieneControl(clave))
        return QStringLiteral(
                   "El usuario y la clave de estadísticas no pueden contener caracteres de control.") +
               noSeCrea;
    return {};
}

// When the login cannot be created safely, the operator is told why and the answer is false.
bool Admitido(bool oracle, const QString& base, const QString& login, const QString& clave) {
    // The reason is shown before the answer, so a rejection never goes unreported.
    const QString motivo = MotivoRechazo(oracle, base, login, clave);
    if (!motivo.isEmpty())
        Operador().MsgBox(motivo);
    return motivo.isEmpty();
}

// Failures other than those passed over go to the error dialog without a routine name.
Rutina RutinaEstadisticas(long saltado) {
    // No routine name is given. The handler answers Continuar for the one number passed over; any
    // other error gets the default handling.
    return Rutina({}, {.especial = [saltado](const ErrorEjecucion& error) -> std::optional<Rutina::Decision> {
                      if (error.Number() == saltado)
                          return Rutina::Decision::Continuar;
                      return std::nullopt;
                  }});
}

} // namespace

// The single shared statistics connection, built on first call and reused by every later caller.
DB_Dll& gCnEstadisticas() {
    static DB_Dll objeto;
    return objeto;
}

// Replaces any executor stored before. Scripts run before this call are skipped.
void EstableceEjecutorScripts(EjecutorScripts ejecutor) {
    Ejecutor() = std::move(ejecutor);
}

void PreparaEstadisticas() {
    DB_Dll& db = gDB();
    DB_Dll& estadisticas = gCnEstadisticas();
    Rutina rutina(QStringLiteral("PreparaEstadisticas"), {.silencio = Rutina::Manejo::Silencio::SaltarPaso});
    rutina.Ejecutar({
        [&] { gTimeOut = 360; },
        [&] {
            // Closing first makes the open below use the settings copied in this run.
            if (estadisticas.gCnn().State() != ado::adStateClosed)
                estadisticas.gCnn().Close();
        },
        [&] {
            // The login is created through the main connection, before the statistics connection
            // tries to log in with it.
            if (!EsMotorIncrustado(db))
                CreaUsuarioEstadisticas(BaseEstadisticas, BaseEstadisticas, Ajustes::ClaveEstadisticas());
        },
        [&] {
            // The provider and server come from the main connection, so both connections reach the
            // same server.
            estadisticas.gProveedor = db.pSQLOLEDB();
            estadisticas.gServidor = db.gServidor;
            estadisticas.gDBName = BaseEstadisticas;
            estadisticas.gUsuario = BaseEstadisticas;
            estadisticas.gUserPassWord = Ajustes::ClaveEstadisticas();
            estadisticas.OpenServerADODB(false, 3, {}, true, false);
        },
        [&] {
            // The default database is set only when the open succeeded.
            if (estadisticas.gOpenFlag)
                estadisticas.gCnn().SetDefaultDatabase(BaseEstadisticas);
        },
        [&] {
            if (!estadisticas.gOpenFlag)
                return;
            // Starting the routine set 360, so gTimeOut stays 360 if the connection did not open.
            // A TimeOut that reads as 0 is written back as 0 in group BaseDeDatos.
            gTimeOut = Funciones::Redondear(Funciones::ValorNumero(CfgKT(QStringLiteral("TimeOut"))));
            if (gTimeOut == 0)
                GrabaCfgKT(QStringLiteral("TimeOut"), 0, {}, false, QStringLiteral("BaseDeDatos"), true);
        },
        [&] {
            // A stored 0 therefore means the built-in 360 is used.
            if (gTimeOut == 0)
                gTimeOut = 360;
        },
    });
}

// The statements run on objeto when one is given, and otherwise on the main connection. The Oracle
// choice and the Oracle script use the main connection in every case.
void CreaUsuarioEstadisticas(const QString& base, const QString& login, const QString& clave,
                             DB_Dll* objeto) {
    DB_Dll& db = gDB();
    DB_Dll& destino = objeto ? *objeto : db;
    // The login is quoted once, and this quoted form is used in every statement.
    const QString loginSql = Comillas(login);
    // Error ErrorEnComando is passed over so the next step can read the native error number it
    // left.
    Rutina rutina = RutinaEstadisticas(NumerosError::ErrorEnComando);
    const bool oracle = db.gProveedor.contains(QStringLiteral("ORACLE"), Qt::CaseInsensitive);
    // Validation comes before any statement, so a rejected name or password creates nothing.
    if (!Admitido(oracle, base, login, clave))
        return;

    if (!oracle) {
        bool termina = false;
        rutina.Ejecutar({
            [&] {
                // Gives the login its password, the base as default database, and Spanish as
                // language.
                destino.EjecutaConsultaSQL(QStringLiteral("EXEC  sp_addlogin N'") + loginSql +
                                           QStringLiteral("', '") + Comillas(clave) + QStringLiteral("', '") +
                                           Comillas(base) + QStringLiteral("','Spanish'"));
            },
            [&] {
                // Native error 15010 hands the work to CreaBaseEstadisticas, which also creates
                // the login. The roles below are still granted afterwards.
                if (TieneErrorNativo(destino, 15010))
                    CreaBaseEstadisticas(db.gServidor, login, clave, base);
                else if (TieneErrorNativo(destino, 15025))
                    termina = true; // the login exists already: nothing is granted again
            },
        });
        // Clears the errors so a later TieneErrorNativo check does not see them.
        if (termina) {
            destino.gCnn().GetErrors().Clear();
            return;
        }
        // Every role goes into one batch of EXEC statements, sent as a single command.
        QString roles;
        for (const char* rol : RolesServidor)
            roles +=
                QStringLiteral(" EXEC sp_addsrvrolemember N'") + loginSql + QStringLiteral("', ") + L(rol);
        QString rolesBase;
        for (const char* rol : RolesBase)
            rolesBase += QStringLiteral(" EXEC sp_addrolemember N'") + L(rol) + QStringLiteral("', N'") +
                         loginSql + u'\'';
        // Server roles come first; database access must exist before sp_addrolemember can add the
        // user to the database roles.
        rutina.Ejecutar({
            [&] { destino.EjecutaConsultaSQL(roles); },
            [&] {
                destino.EjecutaConsultaSQL(QStringLiteral(" EXEC sp_grantdbaccess @loginame = '") + loginSql +
                                           QStringLiteral("' , @name_in_db ='") + loginSql + u'\'');
            },
            [&] { destino.EjecutaConsultaSQL(rolesBase); },
        });
        // Any error passed over in these steps is cleared here.
        destino.gCnn().GetErrors().Clear();
        return;
    }

    // The lines are joined with CRLF and end with one, then sent as a single command on the main
    // connection.
    const QString finLinea = QStringLiteral("\r\n");
    QStringList lineas;
    // The password goes between double quotes, which is why MotivoRechazo refuses a double quote
    // in it.
    lineas << QStringLiteral("CREATE USER ") + login + QStringLiteral(" IDENTIFIED BY \"") + clave + u'"'
           << QStringLiteral(" DEFAULT TABLESPACE USERS") << QStringLiteral(" TEMPORARY TABLESPACE TEMP")
           << QStringLiteral(" PROFILE Default") << QStringLiteral(" ACCOUNT UNLOCK");
    for (const char* rol : RolesOracle)
        lineas << QStringLiteral(" GRANT ") + L(rol) + QStringLiteral(" TO ") + login +
                      QStringLiteral(" WITH ADMIN OPTION");
    lineas << QStringLiteral(" ALTER USER ") + login + QStringLiteral(" DEFAULT ROLE DBA,\"CONNECT\"")
           << QStringLiteral(" GRANT UNLIMITED TABLESPACE TO ") + login +
                  QStringLiteral(" WITH ADMIN OPTION");
    for (const char* objetoOracle : ObjetosOracle)
        lineas << QStringLiteral(" GRANT EXECUTE ON ") + L(objetoOracle) + QStringLiteral(" TO ") + login +
                      QStringLiteral(" WITH GRANT OPTION");
    // Example: 5 user lines, 33 role grants, 2 more lines and 35 execute grants make a script of
    // 75 lines.
    const QString script = lineas.join(finLinea) + finLinea;
    rutina.Ejecutar({[&] { db.EjecutaConsultaSQL(script); }});
    // Errors passed over while the script ran are cleared.
    db.gCnn().GetErrors().Clear();
}

// Returns true only when the statistics connection reopened as the new login and the full script
// was handed to the executor.
bool CreaBaseEstadisticas(const QString& servidor, const QString& login, const QString& clave,
                          const QString& base) {
    // Checked as SQL Server, since the generated script uses its syntax.
    if (!Admitido(false, base, login, clave))
        return false;

    DB_Dll& estadisticas = gCnEstadisticas();
    const QString completo = Funciones::BarraFinal(CarpetaAplicacion()) + QStringLiteral("completokte.sql");
    // Without the full script, nothing is created, and the operator is asked for its location.
    if (!QFileInfo::exists(completo)) {
        Operador().MsgBox(QStringLiteral("No se encuentra el archivo ") + completo +
                          QStringLiteral(", Por favor, ingrese la ruta donde se encuentra! "));
        return false;
    }

    const QString nombre = base.trimmed();
    const QString loginSql = Comillas(login);
    bool abierta = false;
    // Error ObjetoCerrado is passed over so the following steps still run.
    Rutina rutina = RutinaEstadisticas(NumerosError::ObjetoCerrado);
    rutina.Ejecutar({
        [&] {
            // The temporary folder is used when there is one, and otherwise the machine folder.
            QString carpeta = CarpetaTemporal();
            if (carpeta.isEmpty())
                carpeta = Equipo::CarpetaEquipo();
            const QString ruta = Funciones::BarraFinal(carpeta) + QStringLiteral("CDB7.SQL");
            QStringList lineas;
            // Each line ends in a carriage return, and GO splits the create step from the USE step
            // for the script tools.
            lineas << QStringLiteral("Create Database ") + nombre +
                          QStringLiteral(" COLLATE Latin1_General_CI_AI \r")
                   << QStringLiteral("GO\r") << QStringLiteral("USE ") + nombre + u'\r'
                   << QStringLiteral("EXEC  sp_addlogin N'") + loginSql + QStringLiteral("', '") +
                          Comillas(clave) + QStringLiteral("', '") + Comillas(nombre) + u'\'';
            for (const char* rol : RolesServidor)
                lineas << QStringLiteral("EXEC sp_addsrvrolemember N'") + loginSql + QStringLiteral("', ") +
                              L(rol);
            lineas << QStringLiteral("EXEC sp_grantdbaccess @loginame = '") + loginSql +
                          QStringLiteral("' , @name_in_db ='") + loginSql + u'\'';
            for (const char* rol : RolesBase)
                lineas << QStringLiteral("EXEC sp_addrolemember N'") + L(rol) + QStringLiteral("', N'") +
                              loginSql + u'\'';
            // The script holds the login's password: only its owner may read it.
            QFile::remove(ruta);
            {
                // The file is removed and created again limited to its owner before any content is
                // written, so the password goes into that restricted file.
                QFile nuevo(ruta);
                if (nuevo.open(QIODevice::WriteOnly))
                    nuevo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            }
            ArchivoTexto::EscribirLineas(ruta, lineas);
            // Without an executor the database and login are not created, and the reopen below is
            // likely to fail.
            EjecutaScript(ruta);
        },
        [&] {
            // The flag is reset so the check after the open reflects only this attempt.
            if (estadisticas.gCnn().State() != ado::adStateClosed)
                estadisticas.gCnn().Close();
            estadisticas.gOpenFlag = false;
        },
        [&] {
            // The connection now logs in as the new login, on the server name given by
            // NombreServidor.
            estadisticas.gUsuario = login;
            estadisticas.gDBName = nombre;
            estadisticas.gUserPassWord = clave;
            estadisticas.gServidor = NombreServidor(servidor);
            estadisticas.OpenServerADODB(false, 3, {}, false, true);
        },
        [&] {
            // If the open failed, the full script is not run and the answer stays false.
            if (!estadisticas.gOpenFlag)
                return;
            estadisticas.gCnn().SetDefaultDatabase(nombre);
            // abierta is set even if no executor ran the script.
            EjecutaScript(completo);
            abierta = true;
        },
    });
    return abierta;
}

} // namespace ModGlobalIF
