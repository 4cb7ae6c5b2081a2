#pragma once

#include <QString>

// Small rules shared by the lookup object and its presets.
namespace ReglasConsulta {

// Row limit of lookup statements: configuration key "TopConsArt" as a number, 1000 when it
// is 0 or not a number.
long LimiteFilas();

// A configuration value that reads "SI", ignoring case and surrounding blanks.
bool EsSi(const QString& valor);
bool CfgSi(const QString& clave);

// Case-insensitive search, as every comparison of the lookups.
bool Contiene(const QString& texto, const QString& buscado);
bool Igual(const QString& a, const QString& b);

// Every occurrence replaced, ignoring case.
QString Reemplaza(const QString& texto, const QString& buscado, const QString& reemplazo);

// One leading and one trailing "," removed.
QString SinComasExtremas(QString texto);

} // namespace ReglasConsulta
