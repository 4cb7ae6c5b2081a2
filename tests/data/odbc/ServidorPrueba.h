#pragma once

// The throw-away PostgreSQL server that scripts/postgres.sh starts for these tests, reached
// through the program's own SQL Server connection strings with the SQLOLEDB provider pointed
// at the PostgreSQL ODBC driver.

#include "Ado.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>

namespace servidor {

inline QString Variable(const char* nombre) {
    return qEnvironmentVariable(nombre);
}

// Fails (never skips) when the test script meant to start the server and could not.
#define EXIGIR_SERVIDOR()                                                                                    \
    do {                                                                                                     \
        if (servidor::Variable("RECODIFICA_PG_PUERTO").isEmpty()) {                                          \
            if (!servidor::Variable("RECODIFICA_PG_EXIGIDO").isEmpty())                                      \
                QFAIL(qPrintable("no PostgreSQL server: " + servidor::Variable("RECODIFICA_PG_FALLO")));     \
            QSKIP("no PostgreSQL server (start one with scripts/postgres.sh, as test.sh does)");             \
        }                                                                                                    \
    } while (false)

inline void ApuntarSqlOledbAPostgres() {
    qputenv("RECODIFICA_ODBC_SQLOLEDB", "PostgreSQL Unicode");
}

// "PROVIDER=SQLOLEDB;Server=127.0.0.1,<port>;Database =<base>;UId=<user>;Pwd=<password>;"
inline QString Cadena(const QString& base, const QString& usuario = Variable("RECODIFICA_PG_USUARIO"),
                      const QString& clave = Variable("RECODIFICA_PG_CLAVE")) {
    return QStringLiteral("PROVIDER=SQLOLEDB;Server=127.0.0.1,%1;Database =%2;UId=%3;Pwd=%4;")
        .arg(Variable("RECODIFICA_PG_PUERTO"), base, usuario, clave);
}

// A fresh database of the test's own (prefix + process id), so that nothing meets another
// run's tables; gives its name.
inline QString CrearBase(const QString& prefijo) {
    const QString base = prefijo + QString::number(QCoreApplication::applicationPid());
    ado::Connection conexion;
    conexion.Open(Cadena(Variable("RECODIFICA_PG_BASE")));
    conexion.Execute(QStringLiteral("DROP DATABASE IF EXISTS ") + base);
    conexion.Execute(QStringLiteral("CREATE DATABASE ") + base);
    return base;
}

// Runs pg_ctl on the cluster ("stop", "start") and waits for it.
inline bool Control(const QStringList& argumentos) {
#ifdef Q_OS_WIN
    // Under Wine a Windows program can start the Unix script but not wait for it: the server's
    // own pid file tells when it has stopped (the file is gone) or is ready for connections.
    if (!QProcess::startDetached(Variable("RECODIFICA_PG_CTL"), argumentos))
        return false;
    const bool parar = argumentos.value(0) == QStringLiteral("stop");
    QFile pid(Variable("RECODIFICA_PG_DATOS") + QStringLiteral("/postmaster.pid"));
    for (QDeadlineTimer plazo(30'000); !plazo.hasExpired(); QThread::msleep(100)) {
        if (parar) {
            if (!pid.exists())
                return true;
        } else if (pid.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> lineas = pid.readAll().split('\n');
            pid.close();
            if (lineas.value(7).trimmed() == "ready")
                return true;
        }
    }
    return false;
#else
    return QProcess::execute(Variable("RECODIFICA_PG_CTL"), argumentos) == 0;
#endif
}

} // namespace servidor
