#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

// The same question asked for many codes in one statement per 128 codes instead of one per
// code: each code's question is an arm of a UNION ALL, numbered, so every row comes back
// with the code it answers. The database compares the codes itself; no collation is guessed.
namespace ConsultaPorCodigo {

using Filas = QList<QVariantList>;

// pregunta(codigo) is one code's SELECT without its SELECT keyword ("ID, IDARTICULO FROM ...
// WHERE ..."). For every code whose statement ran, the rows of its arm (none when nothing
// matched), each row the columns pregunta names. A code whose statement failed is left out:
// its caller asks for it alone and meets the failure there.
QHash<QString, Filas> Consultar(const QStringList& codigos,
                                const std::function<QString(const QString&)>& pregunta);

} // namespace ConsultaPorCodigo
