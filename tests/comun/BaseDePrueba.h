#pragma once

// A fresh demo database in the test's application folder, the program's connection on it,
// and small readers and writers of its state.

#include "BaseDemo.h"
#include "Carpetas.h"
#include "DB_Dll.h"

#include <QDir>
#include <QStringList>
#include <QVariant>

namespace BaseDePrueba {

// A file in the test's application folder.
inline QString Ruta(const QString& nombre = QStringLiteral("demo.sqlite")) {
    return QDir(CarpetaAplicacion()).filePath(nombre);
}

// Writes a fresh demo database there; no test can go on without it, so a failure ends the
// test program.
inline QString Crear(const QString& nombre = QStringLiteral("demo.sqlite"), int articulos = 0) {
    const QString ruta = Ruta(nombre);
    QString error;
    if (!BaseDemo::Escribir(ruta, articulos, &error))
        qFatal("demo database: %s", qPrintable(error));
    return ruta;
}

// The connection string that opens the database as usuario.
inline QString Cadena(const QString& ruta, const QString& usuario = QStringLiteral("OPERADOR")) {
    return QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite;Database =") + ruta + QStringLiteral(";UId=") +
           usuario + QStringLiteral(";Pwd=;");
}

// The parameters the menu starts a program with, for the database and usuario.
inline QString Parametros(const QString& ruta, const QString& usuario = QStringLiteral("OPERADOR")) {
    return QStringLiteral("@Server=sqlite;@DbName=") + ruta + QStringLiteral(";@Usuario=") + usuario +
           QStringLiteral(";@Password=;");
}

inline void Cerrar(DB_Dll& db = gDB()) {
    if (db.gCnn().State() != ado::adStateClosed)
        db.gCnn().Close();
    db.gOpenFlag = false;
}

// Opens gDB() on the database as usuario through its fields, as the program does after its
// parameters, so the user's administrator flag is read; true when open.
[[nodiscard]] inline bool Conectar(const QString& ruta, const QString& usuario = QStringLiteral("OPERADOR")) {
    DB_Dll& db = gDB();
    Cerrar(db);
    db.gServidor = QStringLiteral("sqlite");
    db.gDBName = ruta;
    db.gUsuario = usuario;
    db.gUserPassWord.clear();
    db.OpenServerADODB(false, 3, {}, true, false);
    return db.gOpenFlag;
}

// Opens gDB() on the database as usuario by connection string, without the administrator
// check; true when open.
[[nodiscard]] inline bool ConectarPorCadena(const QString& ruta,
                                            const QString& usuario = QStringLiteral("OPERADOR")) {
    Cerrar();
    gDB().OpenServerADODB(false, 3, Cadena(ruta, usuario), false, false);
    return gDB().gOpenFlag;
}

// A fresh demo database opened by connection string as OPERADOR; a failure ends the test
// program.
inline QString Abrir(const QString& nombre = QStringLiteral("demo.sqlite"), int articulos = 0) {
    const QString ruta = Crear(nombre, articulos);
    if (!ConectarPorCadena(ruta))
        qFatal("demo database did not open");
    return ruta;
}

// Runs a statement of the test's own; a failure throws, which fails the test.
inline void Ejecuta(const QString& sql) {
    gDB().gCnn().Execute(sql);
}

// Every row of a one-column query, as text ("" for Null).
inline QStringList Columna(const QString& sql) {
    auto registros = gDB().gCnn().Execute(sql);
    QStringList valores;
    for (; registros && registros->State() != ado::adStateClosed && !registros->IsEOF();
         registros->MoveNext())
        valores << registros->Fields(0).Value.toString();
    return valores;
}

// The first column of the first row of a query; null when there is none.
inline QVariant Dato(const QString& sql) {
    auto registros = gDB().gCnn().Execute(sql);
    if (!registros || registros->State() == ado::adStateClosed || registros->IsEOF())
        return {};
    return registros->Fields(0).Value;
}

// The same, as text.
inline QString Valor(const QString& sql) {
    return Dato(sql).toString();
}

// Sets one configuration key, or removes it when valor is a null text.
inline void Configura(const QString& clave, const QString& valor) {
    Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE Clave = '%1'").arg(clave));
    if (!valor.isNull())
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('%1', '%2')")
                    .arg(clave, valor));
}

} // namespace BaseDePrueba
