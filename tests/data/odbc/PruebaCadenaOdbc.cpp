// Mapping of the program's connection strings onto ODBC driver strings.

#include "CadenaOdbc.h"
#include "ErrorEjecucion.h"

#include <QTest>

using namespace Qt::StringLiterals;

class PruebaCadenaOdbc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and clears the five settings variables. Without this, the
    // driver name or TDS version that one test puts would carry into the next, and the FreeTDS
    // rows below would get another driver.
    void init() {
        for (const char* nombre :
             {"RECODIFICA_ODBC_SQLOLEDB", "RECODIFICA_ODBC_ORACLE", "RECODIFICA_ODBC_JET",
              "RECODIFICA_ODBC_TDS_VERSION", "RECODIFICA_ODBC_ATRIBUTOS"})
            qunsetenv(nombre);
    }

    // Each row pairs a connection string in the program's provider form with the exact ODBC string
    // that is expected, separators and trailing ";" included.
    void traduce_data() {
        QTest::addColumn<QString>("cadena");
        QTest::addColumn<QString>("esperada");
        // SQLOLEDB becomes the FreeTDS driver with TDS_Version=7.4 added after Database. The blank
        // in "Database =" is dropped, UId and Pwd become UID and PWD, and an empty password stays
        // as "PWD=;".
        QTest::newRow("SQL Server as the program writes it")
            << u"PROVIDER=SQLOLEDB;Server=SRV1;Database =ERP;UId=sa;Pwd=;"_s
            << u"Driver={FreeTDS};Server=SRV1;Database=ERP;TDS_Version=7.4;UID=sa;PWD=;"_s;
        QTest::newRow("host,port and a named instance")
            << u"PROVIDER=SQLOLEDB;Server=10.0.0.5,1433;Database =ERP;UId=sa;Pwd=x;"_s
            << u"Driver={FreeTDS};Server=10.0.0.5;Port=1433;Database=ERP;TDS_Version=7.4;UID=sa;PWD=x;"_s;
        // A double-quoted value holding ";" or "}" goes out in braces with each "}" doubled, so
        // "a;b}c" becomes {a;b}}c}.
        QTest::newRow("password that would break the string is braced")
            << u"PROVIDER=SQLOLEDB;Server=S;Database =ERP;UId=sa;Pwd=\"a;b}c\";"_s
            << u"Driver={FreeTDS};Server=S;Database=ERP;TDS_Version=7.4;UID=sa;PWD={a;b}}c};"_s;
        // Single quotes keep the blanks around x, and those blanks are kept by bracing the value.
        QTest::newRow("blanks around a value that are part of it")
            << u"PROVIDER=SQLOLEDB;Server=S;Database =ERP;UId=sa;Pwd=' x ';"_s
            << u"Driver={FreeTDS};Server=S;Database=ERP;TDS_Version=7.4;UID=sa;PWD={ x };"_s;
        QTest::newRow("Oracle") << u"Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=u1;Password=p1;"_s
                                << u"Driver={Oracle};DBQ=ORCL;UID=u1;PWD=p1;"_s;
        // For Jet, Data Source becomes DBQ, and PWD comes from the Jet OLEDB database password,
        // not from the empty Password key.
        QTest::newRow("Jet with its database password")
            << u"PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =c:\\datos\\erp.mdb;User "
               u"ID=Admin;Password=;Jet "
               u"OLEDB:Database Password=clave;"_s
            << u"Driver={Microsoft Access Driver (*.mdb, *.accdb)};DBQ=c:\\datos\\erp.mdb;UID=Admin;PWD=clave;"_s;
        // Persist Security Info is dropped, while APP and Encrypt are passed on after PWD in their
        // original order.
        QTest::newRow("extra keys of the SQL Server string go on")
            << u"PROVIDER=SQLOLEDB;Server=S;Database =ERP;UId=sa;Pwd=;Persist Security Info=False;"
               u"APP=recodifica;Encrypt=yes;"_s
            << u"Driver={FreeTDS};Server=S;Database=ERP;TDS_Version=7.4;UID=sa;PWD=;APP=recodifica;Encrypt=yes;"_s;
        // A string that is already ODBC keeps its keys as written and gains only the trailing ";".
        QTest::newRow("already ODBC") << u"DSN=erp;UID=sa;PWD=x"_s << u"DSN=erp;UID=sa;PWD=x;"_s;
        // Braces around a value that needs none are removed (SQLite3), while the password that
        // needs them keeps its braces and its doubled "}".
        QTest::newRow("ODBC with braced values") << u"DRIVER={SQLite3};Database=/d/erp.db;PWD={a;b}}c}"_s
                                                 << u"DRIVER=SQLite3;Database=/d/erp.db;PWD={a;b}}c};"_s;
    }
    void traduce() {
        QFETCH(QString, cadena);
        QFETCH(QString, esperada);
        // Traducir returns more than the string; only its odbc member is checked here.
        QCOMPARE(odbc::Traducir(cadena).odbc, esperada);
    }

    // Each of the three settings is checked separately: the driver name replaces FreeTDS, the TDS
    // version replaces 7.4, and the extra attributes are appended after PWD.
    void ajustes_eligen_controlador_y_atributos() {
        qputenv("RECODIFICA_ODBC_SQLOLEDB", "PostgreSQL Unicode");
        qputenv("RECODIFICA_ODBC_TDS_VERSION", "7.3");
        qputenv("RECODIFICA_ODBC_ATRIBUTOS", "SSLMode=disable");
        // The second and third arguments are the user and password given to Open.
        const auto t =
            odbc::Traducir(u"PROVIDER=SQLOLEDB;Server=h;Database =d;UId=u;Pwd=p;"_s, u"otro"_s, u"c2"_s);
        QCOMPARE(t.controlador, u"PostgreSQL Unicode"_s);
        // Connection.Open's user and password win over those of the string.
        QCOMPARE(
            t.odbc,
            u"Driver={PostgreSQL Unicode};Server=h;Database=d;TDS_Version=7.3;UID=otro;PWD=c2;SSLMode=disable;"_s);
    }

    // "host,port" in each driver's own form.
    void puerto_por_controlador_data() {
        QTest::addColumn<QString>("controlador");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("FreeTDS") << QString()
                                 << u"Driver={FreeTDS};Server=SRV;Port=1500;Database=ERP;TDS_Version=7.4;"_s;
        QTest::newRow("Microsoft's driver")
            << u"ODBC Driver 18 for SQL Server"_s
            << u"Driver={ODBC Driver 18 for SQL Server};Server=SRV,1500;Database=ERP;"_s;
        QTest::newRow("Microsoft's older driver")
            << u"SQL Server Native Client 11.0"_s
            << u"Driver={SQL Server Native Client 11.0};Server=SRV,1500;Database=ERP;"_s;
        QTest::newRow("a driver named in settings")
            << u"PostgreSQL Unicode"_s << u"Driver={PostgreSQL Unicode};Server=SRV;Port=1500;Database=ERP;"_s;
    }
    // Rows with an empty driver name leave the variable unset, because init cleared it, so the
    // default FreeTDS mapping applies.
    void puerto_por_controlador() {
        QFETCH(QString, controlador);
        QFETCH(QString, esperada);
        if (!controlador.isEmpty())
            qputenv("RECODIFICA_ODBC_SQLOLEDB", controlador.toUtf8());
        // The blank after the comma in "SRV, 1500" must not reach the driver. UID and PWD are the
        // same for every row, so they are appended here instead of being repeated in each row.
        QCOMPARE(odbc::Traducir(u"PROVIDER=SQLOLEDB;Server=SRV, 1500;Database =ERP;UId=sa;Pwd=;"_s).odbc,
                 esperada + u"UID=sa;PWD=;"_s);
    }

    // Open's password "c;d" replaces the string's PWD and is braced because it holds ";".
    void odbc_con_usuario_de_open() {
        QCOMPARE(odbc::Traducir(u"DSN=erp;UID=a;PWD=b;"_s, u"otro"_s, u"c;d"_s).odbc,
                 u"DSN=erp;UID=otro;PWD={c;d};"_s);
    }

    // QFAIL is reached only when Traducir returns normally. The expected path is an ErrorEjecucion
    // numbered 3706.
    void proveedor_desconocido() {
        try {
            odbc::Traducir(u"Provider=Nada.1;Data Source=x;"_s);
            QFAIL("an unknown provider must fail");
        } catch (const ErrorEjecucion& e) {
            QCOMPARE(e.Number(), 3706L);
        }
    }
};

QTEST_GUILESS_MAIN(PruebaCadenaOdbc)
#include "PruebaCadenaOdbc.moc"
