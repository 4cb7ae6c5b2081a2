// The lookup object's statements: row limit, condition, mask records, table columns, and what
// it hands to and reads back from its list window.

#include "BaseConsultas.h"
#include "Lib_ClsCons3.h"
#include "MascaraConsultas.h"
#include "OperadorGuion.h"
#include "VentanaFingida.h"

#include <QFile>
#include <QTest>

// Drives ConsultaSearch on the shared gConsulta() object and checks the statement and properties
// it hands to the VentanaFingida window, plus what it leaves set on the object afterwards.
class PruebaConsultas : public QObject {
    Q_OBJECT

    VentanaFingida m_ventana;

    // AbreBaseConsultas points this path into the test folder; init deletes the file, so a test
    // that needs mask records writes them with MascaraConsultas::Agregar.
    QString Mascara() const { return gConsulta().gRutaMascaraConsultas; }

private Q_SLOTS:
    // Runs once: opens a fresh demo database and creates T_COLUMNAS with one row, which only
    // columnasDeLaTabla uses.
    void initTestCase() {
        AbreBaseConsultas();
        m_ventana.Instalar();
        Ejecuta(QStringLiteral(
            "CREATE TABLE T_COLUMNAS (ID INTEGER, CODIGO VARCHAR(10), DESCRIPCION VARCHAR(50), "
            "PRECIO MONEY)"));
        Ejecuta(QStringLiteral("INSERT INTO T_COLUMNAS VALUES (1, 'K1', 'Primero', 10)"));
    }

    // Resets the shared state before each test: m_ventana is replaced by an empty one and
    // installed again, masks are switched back on, and TOPCONSART returns to 1000 because
    // limiteDeFilas changes it.
    void init() {
        m_ventana = {};
        m_ventana.Instalar();
        QFile::remove(Mascara());
        gConsulta().gUsarMascarasConsultas = true;
        Configura(QStringLiteral("TOPCONSART"), QStringLiteral("1000"));
    }

    // A null, empty, zero or non-numeric TOPCONSART all fall back to 1000 rows; only a positive
    // number such as 250 replaces it.
    void limiteDeFilas_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("top");
        QTest::newRow("sin clave") << QString() << "SELECT TOP 1000 ";
        QTest::newRow("vacia") << ""
                               << "SELECT TOP 1000 ";
        QTest::newRow("cero") << "0"
                              << "SELECT TOP 1000 ";
        QTest::newRow("no numerica") << "muchas"
                                     << "SELECT TOP 1000 ";
        QTest::newRow("250") << "250"
                             << "SELECT TOP 250 ";
    }
    void limiteDeFilas() {
        QFETCH(QString, valor);
        QFETCH(QString, top);
        Configura(QStringLiteral("TOPCONSART"), valor);
        // Masks are off so that only the row limit decides the prefix; the column list after it is
        // not checked.
        gConsulta().gUsarMascarasConsultas = false;
        gConsulta().ConsultaSearch(QStringLiteral("V_TA_VENDEDORES"));
        QVERIFY2(m_ventana.recibida.SQL.startsWith(top), qPrintable(m_ventana.recibida.SQL));
        QVERIFY(m_ventana.abrio);
    }

    // A missing mask file must behave like masks switched off, not stop the lookup.
    void sinArchivoDeMascarasConElMismoLimite() {
        // The mask file is missing (init removed it): the table's own columns, at most 1000 rows.
        QVERIFY(!QFile::exists(Mascara()));
        gConsulta().ConsultaSearch(QStringLiteral("V_TA_VENDEDORES"));
        QVERIFY2(m_ventana.recibida.SQL.startsWith(QStringLiteral("SELECT TOP 1000 ")),
                 qPrintable(m_ventana.recibida.SQL));
        QVERIFY(m_ventana.abrio);
    }

    // The condition is passed by pointer and rewritten in place: one character is left alone, a
    // plain condition gets a leading space, parentheses and a trailing space, and one already in
    // parentheses is kept.
    void condicion_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("despues");
        QTest::newRow("un caracter") << "x"
                                     << "x";
        QTest::newRow("condicion") << "IDVENDEDOR = '2'"
                                   << " (IDVENDEDOR = '2') ";
        QTest::newRow("ya entre parentesis") << "(IDVENDEDOR = '2')"
                                             << "(IDVENDEDOR = '2')";
    }
    void condicion() {
        QFETCH(QString, where);
        QFETCH(QString, despues);
        GuionActivo guion; // a one-character condition reaches the database as it is
        gConsulta().gUsarMascarasConsultas = false;
        gConsulta().CampoDevuelto = QStringLiteral("NOMBRE");
        QString campo;
        gConsulta().ConsultaSearch(QStringLiteral("V_TA_VENDEDORES"), nullptr, {}, &campo, &where);
        QCOMPARE(where, despues);
        // The statement is only checked for the longer conditions; e.g. " (IDVENDEDOR = '2') "
        // after "WHERE  " gives three blanks before the parenthesis, and CampoDevuelto NOMBRE
        // leads the columns and the ORDER BY.
        if (despues.size() > 1) {
            QCOMPARE(m_ventana.recibida.SQL,
                     QStringLiteral("SELECT TOP 1000 NOMBRE,IDVENDEDOR FROM V_TA_VENDEDORES "
                                    "WHERE  ") +
                         despues + QStringLiteral(" ORDER BY NOMBRE"));
            // ValorDevuelto is read from the CampoDevuelto column of the row the window returns.
            QCOMPARE(gConsulta().ValorDevuelto.toString(), QStringLiteral("Ana Vendedora"));
        }
    }

    // Columns separated, preceded and followed by "|": searched and ordered by the first.
    void registroDeMascara() {
        // A record holds name, table, columns and stored condition; the blanks around " MA_CUENTAS
        // " still match it, and a mask-built statement carries the with(nolock) hint.
        MascaraConsultas::Agregar(Mascara(), {"CUENTAS", "MA_CUENTAS", "|CODIGO|DESCRIPCION|", ""});
        gConsulta().CampoDevuelto = QStringLiteral("CODIGO");
        QString campo;
        gConsulta().ConsultaSearch(QStringLiteral(" MA_CUENTAS "), nullptr, {}, &campo);
        QCOMPARE(m_ventana.recibida.SQL,
                 QStringLiteral(
                     "SELECT TOP 1000 CODIGO,DESCRIPCION FROM MA_CUENTAS  with(nolock)  ORDER BY CODIGO"));
        QCOMPARE(campo, QStringLiteral("CODIGO"));
        QCOMPARE(m_ventana.recibida.CampoBusqueda, QStringLiteral("CODIGO"));
        QVERIFY(m_ventana.abrio);
        // The CODIGO of the returned row, not its description.
        QCOMPARE(gConsulta().ValorDevuelto.toString(), QStringLiteral("1"));
    }

    // A record with a single column is refused before anything else: no window opens and the
    // operator gets one notice.
    void registroDeUnaColumna() {
        GuionActivo guion;
        MascaraConsultas::Agregar(Mascara(), {"CUENTAS", "MA_CUENTAS", "|CODIGO|", ""});
        gConsulta().CampoDevuelto = QStringLiteral("CODIGO");
        gConsulta().ConsultaSearch(QStringLiteral("MA_CUENTAS"));
        QCOMPARE(m_ventana.veces, 0);
        QCOMPARE(guion->Textos(), QStringList{QStringLiteral("Debe configurar la consulta para esta tabla")});
        QCOMPARE(guion->avisos.first().titulo, QStringLiteral("Aviso al operador"));
        QCOMPARE(guion->avisos.first().estilo, 64);
        // CampoDevuelto survives because the end-of-call cleanup never ran, so the test clears it
        // itself.
        QCOMPARE(gConsulta().CampoDevuelto, QStringLiteral("CODIGO")); // nothing else ran
        gConsulta().CampoDevuelto.clear();
    }

    // Articles read from the view with stock, active ones unless the caller or the mask says
    // otherwise: a caller's condition replaces the default, not a stored one.
    void filtroDeArticulos_data() {
        // The view V_MA_ARTICULOS is read as VT_MA_ARTICULOS; with no stored or caller condition
        // the filter is SUSPENDIDO = 0, a caller's condition is wrapped like in condicion, and a
        // stored one wins over the caller's.
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("filtro");
        QTest::newRow("por omision") << ""
                                     << ""
                                     << "SUSPENDIDO = 0";
        QTest::newRow("del llamador") << ""
                                      << "IDRUBRO = 'PINT'"
                                      << " (IDRUBRO = 'PINT') ";
        QTest::newRow("guardado") << "IDRUBRO = 'TORN'"
                                  << "IDRUBRO = 'PINT'"
                                  << "IDRUBRO = 'TORN'";
    }
    void filtroDeArticulos() {
        QFETCH(QString, guardado);
        QFETCH(QString, where);
        QFETCH(QString, filtro);
        MascaraConsultas::Agregar(Mascara(),
                                  {"ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|", guardado});
        gConsulta().CampoDevuelto = QStringLiteral("IDARTICULO");
        gConsulta().ConsultaSearch(QStringLiteral("V_MA_ARTICULOS"), nullptr, {}, nullptr, &where);
        QCOMPARE(m_ventana.recibida.SQL,
                 QStringLiteral("SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  "
                                "with(nolock)  WHERE ") +
                     filtro + QStringLiteral(" ORDER BY DESCRIPCION"));
        QVERIFY(m_ventana.abrio);
        // Whatever the filter, the suspended article is not among the rows returned.
        QVERIFY(!m_ventana.devueltos.contains(QStringLiteral("SUSP-1")));
    }

    // Without a mask record: the table's own columns, last field first, searched by its
    // description; identity and timestamps left out.
    void columnasDeLaTabla() {
        // The mask file has no record for T_COLUMNAS, so its columns come from the table in
        // reverse order, without ID and without the with(nolock) hint.
        MascaraConsultas::Agregar(Mascara(), {"CUENTAS", "MA_CUENTAS", "|CODIGO|DESCRIPCION|", ""});
        QString campo;
        gConsulta().ConsultaSearch(QStringLiteral("T_COLUMNAS"), nullptr, {}, &campo);
        QCOMPARE(m_ventana.recibida.SQL,
                 QStringLiteral(
                     "SELECT TOP 1000 PRECIO,DESCRIPCION,CODIGO FROM T_COLUMNAS  ORDER BY DESCRIPCION"));
        QCOMPARE(campo, QStringLiteral("DESCRIPCION"));
        QVERIFY(m_ventana.abrio);

        // A complete statement passed as the sixth argument reaches the window unchanged in place
        // of the built one.
        gConsulta().ConsultaSearch(QStringLiteral("T_COLUMNAS"), nullptr, {}, nullptr, nullptr,
                                   QStringLiteral("SELECT CODIGO FROM T_COLUMNAS"));
        QCOMPARE(m_ventana.recibida.SQL, QStringLiteral("SELECT CODIGO FROM T_COLUMNAS"));
    }

    // A SELECT given as the table name is used as the statement with the view renamed;
    // OrdenarPorLwv is set only when the statement has no ORDER BY of its own.
    void sentenciaDada() {
        gConsulta().ConsultaSearch(
            QStringLiteral("select IdArticulo from V_MA_ARTICULOS order by IdArticulo"));
        QCOMPARE(m_ventana.recibida.SQL,
                 QStringLiteral("select IdArticulo from VT_MA_ARTICULOS order by IdArticulo"));
        QVERIFY(!m_ventana.recibida.OrdenarPorLwv);
        gConsulta().ConsultaSearch(QStringLiteral("select IdArticulo from V_MA_ARTICULOS"));
        QVERIFY(m_ventana.recibida.OrdenarPorLwv);
    }

    // What the window receives, and what every call leaves behind.
    void entregaYLimpieza() {
        // Checks, UsaCantidades, the initial filter and default values pass straight into the
        // window's properties, together with the program's connection string.
        Lib_ClsCons3& consulta = gConsulta();
        consulta.CampoDevuelto = QStringLiteral("IDVENDEDOR");
        consulta.Checks = true;
        consulta.UsaCantidades = true;
        std::optional<QStringList> nombres = QStringList{QStringLiteral("NOMBRE")};
        consulta.ConsultaSearch(
            QStringLiteral("select IDVENDEDOR, NOMBRE from V_TA_VENDEDORES order by IDVENDEDOR"), &nombres,
            QStringLiteral("Ju"), nullptr, nullptr, {}, false, QStringLiteral("1"));
        const PropiedadesLista& p = m_ventana.recibida;
        QVERIFY(p.CheckBoxes);
        QVERIFY(p.UsaCantidades);
        QCOMPARE(p.CmpsDevueltos, std::optional<QStringList>(QStringList{QStringLiteral("NOMBRE")}));
        QCOMPARE(p.FiltroInicial, QStringLiteral("Ju"));
        QCOMPARE(p.ValoresDefault, QStringLiteral("1"));
        QCOMPARE(p.gConnString, gDB().gConnString);
        QCOMPARE(p.StkNivel1.toString(), QStringLiteral("255"));
        QCOMPARE(p.MuestraStock.trimmed(), QStringLiteral("SI"));
        QVERIFY(p.CfgUsaConsultaLIKE);
        QCOMPARE(consulta.ValorDevuelto.toString(), QStringLiteral("1"));
        // Valores holds every returned value, here the single "1".
        QCOMPARE(consulta.Valores, std::optional<QVariantList>(QVariantList{QStringLiteral("1")}));
        // The call consumes its arguments: the requested field list is reset to empty, Checks
        // cleared and CampoDevuelto emptied.
        QVERIFY(!nombres);
        QVERIFY(!consulta.Checks);
        QVERIFY(consulta.CampoDevuelto.isEmpty());

        consulta.ConsultaSearch(QStringLiteral("select IDVENDEDOR from V_TA_VENDEDORES"));
        QVERIFY(!m_ventana.recibida.CheckBoxes); // Checks is set again before every call
        // The call leaves UsaCantidades as set, so it is cleared here to keep it from carrying
        // over on the shared object.
        consulta.UsaCantidades = false;
    }
};

// The list window is VentanaFingida, so the test runs on QCoreApplication without a GUI.
QTEST_GUILESS_MAIN(PruebaConsultas)
#include "PruebaConsultas.moc"
