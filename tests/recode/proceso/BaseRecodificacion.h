#pragma once

// A fresh demo database in the test's application folder, the program's connection on it,
// and small readers of its state.

#include "BaseDemo.h"
#include "Carpetas.h"
#include "DB_Dll.h"
#include "Hoja.h"

#include <QDir>
#include <QStringList>

namespace BaseRecodificacion {

inline QString Ruta(const QString& nombre = QStringLiteral("demo.sqlite")) {
    return QDir(CarpetaAplicacion()).filePath(nombre);
}

inline QString Crear(const QString& nombre = QStringLiteral("demo.sqlite")) {
    const QString ruta = Ruta(nombre);
    QString error;
    if (!BaseDemo::Escribir(ruta, 0, &error))
        qFatal("demo database: %s", qPrintable(error));
    return ruta;
}

inline void Cerrar() {
    if (gDB().gCnn().State() != ado::adStateClosed)
        gDB().gCnn().Close();
    gDB().gOpenFlag = false;
}

// Opens gDB() on the database as OPERADOR.
inline void Conectar(const QString& ruta) {
    DB_Dll& db = gDB();
    Cerrar();
    db.gServidor = QStringLiteral("sqlite");
    db.gDBName = ruta;
    db.gUsuario = QStringLiteral("OPERADOR");
    db.gUserPassWord.clear();
    db.OpenServerADODB(false, 3, {}, true, false);
    if (!db.gOpenFlag)
        qFatal("demo database did not open");
}

// A fresh demo database, opened on gDB() as OPERADOR.
inline QString Abrir() {
    Cerrar();
    const QString ruta = Crear();
    Conectar(ruta);
    return ruta;
}

// Every row of a one-column query, as text ("" for Null).
inline QStringList Columna(const QString& sql) {
    gDB().gCnn().GetErrors().Clear();
    auto registros = gDB().gCnn().Execute(sql, nullptr, -1);
    QStringList valores;
    for (; registros && registros->State() != ado::adStateClosed && !registros->IsEOF();
         registros->MoveNext())
        valores << registros->Fields(0).Value.toString();
    return valores;
}

inline QString Valor(const QString& sql) {
    const QStringList valores = Columna(sql);
    return valores.isEmpty() ? QString() : valores.first();
}

inline int Cuenta(const QString& tabla, const QString& codigo) {
    QString literal = codigo;
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    return Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDARTICULO = '%2' COLLATE BINARY")
                     .arg(tabla, literal))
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
