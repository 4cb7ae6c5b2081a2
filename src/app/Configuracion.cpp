/*
 * Reads and writes single keys of the configuration table, and loads the shared settings at
 * start-up. LeeClave and GrabaClave do the work; Cfg/GrabaDfg run them on the main connection and
 * CfgKT/GrabaCfgKT on the statistics connection. Both connections query the table named in
 * gTablaConfiguracion. CargaConfiguracion sets that name first, then reads each key in its own
 * silently skipped step, so one failing key does not stop the rest. Its last step hooks DB_Dll's
 * confidentiality check to the loaded SS_CONFIDENCIALIDAD.
 */
#include "Configuracion.h"

#include "DB_Dll.h"
#include "Formatos.h"
#include "Funciones.h"
#include "ModGlobalIF.h"
#include "Rutina.h"

namespace ModGlobalIF {

namespace {

// The result tells three cases apart. A missing key gives a single blank " ". A failed routine
// gives "". A found key gives its stored Valor. segundo is written on every path, and is empty
// unless the key was found.
QString LeeClave(DB_Dll& objeto, const QString& rutinaNombre, const QString& clave, QString* segundo) {
    QString resultado;
    QString valorAux;
    ado::Recordset registro;
    // Ignore goes on with the next step; any other answer closes the recordset and gives "".
    Rutina rutina(rutinaNombre);
    const bool completo = rutina.Ejecutar({
        [&] {
            // Lets a read work before CargaConfiguracion has named the table; GrabaClave has no
            // such fallback.
            if (gTablaConfiguracion.trimmed().isEmpty())
                gTablaConfiguracion = QStringLiteral("TA_CONFIGURACION");
        },
        // One step, so that Retry runs the query again rather than only looking at its result.
        [&] {
            // Only the query uses the trimmed key; the THEME check below compares clave as passed.
            const QString limpia = clave.trimmed();
            QString consulta = QStringLiteral("SELECT VALOR, valoraux FROM ") + gTablaConfiguracion +
                               QStringLiteral(" with(nolock)  WHERE CLAVE = '") + Comillas(limpia) + u'\'';
            // For these two keys the whole query, table name and quoted key included, is sent in
            // upper case; for example "[fecha desde]" is sent as "[FECHA DESDE]".
            if (limpia.compare(QStringLiteral("[FECHA HASTA]"), Qt::CaseInsensitive) == 0 ||
                limpia.compare(QStringLiteral("[FECHA DESDE]"), Qt::CaseInsensitive) == 0)
                consulta = consulta.toUpper();
            objeto.AbrirRecordset(consulta, registro);
            // Turns a recordset left closed into an error, so Rutina's answer (retry, ignore,
            // quit) applies to it.
            if (registro.State() == ado::adStateClosed)
                throw ErrorEjecucion(NumerosError::ObjetoCerrado,
                                     QStringLiteral("No se permite la operación si el objeto está cerrado."));
            // The blank marks a missing key; valorAux stays empty.
            if (registro.IsEOF()) {
                resultado = QStringLiteral(" ");
            } else {
                resultado = Funciones::TextoCampo(registro.Fields(QStringLiteral("Valor")).Value);
                valorAux = Funciones::TextoCampo(registro.Fields(QStringLiteral("ValorAux")).Value);
            }
        },
        [&] { objeto.CierraRecordset(registro); },
        [&] {
            // A blank THEME becomes "1". A missing THEME key gives " ", whose trimmed form is
            // empty, so it also becomes "1".
            if (clave.compare(QStringLiteral("THEME"), Qt::CaseInsensitive) == 0 &&
                resultado.trimmed().isEmpty())
                resultado = QStringLiteral("1");
        },
    });
    // The close step may not have run after a failure, so the recordset is closed again here and
    // both values are dropped.
    if (!completo) {
        objeto.CierraRecordset(registro);
        resultado.clear();
        valorAux.clear();
    }
    // segundo may be null when the caller does not want the second value.
    if (segundo)
        *segundo = valorAux;
    return resultado;
}

// Writes nothing until some read or CargaConfiguracion has set the table name.
void GrabaClave(DB_Dll& objeto, const QString& clave, const QVariant& valor, const QString& segundo,
                bool politicaNegocio, const QString& grupo, bool recorta) {
    if (gTablaConfiguracion.isEmpty())
        return;
    ado::Recordset registro;
    // With silent skipping, a failing step leaves only that column unset; the steps after it still
    // run.
    Rutina rutina(QStringLiteral("GrabaDfg"), {.silencio = Rutina::Manejo::Silencio::SaltarPaso});
    rutina.Ejecutar({
        [&] {
            QString consulta = QStringLiteral("SELECT * FROM ") + gTablaConfiguracion +
                               QStringLiteral(" with(nolock)  WHERE CLAVE = '") + Comillas(clave) + u'\'';
            // Opened dynamic with optimistic locking so the row can be added or edited and later
            // saved with Update.
            objeto.AbrirRecordset(consulta, registro, nullptr, ado::adOpenDynamic, ado::adLockOptimistic);
        },
        [&] {
            // A missing key gets a new row; otherwise the first matching row is edited in place.
            if (registro.IsEOF())
                registro.AddNew();
        },
        [&] { registro.Fields(QStringLiteral("Grupo")).Value = grupo; },
        [&] { registro.Fields(QStringLiteral("Clave")).Value = clave.trimmed().toUpper(); },
        [&] {
            // recorta decides whether surrounding blanks are kept; for example " 5 " is stored as
            // "5" when it is true.
            const QString texto = valor.toString();
            registro.Fields(QStringLiteral("Valor")).Value = recorta ? texto.trimmed() : texto;
        },
        [&] {
            // The flag is stored as the text "1" or "0".
            registro.Fields(QStringLiteral("PoliticaNegocio")).Value =
                politicaNegocio ? QStringLiteral("1") : QStringLiteral("0");
        },
        [&] {
            // A blank segundo leaves any existing ValorAux as it was on an update.
            if (!segundo.trimmed().isEmpty())
                registro.Fields(QStringLiteral("ValorAux")).Value = segundo.trimmed();
        },
    });
    // A row that was there to write and could not be saved is shown, never lost in silence.
    if (registro.State() != ado::adStateClosed)
        Rutina(QStringLiteral("GrabaDfg")).Ejecutar({[&] { registro.Update(); }});
    // Closed whether or not the row was saved.
    objeto.CierraRecordset(registro);
}

// How the configuration values are read.
bool FlagSI(const QString& valor) {
    // Exact match with no trimming: "si" is true, " SI" is false.
    return valor.compare(QStringLiteral("SI"), Qt::CaseInsensitive) == 0;
}
bool FlagNO(const QString& valor) {
    // Anything but blank or "NO" counts as on. A missing key (" ") is false, "NO" is false, and
    // "SI" or "X" is true.
    return !(valor.trimmed().isEmpty() || valor.compare(QStringLiteral("NO"), Qt::CaseInsensitive) == 0);
}
long Numero(const QString& valor) {
    // The parsed number is rounded to a whole value through Funciones::Redondear.
    return Funciones::Redondear(Funciones::ValorNumero(valor));
}

// A Boolean column as the engines give it: a number (0 false), or a text such as "True".
bool Verdadero(const QVariant& valor) {
    // Numeric text is judged by its value, so "2" is true and "0" or "0.0" is false. Any other
    // text is true only for TRUE, VERDADERO or SI.
    const QString texto = Funciones::TextoCampo(valor).trimmed();
    bool esNumero = false;
    const double numero = texto.toDouble(&esNumero);
    if (esNumero)
        return numero != 0;
    return texto.compare(QStringLiteral("TRUE"), Qt::CaseInsensitive) == 0 ||
           texto.compare(QStringLiteral("VERDADERO"), Qt::CaseInsensitive) == 0 || FlagSI(texto);
}

} // namespace

QString Cfg(const QString& clave, QString* segundo) {
    // The routine name given here identifies the reads on the main connection.
    return LeeClave(gDB(), QStringLiteral("Cfg"), clave, segundo);
}

QString CfgKT(const QString& clave, QString* segundo) {
    // The same reader on the statistics connection, under its own routine name.
    return LeeClave(gCnEstadisticas(), QStringLiteral("CfgKT"), clave, segundo);
}

void GrabaDfg(const QString& clave, const QVariant& valor, const QString& segundo, bool politicaNegocio,
              const QString& grupo, bool recorta) {
    GrabaClave(gDB(), clave, valor, segundo, politicaNegocio, grupo, recorta);
}

void GrabaCfgKT(const QString& clave, const QVariant& valor, const QString& segundo, bool politicaNegocio,
                const QString& grupo, bool recorta) {
    GrabaClave(gCnEstadisticas(), clave, valor, segundo, politicaNegocio, grupo, recorta);
}

void CargaConfiguracion(const QString& carpetaAplicacion) {
    const auto si = [](const char* clave) { return FlagSI(Cfg(QString::fromLatin1(clave))); };
    const auto no = [](const char* clave) { return FlagNO(Cfg(QString::fromLatin1(clave))); };
    // texto trims the value, so a missing key becomes ""; crudo keeps it as read, so a missing key
    // stays " ".
    const auto texto = [](const char* clave) { return Cfg(QString::fromLatin1(clave)).trimmed(); };
    const auto crudo = [](const char* clave) { return Cfg(QString::fromLatin1(clave)); };
    const auto numero = [](const char* clave) { return Numero(Cfg(QString::fromLatin1(clave))); };
    const auto decimal = [](const char* clave) {
        return Funciones::ValorNumero(Cfg(QString::fromLatin1(clave)).trimmed());
    };

    // A step that fails is skipped without a message, and its setting keeps its earlier value.
    Rutina rutina(QStringLiteral("CargaConfiguracion"), {.silencio = Rutina::Manejo::Silencio::SaltarPaso});
    rutina.Ejecutar({
        [&] { gTablaConfiguracion = QStringLiteral("ta_configuracion"); },
        [&] { MostrarStockenConsultas = si("MostrarStockenConsultas"); },
        [&] { TituloClientes = texto("TituloClientes"); },
        [&] { TituloProveedores = texto("TituloProveedores"); },
        [&] { KTDOCTareas = carpetaAplicacion + QStringLiteral("KTDOCTareas.ktw"); },
        [&] { EXIGECLAVECONSULTALIKEARTICULOS = si("EXIGECLAVECONSULTALIKEARTICULOS"); },
        [&] { UsaConsultaLike = si("UsaConsultaLike"); },
        [&] { CantidadDecimales = crudo("CantidadDecimales"); },
        [&] {
            // This must run after CantidadDecimales is read. For a program listed in
            // gProgramasVentas, a positive sales value such as "3" replaces the general one; "0"
            // or a missing key leaves the general value.
            CantidadDecimalesVentas = crudo("CantidadDecimalesVentas");
            if (gProgramasVentas.contains(NombreEjecutable(), Qt::CaseInsensitive) &&
                Numero(CantidadDecimalesVentas) > 0)
                CantidadDecimales = CantidadDecimalesVentas;
        },
        [&] { SS_CONFIDENCIALIDAD = si("SS_CONFIDENCIALIDAD"); },
        [&] { UsaMultilesMonedas = si("UsaMultilesMonedas"); },
        [&] { UsaFacturaProforma = si("UsaFacturaProforma"); },
        [&] { USACCOSTO = si("USACCOSTO"); },
        [&] { USA_STK_STOCK_UDKG = si("USA_STK_STOCK_UDKG"); },
        [&] {
            // Cleared first, so a failed or empty user lookup falls through to the "   1" default
            // in the next step.
            UNegocio.clear();
            DB_Dll& db = gDB();
            ado::Recordset usuario;
            QString consulta = QStringLiteral("Select * from ta_usuarios  with(nolock)  where Nombre = '") +
                               Comillas(gUsuarioLogeado) + u'\'';
            db.AbrirRecordset(consulta, usuario);
            // A closed or empty result leaves UNegocio empty and the proforma flag unchanged.
            if (usuario.State() != ado::adStateClosed && !usuario.IsEOF()) {
                UNegocio = Funciones::TextoCampo(usuario.Fields(QStringLiteral("UNegocio")).Value);
                // The user's VerProforma can only narrow the global flag. It stays true only when
                // both are true, which is why the UsaFacturaProforma step must come first.
                if (UsaFacturaProforma)
                    UsaFacturaProforma = Verdadero(usuario.Fields(QStringLiteral("VerProforma")).Value);
            }
            // If the open call throws, this close is not reached, and the step is skipped as a
            // whole.
            db.CierraRecordset(usuario);
        },
        [&] {
            if (UNegocio.isEmpty())
                UNegocio = QStringLiteral("   1");
        },
        [&] { UNIDADDEMEDIDA_M3 = texto("UNIDADDEMEDIDA_M3"); },
        [&] { UNIDADDEMEDIDA_BL = texto("UNIDADDEMEDIDA_BL"); },
        [&] { UNIDADDEMEDIDA_KG = texto("UNIDADDEMEDIDA_KG"); },
        [&] { PERIODO = numero("PERIODO"); },
        [&] { RazonSocialPorUneg = FlagSI(texto("RazonSocialPorUneg")); },
        [&] { VALIDACODIGOBARRA = FlagSI(texto("VALIDACODIGOBARRA")); },
        [&] {
            // A missing key or 0 gives the built-in value 0xFFFF00; any other number is used as
            // read.
            const long fondo = Funciones::Redondear(Funciones::ValorNumero(Cfg(QStringLiteral("CFondo"))));
            gColorFondo = fondo == 0 ? 0xFFFF00 : fondo;
        },
        [&] { gColorLetra = Funciones::Redondear(Funciones::ValorNumero(Cfg(QStringLiteral("CLetra")))); },
        [&] {
            // Unlike the no() reader, a missing key turns this on, since only an explicit "NO"
            // turns it off.
            ModuloOrdenDeTrabajo =
                texto("ModuloOrdenDeTrabajo").compare(QStringLiteral("NO"), Qt::CaseInsensitive) != 0;
        },
        [&] { V_ModificaCPrecio = no("V_ModificaCPrecio"); },
        [&] { C_ModificaCPrecio = no("C_ModificaCPrecio"); },
        [&] { MADERERA = no("MADERERA"); },
        [&] { MAD_TIRAS = texto("MAD_TIRAS"); },
        [&] { MAD_P2 = texto("MAD_P2"); },
        [&] { MAD_ML = texto("MAD_ML"); },
        [&] { MAD_M2 = texto("MAD_M2"); },
        [&] { MAD_HOJAS = texto("MAD_HOJAS"); },
        [&] { MAD_ML_P2 = texto("MAD_ML_P2"); },
        [&] { MAD_M2_P2 = texto("MAD_M2_P2"); },
        [&] { MAD_ML_M2 = texto("MAD_ML_M2"); },
        [&] { CuentaCtroDist = texto("CuentaCtroDist"); },
        [&] { MaxDto = decimal("MaxDto"); },
        [&] { MaxDtoProforma = decimal("MaxDtoProforma"); },
        [&] { PideClave_StockNeg = no("PideClave_StockNeg"); },
        [&] { PideClave_MarkUpBase = no("PideClave_MarkUpBase"); },
        [&] { PideClave_LimiteCredito = no("PideClave_LimiteCredito"); },
        [&] { SS_BloqueoActivo = si("SS_BloqueoActivo"); },
        [&] { UTILIZARFECHADIA = si("UTILIZARFECHADIA"); },
        [&] { AsignacionAutomaticaDeLoteING = si("AsignacionAutomaticaDeLoteING"); },
        [&] {
            // Falls back in order: CONDIVAEMPRESA, then CONDIVA, then 1 when both read as 0 or are
            // missing.
            CONDIVAEMPRESA = numero("CONDIVAEMPRESA");
            if (CONDIVAEMPRESA == 0)
                CONDIVAEMPRESA = numero("CONDIVA");
            if (CONDIVAEMPRESA == 0)
                CONDIVAEMPRESA = 1;
        },
        [&] {
            // Kept as raw text; a blank or missing value becomes "1000".
            Top_Default = crudo("Top_Default");
            if (Top_Default.trimmed().isEmpty())
                Top_Default = QStringLiteral("1000");
        },
        [&] { DB_Dll::Confidencialidad = [] { return SS_CONFIDENCIALIDAD; }; },
    });
}

} // namespace ModGlobalIF
