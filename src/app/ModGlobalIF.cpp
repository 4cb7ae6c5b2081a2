/*
 * Parses the start-up parameter string and runs the program's start-up and shutdown.
 * ValorParametro and LeeParametros read the connection settings and the globals from a
 * "@Key=value;" string. ParametrosDelIni builds such a string from the INI file when no parameters
 * are given. IniciaAplicacion runs fixed batches of steps through one Rutina: it fills the
 * globals, opens the main connection unless it is already open, and sets up ODBC, the lookup hook
 * and the configuration. It ends with the access check. The lookup hook lives in a function-local
 * static that EstableceEnlaceConsultas replaces. LiberaObjetos stamps the exit and closes both
 * connections.
 */
#include "ModGlobalIF.h"

#include "Ajustes.h"
#include "ArchivoIni.h"
#include "Carpetas.h"
#include "Configuracion.h"
#include "ContextoAplicacion.h"
#include "DB_Dll.h"
#include "Equipo.h"
#include "Funciones.h"
#include "InterfazOperador.h"
#include "Rutina.h"

#include <QRegularExpression>
#include <algorithm>

namespace ModGlobalIF {

namespace {

// INI file read both for the connection section and for the workstation keys FlatToolbars and
// AgruparPares.
const QString ArchivoIniPrograma = QStringLiteral("GX410mn.INI");

// A function-local static, so the hook exists on first use in any order of start-up. It stays an
// empty std::function until EstableceEnlaceConsultas fills it, and IniciaAplicacion tests it
// before calling.
EnlaceConsultas& Enlace() {
    static EnlaceConsultas enlace;
    return enlace;
}

// The program's own parameter string from the INI file's connection settings.
QString ParametrosDelIni() {
    // The section is the upper-case "NAME|USER" with "BaseDeDatos" appended by SeccionIni, e.g.
    // "PC01|USER1BaseDeDatos". It is not cut to 50 characters the way gSeccionEquipo is.
    const QString seccion =
        SeccionIni(Equipo::NombreEquipo().toUpper() + u'|' + Equipo::UsuarioEquipo().toUpper());
    const auto lee = [&](const char* clave, const QString& predeterminado = {}) {
        return ArchivoIni::LeerIni(ArchivoIniPrograma, seccion, QString::fromLatin1(clave), predeterminado);
    };
    // Every "|" is stripped from each value read, including the decrypted user and password.
    const auto sinBarras = [](QString texto) { return texto.remove(u'|'); };
    const QString servidor = sinBarras(lee("Servidor"));
    const QString base = sinBarras(lee("DbName"));
    // The default is passed through Cifrar, so a missing key goes through the same Descifrar step
    // as a stored, enciphered value.
    const QString usuario = sinBarras(
        Funciones::Descifrar(lee("Usuario", Funciones::Cifrar(Ajustes::UsuarioIniPredeterminado()))));
    const QString clave = sinBarras(
        Funciones::Descifrar(lee("UserPassWord", Funciones::Cifrar(Ajustes::ClaveIniPredeterminada()))));
    // Written in the form LeeParametros reads. Keys match without regard to case, so "@server="
    // serves "@Server", and spaces after "=" are trimmed. "@Caja=1" is closed by a ";", so gCaja
    // reads "1", and "@ParametroAdicional" is empty.
    return QStringLiteral("@server=") + servidor + QStringLiteral("; @dbname= ") + base +
           QStringLiteral("; @usuario= ") + usuario + QStringLiteral("; @Password= ") + clave +
           QStringLiteral("; @ParametroAdicional=; @Caja=1;brio@");
}

} // namespace

QString ValorParametro(const QString& cadena, const QString& clave, bool* cerrado) {
    // Preset to true, so it turns false only when a key is found with no ";" after it. A missing
    // key returns empty with cerrado still true.
    if (cerrado)
        *cerrado = true;
    // The key written with its "=" wins, so that "@Usuario=" is not taken from an
    // "@UsuarioLogeado=" standing before it; else the first occurrence of the key text.
    qsizetype inicio = -1;
    // The key is escaped so that "@" and other characters are taken literally, and \s* allows
    // spaces between the key and "=".
    const QRegularExpression conIgual(QRegularExpression::escape(clave) + QStringLiteral("\\s*="),
                                      QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch encontrado = conIgual.match(cadena); encontrado.hasMatch())
        inicio = encontrado.capturedStart();
    else
        inicio = cadena.indexOf(clave, 0, Qt::CaseInsensitive);
    if (inicio < 0)
        return {};
    // In both branches inicio points at the key's start, so adding its length lands on the text
    // after it. Example: "@Server=SRV01;@DbName=X" with "@Server" gives inicio 7 and fin 13, so
    // valor is "=SRV01", which becomes "SRV01".
    inicio += clave.size();
    // The search starts after the key, so the value ends at the first ";" that follows it. With
    // none, the value runs to the end of the string.
    const qsizetype fin = cadena.indexOf(u';', inicio);
    if (fin < 0 && cerrado)
        *cerrado = false;
    QString valor = fin < 0 ? cadena.mid(inicio) : cadena.mid(inicio, fin - inicio);
    // Only the separating "=" goes: a password may hold one of its own.
    if (const qsizetype igual = valor.indexOf(u'='); igual >= 0)
        valor.remove(igual, 1);
    // The trim comes after the "=" is removed, so "@Password= ab=c ;" gives "ab=c".
    return valor.trimmed();
}

void LeeParametros(const QString& cadena, ParametrosConexion& destino) {
    const auto lee = [&](const QString& clave, QString& valor, const QString& siFalta = {}) {
        // A key absent from the string sets its setting to siFalta, which is empty, or "1" for
        // @Caja. An absent key therefore clears a former value, while a present but unclosed one
        // keeps it: "@Caja=2" with no ";" leaves gCaja unchanged.
        if (!cadena.contains(clave, Qt::CaseInsensitive)) {
            valor = siFalta;
            return;
        }
        bool cerrado = true;
        const QString leido = ValorParametro(cadena, clave, &cerrado);
        // The last item, "@ParametroAdicional", may stand unclosed: it then runs to the end.
        if (cerrado || clave == QStringLiteral("@ParametroAdicional"))
            valor = leido;
    };
    // Each call searches the whole string, so the order of the calls does not change what is read.
    lee(QStringLiteral("@ParametroAdicional"), gParametroAdicional);
    lee(QStringLiteral("@Menu"), gMenu);
    lee(QStringLiteral("@Server"), destino.servidor);
    lee(QStringLiteral("@DbName"), destino.base);
    lee(QStringLiteral("@Usuario"), destino.usuario);
    lee(QStringLiteral("@Password"), destino.clave);
    lee(QStringLiteral("@UsuarioLogeado"), gUsuarioLogeado);
    lee(QStringLiteral("@Caja"), gCaja, QStringLiteral("1"));
}

QString SeccionIni(const QString& seccionEquipo) {
    return seccionEquipo + QStringLiteral("BaseDeDatos");
}

// Only the first "/" and the first ":" count: "SRV01:1433" gives "SRV01", and "SRV01" stays as it
// is.
QString NombreServidor(const QString& servidor) {
    QString nombre = servidor;
    if (const qsizetype barra = nombre.indexOf(u'/'); barra >= 0)
        nombre = nombre.mid(barra + 1);
    if (const qsizetype dosPuntos = nombre.indexOf(u':'); dosPuntos >= 0)
        nombre = nombre.left(dosPuntos);
    return nombre;
}

void EstableceEnlaceConsultas(EnlaceConsultas enlace) {
    // An empty enlace turns the hook off, because start-up tests it before calling it.
    Enlace() = std::move(enlace);
}

// The Rutina stops a batch at a failing step, except for error 5, and Ejecutar then returns false,
// so each later batch runs only after the earlier ones succeed. Every path that gets past the
// batches ends in ControlAcceso.
Inicio IniciaAplicacion(bool usaIni, const QString& parametros, QString& connString, long lCursor) {
    DB_Dll& db = gDB();
    const QString carpeta = Funciones::BarraFinal(CarpetaAplicacion());
    QString cadena;
    ParametrosConexion leidos;
    // Error 5 skips the failing statement; anything else ends start-up, shown to the operator:
    // the program must never go on with the access check skipped.
    Rutina rutina(QStringLiteral("IniciaAplicacion"),
                  {.saltaError5 = true, .silencio = Rutina::Manejo::Silencio::SalirRutina});
    // The message is shown only when the Rutina holds an error; the result is always Fallo.
    const auto fallo = [&rutina] {
        if (rutina.UltimoError())
            Operador().MsgBox(
                Funciones::TextoError(*rutina.UltimoError(), QStringLiteral("IniciaAplicacion")),
                Estilo::Critico, QStringLiteral("Aviso al Operador"));
        return Inicio::Fallo;
    };

    if (!rutina.Ejecutar({
            [&] { gArchivoAyuda = carpeta + QStringLiteral("htmlhelp/briocomplex.chm"); },
            [&] {
                gColorLetra = 0;
                gColorFondo = 0xFFFFFF;
            },
            [&] {
                cadena = parametros;
                // The given parameters are tested with isEmpty and the command line after
                // trimming, so blank parameters fall to the command line, and a blank command line
                // falls to the environment variable.
                if (cadena.isEmpty())
                    cadena = Equipo::LineaDeComandos();
                if (cadena.trimmed().isEmpty())
                    cadena = qEnvironmentVariable("RECODIFICA_PARAMETROS");
            },
            [&] {
                // The INI file is read only when every other source is blank and the caller asked
                // for it.
                if (cadena.trimmed().isEmpty() && usaIni)
                    cadena = ParametrosDelIni();
            },
            [&] {
                // The same "NAME|USER" prefix as the INI connection section, here cut to 50
                // characters.
                gSeccionEquipo =
                    (Equipo::NombreEquipo().toUpper() + u'|' + Equipo::UsuarioEquipo().toUpper()).left(50);
                gFlatToolbars = Funciones::Redondear(Funciones::ValorNumero(
                    ArchivoIni::LeerIni(ArchivoIniPrograma, gSeccionEquipo, QStringLiteral("FlatToolbars"),
                                        QStringLiteral("1"))));
                // The rounded value is kept between 1 and 100000, so "0" gives 1 and "250000"
                // gives 100000. A missing key reads as "1".
                gAgruparPares =
                    std::clamp(int(Funciones::Redondear(Funciones::ValorNumero(ArchivoIni::LeerIni(
                                   ArchivoIniPrograma, gSeccionEquipo, QStringLiteral("AgruparPares"),
                                   QStringLiteral("1"))))),
                               1, 100000);
            },
        }))
        return fallo();

    // With a connection already open, parsing and opening are skipped entirely. The ODBC string,
    // hook and configuration below still run when gDBName is set.
    if (!db.gOpenFlag) {
        if (!rutina.Ejecutar({
                [&] { LeeParametros(cadena, leidos); },
                [&] {
                    // A server written with a leading "#" loses the "#", e.g. "#ORA1" gives
                    // "ORA1". An Oracle OLE DB string is built from database, user and password
                    // only when the caller passed none.
                    if (!leidos.servidor.trimmed().isEmpty() && leidos.servidor.trimmed().startsWith(u'#')) {
                        leidos.servidor = leidos.servidor.trimmed().mid(1);
                        if (connString.isEmpty())
                            connString = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") +
                                         leidos.base + QStringLiteral(";User Id=") + leidos.usuario +
                                         QStringLiteral(";Password=") + leidos.clave + u';';
                    }
                },
                [&] {
                    db.gUsuario = leidos.usuario;
                    db.gDBName = leidos.base;
                    db.gUserPassWord = leidos.clave;
                    db.gServidor = NombreServidor(leidos.servidor);
                },
                [&] {
                    // pide is true when the server or the user is blank after trimming.
                    const bool pide =
                        leidos.servidor.trimmed().isEmpty() || leidos.usuario.trimmed().isEmpty();
                    db.OpenServerADODB(pide, lCursor, connString, true, true);
                },
            }))
            return fallo();
        // The open may return without an error yet leave the flag false. Start-up then reports
        // SinConexion with no message from here.
        if (!db.gOpenFlag)
            return Inicio::SinConexion;
        if (!rutina.Ejecutar({
                [&] { PreparaEstadisticas(); }, [&] { gUsuarioLogeado = db.gUsuario; },
                [&] { db.gCnn().CommandTimeout = int(gTimeOut); },
                [&] { db.gCnn().IsolationLevel = 256; }, // read uncommitted
            }))
            return fallo();
    }

    // With no database name these steps are skipped, but the access check below still runs.
    if (!db.gDBName.isEmpty()) {
        if (!rutina.Ejecutar({
                [&] {
                    gCadenaODBC = QStringLiteral("DSN=") + db.gDBName + QStringLiteral("; UID=") +
                                  db.gUsuario + QStringLiteral("; PWD=") + db.gUserPassWord;
                },
                [&] { ContextoAplicacion::EstablecerCarpeta(carpeta); },
                [&] { db.gCnn().SetDefaultDatabase(db.gDBName); },
                [&] {
                    // The default database is set again after the hook, so CargaConfiguracion runs
                    // against gDBName whatever the hook did to the connection.
                    if (Enlace())
                        Enlace()({db.gConnString, true, carpeta + QStringLiteral("consultas.ktw")});
                },
                [&] { db.gCnn().SetDefaultDatabase(db.gDBName); },
                [&] { CargaConfiguracion(carpeta); },
            }))
            return fallo();
    }

    // Reached with or without a newly opened connection; a refusal gives SinAcceso.
    return ControlAcceso() ? Inicio::Listo : Inicio::SinAcceso;
}

void LiberaObjetos() {
    // The exit is stamped before the connections close. SaltarPaso lets a failing close go on to
    // the next one, and each flag is cleared even when the connection was already closed.
    RegistraEgreso();
    Rutina rutina(QStringLiteral("LiberaObjetos"), {.silencio = Rutina::Manejo::Silencio::SaltarPaso});
    const auto cierra = [](DB_Dll& objeto) {
        if (objeto.gCnn().State() != ado::adStateClosed)
            objeto.gCnn().Close();
        objeto.gOpenFlag = false;
    };
    rutina.Ejecutar({
        [&] { cierra(gCnEstadisticas()); },
        [&] { cierra(gDB()); },
    });
}

} // namespace ModGlobalIF
