#pragma once

#include <QString>
#include <functional>

// The recode worksheet's lookup key: asks for an article of the editor's table (its Tag) and
// hands the chosen code, trimmed, to entregar, which puts it in the editor and validates it as
// Enter would. Nothing happens when the editor has no table or the operator chose nothing.
void CmdConsultar(const QString& tagEditor, const QString& textoEditor,
                  const std::function<void(const QString& codigo)>& entregar);
