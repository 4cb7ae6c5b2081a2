#include "Ado.h"
#include "BaseDemo.h"
#include "BaseServidor.h"
#include "ServidorPrueba.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

// The demo job of ./demo.sh run over ODBC on the demo written into the throw-away PostgreSQL,
// and on the SQLite demo: both end in the same state, table by table.
class PruebaDemoServidor : public QObject {
    Q_OBJECT

    inline static const QStringList kSesion{QStringLiteral("Usuario"), QStringLiteral("Tarea"),
                                            QStringLiteral("Ingreso"), QStringLiteral("Egreso"),
                                            QStringLiteral("NombreUsuario")};

    // A value as both engines' types compare: numbers by value, dates and times whole, texts
    // without the blanks that pad a CHAR column.
    static QString Normal(const QVariant& valor) {
        if (valor.isNull())
            return QStringLiteral("NULL");
        switch (valor.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Double:
        case QMetaType::Bool:
            return QString::number(valor.toDouble(), 'g', 15);
        case QMetaType::QDateTime:
            return valor.toDateTime().toString(Qt::ISODate);
        case QMetaType::QDate:
            return valor.toDate().startOfDay().toString(Qt::ISODate);
        default: {
            QString texto = valor.toString();
            while (texto.endsWith(u' '))
                texto.chop(1);
            return texto;
        }
        }
    }

    // The table's rows in a fixed order, each as its column names and values. The usage log's
    // login and times differ by nature (the server's login is named as its database).
    static QStringList Filas(ado::Connection& conexion, const QString& tabla) {
        QStringList filas;
        auto r = conexion.Execute(QStringLiteral("SELECT * FROM ") + tabla);
        for (; !r->IsEOF(); r->MoveNext()) {
            QStringList valores;
            for (int i = 0; i < r->FieldCount(); ++i) {
                const ado::Field& campo = r->Fields(i);
                const bool sesion = tabla.compare(u"Control_Acceso", Qt::CaseInsensitive) == 0 &&
                                    kSesion.contains(campo.Name, Qt::CaseInsensitive);
                valores << campo.Name.toUpper() + QLatin1Char('=') +
                               (sesion ? QStringLiteral("(sesion)") : Normal(campo.Value));
            }
            filas << valores.join(QStringLiteral(" | "));
        }
        filas.sort();
        return filas;
    }

    // recodifica-lote with the demo's arguments, in an application folder of its own; gives
    // its exit status.
    static int Lote(const QString& parametros, const QString& carpeta, const QStringList& argumentos) {
        QProcess lote;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("RECODIFICA_PARAMETROS"), parametros);
        entorno.insert(QStringLiteral("RECODIFICA_CARPETA"), carpeta);
        lote.setProcessEnvironment(entorno);
        lote.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        lote.start(QStringLiteral(RECODIFICA_LOTE), argumentos);
        if (!lote.waitForFinished(120000))
            return -1;
        const QString salida = QString::fromUtf8(lote.readAllStandardOutput());
        if (lote.exitCode() > 1)
            qWarning().noquote() << salida;
        return lote.exitCode();
    }

    static QList<int> TrabajoDemo(const QString& parametros, const QString& carpeta) {
        QDir().mkpath(carpeta);
        const QString demo = QStringLiteral(CARPETA_DEMO);
        return {Lote(parametros, carpeta,
                     {QStringLiteral("--archivo"), demo + QStringLiteral("/pares-ejemplo.csv"),
                      QStringLiteral("--permite-existentes"), QStringLiteral("--informe"),
                      carpeta + QStringLiteral("/informe.htm")}),
                Lote(parametros, carpeta,
                     {QStringLiteral("--archivo"), demo + QStringLiteral("/pares-estadisticas.csv"),
                      QStringLiteral("--solo-estadisticas")})};
    }

private Q_SLOTS:
    void mismoEstadoQueEnSqlite() {
        EXIGIR_SERVIDOR();
        servidor::ApuntarSqlOledbAPostgres();
        // The ERP's own login for its database, named as the database (the access check lets it
        // run every process), owning it and nothing more.
        const QString base =
            QStringLiteral("demo_odbc") + QString::number(QCoreApplication::applicationPid());
        const QString clave = QString::number(QRandomGenerator::system()->generate64(), 16);
        {
            ado::Connection admin;
            admin.Open(servidor::Cadena(servidor::Variable("RECODIFICA_PG_BASE")));
            admin.Execute(QStringLiteral("DROP DATABASE IF EXISTS ") + base);
            admin.Execute(QStringLiteral("DROP ROLE IF EXISTS ") + base);
            admin.Execute(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(base, clave));
            admin.Execute(QStringLiteral("CREATE DATABASE %1 OWNER %1").arg(base));
        }
        const QString enServidor = QStringLiteral("@Server=127.0.0.1,%1;@DbName=%2;@Usuario=%2;@Password=%3;")
                                       .arg(servidor::Variable("RECODIFICA_PG_PUERTO"), base, clave);
        QString error;
        QVERIFY2(BaseDemo::EscribirEnServidor(enServidor, 0, &error), qPrintable(error));
        const QString carpeta = qEnvironmentVariable("RECODIFICA_CARPETA");
        const QString archivo = carpeta + QStringLiteral("/sqlite/demo.sqlite");
        QVERIFY2(BaseDemo::Escribir(archivo, 0, &error), qPrintable(error));
        const QString enSqlite =
            QStringLiteral("@Server=sqlite;@DbName=%1;@Usuario=OPERADOR;@Password=;").arg(archivo);

        // The same outcome: every pair recoded, the unknown code left out; the statistics moved.
        const QList<int> esperado{0, 0};
        QCOMPARE(TrabajoDemo(enSqlite, carpeta + QStringLiteral("/sqlite")), esperado);
        QCOMPARE(TrabajoDemo(enServidor, carpeta + QStringLiteral("/servidor")), esperado);

        ado::Connection sqlite, postgres;
        sqlite.Open(
            QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite;Database =%1;UId=OPERADOR;Pwd=;").arg(archivo));
        postgres.Open(servidor::Cadena(base, base, clave));
        QStringList tablas;
        for (auto r = sqlite.Execute(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                                    "name NOT LIKE 'sqlite%'"));
             !r->IsEOF(); r->MoveNext())
            tablas << r->Fields(0).Value.toString();
        QVERIFY(tablas.contains(QStringLiteral("V_MA_ARTICULOS")));
        for (const QString& tabla : std::as_const(tablas)) {
            const QStringList esperadas = Filas(sqlite, tabla);
            const QStringList halladas = Filas(postgres, tabla);
            if (halladas != esperadas)
                qWarning().noquote() << tabla << "\nSQLite:    " << esperadas.join(u"\n           ")
                                     << "\nPostgreSQL:" << halladas.join(u"\n           ");
            QVERIFY2(halladas == esperadas, qPrintable(tabla));
        }
    }
};

QTEST_GUILESS_MAIN(PruebaDemoServidor)
#include "PruebaDemoServidor.moc"
