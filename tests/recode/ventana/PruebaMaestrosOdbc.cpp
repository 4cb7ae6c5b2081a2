// The master-table window on a real server through the ODBC engine, whose drivers give MONEY
// as a number of scale 4: amounts still show as money.

#include "Maestros.h"
#include "ModeloMaestro.h"
#include "OperadorGuion.h"
#include "ServidorPrueba.h"

#include <QLocale>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;

class PruebaMaestrosOdbc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        EXIGIR_SERVIDOR();
        servidor::ApuntarSqlOledbAPostgres();
    }

    // A fresh database gets one article whose numeric columns have scales 4, 2 and 3, plus an
    // integer. Scale 4 still shows as money with two decimals, "1.234,50", while 0.125 keeps its
    // three decimals as "0,125" and 7000 shows with no group separator. The window asks for
    // V_MA_ARTICULOS and finds the lowercase table, because PostgreSQL folds unquoted names.
    void montosConSusDecimales() {
        const QLocale antes;
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        const auto restaura = qScopeGuard([&] { QLocale::setDefault(antes); });
        const QString cadena = servidor::Cadena(servidor::CrearBase(u"maestros_"_s));
        {
            // Scoped so this connection closes before the window opens its own.
            ado::Connection conexion;
            conexion.Open(cadena);
            conexion.Execute(
                u"CREATE TABLE v_ma_articulos (id serial, idarticulo varchar(25), "
                u"precio1 numeric(19,4), puntopedido numeric(18,2), medida numeric(10,3), "
                u"unidades int);"
                u"INSERT INTO v_ma_articulos (idarticulo, precio1, puntopedido, medida, unidades) "
                u"VALUES ('A-1', 1234.5, 2.5, 0.125, 7000)"_s);
        }
        GuionActivo guion;
        VentanaMaestro ventana(u"V_MA_ARTICULOS"_s, cadena, u"Maestro"_s);
        QVERIFY(ventana.Abrir());
        const ModeloMaestro& modelo = *ventana.Modelo();
        QStringList fila;
        // Starts at column 1, leaving out the serial id.
        for (int columna = 1; columna < modelo.columnCount(); ++columna)
            fila << modelo.index(0, columna).data().toString();
        QCOMPARE(fila, (QStringList{u"A-1"_s, u"1.234,50"_s, u"2,50"_s, u"0,125"_s, u"7000"_s}));
        QCOMPARE(guion->avisos.size(), 0);
    }
};

QTEST_MAIN(PruebaMaestrosOdbc)
#include "PruebaMaestrosOdbc.moc"
