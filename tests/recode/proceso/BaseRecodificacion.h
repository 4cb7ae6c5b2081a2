#pragma once

// The shared database fixtures, with the recode run's own: code counts and a filled worksheet.

#include "BaseDePrueba.h"
#include "Hoja.h"
#include "LexicoSql.h"

#include <QTest>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>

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

// Every row of every table, in storage order: what must come out of a dry run byte for byte.
// Tables named in fuera are left out.
inline QString Contenido(const QStringList& fuera = {}) {
    QStringList partes;
    for (const QString& tabla :
         Columna(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        if (fuera.contains(tabla, Qt::CaseInsensitive))
            continue;
        partes << tabla;
        auto filas = gDB().gCnn().Execute(QStringLiteral("SELECT * FROM \"%1\"").arg(tabla));
        for (; filas && filas->State() != ado::adStateClosed && !filas->IsEOF(); filas->MoveNext()) {
            QStringList valores;
            for (int c = 0; c < filas->FieldCount(); ++c) {
                const QVariant valor = filas->Fields(c).Value;
                valores << (valor.isNull() ? QStringLiteral("<null>") : valor.toString());
            }
            partes << valores.join(QLatin1Char('|'));
        }
    }
    return partes.join(QLatin1Char('\n'));
}

// A site's own table of article codes that no set touches, with two rows under PIN-04 (which
// a merge into PIN-10 deletes) in its two code columns and one under another code; and a view
// over it, which must not count its rows again.
inline void TablaDelSitio() {
    Ejecuta(QStringLiteral("CREATE TABLE SITIO_GARANTIAS (ID INTEGER PRIMARY KEY, IDARTICULO VARCHAR(25) "
                           "COLLATE NOCASE, IDARTICULOREPUESTO VARCHAR(25) COLLATE NOCASE, MESES INTEGER)"));
    Ejecuta(QStringLiteral("INSERT INTO SITIO_GARANTIAS (IDARTICULO, IDARTICULOREPUESTO, MESES) VALUES "
                           "('PIN-04', NULL, 12), ('PIN-01', 'pin-04', 6), ('PIN-01', NULL, 3)"));
    Ejecuta(QStringLiteral("CREATE VIEW SITIO_VISTA AS SELECT * FROM SITIO_GARANTIAS"));
}

// A site's table of article codes that this connection cannot count: its collation is one that
// only the connection that wrote it knew. One of its rows is under 1001.
inline void TablaIlegible() {
    sqlite3* otra = nullptr;
    QCOMPARE(sqlite3_open(qPrintable(Ruta()), &otra), SQLITE_OK);
    const auto comparar = [](void*, int n1, const void* a, int n2, const void* b) {
        const int n = std::memcmp(a, b, size_t(std::min(n1, n2)));
        return n != 0 ? n : n1 - n2;
    };
    QCOMPARE(sqlite3_create_collation(otra, "SITIO", SQLITE_UTF8, nullptr, comparar), SQLITE_OK);
    QCOMPARE(sqlite3_exec(otra,
                          "CREATE TABLE SITIO_RARA (IDARTICULO VARCHAR(25) COLLATE SITIO); "
                          "INSERT INTO SITIO_RARA VALUES ('1001')",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    sqlite3_close(otra);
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
