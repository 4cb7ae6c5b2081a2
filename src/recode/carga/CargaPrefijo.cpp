#include "Planilla.h"

#include "Ado.h"
#include "Avance.h"
#include "DB_Dll.h"
#include "Funciones.h"
#include "InterfazOperador.h"
#include "LexicoSql.h"
#include "Rutina.h"

namespace {
using ado::sql::Comillas;

constexpr long MaximoCarga = 1000;

// The articles the load's filter matches. The prefix is matched as typed: LIKE's wildcards in
// it are escaped.
QString CondicionPrefijo(const OpcionesPlanilla& opciones) {
    QString escape;
    const QString patron = ado::sql::PatronLike(opciones.PrefijoAnt.trimmed(), escape);
    const QString rubro = opciones.Rubro.trimmed();
    QString condicion =
        QStringLiteral("idarticulo like '") + Comillas(patron) + QStringLiteral("%'") + escape;
    if (!rubro.isEmpty())
        condicion += QStringLiteral(" and idrubro = '") + Comillas(rubro) + QLatin1Char('\'');
    if (opciones.CargarBlancos)
        condicion += QStringLiteral(" and idarticulo like '% %'");
    return condicion;
}

QString ConsultaPrefijo(const OpcionesPlanilla& opciones) {
    return QStringLiteral("Select top %1 * from v_ma_articulos where ").arg(MaximoCarga) +
           CondicionPrefijo(opciones) + QStringLiteral(" order by idarticulo");
}

// How many articles the filter matches in all; 0 when they cannot be counted.
long Coincidencias(const OpcionesPlanilla& opciones) {
    QString sql = QStringLiteral("select count(*) from v_ma_articulos where ") + CondicionPrefijo(opciones);
    ado::Recordset cuenta;
    gDB().AbrirRecordsetSinAviso(sql, cuenta);
    if (cuenta.State() == ado::adStateClosed || cuenta.IsEOF())
        return 0;
    return long(cuenta.Fields(0).Value.toLongLong());
}

// The new code replaces the prefix by position: the new prefix, then the trimmed code from
// the character after the current prefix's length on.
QString CodigoPropuesto(const QString& codigo, const OpcionesPlanilla& opciones) {
    QString nuevo =
        opciones.PrefijoNvo.trimmed() + codigo.trimmed().mid(opciones.PrefijoAnt.trimmed().size());
    if (opciones.Blancos)
        nuevo.remove(QLatin1Char(' '));
    return nuevo;
}

// The button stays disabled from the start of the load to its end, however it ends.
class Ocupado {
public:
    explicit Ocupado(Planilla& planilla) : m_planilla(planilla) { Q_EMIT m_planilla.PrefijoOcupado(true); }
    ~Ocupado() { Q_EMIT m_planilla.PrefijoOcupado(false); }
    Ocupado(const Ocupado&) = delete;
    Ocupado& operator=(const Ocupado&) = delete;

private:
    Planilla& m_planilla;
};
} // namespace

void Planilla::CmdPrefijo_Click() {
    if (Operador().MsgBox(
            QStringLiteral("¿Realmente desea cargar un todos los articulos con el prefijo indicado?"),
            Estilo::SiNo + Estilo::Pregunta, QStringLiteral("Aviso al Operador")) != Respuesta::Si)
        return;
    CargaPrefijo();
}

void Planilla::CargaPrefijo() {
    // An empty prefix would load every article, to be recoded without another question.
    if (Opciones.PrefijoAnt.trimmed().isEmpty()) {
        Operador().MsgBox(QStringLiteral("Debe informar el prefijo actual"), Estilo::Critico,
                          QStringLiteral("Aviso al Operador"));
        return;
    }
    // An empty new one would strip the prefix and blank every loaded article's rubro.
    if (Opciones.PrefijoNvo.trimmed().isEmpty()) {
        Operador().MsgBox(QStringLiteral("Debe informar el prefijo nuevo"), Estilo::Critico,
                          QStringLiteral("Aviso al Operador"));
        return;
    }
    Ocupado ocupado(*this);
    InicializaGrid2();
    m_hoja.CargadoPorPrefijo = true;
    Rutina rutina(QStringLiteral("CmdPrefijo_Click"));
    ado::Recordset articulos;
    if (!rutina.Ejecutar({[&] {
            QString sql = ConsultaPrefijo(Opciones);
            gDB().AbrirRecordset(sql, articulos, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1,
                                 true);
        }}))
        return;
    if (articulos.State() == ado::adStateClosed)
        return;
    long leidos = 0;
    {
        Avance avance(QStringLiteral("Cargar Prefijo"));
        while (!articulos.IsEOF()) {
            if (!rutina.Ejecutar({[&] { CargaFilaPrefijo(articulos); }, [&] { articulos.MoveNext(); }}))
                return;
            avance.Paso(m_hoja.TextMatrix(m_hoja.Rows() - 2, Hoja::ColActual), ++leidos);
        }
    }
    // A full load may have left articles out: the operator learns how many.
    if (leidos < MaximoCarga)
        return;
    if (const long todos = Coincidencias(Opciones); todos > leidos)
        Operador().MsgBox(
            QStringLiteral("Se cargaron los primeros %1 de los %2 artículos que coinciden (el máximo "
                           "de una carga). Recodifiquelos y vuelva a cargar el prefijo para "
                           "seguir con los demas.")
                .arg(leidos)
                .arg(todos),
            Estilo::Informacion, QStringLiteral("Aviso al Operador"));
}

// Prefix rows are not validated: the description comes from the query and the run decides
// between copy and merge for the new code.
void Planilla::CargaFilaPrefijo(ado::Recordset& articulo) {
    const QString codigo = Funciones::TextoCampo(articulo.Fields(QStringLiteral("IdArticulo")).Value);
    SetRow(m_hoja.Rows() - 1);
    m_hoja.SetTextMatrix(m_fila, Hoja::ColActual, codigo);
    m_hoja.SetTextMatrix(m_fila, Hoja::ColDescripcion,
                         Funciones::TextoCampo(articulo.Fields(QStringLiteral("Descripcion")).Value));
    m_hoja.SetTextMatrix(m_fila, Hoja::ColNuevo, CodigoPropuesto(codigo, Opciones));
    m_hoja.SetAlmacenado(m_fila, codigo, articulo.Fields(QStringLiteral("ID")).Value, true,
                         Funciones::TextoCampo(articulo.Fields(QStringLiteral("IdRubro")).Value));
    m_hoja.SetRows(m_hoja.Rows() + 1);
}
