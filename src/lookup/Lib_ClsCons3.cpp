/*
 * Builds the statement of a row lookup, shows it in the list or tree window, and copies the
 * operator's choice back onto the shared object. ConsultaSearch rewrites the extra condition,
 * reads the row limit and asks Sentencia for a statement. A text holding SELECT passes through. A
 * table name goes to the mask file when masks are on, or to the table's own columns otherwise. The
 * windows are reached only through the callbacks in VentanasConsulta::Actuales(); without one, the
 * call ends as if cancelled. Callers set CampoDevuelto, Checks and UsaCantidades before each call,
 * because the call clears CampoDevuelto and Checks. Each step is a separate lambda run by Rutina
 * under the Callado handling.
 */
#include "Lib_ClsCons3.h"

#include "Configuracion.h"
#include "DB_Dll.h"
#include "Funciones.h"
#include "InterfazOperador.h"
#include "MascaraConsultas.h"
#include "ReglasConsulta.h"
#include "Rutina.h"

#include <QFile>

using namespace ReglasConsulta;

namespace {

const Rutina::Manejo Callado{.silencio = Rutina::Manejo::Silencio::SaltarPaso};

// A configured colour as text, or the integer 0 when the setting is empty or only blanks, so an
// unset level still holds a value.
QVariant Color(const QString& clave) {
    const QString valor = ModGlobalIF::Cfg(clave).trimmed();
    return valor.isEmpty() ? QVariant(0) : QVariant(valor);
}

// Column names that name a row rather than describe it.
bool EsCampoDescriptivo(const QString& nombre) {
    return Igual(nombre, QStringLiteral("DESCRIPCION")) || Igual(nombre, QStringLiteral("NOMBRE")) ||
           Igual(nombre, QStringLiteral("DETALLE"));
}

// SentenciaColumnas skips these columns, except for v_mv_mutuales, where they are listed and
// become the search column.
bool EsCampoInterno(const QString& nombre) {
    return Igual(nombre, QStringLiteral("ID")) || Igual(nombre, QStringLiteral("FECHAHORA_MODIFICACION")) ||
           Igual(nombre, QStringLiteral("FECHAHORA_GRABACION"));
}

} // namespace

// Runs once, when gConsulta first builds the object. The values read here stay until a caller
// assigns them.
Lib_ClsCons3::Lib_ClsCons3() {
    Rutina(QStringLiteral("Class_Initialize"), Callado)
        .Ejecutar({
            [&] { StkNivel1 = Color(QStringLiteral("Stk_Nivel1")); },
            [&] { StkNivel2 = Color(QStringLiteral("Stk_Nivel2")); },
            [&] { StkNivel3 = Color(QStringLiteral("Stk_Nivel3")); },
            [&] { StkNivel4 = Color(QStringLiteral("Stk_Nivel4")); },
            [&] { MuestraStock = ModGlobalIF::Cfg(QStringLiteral("MostrarStockenConsultas")); },
            [&] { m_usaConsultaLike = CfgSi(QStringLiteral("UsaConsultaLike")); },
        });
}

Lib_ClsCons3::~Lib_ClsCons3() = default;

void Lib_ClsCons3::ConsultaSearch(QString SQL, std::optional<QStringList>* Devueltos, const QString& Clave,
                                  QString* CampoBusqueda, QString* Where, const QString& SentenciaOpcional,
                                  bool TreeView, const QString& ValoresDefault) {
    // The local strings let the method write to campo and donde whether or not pointers were
    // passed. When pointers were passed, the caller gets back the search column that was filled in
    // and the rewritten condition.
    QString campoPropio, wherePropio;
    QString& campo = CampoBusqueda ? *CampoBusqueda : campoPropio;
    QString& donde = Where ? *Where : wherePropio;

    // If the LimiteFilas step does not assign a value, the row limit stays at 1000.
    long limite = 1000;
    std::optional<QString> sentencia;
    Rutina(QStringLiteral("ConsultaSearch"), Callado)
        .Ejecutar({
            [&] {
                const QString limpio = donde.trimmed();
                // For example, " a=1 or b=2 " becomes " ( a=1 or b=2 ) ". A condition of at most
                // one character after trimming, or one already starting with "(", is left as
                // written.
                if (limpio.size() > 1 && !limpio.startsWith(u'('))
                    donde = QStringLiteral(" (") + donde + QStringLiteral(") ");
            },
            [&] { limite = LimiteFilas(); },
            [&] { sentencia = Sentencia(SQL, campo, donde, SentenciaOpcional, limite); },
        });
    if (!sentencia)
        return; // the operator was told to configure the lookup

    if (TreeView)
        MuestraArbol(*sentencia);
    else
        MuestraLista(*sentencia, Devueltos, Clave, campo, ValoresDefault);

    // This keeps the returned column of one call from carrying into the next.
    CampoDevuelto.clear();
    if (Devueltos)
        Devueltos->reset();
}

std::optional<QString> Lib_ClsCons3::Sentencia(const QString& SQL, QString& CampoBusqueda,
                                               const QString& Where, const QString& SentenciaOpcional,
                                               long limite) {
    // Any text containing SELECT counts as a whole statement: only V_MA_ARTICULOS is switched to
    // VT_MA_ARTICULOS, and the caller's search column, condition and limit are not used.
    if (Contiene(SQL, QStringLiteral("SELECT")))
        return Reemplaza(SQL, QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("VT_MA_ARTICULOS"));
    if (!gUsarMascarasConsultas)
        return SentenciaColumnas(SQL, CampoBusqueda, Where, SentenciaOpcional, limite);
    return SentenciaMascara(SQL, CampoBusqueda, Where, SentenciaOpcional, limite);
}

std::optional<QString> Lib_ClsCons3::SentenciaMascara(const QString& SQL, QString& CampoBusqueda,
                                                      const QString& Where, const QString& SentenciaOpcional,
                                                      long limite) {
    // Without a mask file the table's own columns, with the same row limit.
    if (!QFile::exists(gRutaMascaraConsultas))
        return SentenciaColumnas(SQL, CampoBusqueda, Where, SentenciaOpcional, limite);
    // If the lookup in the mask file yields no record, the table's own columns are used instead.
    std::optional<MascaraConsultas::Registro> registro;
    Rutina(QStringLiteral("ConsultaSearch"), Callado).Ejecutar({[&] {
        registro = MascaraConsultas::Buscar(gRutaMascaraConsultas, SQL);
    }});
    if (!registro)
        return SentenciaColumnas(SQL, CampoBusqueda, Where, SentenciaOpcional, limite);

    QString tabla = registro->Clave();
    QString columnas = SinComasExtremas(
        Funciones::Sustituir(registro->columnas, QStringLiteral("|"), QStringLiteral(",")).trimmed());
    // An empty mask column list selects every column. With no search column given, that "*" has no
    // comma, so the call ends with the message below.
    if (columnas.isEmpty())
        columnas = QStringLiteral("*");
    if (CampoBusqueda.isEmpty()) {
        if (!columnas.contains(u',')) {
            Operador().MsgBox(QStringLiteral("Debe configurar la consulta para esta tabla"),
                              Estilo::Informacion, QStringLiteral("Aviso al operador"));
            return std::nullopt;
        }
        // The first listed column becomes the search and order column, e.g. "Codigo,Descripcion"
        // gives "Codigo".
        CampoBusqueda = columnas.section(u',', 0, 0);
    }
    QString filtro = registro->Filtro();
    // The precedence is: the mask's own filter first, then the caller's condition, and the table's
    // fixed filter only when both are blank. The switch from V_MA_ARTICULOS to VT_MA_ARTICULOS
    // happens whatever the filter.
    if (filtro.isEmpty() && !Where.trimmed().isEmpty())
        filtro = Where;

    QString filtroTabla;
    if (Igual(tabla, QStringLiteral("VT_PROVEEDORES")) || Igual(tabla, QStringLiteral("VT_CLIENTES"))) {
        filtroTabla = QStringLiteral("Dada_De_Baja = 0");
    } else if (Igual(tabla, QStringLiteral("V_MA_ARTICULOS"))) {
        tabla = QStringLiteral("VT_MA_ARTICULOS");
        filtroTabla = QStringLiteral("SUSPENDIDO = 0");
    }
    if (filtro.isEmpty())
        filtro = filtroTabla;

    const QString donde = filtro.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ");
    QString sentencia = QStringLiteral("SELECT TOP ") + QString::number(limite) + u' ' + columnas +
                        QStringLiteral(" FROM ") + tabla;
    if (CampoBusqueda.isEmpty())
        return sentencia + QStringLiteral(" with(nolock) ") + donde + filtro;
    // With limit 1000 and columns "Codigo,Descripcion" on V_MA_ARTICULOS, this gives "SELECT TOP
    // 1000 Codigo,Descripcion FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0 ORDER BY
    // Codigo", in the SQL Server dialect that Traductor rewrites.
    return sentencia + QStringLiteral("  with(nolock) ") + donde + filtro + QStringLiteral(" ORDER BY ") +
           CampoBusqueda;
}

QString Lib_ClsCons3::SentenciaColumnas(const QString& tabla, QString& CampoBusqueda, const QString& Where,
                                        const QString& SentenciaOpcional, long limite) {
    // A given statement replaces the whole build, including the limit and the condition.
    if (!SentenciaOpcional.isEmpty())
        return SentenciaOpcional;

    QString columnas;
    if (Igual(tabla, QStringLiteral("V_TA_DEPOSITO"))) {
        // The trailing comma matches the loop's output, which chopped(1) removes below.
        columnas = QStringLiteral("Descripcion,IdDeposito,UnidadNegocio,");
        CampoBusqueda = QStringLiteral("IDDEPOSITO");
    } else {
        const bool mutuales = Igual(tabla, QStringLiteral("v_mv_mutuales"));
        ado::Recordset registro;
        Rutina(QStringLiteral("ConsultaSearch"), Callado)
            .Ejecutar({
                [&] {
                    // One row is fetched only to learn the column names.
                    QString consulta = QStringLiteral("select top 1 * from ") + tabla;
                    gDB().AbrirRecordset(consulta, registro);
                },
                [&] {
                    // A recordset that did not open leaves no columns, so the statement selects
                    // "*".
                    if (registro.State() == ado::adStateClosed)
                        return;
                    bool primero = true;
                    for (int i = 0; i < registro.FieldCount(); ++i) {
                        const QString nombre = registro.Fields(i).Name;
                        if (EsCampoInterno(nombre) && !mutuales)
                            continue;
                        // The first kept column always overwrites the caller's search column, and
                        // each later descriptive column overwrites it again. With columns ID,
                        // Codigo, Descripcion in an ordinary table, ID is skipped, Codigo is set
                        // and then Descripcion wins.
                        if (EsCampoInterno(nombre) || EsCampoDescriptivo(nombre) || primero)
                            CampoBusqueda = nombre;
                        primero = false;
                        // Each name is prepended, so the list comes out reversed: in the example
                        // above it is "Descripcion,Codigo,".
                        columnas = nombre + u',' + columnas;
                    }
                },
                [&] { gDB().CierraRecordset(registro); },
            });
    }
    columnas = columnas.isEmpty() ? QStringLiteral(" * ") : columnas.chopped(1);

    // WHERE is added only when the condition is not blank. The leading space keeps the condition
    // apart from the table name.
    const QString filtro = u' ' + Where;
    return QStringLiteral("SELECT TOP ") + QString::number(limite) + u' ' + columnas +
           QStringLiteral(" FROM ") + tabla +
           (filtro.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ")) + filtro +
           QStringLiteral(" ORDER BY ") + CampoBusqueda;
}

void Lib_ClsCons3::MuestraLista(const QString& sentencia, std::optional<QStringList>* Devueltos,
                                const QString& Clave, const QString& CampoBusqueda,
                                const QString& ValoresDefault) {
    PropiedadesLista ventana;
    Rutina(QStringLiteral("ConsultaSearch"), Callado)
        .Ejecutar({
            [&] {
                ventana.StkNivel1 = StkNivel1;
                ventana.StkNivel2 = StkNivel2;
                ventana.StkNivel3 = StkNivel3;
                ventana.StkNivel4 = StkNivel4;
                ventana.MuestraStock = MuestraStock;
                ventana.CfgUsaConsultaLIKE = m_usaConsultaLike;
                // The window sorts the rows itself only when the statement does not order them.
                ventana.OrdenarPorLwv = !Contiene(sentencia, QStringLiteral("ORDER BY"));
                ventana.FiltroInicial = Clave;
                ventana.CampoBusqueda = CampoBusqueda;
                ventana.SQL = sentencia;
            },
            [&] {
                // The database's connection text is stored on the object, so later calls reuse it.
                if (gConnString.isEmpty())
                    gConnString = gDB().gConnString;
                ventana.gConnString = gConnString;
            },
            [&] {
                ventana.CampoDevuelto = CampoDevuelto;
                ventana.CheckBoxes = Checks;
                ventana.UsaCantidades = UsaCantidades;
                ventana.ValoresDefault = ValoresDefault;
                // Valores and Cantidades are reset to empty lists on each call. The choice returns
                // only through ventana in the last step.
                Valores = QVariantList{};
                Cantidades = QVariantList{};
                ventana.CmpsDevueltos = Devueltos ? *Devueltos : std::nullopt;
                ventana.Valores = Valores;
                ventana.Cantidades = Cantidades;
            },
            [&] {
                if (const auto& mostrar = VentanasConsulta::Actuales().lista) {
                    mostrar(ventana);
                } else { // no windows: as if cancelled
                    ventana.ValorDevuelto = QString();
                    ventana.Valores.reset();
                }
            },
            [&] {
                // Check boxes last for a single window, so a caller that wants them must set
                // Checks again.
                Checks = false;
                Valores = ventana.Valores;
                Cantidades = ventana.Cantidades;
                ValorDevuelto = ventana.ValorDevuelto;
            },
        });
}

void Lib_ClsCons3::MuestraArbol(const QString& sentencia) {
    PropiedadesArbol ventana;
    Rutina(QStringLiteral("ConsultaSearch"), Callado)
        .Ejecutar({
            [&] {
                ventana.SQL = sentencia;
                ventana.CampoDevuelto = CampoDevuelto;
                ventana.CheckBoxes = Checks;
                // Unlike the list, the tree starts Valores as null rather than as an empty list.
                Valores.reset();
            },
            [&] {
                if (const auto& mostrar = VentanasConsulta::Actuales().arbol) {
                    mostrar(ventana);
                } else {
                    ventana.ValorDevuelto = QString();
                    ventana.Valores.reset();
                }
            },
            [&] {
                ValorDevuelto = ventana.ValorDevuelto;
                Valores = ventana.Valores;
                Checks = false;
            },
        });
}

// The window is always sorted by the list. Without an options callback, the result is an empty
// value and null Valores.
PropiedadesLista Lib_ClsCons3::MuestraOpciones(const QString& Titulo, const QStringList& Opc, bool marcas) {
    PropiedadesLista ventana;
    ventana.OrdenarPorLwv = true;
    ventana.CampoDevuelto = Titulo;
    ventana.CheckBoxes = marcas;
    Rutina(marcas ? QStringLiteral("CheckOpciones") : QStringLiteral("MenuOpciones"), Callado).Ejecutar({[&] {
        if (const auto& mostrar = VentanasConsulta::Actuales().opciones) {
            mostrar(ventana, Titulo, Opc, marcas);
        } else {
            ventana.ValorDevuelto = QString();
            ventana.Valores.reset();
        }
    }});
    return ventana;
}

QVariant Lib_ClsCons3::CheckOpciones(const QString& Titulo, const QVariant&, const QStringList& Opc) {
    // The second argument is ignored, and only the checked options' values are kept.
    Valores = MuestraOpciones(Titulo, Opc, true).Valores;
    return {};
}

QString Lib_ClsCons3::MenuOpciones(const QString& Titulo, const QStringList& Opc) {
    return MuestraOpciones(Titulo, Opc, false).ValorDevuelto.toString();
}

// This is a function-local static, so it is built on the first call, and the constructor reads the
// configuration at that point.
Lib_ClsCons3& gConsulta() {
    static Lib_ClsCons3 consulta;
    return consulta;
}
