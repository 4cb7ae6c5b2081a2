#pragma once

// The ERP's configuration table: one key read or written on the main connection (Cfg,
// GrabaDfg) or on the statistics connection (CfgKT, GrabaCfgKT), and the whole set of shared
// settings loaded at start-up into ModGlobalIF.

#include <QString>
#include <QVariant>

namespace ModGlobalIF {

// The value of a key; a single blank when the key is missing. segundo (out): its second value.
QString Cfg(const QString& clave, QString* segundo = nullptr);
QString CfgKT(const QString& clave, QString* segundo = nullptr);

// Creates or updates one key (stored in upper case). Failures are passed over silently.
void GrabaDfg(const QString& clave, const QVariant& valor, const QString& segundo = {},
              bool politicaNegocio = false, const QString& grupo = {}, bool recorta = true);
void GrabaCfgKT(const QString& clave, const QVariant& valor, const QString& segundo = {},
                bool politicaNegocio = false, const QString& grupo = {}, bool recorta = true);

// Reads every shared key into the settings of ModGlobalIF. carpetaAplicacion ends in the
// folder separator.
void CargaConfiguracion(const QString& carpetaAplicacion);

} // namespace ModGlobalIF
