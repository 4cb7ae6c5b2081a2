#include "Ado.h"
#include "BaseDemo.h"
#include "BaseServidor.h"
#include "ServidorPrueba.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <atomic>
#include <thread>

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
    // its exit status and, in texto, what it printed.
    static int Lote(const QString& parametros, const QString& carpeta, const QStringList& argumentos,
                    QString* texto = nullptr) {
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
        if (texto)
            *texto = salida;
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

    // The demo written into a database of its own on the server, under the ERP's own login for
    // it, named as the database (the access check lets it run every process), owning it and
    // nothing more. Gives the parameter string that reaches it and, in cadena, the connection
    // string.
    static QString DemoEnServidor(const QString& nombre, QString& cadena) {
        const QString base = nombre + QString::number(QCoreApplication::applicationPid());
        const QString clave = QString::number(QRandomGenerator::system()->generate64(), 16);
        ado::Connection admin;
        admin.Open(servidor::Cadena(servidor::Variable("RECODIFICA_PG_BASE")));
        admin.Execute(QStringLiteral("DROP DATABASE IF EXISTS ") + base);
        admin.Execute(QStringLiteral("DROP ROLE IF EXISTS ") + base);
        admin.Execute(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(base, clave));
        admin.Execute(QStringLiteral("CREATE DATABASE %1 OWNER %1").arg(base));
        const QString parametros = QStringLiteral("@Server=127.0.0.1,%1;@DbName=%2;@Usuario=%2;@Password=%3;")
                                       .arg(servidor::Variable("RECODIFICA_PG_PUERTO"), base, clave);
        QString error;
        if (!BaseDemo::EscribirEnServidor(parametros, 0, &error))
            qFatal("%s", qPrintable(error));
        cadena = servidor::Cadena(base, base, clave);
        return parametros;
    }

private Q_SLOTS:
    void initTestCase() {
        EXIGIR_SERVIDOR();
        servidor::ApuntarSqlOledbAPostgres();
    }

    void mismoEstadoQueEnSqlite() {
        QString cadena;
        const QString enServidor = DemoEnServidor(QStringLiteral("demo_odbc"), cadena);
        QString error;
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
        postgres.Open(cadena);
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

    // The job, one transaction per pair and grouped, while another session keeps updating an
    // article of the master: every one of that session's updates goes through the master's
    // trigger, and none of the job's own renames does.
    void otraSesionSiempreConTrigger() {
        QString cadena;
        const QString parametros = DemoEnServidor(QStringLiteral("demo_trigger"), cadena);
        {
            ado::Connection duenio;
            duenio.Open(cadena);
            duenio.Execute(QStringLiteral(
                "INSERT INTO v_ma_articulos (idarticulo, descripcion) SELECT 'TRG-' || n, 'DISPARO' "
                "FROM generate_series(1, 60) n;"
                "CREATE TABLE disparos (idarticulo varchar(25));"
                "CREATE FUNCTION anota() RETURNS trigger AS $$ BEGIN "
                "INSERT INTO disparos VALUES (NEW.idarticulo); RETURN NEW; END $$ LANGUAGE plpgsql;"
                "CREATE TRIGGER anota BEFORE UPDATE ON v_ma_articulos FOR EACH ROW EXECUTE FUNCTION "
                "anota()"));
        }
        const QString carpeta = qEnvironmentVariable("RECODIFICA_CARPETA") + QStringLiteral("/trigger");
        QDir().mkpath(carpeta);
        const auto hoja = [&](const QString& nombre, int desde, int hasta) {
            QFile archivo(carpeta + u'/' + nombre);
            if (!archivo.open(QIODevice::WriteOnly))
                qFatal("no se puede escribir %s", qPrintable(archivo.fileName()));
            for (int n = desde; n <= hasta; ++n)
                archivo.write(QStringLiteral("TRG-%1,trg-%1\r\n").arg(n).toUtf8());
            return archivo.fileName();
        };

        std::atomic<bool> fin = false;
        std::atomic<int> actualizaciones = 0;
        std::thread otra([&] {
            ado::Connection conexion;
            conexion.Open(cadena);
            while (!fin) {
                long filas = 0;
                conexion.Execute(QStringLiteral("UPDATE v_ma_articulos SET costo = costo + 1 WHERE "
                                                "idarticulo = 'PIN-04'"),
                                 &filas);
                actualizaciones += int(filas);
            }
        });
        QTRY_VERIFY_WITH_TIMEOUT(actualizaciones > 0, 20000); // under way before the first pair
        const int porPar = Lote(parametros, carpeta, {QStringLiteral("--archivo"), hoja("par.csv", 1, 30)});
        const int agrupado = Lote(parametros, carpeta,
                                  {QStringLiteral("--archivo"), hoja("grupo.csv", 31, 60),
                                   QStringLiteral("--agrupar"), QStringLiteral("10")});
        fin = true;
        otra.join();
        QCOMPARE(porPar, 0);
        QCOMPARE(agrupado, 0);

        ado::Connection conexion;
        conexion.Open(cadena);
        const auto valor = [&](const QString& consulta) {
            return conexion.Execute(consulta)->Fields(0).Value.toInt();
        };
        QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM disparos WHERE idarticulo = 'PIN-04'")),
                 actualizaciones.load());
        QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM disparos WHERE idarticulo <> 'PIN-04'")), 0);
        QCOMPARE(
            valor(QStringLiteral("SELECT count(*) FROM v_ma_articulos WHERE idarticulo::text LIKE 'trg-%'")),
            60);
    }

    // A pair the server fails as a deadlock victim or a serialization failure is run again, as
    // the server advises, and done: said on its line.
    void reintentadoComoAconsejaElServidor_data() {
        QTest::addColumn<QString>("estado");
        QTest::newRow("serializacion") << "40001";
        QTest::newRow("victima de un bloqueo mutuo") << "40P01";
    }
    void reintentadoComoAconsejaElServidor() {
        QFETCH(QString, estado);
        QString cadena;
        const QString parametros = DemoEnServidor(QStringLiteral("demo_reintento"), cadena);
        {
            // The first update of a price fails; a sequence, which no rollback undoes, counts.
            ado::Connection duenio;
            duenio.Open(cadena);
            duenio.Execute(QStringLiteral("CREATE SEQUENCE intentos;"
                                          "CREATE FUNCTION conflicto() RETURNS trigger AS $$ BEGIN "
                                          "IF nextval('intentos') = 1 THEN RAISE EXCEPTION 'conflicto' "
                                          "USING ERRCODE = '%1'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql;"
                                          "CREATE TRIGGER conflicto BEFORE UPDATE ON v_ma_precios "
                                          "FOR EACH ROW EXECUTE FUNCTION conflicto()")
                               .arg(estado));
        }
        const QString carpeta = qEnvironmentVariable("RECODIFICA_CARPETA") + QStringLiteral("/reintento");
        QDir().mkpath(carpeta);
        QFile pares(carpeta + QStringLiteral("/pares.csv"));
        QVERIFY(pares.open(QIODevice::WriteOnly));
        pares.write("1001,TOR-R1\r\n");
        pares.close();
        QString texto;
        QCOMPARE(Lote(parametros, carpeta, {QStringLiteral("--archivo"), pares.fileName()}, &texto), 0);
        QVERIFY2(texto.contains(QStringLiteral("recodificado (copia), reintentado 1 vez")),
                 qPrintable(texto));
        ado::Connection conexion;
        conexion.Open(cadena);
        QCOMPARE(
            conexion.Execute(QStringLiteral("SELECT count(*) FROM v_ma_precios WHERE idarticulo = 'TOR-R1'"))
                ->Fields(0)
                .Value.toInt(),
            3);
    }
};

QTEST_GUILESS_MAIN(PruebaDemoServidor)
#include "PruebaDemoServidor.moc"
