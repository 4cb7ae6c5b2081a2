/*
 * Data-driven tests for the "@Key=value;" parameter reader LeeParametros, for NombreServidor and
 * for SeccionIni. Each leeParametros row starts from known former values, so the expected list
 * shows which settings a string changes, clears or keeps. Keys match regardless of case, and
 * blanks around values are trimmed. A key with no closing ';' keeps its former value, except
 * @ParametroAdicional, which runs to the end of the string. A missing key is cleared, with the
 * till defaulting to "1".
 */
#include "ModGlobalIF.h"

#include <QTest>

using namespace ModGlobalIF;

class PruebaParametros : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void leeParametros_data();
    void leeParametros();
    void nombreServidor_data();
    void nombreServidor();
    void seccionIni();
};

// The settings of one string, read over former values "S0", "B0", "U0", "P0", "L0", "C0", "A0".
void PruebaParametros::leeParametros_data() {
    QTest::addColumn<QString>("cadena");
    QTest::addColumn<QStringList>(
        "esperado"); // server, database, user, password, logged user, till, additional

    // The password, logged user and additional parameter are missing here, so they come out as ""
    // and the till as "1".
    QTest::newRow("completa") << "@Server=SRV01; @DbName=VENTAS; @Usuario=sa; @Password=clave;"
                              << QStringList{"SRV01", "VENTAS", "sa", "clave", "", "1", ""};
    QTest::newRow("mayusculas y blancos")
        << "@SERVER = srv ;@dbname= ventas ;@usuario=  juan;@PASSWORD=;@caja=3;"
        << QStringList{"srv", "ventas", "juan", "", "", "3", ""};
    // With only @UsuarioLogeado given, the user reads "LogeadoJUAN". When @UsuarioLogeado comes
    // before @Usuario, the user is "sa".
    QTest::newRow("usuario dentro de UsuarioLogeado")
        << "@Server=S;@DbName=B;@UsuarioLogeado=JUAN;@Password=x;"
        << QStringList{"S", "B", "LogeadoJUAN", "x", "JUAN", "1", ""};
    QTest::newRow("UsuarioLogeado antes de Usuario")
        << "@UsuarioLogeado=JUAN;@Server=S;@DbName=B;@Usuario=sa;@Password=x;"
        << QStringList{"S", "B", "sa", "x", "JUAN", "1", ""};
    QTest::newRow("clave con igual") << "@Server=S;@DbName=B;@Usuario=u;@Password=a=b;"
                                     << QStringList{"S", "B", "u", "a=b", "", "1", ""};
    // Without a closing ';', @Caja keeps its former value "C0".
    QTest::newRow("sin punto y coma conserva el valor anterior")
        << "@Server=S;@DbName=B;@Usuario=u;@Password=p;@Caja=7"
        << QStringList{"S", "B", "u", "p", "", "C0", ""};
    // The unclosed server keeps "S0", while the missing database and password are cleared to "".
    QTest::newRow("servidor sin cierre")
        << "@Usuario=u;@Server=S" << QStringList{"S0", "", "u", "", "", "1", ""};
    QTest::newRow("ParametroAdicional sin cierre hasta el final")
        << "@Server=S;@DbName=B;@Usuario=u;@Password=p;@ParametroAdicional=ARTICULO=0001 LARGO Y MAS"
        << QStringList{"S", "B", "u", "p", "", "1", "ARTICULO=0001 LARGO Y MAS"};
    // Text after the last ';' is ignored, and an empty @ParametroAdicional gives "".
    QTest::newRow("forma propia del ini")
        << "@server=SRV; @dbname= ERP; @usuario= Kontora; @Password= x; @ParametroAdicional=; @Caja=1;brio@"
        << QStringList{"SRV", "ERP", "Kontora", "x", "", "1", ""};
    QTest::newRow("vacia") << "" << QStringList{"", "", "", "", "", "1", ""};
}

void PruebaParametros::leeParametros() {
    QFETCH(QString, cadena);
    QFETCH(QStringList, esperado);
    // Distinct former values tell a kept setting ("S0", "C0") from a cleared one ("").
    ParametrosConexion leidos{QStringLiteral("S0"), QStringLiteral("B0"), QStringLiteral("U0"),
                              QStringLiteral("P0")};
    gUsuarioLogeado = QStringLiteral("L0");
    gCaja = QStringLiteral("C0");
    gParametroAdicional = QStringLiteral("A0");
    LeeParametros(cadena, leidos);
    const QStringList obtenido{leidos.servidor, leidos.base, leidos.usuario,     leidos.clave,
                               gUsuarioLogeado, gCaja,       gParametroAdicional};
    QCOMPARE(obtenido, esperado);
}

void PruebaParametros::nombreServidor_data() {
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("esperado");
    // A "tcp/" prefix and a ":port" suffix are removed, while an instance after '\' stays.
    QTest::newRow("tcp y puerto") << "tcp/SRV01:1433"
                                  << "SRV01";
    QTest::newRow("puerto") << "SRV01:1433"
                            << "SRV01";
    QTest::newRow("simple") << "SRV01"
                            << "SRV01";
    QTest::newRow("instancia") << "SRV01\\SQL"
                               << "SRV01\\SQL";
}

void PruebaParametros::nombreServidor() {
    QFETCH(QString, servidor);
    QFETCH(QString, esperado);
    QCOMPARE(NombreServidor(servidor), esperado);
}

void PruebaParametros::seccionIni() {
    // SeccionIni appends "BaseDeDatos" to the section name it is given.
    QCOMPARE(SeccionIni(QStringLiteral("PC01|JUAN")), QStringLiteral("PC01|JUANBaseDeDatos"));
}

QTEST_GUILESS_MAIN(PruebaParametros)
#include "PruebaParametros.moc"
