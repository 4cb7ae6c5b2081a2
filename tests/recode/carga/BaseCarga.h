#pragma once

#include "BaseDemo.h"
#include "DB_Dll.h"

#include <QDir>
#include <QString>
#include <QTest>

// A fresh demo database in the test's own folder, opened on the program's connection.
inline QString AbreBaseDemo() {
    const QString ruta =
        QDir(qEnvironmentVariable("RECODIFICA_CARPETA")).filePath(QStringLiteral("demo.sqlite"));
    QString error;
    if (!BaseDemo::Escribir(ruta, 0, &error))
        qFatal("demo database: %s", qPrintable(error));
    gDB().OpenServerADODB(false, 3,
                          QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite;Database =") + ruta +
                              QStringLiteral(";UId=OPERADOR;Pwd=;"),
                          false, false);
    if (!gDB().gOpenFlag)
        qFatal("demo database did not open");
    return ruta;
}

// Runs statements for a test's own rows; a failure throws, which fails the test.
inline void Ejecuta(const QString& sql) {
    gDB().gCnn().GetErrors().Clear();
    gDB().gCnn().Execute(sql, nullptr, -1);
}

// One column of the first row of a query, as text.
inline QString Valor(const QString& sql) {
    auto registros = gDB().gCnn().Execute(sql, nullptr, -1);
    return registros && !registros->IsEOF() ? registros->Fields(0).Value.toString() : QString();
}
