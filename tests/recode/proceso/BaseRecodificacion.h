#pragma once

// The shared database fixtures, with the recode run's own: code counts and a filled worksheet.

#include "BaseDePrueba.h"
#include "Hoja.h"
#include "LexicoSql.h"

namespace BaseRecodificacion {

using namespace BaseDePrueba;

inline int Cuenta(const QString& tabla, const QString& codigo) {
    return Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDARTICULO = '%2' COLLATE BINARY")
                     .arg(tabla, ado::sql::Comillas(codigo)))
        .toInt();
}

// What a run could lose: every article code's rows in the tables the sets touch.
inline QString Huella() {
    QStringList partes;
    for (const char* tabla : {"V_MA_ARTICULOS", "V_MA_Precios", "V_MA_Precios_Borrador", "S_TA_EQUIV",
                              "V_MA_INSUMOS", "V_MV_STOCK", "AC_VENTASMES", "AC_COMPRASMES"}) {
        auto filas = gDB().gCnn().Execute(
            QStringLiteral(
                "SELECT IDARTICULO, COUNT(*) FROM %1 GROUP BY IDARTICULO COLLATE BINARY ORDER BY 1")
                .arg(tabla));
        for (; filas && !filas->IsEOF(); filas->MoveNext())
            partes << filas->Fields(0).Value.toString() + QLatin1Char(':') +
                          filas->Fields(1).Value.toString();
        partes << QStringLiteral("|");
    }
    return partes.join(QLatin1Char(' '));
}

struct Fila {
    QString actual;
    QString descripcion;
    QString nuevo;
    QString almacenado; // empty: the current code itself
};

// A worksheet as validation leaves it: the rows, then the trailing empty row; an existing new
// code counts as accepted, as the operator's Yes leaves it.
inline void Llenar(Hoja& hoja, const QList<Fila>& filas) {
    hoja.Limpiar();
    hoja.SetRows(int(filas.size()) + 2);
    for (int i = 0; i < filas.size(); ++i) {
        const int fila = i + 1;
        hoja.SetTextMatrix(fila, Hoja::ColActual, filas[i].actual);
        hoja.SetTextMatrix(fila, Hoja::ColDescripcion, filas[i].descripcion);
        hoja.SetTextMatrix(fila, Hoja::ColNuevo, filas[i].nuevo);
        if (!filas[i].descripcion.isEmpty()) {
            hoja.SetAlmacenado(fila, filas[i].almacenado.isEmpty() ? filas[i].actual : filas[i].almacenado);
            hoja.SetNuevoAprobado(fila, filas[i].nuevo);
        }
    }
}

} // namespace BaseRecodificacion
