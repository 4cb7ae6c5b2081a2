#include "Planilla.h"

#include "Ado.h"
#include "DB_Dll.h"
#include "Funciones.h"
#include "InterfazOperador.h"
#include "Sentencias.h"

namespace {
const QString TituloAviso = QStringLiteral("Aviso al operador");
} // namespace

std::optional<bool> Planilla::Existe(const QString& codigo, int columna) {
    ado::Errors& errores = gDB().gCnn().GetErrors();
    errores.Clear();
    const auto anticipado = m_anticipados.constFind(codigo);
    if (anticipado != m_anticipados.cend()) {
        if (anticipado->isEmpty())
            return false;
        const QVariantList& fila = anticipado->first();
        m_hallado = Hallado{Funciones::TextoCampo(fila.at(1)), fila.at(0), Funciones::TextoCampo(fila.at(2)),
                            Funciones::TextoCampo(fila.at(3))};
        return true;
    }
    // The search compares trimmed codes, so a code stored with blanks around it is found by
    // its trimmed text.
    const bool existe = gDB().ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), codigo,
                                            QStringLiteral("IDARTICULO"), m_articulo.get(), 8, {}, true);
    if (!existe && errores.Count() > 0) {
        m_hoja.SetErrorConsulta(m_fila, columna, codigo, errores.Item(0).Description);
        return std::nullopt;
    }
    m_hallado.reset(); // the row stays open in m_articulo
    return existe;
}

void Planilla::CampoValida() {
    m_hoja.CodigoInvalido = false;
    const QString campo = Editor.DataField.trimmed();
    const QString texto = Editor.Texto.trimmed();
    if (campo.compare(QLatin1String("IdArticulo"), Qt::CaseInsensitive) == 0)
        ValidaActual(texto);
    else if (campo.compare(QLatin1String("IdArticuloNvo"), Qt::CaseInsensitive) == 0)
        ValidaNuevo(texto);
}

void Planilla::ValidaActual(const QString& codigo) {
    if (codigo.isEmpty()) {
        ModGlobalIF::LimpiaFila(m_hoja, m_fila, Hoja::ColActual);
        return;
    }
    const std::optional<bool> existe = Existe(codigo, Hoja::ColActual);
    if (!existe) {
        // The lookup's own dialog has spoken; the row stays out of the run and fails there.
        m_hoja.CodigoInvalido = true;
        m_hoja.SetTextMatrix(m_fila, Hoja::ColDescripcion, {});
        return;
    }
    if (!*existe) {
        m_hoja.CodigoInvalido = true;
        // A description left from the row's former code would bring the row into the run.
        m_hoja.SetTextMatrix(m_fila, Hoja::ColDescripcion, {});
        if (!m_hoja.CargandoArchivo)
            Operador().MsgBox(QStringLiteral("El Articulo Informado no existe"), Estilo::Critico,
                              TituloAviso);
        return;
    }
    const auto campo = [&](const QString& nombre) { return m_articulo->Fields(nombre).Value; };
    const Hallado articulo = m_hallado ? *m_hallado
                                       : Hallado{Funciones::TextoCampo(campo(QStringLiteral("IDARTICULO"))),
                                                 campo(QStringLiteral("ID")),
                                                 Funciones::TextoCampo(campo(QStringLiteral("Descripcion"))),
                                                 Funciones::TextoCampo(campo(QStringLiteral("CodigoBarra")))};
    m_hoja.SetTextMatrix(m_fila, Hoja::ColDescripcion, articulo.descripcion.trimmed());
    if (!articulo.barra.isEmpty())
        m_hoja.SetTextMatrix(m_fila, Hoja::ColNuevo, articulo.barra);
    m_hoja.SetAlmacenado(m_fila, articulo.almacenado, articulo.id);
}

void Planilla::ValidaNuevo(const QString& codigo) {
    if (codigo.isEmpty()) {
        m_hoja.CodigoInvalido = true;
        Operador().MsgBox(QStringLiteral("Debe Informar el Codigo de Articulo Nuevo"), Estilo::Critico,
                          TituloAviso);
        return;
    }
    const std::optional<bool> existe = Existe(codigo, Hoja::ColNuevo);
    // Not even its trimmed form is taken: the plan need not ask again (the run still checks).
    if (existe && !*existe)
        m_hoja.SetNuevoLibre(m_fila, codigo);
    // Codes with a point are the dotted codes being left-aligned: they exist by design.
    if (!existe || !*existe || codigo.contains(QLatin1Char('.')))
        return;
    // The row's own article under another letter case is a rename, not a merge: nothing to ask.
    if (codigo.trimmed().compare(m_hoja.TextMatrix(m_fila, Hoja::ColActual).trimmed(), Qt::CaseInsensitive) ==
        0)
        return;
    if (Opciones.PermiteExistente) {
        m_hoja.SetNuevoAprobado(m_fila, codigo);
        return;
    }
    // During a file load the question names the line it is about.
    const int linea = m_hoja.CargandoArchivo ? m_hoja.LineaArchivo(m_fila) : 0;
    const int respuesta = Operador().MsgBox(
        (linea > 0 ? QStringLiteral("Fila %1 (línea %2): ").arg(m_fila).arg(linea) : QString()) +
            QStringLiteral("El Código de Articulo nuevo ya existe,¿Es esto Correcto?"),
        Estilo::SiNo + Estilo::Pregunta, TituloAviso);
    if (respuesta == Respuesta::No) {
        m_hoja.CodigoInvalido = true;
        Operador().MsgBox(QStringLiteral("El Código de Articulo Nuevo ya Existe"), Estilo::Critico,
                          TituloAviso);
        return;
    }
    m_hoja.SetNuevoAprobado(m_fila, codigo);
}
