#pragma once

#include "BaseDemo.h"
#include "DB_Dll.h"
#include "Lib_ClsCons3.h"

#include <QDir>
#include <QString>
#include <QTest>

// A fresh demo database in the test's own folder, opened on the program's connection, and the
// shared lookup object pointed at a mask file in the same folder (not created).
inline QString AbreBaseConsultas() {
    const QString carpeta = qEnvironmentVariable("RECODIFICA_CARPETA");
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("demo.sqlite"));
    QString error;
    if (!BaseDemo::Escribir(ruta, 0, &error))
        qFatal("demo database: %s", qPrintable(error));
    gDB().OpenServerADODB(false, 3,
                          QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite;Database =") + ruta +
                              QStringLiteral(";UId=OPERADOR;Pwd=;"),
                          false, false);
    if (!gDB().gOpenFlag)
        qFatal("demo database did not open");
    gConsulta().gRutaMascaraConsultas = QDir(carpeta).filePath(QStringLiteral("consultas.ktw"));
    gConsulta().gUsarMascarasConsultas = true;
    return ruta;
}

// Runs a statement of the test's own; a failure throws, which fails the test.
inline void Ejecuta(const QString& sql) {
    gDB().gCnn().GetErrors().Clear();
    gDB().gCnn().Execute(sql, nullptr, -1);
}

// One column of the first row of a query, as text.
inline QString Valor(const QString& sql) {
    auto registros = gDB().gCnn().Execute(sql, nullptr, -1);
    return registros && !registros->IsEOF() ? registros->Fields(0).Value.toString() : QString();
}

// Sets (or, with a null value, removes) one configuration key.
inline void Configura(const QString& clave, const QString& valor) {
    Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE Clave = '%1'").arg(clave));
    if (!valor.isNull())
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('%1', '%2')")
                    .arg(clave, valor));
}
