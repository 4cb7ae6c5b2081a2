/*
 * Drives Planilla's prefix load and dotted-code control against the demo database, through a
 * GuionActivo whose queued respuestas answer the confirmations and whose avisos record the
 * messages shown. Each test builds a Hoja, wraps it in a Planilla, fills the Opciones fields and
 * calls CargaPrefijo or a button handler. It then checks the loaded rows, the stored codes, the
 * CargadoPorPrefijo flag, the PrefijoOcupado signal and the texts shown. initTestCase adds
 * articles whose codes hold blanks and LIKE wildcard characters, and the propuestas rows expect
 * exactly those matches.
 */
#include "BaseDePrueba.h"
#include "Configuracion.h"
#include "OperadorGuion.h"
#include "Planilla.h"

#include <QSignalSpy>
#include <QTest>

using BaseDePrueba::Ejecuta;

// The prefix load and the dotted-code control, on the demo database.
class PruebaCargaPrefijo : public QObject {
    Q_OBJECT

    // "actual|nuevo" per loaded row (the trailing empty row left out).
    static QStringList Filas(const Hoja& hoja) {
        QStringList filas;
        // Starting at 1 skips row 0, and stopping before Rows() - 1 drops the last row, so a
        // worksheet of two rows, as an empty load leaves it, gives an empty list.
        for (int fila = 1; fila < hoja.Rows() - 1; ++fila)
            filas << hoja.TextMatrix(fila, Hoja::ColActual) + QLatin1Char('|') +
                         hoja.TextMatrix(fila, Hoja::ColNuevo);
        return filas;
    }

private Q_SLOTS:
    void initTestCase() {
        BaseDePrueba::Abrir();
        // Six AB codes split between rubros R1 and R2, each holding a blank or one of %, _ and [
        // that SQL LIKE could read as a pattern; the rows below check that the prefix is matched
        // as plain text.
        Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDRUBRO) VALUES "
                               "('AB123', 'UNO', 'R1'), ('AB 4 5', 'DOS', 'R2'), ('AB%9', 'TRES', 'R1'), "
                               "('AB_7', 'CUATRO', 'R2'), ('AB[1]', 'CINCO', 'R2'), ('ABX9', 'SEIS', 'R1')"));
    }

    void propuestas_data() {
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("nuevo");
        QTest::addColumn<QString>("rubro");
        QTest::addColumn<bool>("soloBlancos");
        QTest::addColumn<bool>("sinBlancos");
        QTest::addColumn<QStringList>("filas");
        // Rubro R1 keeps three of the six, AB%9, AB123 and ABX9, and each new code is the old one
        // with AB replaced by XY.
        QTest::newRow("AB a XY") << "AB"
                                 << "XY"
                                 << "R1" << false << false
                                 << QStringList{"AB%9|XY%9", "AB123|XY123", "ABX9|XYX9"};
        // Blanks around the old prefix and a lower-case rubro still give the R1 rows, and the new
        // prefix may be longer: AB123 becomes XYZ123.
        QTest::newRow("prefijo mas largo")
            << " AB "
            << "XYZ"
            << "r1" << false << false << QStringList{"AB%9|XYZ%9", "AB123|XYZ123", "ABX9|XYZX9"};
        // With no rubro every AB code is loaded, including ABCDEFGHIJKLMNOPQRSTUVWXY, which
        // initTestCase does not insert.
        QTest::newRow("sin rubro") << "AB"
                                   << "XY"
                                   << "" << false << false
                                   << QStringList{"AB 4 5|XY 4 5",
                                                  "AB%9|XY%9",
                                                  "AB123|XY123",
                                                  "AB[1]|XY[1]",
                                                  "AB_7|XY_7",
                                                  "ABCDEFGHIJKLMNOPQRSTUVWXY|XYCDEFGHIJKLMNOPQRSTUVWXY",
                                                  "ABX9|XYX9"};
        // CargarBlancos keeps only codes that hold a blank, and equal prefixes leave them as they
        // are.
        QTest::newRow("solo con blancos") << "CAB"
                                          << "CAB"
                                          << "" << true << false << QStringList{"CAB 1|CAB 1", "CAB 2|CAB 2"};
        // Blancos takes the blanks out of the new code: CAB 1 becomes CAB1.
        QTest::newRow("sin blancos") << "CAB"
                                     << "CAB"
                                     << "" << false << true << QStringList{"CAB 1|CAB1", "CAB 2|CAB2"};
        // With both options, AB 4 5 is the only AB code with blanks, and its new code loses them:
        // AB45.
        QTest::newRow("ambas opciones") << "AB"
                                        << "AB"
                                        << "" << true << true << QStringList{"AB 4 5|AB45"};
        // A % in the prefix matches only itself, so AB123 and the rest stay out and AB%9 becomes
        // Z9.
        QTest::newRow("porcentaje literal") << "AB%"
                                            << "Z"
                                            << "" << false << false << QStringList{"AB%9|Z9"};
        QTest::newRow("guion bajo literal") << "AB_"
                                            << "Z"
                                            << "" << false << false << QStringList{"AB_7|Z7"};
        // Only the prefix is replaced, so the closing bracket stays: AB[1] becomes Z1].
        QTest::newRow("corchete literal") << "AB["
                                          << "Z"
                                          << "" << false << false << QStringList{"AB[1]|Z1]"};
        // A quote in the prefix is matched as text: O'HIGGINS-1 becomes PHIGGINS-1.
        QTest::newRow("comilla en el prefijo")
            << "O'"
            << "P"
            << "" << false << false << QStringList{"O'HIGGINS-1|PHIGGINS-1"};
        // A quote in the rubro matches no article and shows no message.
        QTest::newRow("comilla en el rubro") << "AB"
                                             << "XY"
                                             << "R'1" << false << false << QStringList{};
    }

    void propuestas() {
        QFETCH(QString, anterior);
        QFETCH(QString, nuevo);
        QFETCH(QString, rubro);
        QFETCH(bool, soloBlancos);
        QFETCH(bool, sinBlancos);
        QFETCH(QStringList, filas);
        GuionActivo guion;
        Hoja hoja;
        Planilla planilla(hoja);
        planilla.Opciones.PrefijoAnt = anterior;
        planilla.Opciones.PrefijoNvo = nuevo;
        planilla.Opciones.Rubro = rubro;
        planilla.Opciones.CargarBlancos = soloBlancos;
        planilla.Opciones.Blancos = sinBlancos;
        planilla.CargaPrefijo();
        // No message was recorded, so none of these loads was refused.
        QCOMPARE(guion->Textos(), QStringList());
        QCOMPARE(Filas(hoja), filas);
        // Each load leaves one empty row after the loaded ones, the row Filas skips.
        QCOMPARE(hoja.TextMatrix(hoja.Rows() - 1, Hoja::ColActual), QString());
        // The flag is set even when nothing matches, as with the quoted rubro.
        QVERIFY(hoja.CargadoPorPrefijo);
    }

    void botonPrefijo() {
        GuionActivo guion;
        Hoja hoja;
        Planilla planilla(hoja);
        // The spy records every PrefijoOcupado emission with its bool argument, so the order of
        // true and false can be checked.
        QSignalSpy ocupado(&planilla, &Planilla::PrefijoOcupado);
        planilla.Opciones.PrefijoAnt = QStringLiteral("AB1");
        planilla.Opciones.PrefijoNvo = QStringLiteral("XY");

        // No declines the confirmation: nothing is loaded, the flag stays false and no signal is
        // sent.
        guion->respuestas << Respuesta::No;
        planilla.CmdPrefijo_Click();
        QVERIFY(!hoja.CargadoPorPrefijo);
        QCOMPARE(ocupado.count(), 0);
        QCOMPARE(guion->avisos[0].texto,
                 QStringLiteral("¿Realmente desea cargar un todos los articulos con el prefijo indicado?"));

        // Prefix AB1 matches only AB123 among the inserted codes, and Almacenado gives its code as
        // stored.
        guion->respuestas << Respuesta::Si;
        planilla.CmdPrefijo_Click();
        QCOMPARE(hoja.TextMatrix(1, Hoja::ColDescripcion), QStringLiteral("UNO"));
        QCOMPARE(hoja.Almacenado(1), QStringLiteral("AB123"));
        // An accepted load emits true before and false after, two emissions per click.
        QCOMPARE(ocupado.count(), 2);
        QCOMPARE(ocupado[0][0].toBool(), true);
        QCOMPARE(ocupado[1][0].toBool(), false);

        // Nothing found: an empty worksheet, still marked as loaded by prefix.
        hoja.CargadoPorPrefijo = false;
        planilla.Opciones.PrefijoAnt = QStringLiteral("NADA-");
        guion->respuestas << Respuesta::Si;
        planilla.CmdPrefijo_Click();
        // Two rows is what Filas reads as no loaded rows.
        QCOMPARE(hoja.Rows(), 2);
        QVERIFY(hoja.CargadoPorPrefijo);
        // The second accepted click adds its own true/false pair, taking the count from 2 to 4.
        QCOMPARE(ocupado.count(), 4);
        QCOMPARE(ocupado[3][0].toBool(), false);
    }

    void limiteDeMil() {
        QString valores;
        // Builds LIM0000 to LIM1004: arg(i, 4, 10, '0') pads to four digits and only the first
        // value has no leading comma, e.g. i = 7 gives ,('LIM0007', 'LIMITE').
        for (int i = 0; i < 1005; ++i)
            valores +=
                QStringLiteral("%1('LIM%2', 'LIMITE')").arg(i ? "," : "").arg(i, 4, 10, QLatin1Char('0'));
        Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ") + valores);
        GuionActivo guion;
        Hoja hoja;
        Planilla planilla(hoja);
        planilla.Opciones.PrefijoAnt = QStringLiteral("LIM");
        planilla.Opciones.PrefijoNvo = QStringLiteral("L");
        planilla.CargaPrefijo();
        // Of 1005 matches only 1000 are loaded: rows 1 to 1000 plus row 0 and the trailing empty
        // row make 1002, and row 1000 holds the thousandth code, LIM0999.
        QCOMPARE(hoja.Rows(), 1002);
        QCOMPARE(hoja.TextMatrix(1000, Hoja::ColActual), QStringLiteral("LIM0999"));

        // An empty prefix would match every article: it is refused, the worksheet stays.
        planilla.Opciones.PrefijoAnt = QStringLiteral("  ");
        // Two blanks count as an empty prefix, so the check trims before testing.
        planilla.CargaPrefijo();
        QCOMPARE(guion->Textos().last(), QStringLiteral("Debe informar el prefijo actual"));
        QCOMPARE(hoja.Rows(), 1002);
        QCOMPARE(hoja.TextMatrix(1, Hoja::ColActual), QStringLiteral("LIM0000"));
        // An empty new one would strip the prefix and blank every article's rubro.
        planilla.Opciones.PrefijoAnt = QStringLiteral("LIM");
        planilla.Opciones.PrefijoNvo = QStringLiteral(" ");
        // A single blank is refused the same way, and the new column keeps the earlier load's
        // L0000, LIM replaced by L.
        planilla.CargaPrefijo();
        QCOMPARE(guion->Textos().last(), QStringLiteral("Debe informar el prefijo nuevo"));
        QCOMPARE(hoja.TextMatrix(1, Hoja::ColNuevo), QStringLiteral("L0000"));
    }

    void controlDePuntos() {
        // A left-aligned twin of a blank-led code: the row must still address the blank-led one.
        Ejecuta(
            QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('7.5', 'GEMELO')"));
        ModGlobalIF::Cfg(QStringLiteral("SimboloDecimal"));
        // The decimal symbol is set to a comma so that an accepted control has to switch it to a
        // point, which Cfg reads back below.
        ModGlobalIF::GrabaDfg(QStringLiteral("SimboloDecimal"), QStringLiteral(","));
        GuionActivo guion;
        Hoja hoja;
        Planilla planilla(hoja);

        guion->respuestas << Respuesta::No;
        // Declining shows only the confirmation, titled Aviso al Operador, and loads nothing.
        planilla.CmdControlar_Click();
        QCOMPARE(guion->avisos.size(), 1);
        QCOMPARE(guion->avisos[0].titulo, QStringLiteral("Aviso al Operador"));

        guion->respuestas << Respuesta::Si;
        // Accepting loads each blank-led dotted code with its new code equal to the current one
        // and its description filled in.
        planilla.CmdControlar_Click();
        QStringList filas;
        for (int fila = 1; fila < hoja.Rows() - 1; ++fila) {
            QCOMPARE(hoja.TextMatrix(fila, Hoja::ColNuevo), hoja.TextMatrix(fila, Hoja::ColActual));
            QVERIFY(!hoja.TextMatrix(fila, Hoja::ColDescripcion).isEmpty());
            filas << hoja.Almacenado(fila);
        }
        filas.sort();
        // The stored codes keep their leading blanks, and the left-aligned '7.5' inserted above
        // never appears among them.
        QCOMPARE(filas, (QStringList{"  3.75", " 10.25", " 40.1", " 7.5"}));
        QCOMPARE(hoja.TextMatrix(hoja.Rows() - 1, Hoja::ColActual), QString());
        QCOMPARE(
            guion->avisos.last().texto,
            QStringLiteral("Al utilizar puntuación en codigos de articulos, el sistema deberá confirara como "
                           "obligatorio el uso del punto como separador decimal"));
        // The accepted control changed SimboloDecimal from the comma to a point.
        QCOMPARE(ModGlobalIF::Cfg(QStringLiteral("SimboloDecimal")), QStringLiteral("."));

        // Nothing stored with a leading blank: a message, an empty worksheet, the setting untouched.
        ModGlobalIF::GrabaDfg(QStringLiteral("SimboloDecimal"), QStringLiteral(","));
        // Prefixing D and trimming turns every blank-led code into one without a leading blank,
        // e.g. ' 7.5' into D7.5.
        Ejecuta(QStringLiteral("UPDATE V_MA_ARTICULOS SET IDARTICULO = 'D' || LTRIM(IDARTICULO) "
                               "WHERE IDARTICULO LIKE ' %'"));
        // Clearing avisos puts the confirmation at index 0 and the result message at index 1.
        guion->avisos.clear();
        guion->respuestas << Respuesta::Si;
        planilla.CmdControlar_Click();
        QCOMPARE(guion->avisos.size(), 2);
        QCOMPARE(guion->avisos[1].texto, QStringLiteral("No hay datos para procesar!"));
        QCOMPARE(guion->avisos[1].titulo, QStringLiteral("Aviso al Operador!"));
        QCOMPARE(guion->avisos[1].estilo, Estilo::Informacion);
        // Only the two rows of an empty worksheet remain.
        QCOMPARE(hoja.Rows(), 2);
        QCOMPARE(ModGlobalIF::Cfg(QStringLiteral("SimboloDecimal")), QStringLiteral(","));
    }
};

// QTEST_GUILESS_MAIN supplies main with a QCoreApplication, so no GUI is created.
QTEST_GUILESS_MAIN(PruebaCargaPrefijo)
#include "PruebaCargaPrefijo.moc"
