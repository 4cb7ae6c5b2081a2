// The lookup presets: the default mask file, mask columns and the search-by-text lookups.

#include "BaseConsultas.h"
#include "Lib_ClsCons3.h"
#include "MascaraConsultas.h"
#include "OperadorGuion.h"
#include "PresetsConsultas.h"
#include "VentanaFingida.h"

#include <QFile>
#include <QTest>

using namespace ModGlobalIF;

class PruebaPresets : public QObject {
    Q_OBJECT

    VentanaFingida m_ventana;

    // Path of the mask file, held by the global lookup object; init deletes and rebuilds it before
    // each test, so a test that edits or removes it does not affect the next one.
    QString Mascara() const { return gConsulta().gRutaMascaraConsultas; }

    // ConsultaArticulos as the worksheet calls it, giving back the result.
    QString Consulta(QString tabla, QString texto, bool porCodigo = false, const QString& filtro = {}) {
        // Seeded with "antes" so a test can tell a lookup that never wrote its result, which
        // leaves "antes", from one that wrote an empty string.
        QString resultado = QStringLiteral("antes");
        ConsultaArticulos(tabla, texto, resultado, 0, porCodigo, filtro);
        return resultado;
    }

private Q_SLOTS:
    void initTestCase() { AbreBaseConsultas(); }

    // Runs before every test. Assigning a default VentanaFingida clears what the previous test
    // recorded (the received SQL, abrio, veces, devueltos) before Instalar is called again.
    void init() {
        m_ventana = {};
        m_ventana.Instalar();
        // Removing the file first means CreaMascarasConsultas writes the default masks from
        // nothing; the three settings that follow are the baseline that single tests then
        // override.
        QFile::remove(Mascara());
        CreaMascarasConsultas();
        Configura(QStringLiteral("USACONSULTALIKE"), QStringLiteral("SI"));
        Configura(QStringLiteral("EXIGECLAVECONSULTALIKEARTICULOS"), QStringLiteral("NO"));
        Configura(QStringLiteral("MOSTRARSTOCKENCONSULTAS"), QStringLiteral("SI"));
    }

    void mascarasPorOmision() {
        QFile archivo(Mascara());
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        const QByteArray datos = archivo.readAll();
        // The default file is 11 fixed records of 1202 bytes each, 1200 of data plus CR LF, so 11
        // × 1202 = 13222 bytes in all.
        QCOMPARE(datos.size(), 11 * 1202);
        for (int i = 0; i < 11; ++i)
            QCOMPARE(datos.mid(i * 1202 + 1200, 2), QByteArray("\r\n"));
        const QList<MascaraConsultas::Registro> registros = MascaraConsultas::Leer(Mascara());
        QCOMPARE(registros.first().titulo.trimmed(), QStringLiteral("ARTICULOS"));
        QCOMPARE(registros.first().Clave(), QStringLiteral("V_MA_ARTICULOS"));
        QCOMPARE(registros.first().columnas.trimmed(), QStringLiteral("|DESCRIPCION|IDARTICULO|"));
        // The ninth record (index 8) keeps the mixed case of its key and its column names.
        QCOMPARE(registros[8].Clave(), QStringLiteral("V_TA_Tareas"));
        QCOMPARE(registros[8].columnas.trimmed(), QStringLiteral("|Descripcion|IdTarea|"));
        QCOMPARE(registros.last().Clave(), QStringLiteral("V_TA_DEPOSITO"));
    }

    // Each row gives the table, the stock setting, the expected comma-separated field list and the
    // expected first field.
    void camposMascara_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("campos");
        QTest::addColumn<QString>("primero");
        // Article columns come back qualified with the table name, while the customer and task
        // rows further down come back bare.
        QTest::newRow("articulos") << "V_MA_ARTICULOS"
                                   << "SI"
                                   << "V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDARTICULO"
                                   << "V_MA_ARTICULOS.DESCRIPCION";
        // With the stock setting on, the stock table gets Deposito, Stock and PuntoPedido after
        // its mask columns; with it off, only Deposito.
        QTest::newRow("stock con niveles") << "STK_MA_ARTICULOS"
                                           << "SI"
                                           << "STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,"
                                              "Deposito,Stock,PuntoPedido"
                                           << "STK_MA_ARTICULOS.DESCRIPCION";
        QTest::newRow("stock sin niveles")
            << "STK_MA_ARTICULOS"
            << "NO"
            << "STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito"
            << "STK_MA_ARTICULOS.DESCRIPCION";
        QTest::newRow("clientes") << "VT_CLIENTES"
                                  << "SI"
                                  << "RAZON_SOCIAL,CODIGO,CONTACTO"
                                  << "RAZON_SOCIAL";
        QTest::newRow("tareas") << "V_TA_Tareas"
                                << "SI"
                                << "Descripcion,IdTarea"
                                << "Descripcion";
        // A table whose mask yields no columns gives "*" as the field list and an empty first
        // field.
        QTest::newRow("sin registro") << "V_MA_EMAIL"
                                      << "SI"
                                      << "*"
                                      << "";
    }
    void camposMascara() {
        QFETCH(QString, tabla);
        QFETCH(QString, stock);
        QFETCH(QString, campos);
        QFETCH(QString, primero);
        // The stock setting is applied before CamposMascara runs, because it decides which stock
        // columns are added.
        Configura(QStringLiteral("MOSTRARSTOCKENCONSULTAS"), stock);
        // primerCampo starts as "x" so the empty expected value in the last row shows that
        // CamposMascara overwrote it.
        QString leidos, primerCampo = QStringLiteral("x");
        CamposMascara(tabla, leidos, primerCampo);
        QCOMPARE(leidos, campos);
        QCOMPARE(primerCampo, primero);
    }

    void camposSinArchivo() {
        QFile::remove(Mascara());
        // Both outputs start as "x", so the emptiness checked below proves that CamposMascara
        // clears them when the mask file is missing.
        QString campos = QStringLiteral("x"), primero = QStringLiteral("x");
        CamposMascara(QStringLiteral("VT_CLIENTES"), campos, primero);
        QVERIFY(campos.isEmpty());
        QVERIFY(primero.isEmpty());
    }

    // The description contains the text with the LIKE setting, begins with it without.
    void articulosPorTexto_data() {
        QTest::addColumn<QString>("like");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("condicion");
        QTest::addColumn<QString>("resultado");
        // The expected condition keeps its trailing space, because the test compares it against
        // the end of the statement.
        QTest::newRow("contiene") << "SI"
                                  << "FRESADO"
                                  << "DESCRIPCION LIKE '%FRESADO%' "
                                  << "1003";
        QTest::newRow("empieza, no esta") << "NO"
                                          << "FRESADO"
                                          << "DESCRIPCION LIKE 'FRESADO%' "
                                          << "";
        // The text is trimmed before use: " tornillo fre " becomes 'tornillo fre%', and with no
        // match the result comes back empty rather than "antes".
        QTest::newRow("empieza") << "NO"
                                 << " tornillo fre "
                                 << "DESCRIPCION LIKE 'tornillo fre%' "
                                 << "1003";
    }
    void articulosPorTexto() {
        QFETCH(QString, like);
        QFETCH(QString, texto);
        QFETCH(QString, condicion);
        QFETCH(QString, resultado);
        // Set after init, so only this test's rows switch between contains (SI) and begins-with
        // (NO).
        Configura(QStringLiteral("USACONSULTALIKE"), like);
        QCOMPARE(Consulta(QStringLiteral("V_MA_ARTICULOS"), texto), resultado);
        const QString& sql = m_ventana.recibida.SQL;
        // The caller asks for V_MA_ARTICULOS, yet the statement reads VT_MA_ARTICULOS, capped at
        // 1000 rows, with its two mask columns qualified.
        QVERIFY2(sql.startsWith(
                     QStringLiteral("SELECT top 1000 VT_MA_ARTICULOS.DESCRIPCION,VT_MA_ARTICULOS.IDARTICULO "
                                    "FROM VT_MA_ARTICULOS ")),
                 qPrintable(sql));
        // The condition comes last in the statement, on the DESCRIPCION column of VT_MA_ARTICULOS.
        QVERIFY2(sql.endsWith(QStringLiteral(" WHERE VT_MA_ARTICULOS.") + condicion), qPrintable(sql));
        QVERIFY(m_ventana.abrio);
        // The window is told to return IDARTICULO and to sort by its list.
        QCOMPARE(m_ventana.recibida.CampoDevuelto, QStringLiteral("IDARTICULO"));
        QVERIFY(m_ventana.recibida.OrdenarPorLwv);
    }

    // Stock by deposit: the caller's table becomes the articles', the columns and the FROM stay.
    void articulosConStock() {
        // tabla is passed by reference, so the check after the call can see that the lookup
        // rewrites it.
        QString tabla = QStringLiteral("STK_MA_ARTICULOS"), texto = QStringLiteral("LATEX INTERIOR 4"),
                resultado;
        ConsultaArticulos(tabla, texto, resultado);
        // The caller's variable is changed to the articles table, while the statement still
        // selects the stock columns from STK_MA_ARTICULOS.
        QCOMPARE(tabla, QStringLiteral("V_MA_ARTICULOS"));
        QVERIFY2(
            m_ventana.recibida.SQL.startsWith(QStringLiteral(
                "SELECT top 1000 STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito,Stock,"
                "PuntoPedido FROM STK_MA_ARTICULOS ")),
            qPrintable(m_ventana.recibida.SQL));
        QVERIFY(m_ventana.abrio);
        QCOMPARE(resultado, QStringLiteral("PIN-04"));
    }

    // A quote typed by the operator stays inside the literal.
    void textoConComilla() {
        // The third argument asks for a search by code: the condition goes on IdArticulo, the
        // quote is doubled, and suspended articles are excluded.
        QCOMPARE(Consulta(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("O'HIGGINS"), true),
                 QStringLiteral("O'HIGGINS-1"));
        QVERIFY2(m_ventana.recibida.SQL.contains(
                     QStringLiteral("IdArticulo LIKE '%O''HIGGINS%'  AND SUSPENDIDO = 0")),
                 qPrintable(m_ventana.recibida.SQL));
        // A customer text holding a quote and a comment marker opens the window but matches
        // nothing, so the result is written empty.
        QCOMPARE(Consulta(QStringLiteral("VT_CLIENTES"), QStringLiteral("x' OR 1=1 --")), QString());
        QVERIFY(m_ventana.abrio);
    }

    void articulosSinTexto() {
        GuionActivo guion;
        // Requiring a search key makes blank text ("  ") refuse the lookup: the window is never
        // opened, one warning is shown, and the result keeps "antes".
        Configura(QStringLiteral("EXIGECLAVECONSULTALIKEARTICULOS"), QStringLiteral("SI"));
        QCOMPARE(Consulta(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("  ")), QStringLiteral("antes"));
        QCOMPARE(m_ventana.veces, 0);
        QCOMPARE(guion->avisos.size(), 1);
        QVERIFY(guion->avisos.first().texto.startsWith(
            QStringLiteral("Atención, por la gran cantidad de Artículos")));
        QCOMPARE(guion->avisos.first().titulo, QStringLiteral("Aviso al Operador"));

        // Without the requirement, empty text builds a statement with no WHERE at all; note the
        // two spaces before with(nolock).
        Configura(QStringLiteral("EXIGECLAVECONSULTALIKEARTICULOS"), QStringLiteral("NO"));
        Consulta(QStringLiteral("V_MA_ARTICULOS"), QString());
        QCOMPARE(m_ventana.recibida.SQL,
                 QStringLiteral("SELECT top 1000 VT_MA_ARTICULOS.DESCRIPCION,"
                                "VT_MA_ARTICULOS.IDARTICULO FROM VT_MA_ARTICULOS  with(nolock) "));
        // Every row of V_MA_ARTICULOS comes back, so the window received the whole table.
        QCOMPARE(m_ventana.devueltos.size(),
                 int(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS")).toInt()));
    }

    void listaDePrecios() {
        QFile::remove(Mascara());
        // A one-record mask whose article columns include PRECIO replaces the defaults for this
        // test.
        MascaraConsultas::Agregar(Mascara(),
                                  {"ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|PRECIO|", ""});
        Consulta(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("LATEX INTERIOR 4"), false,
                 QStringLiteral("V_MA_Precios.IdLista = 2"));
        const QString& sql = m_ventana.recibida.SQL;
        // The price column is taken from V_MA_PRECIOS, reached through a LEFT OUTER JOIN on
        // IdArticulo, so articles with no price row stay in the result.
        QVERIFY2(sql.contains(QStringLiteral(
                     ",V_MA_PRECIOS.PRECIO FROM VT_MA_ARTICULOS with(nolock)   LEFT OUTER JOIN "
                     "V_MA_Precios ON VT_MA_ARTICULOS.IdArticulo = V_MA_Precios.IdArticulo ")),
                 qPrintable(sql));
        // The caller's filter is added at the end with AND, after the text condition.
        QVERIFY(sql.endsWith(QStringLiteral(" AND V_MA_Precios.IdLista = 2")));
        QVERIFY(m_ventana.abrio);
        QCOMPARE(m_ventana.devueltos, QStringList{QStringLiteral("PIN-04")});
    }

    // The other tables: the returned column, the message when the mask has no columns, and
    // the configured customer title standing for no text.
    void otrasTablas_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("clientes") << "VT_CLIENTES"
                                  << "pintureria"
                                  << "C002"
                                  << "";
        // The table name carries a suffix and the text is the customers' configured title; the
        // expected result is the first customer, C001.
        QTest::newRow("titulo de clientes") << "VT_CLIENTESvs"
                                            << "Clientes"
                                            << "C001"
                                            << "";
        // A customer marked as dropped is excluded, so a text that matches only that customer
        // writes an empty result.
        QTest::newRow("baja excluida") << "VT_CLIENTES"
                                       << "dado de baja"
                                       << ""
                                       << "";
        QTest::newRow("proveedores") << "VT_PROVEEDORES"
                                     << "plata"
                                     << "P002"
                                     << "";
        QTest::newRow("contactos") << "MA_CONTACTOS"
                                   << "Ortiz"
                                   << "Raul Ortiz"
                                   << "";
        QTest::newRow("cuentas") << "MA_CUENTAS"
                                 << "de merc"
                                 << "4101"
                                 << "";
        QTest::newRow("calles") << "VT_MAPINFO_CALLES"
                                << "Mart"
                                << "San Martin"
                                << "";
        QTest::newRow("destinatarios") << "MA_DESTINATARIOS"
                                       << "Puerto"
                                       << "C001010001"
                                       << "";
        QTest::newRow("localidades") << "MAPINFO_LOCALIDADES"
                                     << "cor"
                                     << "Cordoba"
                                     << "";
        // Empty text on the e-mail table shows the mask warning and leaves the result as "antes".
        QTest::newRow("correo") << "V_MA_EMAIL"
                                << ""
                                << "antes"
                                << "No hay seleccionados campos personalizados para la consulta de E-MAIL";
        // An unknown table neither writes the result nor warns.
        QTest::newRow("tabla desconocida") << "MA_OTRA"
                                           << "x"
                                           << "antes"
                                           << "";
    }
    void otrasTablas() {
        QFETCH(QString, tabla);
        QFETCH(QString, texto);
        QFETCH(QString, resultado);
        QFETCH(QString, aviso);
        // GuionActivo records the warnings shown while it exists; each row expects either none or
        // exactly its own message.
        GuionActivo guion;
        QCOMPARE(Consulta(tabla, texto), resultado);
        QCOMPARE(guion->Textos(), aviso.isEmpty() ? QStringList() : QStringList{aviso});
        // The window is checked only for rows that wrote a result; rows that kept "antes" never
        // opened it.
        if (resultado != QLatin1String("antes"))
            QVERIFY2(m_ventana.abrio, qPrintable(m_ventana.recibida.SQL));
    }

    void clientesSinMascara() {
        GuionActivo guion;
        QFile::remove(Mascara());
        // The mask file holds only the articles record, so a supplier lookup finds no columns,
        // warns and leaves "antes".
        MascaraConsultas::Agregar(Mascara(), {"ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|", ""});
        QCOMPARE(Consulta(QStringLiteral("VT_PROVEEDORES"), QStringLiteral("x")), QStringLiteral("antes"));
        QCOMPARE(guion->Textos(),
                 QStringList{QStringLiteral(
                     "No hay seleccionados campos personalizados para la consulta de Proveedores")});
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no real window is created.
QTEST_GUILESS_MAIN(PruebaPresets)
#include "PruebaPresets.moc"
