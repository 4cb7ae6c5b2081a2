/*
 * Drives the article-recode window through Qt Test, reaching it by V() and its worksheet model by
 * H(). Input goes in through toolbar names, keys, mouse clicks and the scripted operator Guion().
 * That operator answers each question from its queued respuestas, feeds open dialogs from its
 * archivos queue, and records every notice in avisos. The outcome is read back from the grid, the
 * status line and the database through gDB(). initTestCase builds the database once and each test
 * gets a freshly opened window, so recodes persist from test to test: the slots run in declaration
 * order, and later tests avoid article 1004 because an earlier test removes it.
 */
#include "BaseVentana.h"

#include "ArchivoTexto.h"
#include "CmdBar.h"
#include "CorridaConfirmada.h"
#include "Maestros.h"
#include "ModeloMaestro.h"
#include "MotivosFila.h"
#include "VentanasConsulta.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>

// The worksheet window: its controls, the empty worksheet, the toolbar's buttons.
class PruebaVentanaRecodifica : public BaseVentana {
    Q_OBJECT

    void Boton(const QString& nombre) {
        QString boton = nombre;
        // Presses a toolbar button by name through the window's own click handler. Names pass in
        // either case: the tests send both "cancelar" and "CANCELAR", and both "grabar" and
        // "GRABAR".
        V().CmdBar1_click(boton);
    }

private Q_SLOTS:
    // Runs once for the whole class, so every test works on the same database and sees what
    // earlier tests changed in it.
    void initTestCase() { CreaBase(); }
    // Each test starts on a newly opened window with an empty worksheet, and cleanup closes it
    // again.
    void init() { Abre(); }
    void cleanup() { Cierra(); }

    void hojaVacia() {
        QCOMPARE(V().windowTitle(), QStringLiteral("Recodifica Códigos de Articulos"));
        QVERIFY(!V().windowIcon().pixmap(32).isNull()); // the program's own icon
        // Two rows: the header row plus the one empty entry row that the worksheet always keeps at
        // the bottom.
        QCOMPARE(H().Rows(), 2);
        QCOMPARE(H().columnCount(), 3);
        const QStringList encabezados{"IdArticulo", "Descripcion", "Articulo Nuevo"};
        // Column widths measured in characters of 'X' at the window's font; for example column 0
        // must be exactly as wide as 23 X's.
        const int letras[] = {23, 30, 20};
        for (int columna = 0; columna < 3; ++columna) {
            // The header text appears twice: in the model's horizontal header and as row 0 of
            // TextMatrix.
            QCOMPARE(H().headerData(columna, Qt::Horizontal, Qt::DisplayRole).toString(),
                     encabezados[columna]);
            QCOMPARE(H().TextMatrix(0, columna), encabezados[columna]);
            QCOMPARE(H().TextMatrix(1, columna), QString());
            const int ancho = V().fontMetrics().horizontalAdvance(QString(letras[columna], u'X'));
            // The new code's column takes the room left over.
            if (columna < 2)
                QCOMPARE(Grid()->columnWidth(columna), ancho);
            else
                QVERIFY(Grid()->columnWidth(columna) >= ancho);
        }
        // A new code of the longest kind (25 characters) shows whole.
        QVERIFY(Grid()->columnWidth(2) >= V().fontMetrics().horizontalAdvance(QString(25, u'X')));
        // Row numbers are hidden, and no cell editor is open before any key is pressed.
        QVERIFY(!Grid()->verticalHeader()->isVisible());
        QVERIFY(!Editor()->isVisible());
        // "..." is the status line's idle text, shown when no row is selected and no pair is in
        // progress.
        QCOMPARE(V().LblCodigo->text(), QStringLiteral("..."));
        QCOMPARE(Guion().avisos.size(), 0);
    }

    // Each data row pairs a control's objectName with its exact text; '&' marks the access key.
    void rotulos_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("rotulo");
        QTest::newRow("ChkEstadisticas") << "ChkEstadisticas"
                                         << "Solo estadisticas";
        QTest::newRow("ChkPermiteExistente") << "ChkPermiteExistente"
                                             << "Permite utilizar codigos Existentes";
        QTest::newRow("chkCargarBlancos") << "chkCargarBlancos"
                                          << "Cargar SOLO los que tienen un espacio en Blanco";
        QTest::newRow("chkBlancos") << "chkBlancos"
                                    << "Eliminar Espacios en Blanco";
        QTest::newRow("CmdPrefijo") << "CmdPrefijo"
                                    << "Cargar &Prefijo /maximo 1000";
        QTest::newRow("CmdControlar")
            << "CmdControlar"
            << "Controlar codificación de &Artículos  (Ajusta Alineacion articulos con "
               "un punto en el codigo)";
    }

    void rotulos() {
        QFETCH(QString, control);
        QFETCH(QString, rotulo);
        // QAbstractButton matches both the check boxes and the push buttons, found by objectName.
        auto* boton = V().findChild<QAbstractButton*>(control);
        QVERIFY(boton);
        QCOMPARE(boton->text(), rotulo);
    }

    void rotulosDeLasCajas() {
        QStringList etiquetas;
        // All three labels share the objectName "Label1"; findChildren returns them in child
        // order, and the comparison depends on that order.
        for (QLabel* etiqueta : V().findChildren<QLabel*>(QStringLiteral("Label1")))
            etiquetas << etiqueta->text();
        QCOMPARE(etiquetas, (QStringList{"Filtrar Rubro", "Prefijo Actual", "Prefijo Nuevo"}));
        // Only the start and the end of the button's text are fixed; whatever lies between them is
        // not checked.
        QVERIFY(V().CmdBuscar->text().startsWith(QStringLiteral("&Cargar Archivo")));
        QVERIFY(
            V().CmdBuscar->text().endsWith(QStringLiteral("Texto separado por comas (Codigo, CodigoNvo)")));
        QCOMPARE(V().CmdBuscar->toolTip(), QStringLiteral("Texto separado por comas (Codigo, CodigoNvo)"));
    }

    // With an empty worksheet Escape closes the window at once, with no question.
    void cancelarEnHojaVaciaCierra() {
        // The toolbar's key for "CANCELAR", through the window's key preview.
        QTest::keyClick(Grid(), Qt::Key_Escape);
        QVERIFY(!V().isVisible());
        QCOMPARE(Guion().avisos.size(), 0);
    }

    void cancelarConDatosPregunta() {
        // Typing a current code in column 0 looks it up in the master and fills the description in
        // column 1.
        Escribe(1, 0, QStringLiteral("1004"));
        QCOMPARE(H().TextMatrix(1, 1), QStringLiteral("TORNILLO FRESADO 3/16 X 2"));

        // The answer is queued before the press because the question is answered from the queue
        // while the click is still being handled.
        Guion().respuestas.enqueue(Respuesta::No);
        Boton(QStringLiteral("cancelar"));
        QCOMPARE(Guion().avisos.size(), 1);
        const OperadorGuion::Aviso aviso = Guion().avisos.constFirst();
        QCOMPARE(aviso.texto, QStringLiteral("¿Realmente desea abandonar la carga de datos?"));
        QCOMPARE(aviso.titulo, QStringLiteral("Aviso al Operador"));
        // The style is the sum of flags: Yes/No buttons, a question icon, and the second button
        // (No) as the default.
        QCOMPARE(aviso.estilo, Estilo::SiNo + Estilo::Pregunta + Estilo::SegundoBoton);
        QVERIFY(V().isVisible());
        QCOMPARE(H().TextMatrix(1, 0), QStringLiteral("1004"));

        Guion().respuestas.enqueue(Respuesta::Si);
        // Yes empties the worksheet back to its two rows, but unlike the empty-sheet case the
        // window stays open.
        Boton(QStringLiteral("CANCELAR"));
        QVERIFY(V().isVisible());
        QCOMPARE(H().Rows(), 2);
        QCOMPARE(H().TextMatrix(1, 0), QString());
    }

    // "vacia" says whether the button empties the worksheet; only "nuevo" does, and none of these
    // buttons raises a notice.
    void botonesQueNoBorran_data() {
        QTest::addColumn<QString>("boton");
        QTest::addColumn<bool>("vacia");
        QTest::newRow("BORRAR") << "BORRAR" << false;
        // "Reporte" in mixed case and "OTRO", a name the toolbar does not handle, both leave the
        // data alone.
        QTest::newRow("REPORTE") << "Reporte" << false;
        QTest::newRow("desconocido") << "OTRO" << false;
        QTest::newRow("nuevo") << "nuevo" << true;
    }

    void botonesQueNoBorran() {
        QFETCH(QString, boton);
        QFETCH(bool, vacia);
        Escribe(1, 0, QStringLiteral("1004"));
        Boton(boton);
        QCOMPARE(H().TextMatrix(1, 0), vacia ? QString() : QStringLiteral("1004"));
        QCOMPARE(Guion().avisos.size(), 0);
    }

    // The article 1004 leaves the master here; the tests after this one use others.
    void grabarEnMinusculasRecodifica() {
        // The test uses the lower-case "grabar".
        Escribe(1, 0, QStringLiteral("1004"));
        Escribe(1, 2, QStringLiteral("NUEVO-1004"));
        // Typing a new code into the last row adds a fresh empty row, so Rows goes from 2 to 3.
        QCOMPARE(H().Rows(), 3);
        // Set by hand so the test can check that a finished run clears it again.
        H().CargadoPorPrefijo = true;
        Guion().respuestas << Respuesta::Si; // the plan's confirmation
        Boton(QStringLiteral("grabar"));
        // The new code now exists and the old one is gone, so the article was renamed in the
        // master.
        QVERIFY(gDB().ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("NUEVO-1004"),
                                    QStringLiteral("IDARTICULO")));
        QVERIFY(!gDB().ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("1004"),
                                     QStringLiteral("IDARTICULO")));
        QCOMPARE(H().Rows(), 2);
        QCOMPARE(H().TextMatrix(1, 0), QString());
        QVERIFY(!H().CargadoPorPrefijo);
        // The pair under way was on the status line; after the run it no longer is.
        QCOMPARE(V().LblCodigo->text(), QStringLiteral("..."));
    }

    // "GRABAR" checks the worksheet first: conflicting rows are listed and nothing runs; then
    // one question says what the run will do, and only Yes runs it.
    void grabarMuestraElPlan() {
        // Both rows aim at the same new code, MISMO-1, so the pre-check refuses row 2 because of
        // row 1.
        Escribe(1, 0, QStringLiteral("4001"));
        Escribe(1, 2, QStringLiteral("MISMO-1"));
        Escribe(2, 0, QStringLiteral("4002"));
        Escribe(2, 2, QStringLiteral("MISMO-1"));
        // Cleared so that index 0 holds this press's first notice.
        Guion().avisos.clear();
        Boton(QStringLiteral("GRABAR"));
        // Only the conflict list appears; no confirmation is asked and nothing is written.
        QCOMPARE(Guion().avisos.size(), 1);
        QVERIFY(Guion().avisos[0].texto.contains(
            "Fila 2: 4002 -> MISMO-1: el código nuevo también está en la fila 1"));
        QCOMPARE(H().TextMatrix(2, 0), QString("4002"));
        QVERIFY(!gDB().ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("MISMO-1"),
                                     QStringLiteral("IDARTICULO")));

        Escribe(2, 2, QStringLiteral("MISMO-2"));
        // "Solo estadisticas" checked changes the question to three buttons, and the question
        // names that box.
        V().ChkEstadisticas->setChecked(true);
        Guion().avisos.clear();
        // Cancelar answers the three-button question and leaves the worksheet as it was.
        Guion().respuestas << Respuesta::Cancelar;
        Boton(QStringLiteral("GRABAR"));
        QCOMPARE(Guion().avisos.size(), 1);
        QVERIFY2(Guion().avisos[0].texto.contains("\"Solo estadisticas\" está marcado"),
                 qPrintable(Guion().avisos[0].texto));
        // TercerBoton makes Cancelar the default button.
        QCOMPARE(Guion().avisos[0].estilo, Estilo::SiNoCancelar + Estilo::Pregunta + Estilo::TercerBoton);
        QCOMPARE(H().TextMatrix(1, 0), QString("4001"));

        V().ChkEstadisticas->setChecked(false);
        Guion().avisos.clear();
        Guion().respuestas << Respuesta::Si;
        Boton(QStringLiteral("GRABAR"));
        // Two pairs, 4001 to MISMO-1 and 4002 to MISMO-2, both counted as copies to a new code,
        // with no renames and no merges.
        QVERIFY(Guion().avisos[0].texto.startsWith("Se recodificarán 2 pares: 2 copias a un código nuevo, 0 "
                                                   "renombres y 0 fusiones"));
        QVERIFY(gDB().ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("MISMO-2"),
                                    QStringLiteral("IDARTICULO")));
        // After the run the recoded rows leave the worksheet.
        QCOMPARE(H().TextMatrix(1, 0), QString());
    }

    // "No" in the confirmation is a dry run: nothing changes, the worksheet stays, and the
    // summary tells what the run would do; the outcome file is written when asked. Then the
    // real run's summary names the outcome, error and undo files.
    void grabarSimulaYResume() {
        Escribe(1, 0, QStringLiteral("4003"));
        Escribe(1, 2, QStringLiteral("SIM-4003"));
        Guion().avisos.clear();
        // No answers the plan's question with a dry run, and Si accepts saving the outcome file;
        // that gives three notices: question, save prompt, summary.
        Guion().respuestas << Respuesta::No << Respuesta::Si;
        Boton(QStringLiteral("GRABAR"));
        QCOMPARE(Guion().avisos.size(), 3);
        // The confirmation ends with the shared text of the run's choices.
        QVERIFY(Guion().avisos[0].texto.endsWith(CorridaConfirmada::Opciones));
        QVERIFY(Guion().avisos[1].texto.startsWith("¿Desea guardar el resultado de cada fila en "));
        const QString resumen = Guion().avisos[2].texto;
        QCOMPARE(Guion().avisos[2].estilo, Estilo::Informacion);
        for (const char* linea : {"Simulación: ningún dato fue cambiado.", "Se recodificarían: 1 (copia 1)",
                                  "Fallidos: 0", "Filas que cambiarían por tabla: ", "V_MA_ARTICULOS\u00A02",
                                  "Referencias que quedan bajo códigos borrados: "})
            QVERIFY2(resumen.contains(linea), qPrintable(resumen));
        // The outcome file's path is the rest of the summary's line after "Resultado: ".
        const QString simulacion = resumen.section("Resultado: ", 1).section('\n', 0, 0);
        // value(1) reads the file's second line, the first pair's outcome; it is marked
        // "simulado".
        QVERIFY2(ArchivoTexto::LeerLineas(simulacion).value(1).startsWith("1,4003,SIM-4003,copia,simulado,"),
                 qPrintable(simulacion));
        // A dry run writes no undo file, so the summary names none.
        QVERIFY(!resumen.contains("Deshacer"));
        QCOMPARE(H().TextMatrix(1, 0), QString("4003"));
        QVERIFY(gDB().ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("4003"),
                                    QStringLiteral("IDARTICULO")));
        QVERIFY(!gDB().ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("SIM-4003"),
                                     QStringLiteral("IDARTICULO")));

        Guion().avisos.clear();
        // This time Si runs for real, and No declines the outcome file, so the summary names no
        // "Resultado:" file.
        Guion().respuestas << Respuesta::Si << Respuesta::No;
        Boton(QStringLiteral("GRABAR"));
        const QString hecho = Guion().avisos.last().texto;
        QVERIFY2(hecho.contains("Recodificados: 1 (copia 1)"), qPrintable(hecho));
        QVERIFY(!hecho.contains("Resultado: "));
        const QString deshacer = hecho.section("Deshacer: ", 1).section('\n', 0, 0);
        // The undo file holds the pair reversed, new code then old, so loading it would bring 4003
        // back.
        QCOMPARE(ArchivoTexto::LeerLineas(deshacer), QStringList{"SIM-4003,4003"});
        QVERIFY(gDB().ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("SIM-4003"),
                                    QStringLiteral("IDARTICULO")));
        QCOMPARE(H().TextMatrix(1, 0), QString());
    }

    // Stopped from its progress window, the run and the dry run end after the pair under way:
    // the summary counts the pairs not reached, and these stay in the worksheet untouched.
    void detenerDejaLosParesSinAlcanzar_data() {
        QTest::addColumn<int>("eleccion");
        // The dry run stops after 2 progress steps and the real run after 3; both stop after the
        // first pair.
        QTest::addColumn<int>("pasos"); // progress steps before the stop: one pair done
        QTest::addColumn<QString>("hechos");
        QTest::newRow("simulacion") << int(Respuesta::No) << 2 << "Se recodificarían: 1 (copia 1)";
        QTest::newRow("corrida") << int(Respuesta::Si) << 3 << "Recodificados: 1 (copia 1)";
    }

    void detenerDejaLosParesSinAlcanzar() {
        QFETCH(int, eleccion);
        QFETCH(int, pasos);
        QFETCH(QString, hechos);
        Escribe(1, 0, QStringLiteral("2003"));
        Escribe(1, 2, QStringLiteral("DET-2003"));
        Escribe(2, 0, QStringLiteral("2002"));
        Escribe(2, 2, QStringLiteral("DET-2002"));
        Guion().avisos.clear();
        // The threshold counts from the progress already recorded, so steps from earlier presses
        // do not bring the stop forward.
        Guion().detenerTrasPasos = int(Guion().progreso.size()) + pasos;
        // eleccion picks the real run (Si) or the dry run (No); the trailing No declines the
        // outcome file.
        Guion().respuestas << eleccion << Respuesta::No;
        Boton(QStringLiteral("GRABAR"));
        // The progress window was opened as stoppable.
        QVERIFY(Guion().detenible);
        const QString resumen = Guion().avisos.last().texto;
        QVERIFY2(resumen.contains(hechos), qPrintable(resumen));
        QVERIFY2(resumen.contains("Detenido por el operador: 1 par sin alcanzar, sin tocar."),
                 qPrintable(resumen));
        // The second pair, 2002, is never reached in either mode.
        QVERIFY(!gDB().ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("DET-2002"),
                                     QStringLiteral("IDARTICULO")));
        // DET-2003 exists only after the real run; the dry run leaves the master as it was.
        QCOMPARE(gDB().ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("DET-2003"),
                                     QStringLiteral("IDARTICULO")),
                 eleccion == Respuesta::Si);
        // The run's recoded row leaves the worksheet; the row not reached stays to be run.
        const int fila = eleccion == Respuesta::Si ? 1 : 2;
        // In the real run row 1 (2003) is removed, so 2002 moves up to row 1; the dry run keeps
        // both rows, leaving 2002 on row 2.
        QCOMPARE(H().TextMatrix(fila, 0), QStringLiteral("2002"));
        QCOMPARE(H().TextMatrix(fila, 2), QStringLiteral("DET-2002"));
    }

    // Why a row will not run shows on the grid (tint and tool tip) and, for the current row, on
    // the status line: the worksheet's own reasons, then those of the checked plan.
    void motivoDeCadaFila() {
        // The grid's item delegate keeps the reason for each row; Motivo returns an empty string
        // when the row would run.
        auto* motivos = dynamic_cast<MotivosFila*>(Grid()->itemDelegate());
        QVERIFY(motivos);
        // Six rows: five to fill or leave empty, plus the bottom entry row.
        H().SetRows(6);
        H().SetTextMatrix(1, 0, QStringLiteral("NO-EXISTE")); // as a file load leaves it
        H().SetTextMatrix(1, 2, QStringLiteral("X-1"));
        Escribe(2, 0, QStringLiteral("1003"));
        // Its merge refused during a file load: the codes stay, the description goes.
        H().SetTextMatrix(2, 2, QStringLiteral("1002"));
        H().SetTextMatrix(2, 1, QString());
        Escribe(3, 0, QStringLiteral("1005"));
        Escribe(3, 2, QStringLiteral("MOT-1"));
        Escribe(4, 0, QStringLiteral("2001"));
        Escribe(4, 2, QStringLiteral("MOT-1"));
        QCOMPARE(motivos->Motivo(1), QStringLiteral("el código actual no existe"));
        QCOMPARE(motivos->Motivo(2), QStringLiteral("el código nuevo ya existe y no se aceptó la fusión"));
        // Before the plan is checked, rows 3 and 4 have no reason of their own; the empty row 5
        // has none either.
        QCOMPARE(motivos->Motivo(3), QString());
        QCOMPARE(motivos->Motivo(5), QString());
        // Selecting a refused row puts "Fila N: no se recodifica: " and its reason on the status
        // line.
        Clic(1, 0);
        QCOMPARE(V().LblCodigo->text(),
                 QStringLiteral("Fila 1: no se recodifica: el código actual no existe"));

        Guion().avisos.clear();
        Tecla(Qt::Key_F10); // the plan refuses rows 3 and 4: same new code
        // F10 does what GRABAR does: only the conflict list is shown and no confirmation is asked.
        QCOMPARE(Guion().avisos.size(), 1);
        // The plan's reason for row 3 names the other row that claims the same new code.
        QVERIFY2(motivos->Motivo(3).contains(QStringLiteral("fila 4")), qPrintable(motivos->Motivo(3)));
        Clic(4, 2);
        QVERIFY2(V().LblCodigo->text().startsWith(QStringLiteral("Fila 4: no se recodifica: ")),
                 qPrintable(V().LblCodigo->text()));
        // A row changed since is judged again.
        Escribe(4, 2, QStringLiteral("MOT-2"));
        // Row 4's new code is unique now, so its reason is cleared.
        QCOMPARE(motivos->Motivo(4), QString());
    }

    void planillaAbreElMaestroDeArticulos() {
        // PLANILLA opens the article master as a child of the recode window, keyed by the column
        // "ID" and holding the demo database's articles.
        Boton(QStringLiteral("PLANILLA"));
        auto* maestro = V().findChild<VentanaMaestro*>();
        QVERIFY(maestro);
        QVERIFY(maestro->isVisible());
        QCOMPARE(maestro->windowTitle(), QStringLiteral("Maestro de Articulos"));
        QVERIFY(maestro->Modelo()->rowCount() > 30);
        QCOMPARE(maestro->Modelo()->ColumnaClave(), QStringLiteral("ID"));
    }

    void cancelarConParesMasAbajoPregunta() {
        // The first row empty, a pair further down: Esc asks, and No keeps the worksheet.
        H().SetRows(4);
        H().SetTextMatrix(3, 0, QStringLiteral("1005"));
        H().SetTextMatrix(3, 2, QStringLiteral("N-1005"));
        Guion().respuestas.enqueue(Respuesta::No);
        Tecla(Qt::Key_Escape);
        // Textos lists the text of every notice, here the single exit question.
        QCOMPARE(Guion().Textos(),
                 QStringList{QStringLiteral("¿Realmente desea abandonar la carga de datos?")});
        QVERIFY(V().isVisible());
        QCOMPARE(H().TextMatrix(3, 0), QStringLiteral("1005"));
    }

    // ---- The keyboard: where the keys go --------------------------------------------------

    void alIniciarLasTeclasVanALaGrilla() {
        // The grid has the focus as soon as the window opens, so typing goes straight into column
        // 0.
        QCOMPARE(Foco(), static_cast<QWidget*>(Grid()));
        Teclea(QStringLiteral("1003"));
        // Return commits the code, and its description is filled from the master.
        Tecla(Qt::Key_Return);
        QCOMPARE(H().TextMatrix(1, 0), QStringLiteral("1003"));
        QCOMPARE(H().TextMatrix(1, 1), QStringLiteral("TORNILLO FRESADO 3/16 X 1"));
        // Space opens the editor on the new code; it never ticks "Solo estadisticas".
        Tecla(Qt::Key_Space);
        QCOMPARE(Foco(), static_cast<QWidget*>(Editor()));
        QVERIFY(!V().ChkEstadisticas->isChecked());
        QCOMPARE(Guion().avisos.size(), 0);
    }

    void cadaControlMuestraSuFoco() {
        // A control drawn with the focus differs from the same control without it, also when
        // the focus came from the program rather than from Tab.
        for (QWidget* control :
             std::initializer_list<QWidget*>{V().ChkEstadisticas, V().CmdBuscar, V().TxtRubro}) {
            // The focus moves to the grid first so that the first image shows the control without
            // focus.
            Grid()->setFocus();
            // grab renders the control as it is drawn now; the two images are compared pixel for
            // pixel.
            const QImage sinFoco = control->grab().toImage();
            control->setFocus();
            QCOMPARE(Foco(), control);
            QVERIFY2(control->grab().toImage() != sinFoco, qPrintable(control->objectName()));
        }
    }

    void laGrillaRecuperaElFocoTrasLaConsultaLaCargaYLaCorrida() {
        // The current lookup windows are saved and put back after F3, so only this press gets the
        // one that returns "1005".
        const VentanasConsulta::Ventanas antes = VentanasConsulta::Actuales();
        VentanasConsulta::Ventanas elegida = antes;
        elegida.lista = [](PropiedadesLista& lista) { lista.ValorDevuelto = QStringLiteral("1005"); };
        VentanasConsulta::Establecer(elegida);
        // F3 opens the lookup on the current row, and its returned value fills the code and its
        // description.
        Tecla(Qt::Key_F3);
        VentanasConsulta::Establecer(antes);
        QCOMPARE(H().TextMatrix(1, 1), QStringLiteral("TORNILLO HEXAGONAL 1/2 X 3"));
        QCOMPARE(Foco(), static_cast<QWidget*>(Grid()));

        // The folder comes from the environment variable RECODIFICA_CARPETA.
        const QString ruta =
            QDir(qEnvironmentVariable("RECODIFICA_CARPETA")).filePath(QStringLiteral("foco.csv"));
        QFile archivo(ruta);
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        archivo.write("4010,N-4010\r\n");
        archivo.close();
        // Yes answers "load a file?", and the archivos queue supplies the path to the open dialog.
        Guion().respuestas.enqueue(Respuesta::Si);
        Guion().archivos.enqueue(ruta);
        Tecla(Qt::Key_C, Qt::AltModifier); // "&Cargar Archivo", pressed as a click shows it
        // QTRY_COMPARE keeps processing events until the value matches or the timeout ends,
        // because the load may finish after the key press returns.
        QTRY_COMPARE(H().TextMatrix(1, 2), QStringLiteral("N-4010"));
        QCOMPARE(Foco(), static_cast<QWidget*>(Grid()));

        // The focus is put elsewhere on purpose, to show that the run hands it back to the grid.
        V().TxtRubro->setFocus();
        Guion().respuestas.enqueue(Respuesta::Si); // the plan's confirmation
        Tecla(Qt::Key_F10);
        QVERIFY(gDB().ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("N-4010"),
                                    QStringLiteral("IDARTICULO")));
        // The run recodes 4010 to N-4010 and empties the worksheet back to its two rows.
        QCOMPARE(H().Rows(), 2);
        QCOMPARE(Foco(), static_cast<QWidget*>(Grid()));
    }

    void enterPulsaElBotonEnfocado() {
        V().TxtPrefijoAnt->setFocus();
        Teclea(QStringLiteral("PIN-"));
        // Return in a prefix box moves the focus on: old prefix, then new prefix, then the prefix
        // button.
        Tecla(Qt::Key_Return);
        QCOMPARE(Foco(), static_cast<QWidget*>(V().TxtPrefijoNvo));
        Teclea(QStringLiteral("PN-"));
        Tecla(Qt::Key_Return);
        QCOMPARE(Foco(), static_cast<QWidget*>(V().CmdPrefijo));
        Guion().respuestas.enqueue(Respuesta::Si);
        // Return on the focused button presses it; Yes answers its question.
        Tecla(Qt::Key_Return);
        QCOMPARE(Guion().Textos(),
                 QStringList{QStringLiteral(
                     "¿Realmente desea cargar un todos los articulos con el prefijo indicado?")});
        QVERIFY(H().CargadoPorPrefijo);
        // Each loaded row's new code is its old code with the prefix swapped.
        QCOMPARE(H().TextMatrix(1, 2).left(3), QStringLiteral("PN-"));
        QCOMPARE(Foco(), static_cast<QWidget*>(Grid()));
    }

    void cadaBotonTieneSuTeclaDeAcceso() {
        QStringList teclas;
        for (QAbstractButton* boton : V().findChildren<QAbstractButton*>()) {
            // The access key is the character after the first '&' in the button's text,
            // upper-cased.
            const qsizetype amp = boton->text().indexOf(u'&');
            if (amp >= 0)
                teclas << boton->text().mid(amp + 1, 1).toUpper();
        }
        // A set of the letters is as large as the list only when no two buttons share a letter.
        QCOMPARE(QSet<QString>(teclas.begin(), teclas.end()).size(), teclas.size());
        Guion().respuestas.enqueue(Respuesta::No);
        // Alt+P presses "Cargar &Prefijo"; No declines its question, so only the question is
        // recorded.
        Tecla(Qt::Key_P, Qt::AltModifier);
        QTRY_COMPARE(Guion().Textos(),
                     QStringList{QStringLiteral(
                         "¿Realmente desea cargar un todos los articulos con el prefijo indicado?")});
    }

    void consultarLlevaElCodigoElegidoAlEditor() {
        const VentanasConsulta::Ventanas antes = VentanasConsulta::Actuales();
        VentanasConsulta::Ventanas elegida = antes;
        // The returned value carries spaces around it; the worksheet keeps it trimmed as "1005".
        elegida.lista = [](PropiedadesLista& lista) { lista.ValorDevuelto = QStringLiteral(" 1005 "); };
        VentanasConsulta::Establecer(elegida);
        Clic(1, 0);
        QTest::keyClick(Grid(), Qt::Key_F3);
        VentanasConsulta::Establecer(antes);
        QCOMPARE(H().TextMatrix(1, 0), QStringLiteral("1005"));
        QCOMPARE(H().TextMatrix(1, 1), QStringLiteral("TORNILLO HEXAGONAL 1/2 X 3"));
        // After the lookup the cursor moves to row 1, column 2 (the new code), without opening the
        // editor.
        QCOMPARE(Celda(), QPoint(1, 2));
        QVERIFY(!Editor()->isVisible());
    }

    void cargaDeArchivoDesdeElBoton() {
        const QString ruta =
            QDir(qEnvironmentVariable("RECODIFICA_CARPETA")).filePath(QStringLiteral("pares.txt"));
        QFile archivo(ruta);
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        // Three pairs, separated by CRLF; NO-EXISTE is not in the master.
        archivo.write("1005,N-1005\r\nNO-EXISTE,N-2\r\n2001,N-2001\r\n");
        archivo.close();
        Guion().respuestas.enqueue(Respuesta::Si);
        Guion().archivos.enqueue(ruta);
        // The widths are saved to prove that loading a file leaves the columns as they were.
        const int anchos[] = {Grid()->columnWidth(0), Grid()->columnWidth(1), Grid()->columnWidth(2)};
        QTest::mouseClick(V().CmdBuscar, Qt::LeftButton);
        for (int columna = 0; columna < 3; ++columna)
            QCOMPARE(Grid()->columnWidth(columna), anchos[columna]);
        QCOMPARE(Guion().Textos(), QStringList{QStringLiteral("¿Realmente desea cargar un archivo?")});
        // Three loaded rows plus the header and the empty entry row make 5.
        QCOMPARE(H().Rows(), 5);
        QCOMPARE(H().TextMatrix(1, 1), QStringLiteral("TORNILLO HEXAGONAL 1/2 X 3"));
        QCOMPARE(H().TextMatrix(1, 2), QStringLiteral("N-1005"));
        QCOMPARE(H().TextMatrix(2, 0), QStringLiteral("NO-EXISTE"));
        // An unknown code keeps its row but gets no description.
        QCOMPARE(H().TextMatrix(2, 1), QString());
        QCOMPARE(H().TextMatrix(3, 2), QStringLiteral("N-2001"));
        QVERIFY(!Editor()->isVisible());
        // The grid's current index sits at model row Celda().x() - 1 and column Celda().y(), so
        // the model's rows start one below the worksheet's numbering.
        QCOMPARE(Grid()->currentIndex(), H().index(Celda().x() - 1, Celda().y()));
    }

    void abrirParesProponeSuCarpetaYSusArchivos() {
        const QString carpeta =
            QDir(qEnvironmentVariable("RECODIFICA_CARPETA")).filePath(QStringLiteral("pares"));
        QVERIFY(QDir().mkpath(carpeta));
        const QString ruta = QDir(carpeta).filePath(QStringLiteral("uno.csv"));
        QFile archivo(ruta);
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        archivo.write("1005,N-1005\r\n");
        archivo.close();
        Guion().respuestas.enqueue(Respuesta::Si);
        Guion().archivos.enqueue(ruta);
        Tecla(Qt::Key_C, Qt::AltModifier);
        // Two notices: the "load a file?" question and the open dialog itself, which is recorded
        // as a notice too.
        QTRY_COMPARE(Guion().avisos.size(), 2);
        // The report's save leaves its name in the shared dialog; the next open does not offer it.
        V().Trabajo().Dialogo.Archivo = QDir(carpeta).filePath(QStringLiteral("informe.htm"));
        Guion().respuestas.enqueue(Respuesta::Si);
        Tecla(Qt::Key_C, Qt::AltModifier);
        // At(3) is the second open dialog; it starts in the folder of the pairs file loaded last,
        // not in the report's folder.
        QTRY_COMPARE(Guion().avisos.size(), 4);
        const OperadorGuion::Aviso abrir = Guion().avisos.at(3);
        QCOMPARE(abrir.tipo, QStringLiteral("Abrir"));
        QCOMPARE(abrir.inicial, QFileInfo(ruta).absolutePath());
        QVERIFY(abrir.texto.startsWith(
            QStringLiteral("Pares (*.csv;*.txt;*.xlsx;*.ods)|*.csv;*.txt;*.xlsx;*.ods|")));
    }

    void cargaPorPrefijoConLasCajas() {
        QTest::keyClicks(V().TxtPrefijoAnt, QStringLiteral("PIN-"));
        QTest::keyClicks(V().TxtPrefijoNvo, QStringLiteral("PN-"));
        bool ocupado = false;
        // The lambda records whether a busy signal ever arrived while the prefix button was
        // disabled.
        connect(&V().Trabajo(), &Planilla::PrefijoOcupado, this,
                [&](bool si) { ocupado = ocupado || (si && !V().CmdPrefijo->isEnabled()); });
        Guion().respuestas.enqueue(Respuesta::Si);
        QTest::mouseClick(V().CmdPrefijo, Qt::LeftButton);
        QVERIFY(ocupado);
        // Once the load ends, the button is enabled again.
        QVERIFY(V().CmdPrefijo->isEnabled());
        QVERIFY(H().CargadoPorPrefijo);
        QVERIFY(H().Rows() > 4); // PIN-01, PIN-04, PIN-10, PIN-20, pin-50
        for (int fila = 1; fila < H().Rows() - 1; ++fila) {
            // Compared without regard to case because one of the matching codes is lower-case.
            QVERIFY(H().TextMatrix(fila, 0).startsWith(QStringLiteral("PIN-"), Qt::CaseInsensitive));
            QVERIFY(H().TextMatrix(fila, 2).startsWith(QStringLiteral("PN-")));
        }
    }

    // An undo file loaded from the button gives the rubro back, and the question says so.
    void deshacerDevuelveElRubro() {
        const QString ruta = QDir(qEnvironmentVariable("RECODIFICA_CARPETA"))
                                 .filePath(QStringLiteral("Deshacer-20260101-000000.csv"));
        QFile archivo(ruta);
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        // Current code, quoted new code, and a third field holding the rubro to restore; the
        // quotes are gone once the pair is loaded.
        archivo.write("1005,\"R-1005\",ZZZ\r\n");
        archivo.close();
        Guion().respuestas.enqueue(Respuesta::Si);
        Guion().archivos.enqueue(ruta);
        QTest::mouseClick(V().CmdBuscar, Qt::LeftButton);
        QCOMPARE(H().TextMatrix(1, 2), QStringLiteral("R-1005"));
        Guion().avisos.clear();
        Guion().respuestas << Respuesta::Si;
        Boton(QStringLiteral("GRABAR"));
        QVERIFY2(Guion().avisos.value(0).texto.contains(
                     "Vuelven al rubro que tenían antes (archivo de deshacer): 1 artículo."),
                 qPrintable(Guion().avisos.value(0).texto));
        // After the run, the recoded article carries the rubro from the file.
        auto rubro = gDB().gCnn().Execute(
            QStringLiteral("SELECT IDRUBRO FROM V_MA_ARTICULOS WHERE IDARTICULO = 'R-1005'"));
        QVERIFY(rubro && !rubro->IsEOF());
        QCOMPARE(rubro->Fields(0).Value.toString(), QStringLiteral("ZZZ"));
    }

    void usuarioSinLaTarea() {
        // The shared window is closed and released so that a window of its own can be loaded under
        // another user.
        m_ventana->close();
        m_ventana.reset();
        Usuario(QStringLiteral("VISITANTE"));
        FrmEMRecodifica ventana;
        // A user without the task gets SinAcceso from Form_Load.
        QCOMPARE(ventana.Form_Load(m_parametros), ModGlobalIF::Inicio::SinAcceso);
        // The user is restored before the checks so that a failed QCOMPARE, which returns at once,
        // does not leave the following tests on VISITANTE.
        Usuario(QStringLiteral("OPERADOR"));
        QCOMPARE(Guion().Textos(),
                 QStringList{
                     QStringLiteral("NO TIENE ACCESO A ESTE PROCESO, UTILICE EL MENU CORRESPONDIENTE!!!")});
        QCOMPARE(Guion().avisos.constFirst().titulo, QStringLiteral("ATENCION!"));
        ModGlobalIF::LiberaObjetos();
    }
};

// QTEST_MAIN builds the application and runs the slots in declaration order, an order the shared
// database depends on.
QTEST_MAIN(PruebaVentanaRecodifica)
#include "PruebaVentanaRecodifica.moc"
