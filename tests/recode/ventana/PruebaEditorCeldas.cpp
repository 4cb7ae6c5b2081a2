/*
 * Each test gets a fresh window from init and loses it in cleanup, so no grid rows, focus or
 * queued answers carry over between tests; the demo database is created once in initTestCase. The
 * tests drive the grid and its line editor with real key and mouse events and check the worksheet
 * text, the current cell, the focus and the messages the scripted operator collected. Worksheet
 * row 1 is the first data row, shown at model index 0, which is why Clic and the currentIndex
 * checks subtract one. Answers queued on Guion() before an action are what its questions receive.
 */
#include "BaseVentana.h"

#include "FiltroTeclas.h"

#include <QCheckBox>
#include <QPushButton>

// The cell editor laid over the grid: what opens it, what it commits, the moves after an
// entry, validation of typed codes, row keys and scrolling.
class PruebaEditorCeldas : public BaseVentana {
    Q_OBJECT

    QStringList Columna(int columna) {
        // Row 0 is the header, so with Rows() equal to 5 this returns the four data texts of rows
        // 1 to 4.
        QStringList textos;
        for (int fila = 1; fila < H().Rows(); ++fila)
            textos << H().TextMatrix(fila, columna);
        return textos;
    }

private Q_SLOTS:
    void initTestCase() {
        QLocale::setDefault(QLocale::c()); // "." is the decimal separator, as in 12.5
        CreaBase();
    }
    void init() { Abre(); }
    void cleanup() { Cierra(); }

    // A printable key on the grid opens the editor with only that key as its text. Key_Z without
    // Shift types "z", the cursor stays after it, and the editor covers exactly the cell.
    void letraAbreConEsaLetra() {
        H().SetTextMatrix(1, 0, QStringLiteral("ABC"));
        Clic(1, 0);
        QTest::keyClick(Grid(), Qt::Key_Z);
        QVERIFY(Editor()->isVisible());
        QVERIFY(Editor()->hasFocus());
        QCOMPARE(Editor()->text(), QStringLiteral("z"));
        QCOMPARE(Editor()->cursorPosition(), 1);
        QCOMPARE(Editor()->geometry().size(), Grid()->visualRect(H().index(0, 0)).size());
    }

    // Unlike a letter, Enter and a double click keep the cell's text, with the cursor at its end
    // (3 for "ABC"). Escape closes the editor in between, so the double click has to open it
    // again.
    void enterYDobleClicAbrenConElTexto() {
        H().SetTextMatrix(1, 0, QStringLiteral("ABC"));
        Clic(1, 0);
        QTest::keyClick(Grid(), Qt::Key_Return);
        QVERIFY(Editor()->isVisible());
        QCOMPARE(Editor()->text(), QStringLiteral("ABC"));
        QCOMPARE(Editor()->cursorPosition(), 3);

        QTest::keyClick(Editor(), Qt::Key_Escape);
        QVERIFY(!Editor()->isVisible());
        const QRect celda = Grid()->visualRect(H().index(0, 0));
        QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, celda.center());
        QVERIFY(Editor()->isVisible());
        QCOMPARE(Editor()->text(), QStringLiteral("ABC"));
    }

    // Column 1 holds the description: neither a letter nor Enter opens the editor there, and its
    // text stays empty.
    void laDescripcionNoSeEdita() {
        Clic(1, 1);
        QCOMPARE(Celda(), QPoint(1, 1));
        QTest::keyClick(Grid(), Qt::Key_A);
        QTest::keyClick(Grid(), Qt::Key_Return);
        QVERIFY(!Editor()->isVisible());
        QCOMPARE(H().TextMatrix(1, 1), QString());
    }

    // A known current code fills the description and the new code, and moves to column 2 of the
    // same row with the focus back on the grid.
    void codigoValidoCompletaYPasaAlNuevo() {
        Escribe(1, 0, QStringLiteral("1001"));
        QCOMPARE(H().TextMatrix(1, 0), QStringLiteral("1001"));
        QCOMPARE(H().TextMatrix(1, 1), QStringLiteral("TORNILLO AUTOPERFORANTE 1/4 X 1"));
        QCOMPARE(H().TextMatrix(1, 2), QStringLiteral("7790001000011"));
        QCOMPARE(Celda(), QPoint(1, 2));
        QVERIFY(!Editor()->isVisible());
        QVERIFY(Grid()->hasFocus());
        QCOMPARE(Grid()->currentIndex(), H().index(0, 2));

        // Enter in the new code of the last row adds a row and goes to its first column.
        Escribe(1, 2, QStringLiteral("NUEVO-1"));
        // The worksheet starts with a header and one row; Enter on the last row's new code makes
        // it 3.
        QCOMPARE(H().Rows(), 3);
        QCOMPARE(H().TextMatrix(1, 2), QStringLiteral("NUEVO-1"));
        QCOMPARE(Celda(), QPoint(2, 0));
        QCOMPARE(Guion().avisos.size(), 0);
    }

    // An unknown code raises one critical message, keeps the editor open with the typed text on
    // the same cell, and fills no description.
    void codigoDesconocidoQuedaEnLaCelda() {
        Escribe(1, 0, QStringLiteral("NO-EXISTE"));
        QCOMPARE(Guion().Textos(), QStringList{QStringLiteral("El Articulo Informado no existe")});
        QCOMPARE(Guion().avisos.constFirst().titulo, QStringLiteral("Aviso al operador"));
        QCOMPARE(Guion().avisos.constFirst().estilo, Estilo::Critico);
        QVERIFY(Editor()->isVisible());
        QCOMPARE(Editor()->text(), QStringLiteral("NO-EXISTE"));
        QCOMPARE(Celda(), QPoint(1, 0));
        QCOMPARE(H().TextMatrix(1, 1), QString());
    }

    // A respuesta of 0 queues no answer. "con punto" relies on the C locale set in initTestCase;
    // "el mismo articulo" is the row's own current code; "vacio" is a single blank, refused as
    // missing. Answering No adds a second message and keeps the editor open.
    void nuevoCodigoExistente_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("permite");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<bool>("aceptado");
        const QString pregunta = QStringLiteral("El Código de Articulo nuevo ya existe,¿Es esto Correcto?");
        QTest::newRow("si") << "1002" << false << Respuesta::Si << QStringList{pregunta} << true;
        QTest::newRow("no") << "1002" << false << Respuesta::No
                            << QStringList{pregunta, QStringLiteral("El Código de Articulo Nuevo ya Existe")}
                            << false;
        QTest::newRow("con punto") << "12.5" << false << 0 << QStringList() << true;
        QTest::newRow("permitido") << "1002" << true << 0 << QStringList() << true;
        QTest::newRow("el mismo articulo") << "1004" << false << 0 << QStringList() << true;
        QTest::newRow("inexistente") << "NUEVO-9" << false << 0 << QStringList() << true;
        QTest::newRow("vacio") << " " << false << 0
                               << QStringList{QStringLiteral("Debe Informar el Codigo de Articulo Nuevo")}
                               << false;
    }

    // The current code is always 1004, so each row tests only the new code. When it is accepted,
    // Enter on the last row adds a row and moves to (2,0); otherwise the editor stays on (1,2).
    void nuevoCodigoExistente() {
        QFETCH(QString, codigo);
        QFETCH(bool, permite);
        QFETCH(int, respuesta);
        QFETCH(QStringList, mensajes);
        QFETCH(bool, aceptado);
        V().ChkPermiteExistente->setChecked(permite);
        Escribe(1, 0, QStringLiteral("1004"));
        if (respuesta)
            Guion().respuestas.enqueue(respuesta);
        Escribe(1, 2, codigo);
        QCOMPARE(Guion().Textos(), mensajes);
        QCOMPARE(Editor()->isVisible(), !aceptado);
        QCOMPARE(Celda(), aceptado ? QPoint(2, 0) : QPoint(1, 2));
        if (aceptado)
            QCOMPARE(H().TextMatrix(1, 2), codigo);
    }

    // Only the letter case changes: the row's own article, renamed, is no merge to ask about.
    void cambioDeMayusculas() {
        // The filled description confirms that PIN-01 exists before its lower-case form is typed
        // as the new code.
        Escribe(1, 0, QStringLiteral("PIN-01"));
        QVERIFY(!H().TextMatrix(1, 1).isEmpty());
        Escribe(1, 2, QStringLiteral("pin-01"));
        QCOMPARE(Guion().Textos(), QStringList());
        QCOMPARE(H().TextMatrix(1, 2), QStringLiteral("pin-01"));
        QCOMPARE(Celda(), QPoint(2, 0));
    }

    // After "1", the keys ",5,.7" give "1", one separator, then "57": the first comma becomes the
    // decimal separator, and every later comma or period is dropped.
    void separadorDecimal() {
        const QString separador(FiltroTeclas::SeparadorDecimal());
        Clic(1, 2);
        QTest::keyClicks(Grid(), QStringLiteral("1"));
        QTest::keyClicks(Editor(), QStringLiteral(",5,.7"));
        QCOMPARE(Editor()->text(), QStringLiteral("1") + separador + QStringLiteral("57"));

        // The current code takes both characters as they are.
        QTest::keyClick(Editor(), Qt::Key_Escape);
        Clic(1, 0);
        QTest::keyClicks(Grid(), QStringLiteral("A"));
        QTest::keyClicks(Editor(), QStringLiteral(",.,"));
        QCOMPARE(Editor()->text(), QStringLiteral("A,.,"));
    }

    // Escape must close only the editor: the window staying visible shows it did not reach the
    // toolbar's cancel.
    void escDejaElTextoAnterior() {
        H().SetTextMatrix(1, 0, QStringLiteral("ABC"));
        Clic(1, 0);
        QTest::keyClicks(Grid(), QStringLiteral("Z"));
        QTest::keyClicks(Editor(), QStringLiteral("ZZ"));
        QTest::keyClick(Editor(), Qt::Key_Escape);
        QVERIFY(!Editor()->isVisible());
        QVERIFY(V().isVisible()); // not the toolbar's "CANCELAR"
        QCOMPARE(H().TextMatrix(1, 0), QStringLiteral("ABC"));
        QCOMPARE(H().TextMatrix(1, 1), QString());
        QCOMPARE(Guion().avisos.size(), 0);
        // Going back to the grid afterwards commits nothing either.
        Clic(1, 2);
        // After Escape, the later click on another cell finds no pending text to commit.
        QCOMPARE(H().TextMatrix(1, 0), QStringLiteral("ABC"));
    }

    void otraCeldaValidaElEditor() {
        // Leaving by a click validates as Enter does: the row gets its description.
        Clic(1, 0);
        Teclea(QStringLiteral("1001"));
        Clic(1, 2);
        QCOMPARE(H().TextMatrix(1, 0), QStringLiteral("1001"));
        QCOMPARE(H().TextMatrix(1, 1), QStringLiteral("TORNILLO AUTOPERFORANTE 1/4 X 1"));
        QVERIFY(!Editor()->isVisible());
        QCOMPARE(Celda(), QPoint(1, 2));
        QCOMPARE(Guion().avisos.size(), 0);

        // A refused code is said once and keeps the editor, and the keys, on its cell.
        Clic(1, 0);
        Teclea(QStringLiteral("NO-EXISTE"));
        Clic(1, 2);
        // The message appears once although the click both leaves the cell and tries to select
        // another, and the refused text never replaces the cell's "1001".
        QCOMPARE(Guion().Textos(), QStringList{QStringLiteral("El Articulo Informado no existe")});
        QVERIFY(Editor()->isVisible());
        QCOMPARE(Foco(), static_cast<QWidget*>(Editor()));
        QCOMPARE(Celda(), QPoint(1, 0));
        QCOMPARE(Grid()->currentIndex(), H().index(0, 0));
        QCOMPARE(H().TextMatrix(1, 0), QStringLiteral("1001"));
    }

    // Tab validates the new code and asks the one question, which the single queued Si answers.
    // The later click on the same cell must not ask again: Textos keeps one entry.
    void tabYLuegoLaGrillaNoPreguntaDosVeces() {
        Escribe(1, 0, QStringLiteral("1004"));
        Guion().respuestas.enqueue(Respuesta::Si);
        Clic(1, 2);
        Teclea(QStringLiteral("1002"));
        Tecla(Qt::Key_Tab); // validated here: the existing code is asked about once
        QVERIFY(Foco() != static_cast<QWidget*>(Editor()));
        Clic(1, 2);
        QCOMPARE(Guion().Textos(),
                 QStringList{QStringLiteral("El Código de Articulo nuevo ya existe,¿Es esto Correcto?")});
        QCOMPARE(H().TextMatrix(1, 2), QStringLiteral("1002"));
        QVERIFY(!Editor()->isVisible());
    }

    // Moving the focus to a check box leaves the editor open and uncommitted; only the click back
    // on the grid commits "Y2".
    void laGrillaRecuperaElFocoYEscribe() {
        Clic(1, 2);
        QTest::keyClicks(Grid(), QStringLiteral("Y"));
        QTest::keyClicks(Editor(), QStringLiteral("2"));
        V().chkBlancos->setFocus();
        QVERIFY(Editor()->isVisible());
        QCOMPARE(H().TextMatrix(1, 2), QString());
        Clic(1, 2);
        QCOMPARE(H().TextMatrix(1, 2), QStringLiteral("Y2"));
        QVERIFY(!Editor()->isVisible());
    }

    // End on the grid moves the focus to the next control without changing the current cell.
    void finPasaAlControlSiguiente() {
        Clic(1, 0);
        QVERIFY(Grid()->hasFocus());
        QTest::keyClick(Grid(), Qt::Key_End);
        QVERIFY(!Grid()->hasFocus());
        QCOMPARE(Celda(), QPoint(1, 0));
    }

    // Delete on the only row clears it instead of removing it, so two rows remain. Insert at row 3
    // of F1 to F4 puts an empty row before F3 and keeps the cell on (3,0). Delete at row 4, now
    // F3, removes F3 and leaves the cell on (4,0), which is F4.
    void suprimirEInsertar() {
        Escribe(1, 0, QStringLiteral("1004"));
        Clic(1, 0);
        QTest::keyClick(Grid(), Qt::Key_Delete);
        QCOMPARE(H().Rows(), 2);
        QCOMPARE(Columna(0), QStringList{QString()});
        QCOMPARE(Columna(1), QStringList{QString()});

        H().SetRows(5);
        for (int fila = 1; fila < 5; ++fila)
            H().SetTextMatrix(fila, 0, QStringLiteral("F%1").arg(fila));
        Clic(3, 0);
        QTest::keyClick(Grid(), Qt::Key_Insert);
        QCOMPARE(Columna(0), (QStringList{"F1", "F2", "", "F3", "F4"}));
        QCOMPARE(Celda(), QPoint(3, 0));
        QCOMPARE(Grid()->currentIndex(), H().index(2, 0));

        Clic(4, 0);
        QTest::keyClick(Grid(), Qt::Key_Delete);
        QCOMPARE(Columna(0), (QStringList{"F1", "F2", "", "F4"}));
        QCOMPARE(Celda(), QPoint(4, 0));
    }

    // Each round opens the editor with Space and leaves it with Down, moving one row: 60 rounds
    // from row 1 end on row 61 (index 60), which the grid must have scrolled into full view. Up
    // then moves back to row 60.
    void flechasDelEditorYDesplazamiento() {
        H().SetRows(300);
        Clic(1, 0);
        for (int paso = 0; paso < 60; ++paso) {
            QTest::keyClick(Grid(), Qt::Key_Space);
            QTest::keyClick(Editor(), Qt::Key_Down);
        }
        QCOMPARE(Celda(), QPoint(61, 0));
        const QRect celda = Grid()->visualRect(H().index(60, 0));
        QVERIFY(Grid()->viewport()->rect().contains(celda));
        QTest::keyClick(Grid(), Qt::Key_Space);
        QTest::keyClick(Editor(), Qt::Key_Up);
        QCOMPARE(Celda(), QPoint(60, 0));
        QCOMPARE(Guion().avisos.size(), 0);
    }

    // Enter in the prefix fields moves the focus forward: old prefix, then new prefix, then the
    // prefix button.
    void prefijosConEnter() {
        V().TxtPrefijoAnt->setFocus();
        QTest::keyClick(V().TxtPrefijoAnt, Qt::Key_Return);
        QVERIFY(V().TxtPrefijoNvo->hasFocus());
        QTest::keyClick(V().TxtPrefijoNvo, Qt::Key_Return);
        QVERIFY(V().CmdPrefijo->hasFocus());
    }

    void coloresDelEditor() {
        // The colours are set before the editor opens, and the check shows they are applied to it.
        ModGlobalIF::gColorFondo = 0x0000FF; // red, as Windows numbers it
        ModGlobalIF::gColorLetra = 0xFF0000; // blue
        Clic(1, 0);
        QTest::keyClick(Grid(), Qt::Key_A);
        QCOMPARE(Editor()->palette().color(QPalette::Base), QColor(Qt::red));
        QCOMPARE(Editor()->palette().color(QPalette::Text), QColor(Qt::blue));
    }
};

// The test shows widgets, so it needs a full application.
QTEST_MAIN(PruebaEditorCeldas)
#include "PruebaEditorCeldas.moc"
