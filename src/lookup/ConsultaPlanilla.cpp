/*
 * Lets the recode worksheet pick an article: ElegirArticulo opens either the shared article list
 * or the search-by-text lookup, depending on the UsaConsultaLike setting, and CmdConsultar passes
 * a non-empty choice on to the callback.
 */
#include "ConsultaPlanilla.h"

#include "Lib_ClsCons3.h"
#include "PresetsConsultas.h"
#include "ReglasConsulta.h"

QString ElegirArticulo(const QString& textoEditor) {
    QString codigo;
    if (!ReglasConsulta::CfgSi(QStringLiteral("UsaConsultaLike"))) {
        Lib_ClsCons3& consulta = gConsulta();
        consulta.CampoDevuelto = QStringLiteral("IDARTICULO");
        consulta.ConsultaSearch(QStringLiteral("V_MA_ARTICULOS"));
        codigo = consulta.ValorDevuelto.toString();
    } else {
        QString tabla = QStringLiteral("V_MA_ARTICULOS");
        QString texto = textoEditor;
        ModGlobalIF::ConsultaArticulos(tabla, texto, codigo);
    }
    // Trimming also makes an all-blank choice empty, so CmdConsultar treats it as nothing chosen.
    return codigo.trimmed();
}

void CmdConsultar(const QString& tagEditor, const QString& textoEditor,
                  const std::function<void(const QString& codigo)>& entregar) {
    if (tagEditor.isEmpty())
        return;
    // A cancelled lookup leaves the cell as it was: validating an empty code would blank the row.
    const QString codigo = ElegirArticulo(textoEditor);
    if (!codigo.isEmpty())
        entregar(codigo);
}
