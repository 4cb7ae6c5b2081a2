// The references left under deleted codes, read from a real server's catalogue through the
// ODBC engine: its tables of article codes (the IDARTICULO family, no view) and their rows.

#include "ReferenciasRestantes.h"
#include "ServidorPrueba.h"

#include <QTest>

using namespace Qt::StringLiterals;

class PruebaReferenciasOdbc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        EXIGIR_SERVIDOR();
        servidor::ApuntarSqlOledbAPostgres();
    }

    void catalogoYCuentas() {
        ado::Connection conexion;
        conexion.Open(servidor::Cadena(servidor::CrearBase(u"referencias_"_s)));
        conexion.Execute(u"CREATE TABLE v_mv_stock (idarticulo varchar(25), iddeposito int);"
                         u"INSERT INTO v_mv_stock VALUES ('A-1', 1), ('A-1', 2), ('O''X', 1), ('B-2', 1);"
                         u"CREATE TABLE v_ma_insumos (idarticulo varchar(25), idarticuloinsumo varchar(25));"
                         u"INSERT INTO v_ma_insumos VALUES ('B-2', 'A-1'), ('A-1', 'O''X'), ('B-2', 'C-3');"
                         u"CREATE TABLE clientes (idcliente varchar(25), articulo varchar(25));"
                         u"INSERT INTO clientes VALUES ('A-1', 'A-1');"
                         u"CREATE VIEW vista_stock AS SELECT * FROM v_mv_stock"_s);
        const ReferenciasRestantes referencias = ReferenciasRestantes::Leer(conexion);
        QStringList tablas;
        for (const auto& tabla : referencias.Tablas())
            tablas << tabla.nombre + u':' + tabla.columnas.join(u'+');
        tablas.sort();
        QCOMPARE(tablas,
                 (QStringList{u"v_ma_insumos:idarticulo+idarticuloinsumo"_s, u"v_mv_stock:idarticulo"_s}));
        // A quote in a code is a literal's; a row holding two of the codes counts once.
        const ReferenciasRestantes::Cuenta cuenta = referencias.Contar(conexion, {u"A-1"_s, u"O'X"_s});
        QCOMPARE(cuenta.filas, (FilasPorTabla{{u"V_MA_INSUMOS"_s, 2L}, {u"V_MV_STOCK"_s, 3L}}));
        QCOMPARE(cuenta.fallas, QStringList());
        QCOMPARE(referencias.Contar(conexion, {u"NADA"_s}).filas, FilasPorTabla());
    }

    // Inside an open transaction, as the dry run counts, a table that cannot be counted (its
    // code column holds numbers, of which a code is no valid literal) is the only one named: the
    // driver rolls back the failed statement alone, and what the transaction did stays.
    void fallaEnTransaccion() {
        ado::Connection conexion;
        conexion.Open(servidor::Cadena(servidor::CrearBase(u"referencias_tx_"_s)));
        conexion.Execute(u"CREATE TABLE v_mv_stock (idarticulo varchar(25), iddeposito int);"
                         u"INSERT INTO v_mv_stock VALUES ('A-1', 1), ('A-1', 2);"
                         u"CREATE TABLE sitio_numeros (idarticulo int)"_s);
        const ReferenciasRestantes referencias = ReferenciasRestantes::Leer(conexion);
        conexion.BeginTrans();
        conexion.Execute(u"INSERT INTO v_mv_stock VALUES ('A-1', 3)"_s);
        const ReferenciasRestantes::Cuenta cuenta = referencias.Contar(conexion, {u"A-1"_s});
        QCOMPARE(cuenta.filas, (FilasPorTabla{{u"V_MV_STOCK"_s, 3L}}));
        QCOMPARE(cuenta.fallas.size(), 1);
        QVERIFY2(cuenta.fallas[0].startsWith(u"no se pudo contar sitio_numeros: "_s),
                 qPrintable(cuenta.fallas[0]));
        conexion.RollbackTrans();
        QCOMPARE(referencias.Contar(conexion, {u"A-1"_s}).filas, (FilasPorTabla{{u"V_MV_STOCK"_s, 2L}}));
    }
};

QTEST_GUILESS_MAIN(PruebaReferenciasOdbc)
#include "PruebaReferenciasOdbc.moc"
