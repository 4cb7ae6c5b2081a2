#pragma once

#include <QString>
#include <functional>

// The article lookup of the recode worksheet: with "UsaConsultaLike" the search-by-text lookup
// on the editor's text, otherwise the article list. The chosen code, trimmed; "" when the
// operator chose nothing.
QString ElegirArticulo(const QString& textoEditor);

// The worksheet's lookup key: asks for an article when the editor has a table (its Tag) and
// hands the chosen code to entregar, which puts it in the editor and validates it as Enter
// would. Nothing happens when the editor has no table or the operator chose nothing.
void CmdConsultar(const QString& tagEditor, const QString& textoEditor,
                  const std::function<void(const QString& codigo)>& entregar);
