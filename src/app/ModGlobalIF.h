#pragma once

// The program's global module: run-time settings (named after their parameter, INI or
// configuration keys), the start-up routine, the access check and usage log, the statistics
// set-up and the shutdown. The settings are inline variables, so a library below this one
// (the data layer reads SS_CONFIDENCIALIDAD) can read them by including this header alone.

#include "Formatos.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class DB_Dll;

namespace ModGlobalIF {

// ---- Start-up settings -------------------------------------------------------------------
inline QString gArchivoAyuda;       // the program's help file
inline QString gSeccionEquipo;      // "PC|USER", upper case, first 50 characters
inline long gFlatToolbars = 0;      // toolbar style
inline int gAgruparPares = 1;       // INI "AgruparPares" (workstation): pairs per transaction
inline QString gParametroAdicional; // "@ParametroAdicional"
inline QString gMenu;               // "@Menu"
inline QString gUsuarioLogeado;     // ERP user of this run
inline QString gCaja;               // "@Caja"; "1" when absent
inline QString gCadenaODBC;         // "DSN=...; UID=...; PWD=..."
inline long gColorFondo = 0;        // grid editor background (Windows colour number)
inline long gColorLetra = 0;        // grid editor text colour

// ---- Configuration table (CargaConfiguracion) --------------------------------------------
inline QString gTablaConfiguracion; // table read by Cfg and written by GrabaDfg
inline bool MostrarStockenConsultas = false;
inline QString TituloClientes;
inline QString TituloProveedores;
inline QString KTDOCTareas; // application folder + "KTDOCTareas.ktw"
inline bool EXIGECLAVECONSULTALIKEARTICULOS = false;
inline bool UsaConsultaLike = false;
inline QString CantidadDecimales;
inline QString CantidadDecimalesVentas;
inline bool SS_CONFIDENCIALIDAD = false;
inline bool UsaMultilesMonedas = false;
inline bool UsaFacturaProforma = false;
inline bool USACCOSTO = false;
inline bool USA_STK_STOCK_UDKG = false;
inline QString UNegocio;
inline QString UNIDADDEMEDIDA_M3;
inline QString UNIDADDEMEDIDA_BL;
inline QString UNIDADDEMEDIDA_KG;
inline long PERIODO = 0;
inline bool RazonSocialPorUneg = false;
inline bool VALIDACODIGOBARRA = false;
inline bool ModuloOrdenDeTrabajo = false;
inline bool V_ModificaCPrecio = false;
inline bool C_ModificaCPrecio = false;
inline bool MADERERA = false;
inline QString MAD_TIRAS;
inline QString MAD_P2;
inline QString MAD_ML;
inline QString MAD_M2;
inline QString MAD_HOJAS;
inline QString MAD_ML_P2;
inline QString MAD_M2_P2;
inline QString MAD_ML_M2;
inline QString CuentaCtroDist;
inline double MaxDto = 0;
inline double MaxDtoProforma = 0;
inline bool PideClave_StockNeg = false;
inline bool PideClave_MarkUpBase = false;
inline bool PideClave_LimiteCredito = false;
inline bool SS_BloqueoActivo = false;
inline bool UTILIZARFECHADIA = false;
inline bool AsignacionAutomaticaDeLoteING = false;
inline long CONDIVAEMPRESA = 0;
inline QString Top_Default;

// Executables of the ERP's sales programs, for which "CantidadDecimalesVentas" (above 0)
// replaces "CantidadDecimales". Configuration data, empty unless a program fills it.
inline QStringList gProgramasVentas;

// ---- Access check and statistics ---------------------------------------------------------
inline long gIdControlAcceso = 0; // ID of this run's Control_Acceso row; 0 when none
inline long gTimeOut = 360;       // command time-out of the main connection, seconds

// The data-access object on the statistics database, created on first use.
DB_Dll& gCnEstadisticas();

// ---- Start-up and shutdown ---------------------------------------------------------------

// How start-up ended: the caller ends the program (non-zero exit) unless Listo.
enum class Inicio {
    Listo,       // connected and allowed
    SinConexion, // the connection could not be opened or the dialog was cancelled
    SinAcceso,   // the user may not run this process; the operator has been told
    Fallo,       // a step failed before the access check; the operator has been shown the failure
};

// Parameter string: the one given, else the command line, else RECODIFICA_PARAMETROS.
// With usaIni and no parameters, the INI file's server, database, user and password.
// connString (in and out) is used unchanged when not empty. lCursor: cursor location.
Inicio IniciaAplicacion(bool usaIni, const QString& parametros, QString& connString, long lCursor = 3);

// Stamps the exit on this run's usage row and releases the shared objects.
void LiberaObjetos();

// "tcp/SRV01:1433" -> "SRV01".
QString NombreServidor(const QString& servidor);

// The value of one key of a parameter string ("@Server=SRV01;..."): case-insensitive search,
// the text up to the next ";", the separating "=" removed, trimmed. cerrado (out) is false
// when no ";" follows; the start-up routine then keeps the setting's former value, except
// for "@ParametroAdicional", which takes the rest of the string.
QString ValorParametro(const QString& cadena, const QString& clave, bool* cerrado = nullptr);

// The connection settings of a parameter string. Reading it also fills gParametroAdicional,
// gMenu, gUsuarioLogeado and gCaja. An unclosed item leaves its setting as it was.
struct ParametrosConexion {
    QString servidor, base, usuario, clave;
};
void LeeParametros(const QString& cadena, ParametrosConexion& destino);

// The INI file section of this workstation's connection settings.
QString SeccionIni(const QString& seccionEquipo);

// ---- Access control and usage log --------------------------------------------------------

// Processes of other ERP programs tested under the permission of a base process, and processes
// that are never refused. Configuration data, empty unless a program fills them; this
// program's own process is in neither.
struct MapeoProceso {
    QStringList procesos; // compared without regard to case
    QString base;         // the name used for the permission test
};
inline QList<MapeoProceso> gMapeoProcesos;
inline QStringList gProcesosExentos;

// Checks that gUsuarioLogeado may run the process (empty: this executable's name) and writes
// this run's usage row. False when refused: the operator has been told and nothing was logged.
bool ControlAcceso(const QString& proceso = {});

// Stamps the exit time on this run's usage row (once).
void RegistraEgreso();

// ---- Statistics database -----------------------------------------------------------------
void PreparaEstadisticas();
void CreaUsuarioEstadisticas(const QString& base, const QString& login, const QString& clave,
                             DB_Dll* objeto = nullptr);
bool CreaBaseEstadisticas(const QString& servidor, const QString& login, const QString& clave,
                          const QString& base);

// Receives the path of each database script written by the statistics set-up ("CDB7.SQL",
// then "completokte.sql"). By default it does nothing: the scripts are written, not run.
using EjecutorScripts = std::function<void(const QString& ruta)>;
void EstableceEjecutorScripts(EjecutorScripts ejecutor);

// ---- Hook for the lookup object ----------------------------------------------------------

// What start-up hands to the shared lookup object. The lookup library installs the hook; it
// also creates the mask file when it does not exist. Until then start-up does nothing here.
struct AjustesConsultas {
    QString gConnString;
    bool gUsarMascarasConsultas = true;
    QString gRutaMascaraConsultas; // application folder + "consultas.ktw"
};
using EnlaceConsultas = std::function<void(const AjustesConsultas&)>;
void EstableceEnlaceConsultas(EnlaceConsultas enlace);

} // namespace ModGlobalIF
