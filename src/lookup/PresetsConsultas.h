#pragma once

#include <QString>

// Lookups prepared for the ERP's common master tables, on the shared lookup object.
namespace ModGlobalIF {

// Writes the default query mask file (11 records) at the lookup object's mask path.
// Failures reach the caller (ErrorEjecucion).
void CreaMascarasConsultas();

// The column list of Tabla's mask record, ready for a SELECT, and its first column (the
// search column). Article tables get their columns qualified with the table name. Campos is
// "*" when the table has no record; both are empty when there is no mask file. Failures reach
// the caller.
void CamposMascara(const QString& Tabla, QString& Campos, QString& PrimerCampo);

// A search-by-text lookup on articles ("V_MA_ARTICULOS", "STK_MA_ARTICULOS"), customers
// ("VT_CLIENTES", "VT_CLIENTESvs"), suppliers ("VT_PROVEEDORES") and a few other tables.
// Texto: what the operator typed. Resultado receives the chosen row's value, trimmed, and is
// left as it was when no lookup was shown. PorCodigo: search active articles by code. Filtro:
// an extra condition. n and Extra1..Extra3 are kept for the ERP's other callers.
void ConsultaArticulos(QString& Tabla, QString& Texto, QString& Resultado, int n = 0, bool PorCodigo = false,
                       const QString& Filtro = {}, QString* Extra1 = nullptr, QString* Extra2 = nullptr,
                       QString* Extra3 = nullptr);

} // namespace ModGlobalIF
