/*
 * Owns the data layer's connection and opens it. gDB gives one shared DB_Dll, whose gCnn and
 * CmdDlg create their connection and file dialog on first use. OpenServerADODB builds a connection
 * string from gServidor, gDBName, gUsuario and gUserPassWord, opens it under a Rutina whose
 * handler can ask the operator and retry, then sets gEsAdmin. ReintentaConectar reopens the same
 * string with a short time-out, and OpenLocalADODB opens a database file, retrying on file and
 * password failures. gOpenFlag is the shared result that later calls read.
 */
#include "DB_Dll.h"

#include "DialogoArchivo.h"
#include "Funciones.h"
#include "InterfazOperador.h"
#include "Interno.h"
#include "Rutina.h"

using namespace DB_DllInterno;

namespace {

const QString ProveedorOracle = QStringLiteral("OraOLEDB.Oracle.1");

} // namespace

DB_Dll::DB_Dll() = default;
DB_Dll::~DB_Dll() = default;

DB_Dll& gDB() {
    // A function-local static, built on the first call and kept until program end.
    static DB_Dll instancia;
    return instancia;
}

DialogoArchivo& DB_Dll::CmdDlg() {
    if (!m_cmdDlg)
        m_cmdDlg = std::make_unique<DialogoArchivo>();
    return *m_cmdDlg;
}

ado::Connection& DB_Dll::gCnn() {
    // Created on first use, so every caller shares one Connection for the object's lifetime.
    if (!m_cnn)
        m_cnn = std::make_unique<ado::Connection>();
    return *m_cnn;
}

void DB_Dll::ArmaCadenaConexion() {
    // A '#' anywhere in gServidor selects the ORACLE provider form, in which gDBName is the Data
    // Source and the server text is not used.
    if (gServidor.contains(QLatin1Char('#'))) {
        gConnString = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + gDBName +
                      QStringLiteral(";User Id=") + gUsuario + QStringLiteral(";Password=") + gUserPassWord +
                      QStringLiteral(";");
        return;
    }
    // gExtended is appended unchanged, so it must supply its own "key=value;" separators.
    gConnString = QStringLiteral("PROVIDER=") + pSQLOLEDB() + QStringLiteral(";") +
                  QStringLiteral("Server=") + gServidor + QStringLiteral(";") + QStringLiteral("Database =") +
                  gDBName + QStringLiteral(";") + QStringLiteral("UId=") + gUsuario + QStringLiteral(";") +
                  QStringLiteral("Pwd=") + gUserPassWord + QStringLiteral(";") + gExtended;
}

// Copies the current settings into the dialog's data. An unset DialogoAcceso counts as a refusal,
// and gOpenFlag takes the answer either way. On acceptance the edited values are copied back. A
// plataforma above 0 selects the ORACLE provider and makes sure gServidor holds a '#', so
// ArmaCadenaConexion then builds that form.
bool DB_Dll::PasoDialogoConexion() {
    DatosConexion datos{gUsuario, gUserPassWord, gDBName, gServidor, 0};
    const bool aceptado = DialogoAcceso ? DialogoAcceso(datos) : false;
    gOpenFlag = aceptado;
    if (!aceptado)
        return false;
    gDBName = datos.base;
    gServidor = datos.servidor;
    gUsuario = datos.usuario;
    gUserPassWord = datos.clave;
    if (datos.plataforma > 0) {
        gProveedor = ProveedorOracle;
        if (!gServidor.contains(QLatin1Char('#')))
            gServidor += QLatin1Char('#');
    } else {
        gProveedor = pSQLOLEDB();
    }
    return true;
}

void DB_Dll::OpenServerADODB(bool PideParametrosSQL, long lCursor, const QString& ConnString,
                             bool ValidaAdmin, bool MuestraError) {
    int reintentos = 0;
    gOpenFlag = true;
    // gOpenFlag starts true and a provider is filled in when empty. A blank ConnString builds the
    // string from the settings; a given one is used as is.
    if (gProveedor.isEmpty())
        gProveedor = pSQLOLEDB();
    if (ConnString.trimmed().isEmpty())
        ArmaCadenaConexion();
    else
        gConnString = ConnString;
    if (PideParametrosSQL) {
        // A refused dialog returns before any open, with gOpenFlag false.
        if (!PasoDialogoConexion())
            return;
        ArmaCadenaConexion();
    }

    // An open connection is closed and opened again, once.
    const auto reabreSiAbierta = [&](const ErrorEjecucion& e) -> std::optional<Rutina::Decision> {
        // reintentos limits the close-and-reopen to once per call, so a second ObjetoAbierto
        // failure falls through.
        if (e.Number() != NumerosError::ObjetoAbierto || reintentos != 0)
            return std::nullopt;
        reintentos = 1;
        SinAviso(QStringLiteral("OpenServerADODB"), [&] { gCnn().Close(); });
        return Rutina::Decision::Reintentar;
    };

    Rutina::Manejo manejo;
    manejo.especial = [&](const ErrorEjecucion& e) -> std::optional<Rutina::Decision> {
        // Without MuestraError no box is shown, and every failure except the first ObjetoAbierto
        // clears gOpenFlag and leaves.
        if (!MuestraError) {
            if (const auto decision = reabreSiAbierta(e))
                return decision;
            gOpenFlag = false;
            return Rutina::Decision::Salir;
        }
        ado::Errors& errores = gCnn().GetErrors();
        // With error records, the operator sees the first record and is asked whether to try
        // again. "No" clears gOpenFlag and leaves. "Yes" clears the records, shows the dialog
        // again and rebuilds gConnString. The retried Open step reads gConnString when it runs, so
        // it uses the new string.
        if (errores.Count() > 0) {
            const ado::Error& primero = errores.Item(0);
            const QString cr = QStringLiteral("\r");
            const QString texto = QStringLiteral(" Estado de Sql: ") + primero.SQLState + cr +
                                  QStringLiteral("Numero de Error: ") + QString::number(primero.Number) + cr +
                                  QStringLiteral("Descripcion: ") + OcultaClaves(primero.Description) + cr +
                                  QStringLiteral("Codigo Nativo: ") + QString::number(primero.NativeError) +
                                  cr + QStringLiteral(" - Desea Intentarlo Nuevamente??? ");
            if (Operador().MsgBox(texto, Estilo::SiNo + Estilo::Critico,
                                  QStringLiteral(" Error de Conexion a Base de Datos")) != Respuesta::Si) {
                gOpenFlag = false;
                return Rutina::Decision::Salir;
            }
            errores.Clear();
            if (!PasoDialogoConexion())
                return Rutina::Decision::Salir;
            ArmaCadenaConexion();
            return Rutina::Decision::Reintentar;
        }
        if (const auto decision = reabreSiAbierta(e))
            return decision;
        Operador().MsgBox(OcultaClaves(e.Description()));
        // A connection that did not open is not usable, whatever the dialog said.
        gOpenFlag = gOpenFlag && gCnn().State() != ado::adStateClosed;
        return Rutina::Decision::Salir;
    };

    bool terminado = false;
    Rutina(QStringLiteral("OpenServerADODB"), manejo)
        .Ejecutar({
            [&] { gCnn().CursorLocation = int(lCursor); },
            [&] { gCnn().Open(gConnString, QString(), QString(), -1); },
            [&] {
                // Without ValidaAdmin, the user counts as admin and the database and table steps
                // are skipped. A blank gDBName skips them too but leaves gEsAdmin as it was.
                if (!ValidaAdmin) {
                    gEsAdmin = true;
                    terminado = true;
                } else if (gDBName.trimmed().isEmpty()) {
                    terminado = true;
                }
            },
            [&] {
                if (!terminado)
                    gCnn().SetDefaultDatabase(gDBName);
            },
            [&] {
                // gEsAdmin is left unchanged when TA_USUARIOS is absent. Without MuestraError the
                // user counts as admin. Otherwise the Administrador column is read for the row
                // whose trimmed nombre equals gUsuario, with 8 marking it as a text search. Only a
                // value that reads as 1 grants admin.
                if (terminado || !gDB().ExisteTablaDB(QStringLiteral("TA_USUARIOS")))
                    return;
                if (!MuestraError) {
                    gEsAdmin = true;
                    return;
                }
                const QString administrador =
                    DatosTabla(QStringLiteral("ta_usuarios"), gUsuario, QStringLiteral("Administrador"),
                               QStringLiteral("nombre"), 8, QString(), true, false)
                        .toString();
                gEsAdmin = Funciones::ValorNumero(administrador) == 1;
            },
        });
}

// Reopens the connection with its current string and the shared user and password. gOpenFlag is
// cleared first and set only by the last step, so it stays false unless Open succeeded. An
// ObjetoCerrado failure from Close continues to the next step, and FallaGenericaProveedor leaves
// at once.
void DB_Dll::ReintentaConectar() {
    Rutina::Manejo manejo;
    manejo.especial = [&](const ErrorEjecucion& e) -> std::optional<Rutina::Decision> {
        if (e.Number() == NumerosError::ObjetoCerrado)
            return Rutina::Decision::Continuar;
        gOpenFlag = false;
        if (e.Number() == NumerosError::FallaGenericaProveedor)
            return Rutina::Decision::Salir;
        return std::nullopt;
    };
    // The short time-out serves the reopen only: the run's long batches keep the configured one.
    const int tiempoComando = gCnn().CommandTimeout;
    Rutina(QStringLiteral("AbrirRecordset"), manejo)
        .Ejecutar({
            [&] { gOpenFlag = false; },
            [&] { gCnn().CommandTimeout = 5; },
            [&] { gCnn().Close(); },
            [&] { gCnn().Open(gCnn().ConnectionString(), gDB().gUsuario, gDB().gUserPassWord, -1); },
            [&] { gOpenFlag = true; },
        });
    // The saved time-out is restored once Ejecutar returns, whatever happened to the reopen.
    gCnn().CommandTimeout = tiempoComando;
}

// With a blank gDBName the operator picks a file first, and cancelling returns without opening.
// Each attempt rebuilds its string through cadena, so a new file or password clause takes effect
// on retry.
void DB_Dll::OpenLocalADODB(const QString& ConnString, const QString& CadenaID, const QString& CadenaPWD) {
    const auto eligeArchivo = [&] {
        DialogoArchivo& dialogo = CmdDlg();
        dialogo.Titulo = QStringLiteral("Buscar Base de Datos");
        dialogo.Filtro = QStringLiteral("Base de Datos de Microsoft Access |*.MDB");
        dialogo.MostrarAbrir();
        if (dialogo.Cancelado())
            return false;
        gDBName = dialogo.Archivo;
        return true;
    };
    if (gDBName.trimmed().isEmpty() && !eligeArchivo())
        return;

    // The password clause of a refused Jet password goes at the end of the retried string;
    // the stored password is offered once, then the operator is asked.
    QString clausulaClave;
    bool claveGuardadaProbada = false;
    const auto cadena = [&] {
        if (!ConnString.isEmpty())
            return ConnString + clausulaClave;
        return QStringLiteral("PROVIDER=") + gProveedor + QStringLiteral(";") +
               QStringLiteral("Data Source =") + gDBName + QStringLiteral(";") + CadenaID +
               QStringLiteral("=") + gUsuario + QStringLiteral(";") + CadenaPWD + QStringLiteral("=") +
               gUserPassWord + QStringLiteral(";") + gExtended + clausulaClave;
    };

    Rutina::Manejo manejo;
    manejo.especial = [&](const ErrorEjecucion& e) -> std::optional<Rutina::Decision> {
        ado::Errors& errores = gCnn().GetErrors();
        const QString estado = errores.Count() > 0 ? errores.Item(0).SQLState : QString();
        // With one of these three states on the first record, the operator picks another file and
        // the open is retried; cancelling the pick leaves.
        if (errores.Count() > 0 && (estado == QLatin1String("3024") || estado == QLatin1String("3051") ||
                                    estado == QLatin1String("3044"))) {
            errores.Clear();
            return eligeArchivo() ? Rutina::Decision::Reintentar : Rutina::Decision::Salir;
        }
        if (errores.Count() > 0 && estado == QLatin1String("3031")) {
            errores.Clear();
            // The stored password is tried only when gIgnoraPassWord is true, and only once.
            // Otherwise the operator is asked for a password, and an empty answer leaves without
            // opening.
            if (gIgnoraPassWord.toBool() && !claveGuardadaProbada) {
                claveGuardadaProbada = true;
                clausulaClave =
                    QStringLiteral("Jet OLEDB:Database Password=") + gUserPassWord + QStringLiteral(";");
                return Rutina::Decision::Reintentar;
            }
            const QString clave = Operador().InputBox(QStringLiteral("ingrese el password:"),
                                                      QStringLiteral("Password Access"));
            if (clave.isEmpty())
                return Rutina::Decision::Salir;
            clausulaClave = QStringLiteral(" Jet OLEDB:Database Password=") + clave + QStringLiteral(";");
            return Rutina::Decision::Reintentar;
        }
        // Any other failure shows its number and the masked description, then leaves.
        Operador().MsgBox(QString::number(e.Number()) + QStringLiteral("  ") + OcultaClaves(e.Description()),
                          Estilo::Critico);
        return Rutina::Decision::Salir;
    };
    Rutina(QStringLiteral("OpenLocalADODB"), manejo).Ejecutar({[&] {
        const QString usada = cadena();
        gCnn().Open(usada, QString(), QString(), -1);
        // gConnString changes only after Open has returned, so it always names a string that
        // opened.
        gConnString = usada;
    }});
}
