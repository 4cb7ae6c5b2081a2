#pragma once

// The data-access object: the program's connection and its settings, SQL literal helpers,
// query execution with synonyms and Oracle translation, searches, schema helpers and its own
// error file. Every module reaches the database through the one global instance, gDB().
// No method raises a failure to its caller unless its comment says so; failures are shown
// to the operator (or passed over) where they happen and outcomes are read from gOpenFlag
// or gCnn().GetErrors().

#include "Ado.h"
#include "ErrorEjecucion.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class DialogoArchivo;

// What the connection dialog shows and gives back; plataforma 0 "SQL Server", 1 "ORACLE".
struct DatosConexion {
    QString usuario;
    QString clave;
    QString base;
    QString servidor;
    int plataforma = 0;
};

class DB_Dll {
public:
    DB_Dll();
    ~DB_Dll();
    DB_Dll(const DB_Dll&) = delete;
    DB_Dll& operator=(const DB_Dll&) = delete;

    // Hooks the programs install at start-up, shared by every instance. The data layer knows
    // no windows: the window program installs the dialog (true = accepted); without it the
    // dialog counts as cancelled. The confidentiality flag ("SS_CONFIDENCIALIDAD" = "SI") comes
    // from the configuration table, which is loaded above this layer; unset means off.
    static inline std::function<bool(DatosConexion&)> DialogoAcceso;
    static inline std::function<bool()> Confidencialidad;

    // Public fields, in declaration order.
    DialogoArchivo& CmdDlg(); // created on first use
    bool gOpenFlag = false;
    QVariant gIgnoraPassWord;
    ado::Connection& gCnn(); // created on first use
    ado::Recordset glrcs;
    QVariant gCursorLocation;
    QString gProveedor;
    QString gDsn;
    QString gServidor;
    QString gDBName;
    QString gUsuario;
    bool gEsAdmin = false;
    QString gUserPassWord;
    QString gConnString;
    QString gExtended;
    QString gLogErr;
    QVariant ParametrosSQL;
    QVariant gKTTimeOut;

    // Methods, in interface order. Type codes (Tipo, Tipodato, Qtype) are ADO DataTypeEnum
    // numbers compared as text, so 8 and "8" are the same code.

    // Highest / lowest value of a column; Condicion, when given, becomes " WHERE " + it.
    // Failures reach the caller (ErrorEjecucion).
    QVariant BuscaMaximo(const QString& QueTabla, const QString& QueCampo, const QVariant& Tipo = {},
                         const std::optional<QString>& Condicion = std::nullopt);
    QVariant BuscaMinimo(const QString& QueTabla, const QString& QueCampo, const QVariant& Tipo = {},
                         const std::optional<QString>& Condicion = std::nullopt);

    void OpenServerADODB(bool PideParametrosSQL, long lCursor, const QString& ConnString, bool ValidaAdmin,
                         bool MuestraError);
    void ReintentaConectar();
    void OpenLocalADODB(const QString& ConnString, const QString& CadenaID, const QString& CadenaPWD);

    // With Lrcs, the recordset is left open on the first matching row.
    bool ExisteEnTablaST(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                         ado::Recordset* Lrcs = nullptr, const QVariant& Tipodato = 8,
                         const QString& Condicion = {}, bool SoloLectura = true);
    bool ExisteEnTabla(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                       ado::Recordset* Lrcs = nullptr, const QVariant& Tipodato = 8,
                       const QString& Condicion = {}, bool SoloLectura = true);
    // Column CampoDevuelto of the first matching row as text; empty when none.
    QVariant DatosTabla(const QString& Tabla, const QString& ValorBuscado, const QString& CampoDevuelto,
                        const QString& Campo, const QVariant& Tipodato = 8, const QString& Condicion = {},
                        bool UsaTrim = true, bool IgnoraError = false);

    bool adodate(const QVariant& Qtype) const;
    QString ADOComilla(const QVariant& Qtype) const;
    bool ADOText(const QVariant& Qtype) const;
    bool ADONumeric(const QVariant& Qtype) const;
    bool ADOCurrency(const QVariant& Qtype) const;
    bool ADOBoolean(const QVariant& Qtype) const;

    void CierraRecordset(ado::Recordset& LrcsTemp);
    // Members without effect, kept for the ERP's other programs.
    void QConsulta(const QVariant&, const QVariant&, const QVariant&, const QVariant&, const QVariant&,
                   const QVariant&) {}
    void QGridConsulta(const QVariant&, const QVariant&, const QVariant&, const QVariant&, const QVariant&) {}

    // Name helpers. StripOwner changes the caller's text, and stSTF does through it.
    // StripBrackets("[") and stSTF(name without ".", false) raise ErrorEjecucion 5.
    QString stSTF(QString& rsName, bool rnPart) const;
    QString AddBrackets(const QString& rObjName) const;
    QString StripConnect(const QString& rsTblName) const;
    QString StripBrackets(const QString& rsObjName) const;
    QString StripOwner(QString& rsTblName) const;
    QString StripFileName(const QString& rsFileName) const;

    // Runs a statement or script on gCnn(); SentenciaSQL receives the rewritten text. When Lrcs
    // is given it receives the recordset the execution returns. RecordsAffected is in and out.
    void EjecutaConsultaSQL(QString& SentenciaSQL, long& RecordsAffected,
                            std::shared_ptr<ado::Recordset>* Lrcs = nullptr);
    void EjecutaConsultaSQL(QString SentenciaSQL);
    // Opens Lrcs on the statement (on Conexionactiva when given, else gCnn()); SentenciaSQL
    // receives the statement with synonyms applied.
    void AbrirRecordset(QString& SentenciaSQL, ado::Recordset& Lrcs,
                        ado::Connection* Conexionactiva = nullptr, int CursorType = ado::adOpenForwardOnly,
                        int LockType = ado::adLockReadOnly, long Options = -1, bool ConvOracle = true);
    // The same read-only, forward-only open for a caller that decides itself what a failure
    // means: one that reconnecting does not cure is raised, not shown.
    void AbrirRecordsetSinAviso(QString& SentenciaSQL, ado::Recordset& Lrcs);

    // SQL Server statement in the Oracle dialect when gConnString names Oracle. Quoted dates
    // are read day first (dd/mm/yyyy, d/m/yy, also with "-" or "."), and ISO yyyy-mm-dd.
    QString ORACLE_Dicc(const QString& Valor) const;

    QVariant BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, const QVariant& Tipo = {},
                               const QString& Condicion = {});

    static QString pJETOLEDB40() { return QStringLiteral("Microsoft.Jet.OLEDB.4.0"); }
    static QString pJETOLEDB35() { return QStringLiteral("Microsoft.Jet.OLEDB.3.51"); }
    static QString pSQLOLEDB() { return QStringLiteral("SQLOLEDB"); }

    // kind "@" number, "'" quoted text or date, anything else the text unchanged.
    QVariant SQLValue(const QVariant& valor, const QString& tipo) const;

    // ValorDefault not valid (QVariant()) = no default.
    void AddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos,
                  const QVariant& ValorDefault = {});
    bool ExisteTablaDB(const QString& Tabla);
    bool ExisteCampoDB(const QString& Tabla, const QString& Campo);
    bool VerCampoDB(const QString& Tabla, const QString& Campo, bool Agregar, const QString& Tipo = {},
                    bool PermiteNulos = true, const QVariant& ValorDefault = {});

    QString SS_TSinonimos(const QString& SQL) const;

    QVariant ArchivoErrores() const { return gLogErr; }
    void ArchivoErrores(const QVariant& valor) { gLogErr = valor.toString(); }

    // Shows the failure (Botones: message-box style), appends a line to the error file and
    // gives back the button pressed; 0 and nothing done for error number 0.
    short TratamientoErrores(const ErrorEjecucion& CodErr, int Botones = 18, const QString& Rutina = {});

private:
    QString DescartaSentencia(QString& sentencia) const;
    void EjecutaLoteOracle(QString& lote, long& RecordsAffected);

    // AbrirRecordset; with propagaFallas a failure that reconnecting does not cure is raised
    // to the caller instead of being shown.
    void AbreRecordset(QString& SentenciaSQL, ado::Recordset& Lrcs, ado::Connection* Conexionactiva,
                       int CursorType, int LockType, long Options, bool ConvOracle, bool propagaFallas);
    bool PasoDialogoConexion();
    void ArmaCadenaConexion();
    bool ExisteEnTablaComun(const QString& consulta, ado::Recordset* Lrcs, bool SoloLectura,
                            bool sinonimosYOracle, ado::Connection& conexion);
    QVariant LeePrimerValor(const QString& consulta, const QString& columna);

    std::unique_ptr<DialogoArchivo> m_cmdDlg;
    std::unique_ptr<ado::Connection> m_cnn;
};

// The program's one data-access object, created on first use.
DB_Dll& gDB();
