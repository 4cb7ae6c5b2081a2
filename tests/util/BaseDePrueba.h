#pragma once

// A fresh demo database in the test's application folder and the global connection on it.

#include "BaseDemo.h"
#include "Carpetas.h"
#include "DB_Dll.h"

#include <QDir>
#include <QVariant>

namespace BaseDePrueba {

inline QString Crear(const QString& nombre = QStringLiteral("demo.sqlite")) {
    const QString ruta = QDir(CarpetaAplicacion()).filePath(nombre);
    QString error;
    if (!BaseDemo::Escribir(ruta, 0, &error))
        qFatal("demo database: %s", qPrintable(error));
    return ruta;
}

inline void Cerrar(DB_Dll& db = gDB()) {
    if (db.gCnn().State() != ado::adStateClosed)
        db.gCnn().Close();
    db.gOpenFlag = false;
}

// Opens gDB() on the database as usuario; true when open.
inline bool Conectar(const QString& ruta, const QString& usuario) {
    DB_Dll& db = gDB();
    Cerrar(db);
    db.gServidor = QStringLiteral("sqlite");
    db.gDBName = ruta;
    db.gUsuario = usuario;
    db.gUserPassWord.clear();
    db.OpenServerADODB(false, 3, {}, true, false);
    return db.gOpenFlag;
}

// The first column of the first row of a query on the global connection.
inline QVariant Valor(const QString& sql) {
    auto registro = gDB().gCnn().Execute(sql);
    if (!registro || registro->State() == ado::adStateClosed || registro->IsEOF())
        return {};
    return registro->Fields(0).Value;
}

} // namespace BaseDePrueba
