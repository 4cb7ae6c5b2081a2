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

struct Fila {
    QString actual;
    QString descripcion;
    QString nuevo;
    QString almacenado; // empty: the current code itself
};

// A worksheet as validation leaves it: the rows, then the trailing empty row.
inline void Llenar(Hoja& hoja, const QList<Fila>& filas) {
    hoja.Limpiar();
    hoja.SetRows(int(filas.size()) + 2);
    for (int i = 0; i < filas.size(); ++i) {
        const int fila = i + 1;
        hoja.SetTextMatrix(fila, Hoja::ColActual, filas[i].actual);
        hoja.SetTextMatrix(fila, Hoja::ColDescripcion, filas[i].descripcion);
        hoja.SetTextMatrix(fila, Hoja::ColNuevo, filas[i].nuevo);
        if (!filas[i].descripcion.isEmpty())
            hoja.SetAlmacenado(fila, filas[i].almacenado.isEmpty() ? filas[i].actual : filas[i].almacenado);
    }
}

} // namespace BaseRecodificacion
