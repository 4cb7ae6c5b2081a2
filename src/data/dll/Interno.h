#pragma once

// Small text helpers shared by the data-access object's files.

#include "Funciones.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace DB_DllInterno {

// Case-insensitive search, as every search of the data-access object.
inline bool Contiene(const QString& texto, const QString& buscado) {
    return texto.contains(buscado, Qt::CaseInsensitive);
}

// Every occurrence replaced, ignoring case.
inline QString Reemplaza(QString texto, const QString& buscado, const QString& reemplazo) {
    return texto.replace(buscado, reemplazo, Qt::CaseInsensitive);
}

using Funciones::OcultaClaves;

// Runs one step of the routine and passes over its failure without a message.
void SinAviso(const QString& rutina, const std::function<void()>& paso);

// A number written as SQL text: point decimals, no exponent, no trailing zeros.
QString NumeroSql(double valor);

// A type code as its text, so that 8 and "8" compare equal.
inline QString CodigoTipo(const QVariant& tipo) {
    return tipo.toString().trimmed();
}

} // namespace DB_DllInterno
