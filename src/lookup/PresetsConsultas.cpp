/*
 * Builds SQL text for lookups over common master tables and shows it through the shared lookup
 * object gConsulta(). CreaMascarasConsultas seeds the mask file with default records, and
 * CamposMascara turns a table's mask record into a SELECT column list. ConsultaArticulos runs
 * ordered Rutina steps: it takes the row limit, maps the stock article table to the article view,
 * clears typed text that equals a configured title, merges the mask filters, and lets one
 * per-table builder fill sentencia. The last step shows the lookup only when a builder produced a
 * statement and no message ended the routine.
 */
#include "PresetsConsultas.h"

#include "Configuracion.h"
#include "Formatos.h"
#include "Funciones.h"
#include "InterfazOperador.h"
#include "Lib_ClsCons3.h"
#include "MascaraConsultas.h"
#include "ReglasConsulta.h"
#include "Rutina.h"

#include <QFile>

using namespace ReglasConsulta;

namespace ModGlobalIF {

namespace {

const QString VArticulos = QStringLiteral("V_MA_ARTICULOS");
const QString StkArticulos = QStringLiteral("STK_MA_ARTICULOS");
const QString Aviso = QStringLiteral("Aviso al Operador");

// " WHERE " (or the given joiner) when the filter has text.
QString Une(const QString& union_, const QString& filtro) {
    // For example, Une(" AND ", "") gives an empty string, so a caller's following "+ filtro" adds
    // nothing and no dangling AND appears.
    return filtro.trimmed().isEmpty() ? QString() : union_;
}

bool SinColumnas(const QString& columnas) {
    // "*" counts as no columns because CamposMascara returns it for a table that has no mask
    // record.
    return columnas.isEmpty() || columnas == QLatin1String("*");
}

// What the other tables of ConsultaArticulos are searched by.
struct OtraTabla {
    QString tabla;
    QString campoDevuelto;
    QString columnas;      // empty: the mask columns of the table
    QString campoBusqueda; // empty: the mask's first column
    QString nombreAviso;   // shown when the mask gives no columns
};

// Built once on first use. A non-empty columnas, as for the two MAPINFO tables, skips the mask
// file entirely, along with its columns and its search column.
const QList<OtraTabla>& OtrasTablas() {
    static const QList<OtraTabla> tablas = {
        {QStringLiteral("MA_CONTACTOS"),
         QStringLiteral("Nombre_Y_Apellido"),
         {},
         {},
         QStringLiteral("Contactos")},
        {QStringLiteral("MA_CUENTAS"), QStringLiteral("CODIGO"), {}, {}, QStringLiteral("Cuentas")},
        {QStringLiteral("VT_MAPINFO_CALLES"),
         QStringLiteral("STREET"),
         QStringLiteral("*"),
         QStringLiteral(" STREET "),
         {}},
        {QStringLiteral("MAPINFO_LOCALIDADES"),
         QStringLiteral("LOCALIDAD"),
         QStringLiteral(" LOCALIDAD,PARTIDO,Cod_postal"),
         QStringLiteral(" LOCALIDAD "),
         {}},
        {QStringLiteral("V_MA_EMAIL"), QStringLiteral("EVENTO"), {}, {}, QStringLiteral("E-MAIL")},
    };
    return tablas;
}

void AvisoSinCampos(const QString& nombre) {
    Operador().MsgBox(QStringLiteral("No hay seleccionados campos personalizados para la consulta de ") +
                          nombre,
                      Estilo::Ok, Aviso);
}

} // namespace

void CreaMascarasConsultas() {
    struct Defecto {
        const char* titulo;
        const char* tabla;
        const char* columnas;
    };
    // The table names are not trimmed here ("V_TA_Tareas  "), but Clave trims them when they are
    // read back, so matching still works.
    static const Defecto defectos[] = {
        {"ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|"},
        {"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"},
        {"PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"},
        {"CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"},
        {"VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|"},
        {"TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|"},
        {"MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|"},
        {"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|"},
        {"TAREAS", "V_TA_Tareas  ", "|Descripcion|IdTarea| "},
        {"UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|"},
        {"DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|"},
    };
    const QString ruta = gConsulta().gRutaMascaraConsultas;
    // Each call appends, so calling it twice duplicates every record. CamposMascara then takes the
    // first match, while the filter step of ConsultaArticulos merges the filters of all matches.
    for (const Defecto& d : defectos)
        MascaraConsultas::Agregar(ruta,
                                  {QString::fromLatin1(d.titulo).trimmed(), QString::fromLatin1(d.tabla),
                                   QString::fromLatin1(d.columnas).trimmed(), QString()});
}

void CamposMascara(const QString& Tabla, QString& Campos, QString& PrimerCampo) {
    PrimerCampo.clear();
    const QString ruta = gConsulta().gRutaMascaraConsultas;
    if (!QFile::exists(ruta)) {
        Campos.clear();
        return;
    }
    const QString buscada = Tabla.trimmed();
    const bool esStk = Igual(buscada, StkArticulos);
    std::optional<MascaraConsultas::Registro> tomado;
    bool delArticulo = false; // the "V_MA_ARTICULOS" record standing in for "STK_MA_ARTICULOS"
    for (const MascaraConsultas::Registro& registro : MascaraConsultas::Leer(ruta)) {
        const QString clave = registro.Clave();
        if (Igual(clave, buscada) || (esStk && Igual(clave, VArticulos))) {
            tomado = registro;
            delArticulo = esStk && Igual(clave, VArticulos);
            break;
        }
    }

    Campos.clear();
    if (tomado) {
        Campos = tomado->columnas.trimmed();
        if (Igual(buscada, VArticulos) || esStk) {
            if (Campos.endsWith(u'|'))
                Campos.chop(1);
            // For example, buscada "V_MA_ARTICULOS" with "|DESCRIPCION|IDARTICULO|" loses its last
            // bar and becomes ",V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDARTICULO", and
            // SinComasExtremas then drops the leading comma. The prefix keeps the caller's
            // spelling of the table name.
            Campos = Funciones::Sustituir(Campos, QStringLiteral("|"), u',' + buscada + u'.');
        } else {
            // For example, "|RAZON_SOCIAL|CODIGO|" becomes ",RAZON_SOCIAL,CODIGO," and then
            // "RAZON_SOCIAL,CODIGO".
            Campos = Funciones::Sustituir(Campos, QStringLiteral("|"), QStringLiteral(","));
        }
        Campos = SinComasExtremas(Campos.trimmed());
        // Taken before any stock columns are added, so the search column is always a mask column,
        // such as "V_MA_ARTICULOS.DESCRIPCION".
        PrimerCampo = Campos.section(u',', 0, 0);
        if (delArticulo)
            Campos += CfgSi(QStringLiteral("MostrarStockenConsultas"))
                          ? QStringLiteral(",Deposito,Stock,PuntoPedido")
                          : QStringLiteral(",Deposito");
    }
    // A record found with an empty column list also ends up as "*".
    if (Campos.isEmpty())
        Campos = QStringLiteral("*");
}

void ConsultaArticulos(QString& Tabla, QString& Texto, QString& Resultado, int, bool PorCodigo,
                       const QString& Filtro, QString*, QString*, QString*) {
    Lib_ClsCons3& consulta = gConsulta();
    // This is only the starting value; the first Rutina step replaces it with LimiteFilas.
    long limite = 1000;
    QString filtro = Filtro;
    // Copied before the second step maps Tabla from "STK_MA_ARTICULOS" to "V_MA_ARTICULOS". The
    // article builder therefore still selects from the table the caller gave, and gets the stock
    // columns for it.
    QString tabla = Tabla;
    QString sentencia;    // empty: no lookup is shown
    bool termina = false; // a message ended the routine
    // What the operator typed, as a literal inside quotes.
    const auto texto = [&] { return Comillas(Texto.trimmed()); };

    const auto articulos = [&] {
        // An empty search is refused on articles when that key reads "SI". The message sets
        // termina, so nothing is shown.
        if (Texto.trimmed().isEmpty() && CfgSi(QStringLiteral("EXIGECLAVECONSULTALIKEARTICULOS"))) {
            Operador().MsgBox(QStringLiteral("Atención, por la gran cantidad de Artículos existentes al "
                                             "consultar se debe ingresar al menos parte de la clave..."),
                              Estilo::Pregunta, Aviso);
            termina = true;
            return;
        }
        consulta.CampoDevuelto = QStringLiteral("IDARTICULO");
        // When the filter refers to a price list, prices are joined from V_MA_Precios and both
        // article PRICE columns are redirected there.
        const bool conLista = Contiene(filtro, QStringLiteral("idlista"));
        const QString union_ = conLista ? QStringLiteral(" LEFT OUTER JOIN V_MA_Precios ON ") + tabla +
                                              QStringLiteral(".IdArticulo = V_MA_Precios.IdArticulo ")
                                        : QString();
        QString columnas, campo;
        CamposMascara(tabla, columnas, campo);
        if (conLista) {
            columnas = Reemplaza(columnas, QStringLiteral("STK_MA_ARTICULOS.PRECIO"),
                                 QStringLiteral("V_MA_PRECIOS.PRECIO"));
            columnas = Reemplaza(columnas, QStringLiteral("V_MA_ARTICULOS.PRECIO"),
                                 QStringLiteral("V_MA_PRECIOS.PRECIO"));
        }
        const QString inicio = QStringLiteral("SELECT top ") + QString::number(limite) + u' ' + columnas +
                               QStringLiteral(" FROM ") + tabla;
        // With no text there is no LIKE condition, only the merged filter.
        if (Texto.trimmed().isEmpty()) {
            sentencia = inicio + QStringLiteral("  with(nolock) ") + union_ +
                        Une(QStringLiteral(" where "), filtro) + filtro;
            return;
        }
        // A search by code discards both the caller's filter and the mask filters, and searches on
        // IdArticulo among the rows that are not suspended.
        if (PorCodigo) {
            filtro = QStringLiteral("SUSPENDIDO = 0");
            campo = QStringLiteral("IdArticulo");
        }
        // "UsaConsultaLIKE" chooses between contains and starts-with: with the text "tor", the
        // first form gives LIKE '%tor%' and the second gives LIKE 'tor%'.
        if (CfgSi(QStringLiteral("UsaConsultaLIKE")))
            sentencia = inicio + QStringLiteral(" with(nolock)  ") + union_ + QStringLiteral(" WHERE ") +
                        campo + QStringLiteral(" LIKE '%") + texto() + QStringLiteral("%' ");
        else
            sentencia = inicio + QStringLiteral("  with(nolock) ") + union_ + QStringLiteral(" WHERE ") +
                        campo + QStringLiteral(" LIKE '") + texto() + QStringLiteral("%' ");
        sentencia += Une(QStringLiteral(" AND "), filtro) + filtro;
    };

    const auto clientes = [&] {
        // The condition on rows not dropped is always added to customers, even on top of a
        // caller's filter.
        filtro = filtro.isEmpty() ? QStringLiteral("Dada_De_Baja = 0")
                                  : filtro + QStringLiteral(" and Dada_De_Baja = 0");
        consulta.CampoDevuelto = QStringLiteral("CODIGO");
        QString columnas, campo;
        CamposMascara(QStringLiteral("VT_CLIENTES"), columnas, campo);
        if (SinColumnas(columnas)) {
            AvisoSinCampos(QStringLiteral("Clientes"));
            termina = true;
            return;
        }
        const QString inicio = QStringLiteral("SELECT top ") + QString::number(limite) + u' ' + columnas +
                               QStringLiteral(" FROM ") + Tabla;
        if (!Texto.trimmed().isEmpty())
            sentencia = inicio + QStringLiteral(" with(nolock)  WHERE ") + campo +
                        QStringLiteral(" LIKE '%") + texto() + QStringLiteral("%'  ") +
                        Une(QStringLiteral(" AND "), filtro) + filtro;
        else
            sentencia =
                inicio + QStringLiteral(" with(nolock)  ") + Une(QStringLiteral(" WHERE "), filtro) + filtro;
    };

    const auto proveedores = [&] {
        // Unlike customers, suppliers get the condition on rows not dropped only when there is no
        // other filter.
        if (filtro.isEmpty())
            filtro = QStringLiteral("Dada_De_Baja = 0");
        consulta.CampoDevuelto = QStringLiteral("CODIGO");
        QString columnas, campo;
        CamposMascara(QStringLiteral("VT_PROVEEDORES"), columnas, campo);
        if (SinColumnas(columnas)) {
            AvisoSinCampos(QStringLiteral("Proveedores"));
            termina = true;
            return;
        }
        const QString inicio = QStringLiteral("SELECT top ") + QString::number(limite) + u' ' + columnas +
                               QStringLiteral(" FROM VT_PROVEEDORES  with(nolock) ");
        if (!Texto.trimmed().isEmpty())
            sentencia = inicio + QStringLiteral("WHERE ") + campo + QStringLiteral(" LIKE '%") + texto() +
                        QStringLiteral("%'") + Une(QStringLiteral(" AND "), filtro) + filtro;
        else
            sentencia = inicio + Une(QStringLiteral(" WHERE "), filtro) + filtro;
    };

    const auto destinatarios = [&] {
        consulta.CampoDevuelto = QStringLiteral("ID");
        // Fixed columns with no row limit; the filter built earlier is not applied to this table.
        sentencia = QStringLiteral(
            "SELECT  Nombre, Domicilio, Cliente + Codigo + Sucursal AS Id From ma_destinatarios ");
        if (!Texto.trimmed().isEmpty())
            sentencia += QStringLiteral("WHERE Nombre LIKE '%") + texto() + u'%' + u'\'';
    };

    const auto otra = [&](const OtraTabla& datos) {
        consulta.CampoDevuelto = datos.campoDevuelto;
        // Preset columns bypass the mask, and then campo is the preset search column.
        QString columnas = datos.columnas, campo = datos.campoBusqueda;
        if (columnas.isEmpty()) {
            CamposMascara(datos.tabla, columnas, campo);
            if (SinColumnas(columnas)) {
                AvisoSinCampos(datos.nombreAviso);
                termina = true;
                return;
            }
        }
        const QString inicio = QStringLiteral("SELECT top ") + QString::number(limite) + u' ' + columnas +
                               QStringLiteral(" FROM ") + datos.tabla + QStringLiteral("  with(nolock) ");
        if (!Texto.trimmed().isEmpty())
            sentencia = inicio + QStringLiteral("WHERE ") + campo + QStringLiteral(" LIKE '%") + texto() +
                        QStringLiteral("%'") + Une(QStringLiteral(" AND "), filtro) + filtro;
        else
            sentencia = inicio + Une(QStringLiteral(" WHERE "), filtro) + filtro;
    };

    Rutina rutina(QStringLiteral("SubConsultaLike"));
    rutina.Ejecutar({
        [&] { limite = LimiteFilas(); },
        [&] {
            // From here on the dispatch and the filter step treat the stock table as the article
            // view; tabla keeps the original name.
            if (Igual(Tabla, StkArticulos))
                Tabla = VArticulos;
        },
        [&] {
            const QString clientes_ = Cfg(QStringLiteral("TituloClientes")).trimmed();
            const QString proveedores_ = Cfg(QStringLiteral("TituloProveedores")).trimmed();
            // Typed text that equals the configured customer or supplier title is cleared, so the
            // lookup lists rows without a LIKE.
            if ((!clientes_.isEmpty() && Igual(Texto.trimmed(), clientes_)) ||
                (!proveedores_.isEmpty() && Igual(Texto.trimmed(), proveedores_)))
                Texto.clear();
        },
        [&] {
            // Each record whose key matches adds its filter: caller "A=1" and mask "B=2" give "A=1
            // and B=2". The stock table uses the article view's filters.
            for (const MascaraConsultas::Registro& registro :
                 MascaraConsultas::Leer(consulta.gRutaMascaraConsultas)) {
                const QString propio = registro.Filtro();
                if (Igual(registro.Clave(), Tabla.trimmed()) && !propio.isEmpty())
                    filtro = filtro.isEmpty() ? propio : filtro + QStringLiteral(" and ") + propio;
            }
        },
        [&] {
            if (Igual(Tabla, VArticulos)) {
                articulos();
            } else if (Igual(Tabla, QStringLiteral("VT_CLIENTES")) ||
                       Igual(Tabla, QStringLiteral("VT_CLIENTESvs"))) {
                clientes();
            } else if (Igual(Tabla, QStringLiteral("VT_PROVEEDORES"))) {
                proveedores();
            } else if (Igual(Tabla, QStringLiteral("MA_DESTINATARIOS"))) {
                destinatarios();
            } else {
                // A table not in the list gets no builder, so sentencia stays empty and nothing is
                // shown.
                for (const OtraTabla& datos : OtrasTablas())
                    if (Igual(Tabla, datos.tabla))
                        otra(datos);
            }
        },
        [&] {
            if (termina || sentencia.isEmpty())
                return;
            // Only articles pass CmpsDevueltos, so the window can return more than one field.
            if (Igual(Tabla, VArticulos))
                consulta.ConsultaSearch(sentencia, &consulta.CmpsDevueltos);
            else
                consulta.ConsultaSearch(sentencia);
            // Resultado changes only when the lookup was run.
            Resultado = consulta.ValorDevuelto.toString().trimmed();
        },
    });
}

} // namespace ModGlobalIF
