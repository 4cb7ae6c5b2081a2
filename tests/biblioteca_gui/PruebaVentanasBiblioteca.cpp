/*
 * Exercises the library's Qt windows on screen. It covers the command bar's clicks and keys,
 * OperadorQt's message boxes and their answer codes, the progress window run through
 * VentanaProgreso, the Spanish Qt file dialog, filter conversion, and opening with no desktop. A
 * modal box blocks the test while it is up, so Respondedor arms a timer before the call that opens
 * it. When the timer fires inside the box's event loop, it records what the box shows and presses
 * a key; the test then checks both the returned answer and what was recorded.
 */
#include "CmdBar.h"
#include "DialogoProgreso.h"
#include "Equipo.h"
#include "OperadorQt.h"
#include "Traducciones.h"
#include "VentanaProgreso.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Answers the next modal box with a key, once it is up, and keeps what it showed.
struct Respondedor {
    // Filled in from the box that was answered, and still empty or zero if no box ever appeared.
    QString titulo, texto;
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    int botones = 0;
    QStringList rotulos;
    QString predeterminado;

    // Must be called before the blocking call that shows the box. The timer fires every 10 ms
    // until an active modal QMessageBox exists, answers it once, and then deletes itself. It
    // captures this, so the Respondedor has to outlive that box.
    void Pulsar(int tecla) {
        auto* reloj = new QTimer;
        QObject::connect(reloj, &QTimer::timeout, [this, reloj, tecla] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caja)
                return;
            titulo = caja->windowTitle();
            texto = caja->text();
            icono = caja->icon();
            // Counts the buttons shown, so a test can check the style's button set.
            botones = static_cast<int>(caja->buttons().size());
            rotulos.clear();
            for (const QAbstractButton* boton : caja->buttons())
                rotulos << boton->text();
            // The default button's label, or empty when the box has none.
            predeterminado = caja->defaultButton() ? caja->defaultButton()->text() : QString();
            // The key goes to the box itself; its shortcuts and default button decide which answer
            // closes it.
            QTest::keyClick(caja, Qt::Key(tecla));
            reloj->deleteLater();
        });
        reloj->start(10);
    }
};

} // namespace

class PruebaVentanasBiblioteca : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void barraClicYTeclas() {
        CmdBar barra;
        barra.show();
        QStringList recibidos;
        connect(&barra, &CmdBar::click, this, [&](QString& boton) {
            recibidos << boton;
            // The name is passed by reference and handlers run in connection order, so the second
            // handler receives "CERRAR".
            boton = QStringLiteral("CERRAR"); // the window's handler may rename it
        });
        connect(&barra, &CmdBar::click, this, [&](QString& boton) { recibidos << boton; });

        QTest::mouseClick(barra.Boton("GRABAR"), Qt::LeftButton);
        QCOMPARE(recibidos, (QStringList{"GRABAR", "CERRAR"}));

        recibidos.clear();
        int tecla = Qt::Key_F2;
        // A handled key is consumed and set to 0, and it fires its button's click like a mouse
        // click does.
        barra.ManejarTecla(tecla);
        QCOMPARE(tecla, 0);
        tecla = Qt::Key_Escape;
        barra.ManejarTecla(tecla);
        // F2 gave NUEVO and Escape gave CANCELAR, each renamed by the first handler.
        QCOMPARE(recibidos, (QStringList{"NUEVO", "CERRAR", "CANCELAR", "CERRAR"}));

        // A key without a button, or of a disabled button, passes on untouched.
        recibidos.clear();
        tecla = Qt::Key_A;
        barra.ManejarTecla(tecla);
        QCOMPARE(tecla, int(Qt::Key_A));
        barra.Boton("GRABAR")->setEnabled(false);
        // F10 stays untouched once GRABAR is disabled, and no click is sent.
        tecla = Qt::Key_F10;
        barra.ManejarTecla(tecla);
        QCOMPARE(tecla, int(Qt::Key_F10));
        QVERIFY(recibidos.isEmpty());

        for (const QString& nombre : CmdBar::Botones())
            QVERIFY(barra.Boton(nombre));
        // setProperty returns true only for a declared Q_PROPERTY, so this proves StyleBar is one
        // of CmdBar's properties, not a dynamic property.
        QVERIFY(barra.setProperty("StyleBar", true));
        QVERIFY(barra.Boton("NUEVO")->autoRaise());
    }

    void cajaDeMensajes_data() {
        QTest::addColumn<int>("estilo");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<int>("botones");
        QTest::addColumn<int>("icono");
        // Each row gives a style sum, the key pressed, and the expected answer, button count and
        // icon. Adding 256 changes the Return answer from 6 to 7, and adding 512 changes it from 3
        // to 5, so those addends move the default button.
        QTest::newRow("si/no, no por defecto")
            << 4 + 32 + 256 << int(Qt::Key_Return) << 7 << 2 << int(QMessageBox::Question);
        QTest::newRow("si/no, si por defecto")
            << 4 + 32 << int(Qt::Key_Return) << 6 << 2 << int(QMessageBox::Question);
        QTest::newRow("anular/reintentar/omitir")
            << 2 + 16 << int(Qt::Key_Return) << 3 << 3 << int(QMessageBox::Critical);
        QTest::newRow("omitir por defecto")
            << 2 + 16 + 512 << int(Qt::Key_Return) << 5 << 3 << int(QMessageBox::Critical);
        // Escape in the three-button box answers 2.
        QTest::newRow("escape en si/no/cancelar")
            << 3 + 48 << int(Qt::Key_Escape) << 2 << 3 << int(QMessageBox::Warning);
        QTest::newRow("aceptar") << 64 << int(Qt::Key_Return) << 1 << 1 << int(QMessageBox::Information);
    }
    void cajaDeMensajes() {
        QFETCH(int, estilo);
        QFETCH(int, tecla);
        QFETCH(int, respuesta);
        QFETCH(int, botones);
        QFETCH(int, icono);
        OperadorQt operador;
        Respondedor respondedor;
        respondedor.Pulsar(tecla);
        // The '\r' in the message is shown as a line break, as the check on the text shows.
        QCOMPARE(
            operador.MsgBox("¿Realmente desea abandonar\rla carga de datos?", estilo, "Aviso al Operador"),
            respuesta);
        QCOMPARE(respondedor.titulo, QStringLiteral("Aviso al Operador"));
        QCOMPARE(respondedor.texto, QStringLiteral("¿Realmente desea abandonar\nla carga de datos?"));
        QCOMPARE(respondedor.botones, botones);
        QCOMPARE(int(respondedor.icono), icono);
    }

    void ventanaDeProgreso() {
        QWidget ventana;
        ventana.setGeometry(100, 100, 400, 300);
        ventana.show();
        OperadorQt operador(&ventana);
        // EstablecerOperador returns the operator it replaces; it is put back at the end so later
        // tests keep it.
        InterfazOperador* anterior = EstablecerOperador(&operador);
        VentanaProgreso::Abrir("Recodificacion de Articulos");
        // The dialog is made as a child of the operator's window, which is why findChild locates
        // it.
        DialogoProgreso* progreso = ventana.findChild<DialogoProgreso*>();
        QVERIFY(progreso && progreso->isVisible());
        QCOMPARE(progreso->windowTitle(), QStringLiteral("Recodificacion de Articulos"));
        // Centred on the window that started the work (to the window frame's few pixels), also
        // after that window moved.
        QVERIFY((progreso->frameGeometry().center() - ventana.frameGeometry().center()).manhattanLength() <=
                8);
        QVERIFY(progreso->isModal());
        VentanaProgreso::Paso(3, "3 ART1 Tornillo ART9", 10);
        QCOMPARE(progreso->Texto(), QStringLiteral("3 ART1 Tornillo ART9"));
        QVERIFY(progreso->BarraVisible());
        // Paso(value, text, total) shows the text and sets the bar to the value against the total.
        QCOMPARE(progreso->Valor(), 3);
        VentanaProgreso::Paso(0, "sin total");
        // A zero total keeps the bar shown but busy, so the window never shows an empty bar.
        QVERIFY(progreso->BarraVisible() && progreso->Ocupada()); // busy, never an empty window
        // A long step text wraps onto more lines and the window grows to show them whole.
        VentanaProgreso::Paso(4,
                              "4 ARTICULO-DE-CODIGO-LARGO Tornillo hexagonal de cabeza fresada "
                              "ARTICULO-NUEVO-LARGO (1234 pares/s, faltan 12:34)",
                              10);
        // The height must be at least what the layout needs at the current width, so every wrapped
        // line fits.
        QVERIFY(progreso->height() >= progreso->layout()->totalHeightForWidth(progreso->width()));
        QVERIFY(progreso->BotonDetener()->isHidden()); // this work cannot stop
        QTest::keyClick(progreso, Qt::Key_Escape);     // the operator cannot close it
        QVERIFY(progreso->isVisible());
        VentanaProgreso::Cerrar();
        QVERIFY(!progreso->isVisible());
        // The second Cerrar runs with no window open.
        VentanaProgreso::Cerrar();
        ventana.move(300, 200);
        // The same DialogoProgreso object is reused on reopening: progreso is checked again
        // without another findChild, and it is centred on the moved window.
        VentanaProgreso::Abrir("Otra");
        QVERIFY((progreso->frameGeometry().center() - ventana.frameGeometry().center()).manhattanLength() <=
                8);
        VentanaProgreso::Cerrar();
        EstablecerOperador(anterior);
    }

    // Work that can stop: "Detener", Esc and the close button ask; only Sí stops it.
    void progresoQueSeDetiene() {
        QWidget ventana;
        ventana.show();
        OperadorQt operador(&ventana);
        InterfazOperador* anterior = EstablecerOperador(&operador);
        VentanaProgreso::Abrir("Recodificacion de Articulos", VentanaProgreso::Detenible);
        auto* progreso = ventana.findChild<DialogoProgreso*>();
        QVERIFY(progreso && progreso->BotonDetener()->isVisible());
        Respondedor no;
        // Escape on the question answers No, so the work goes on.
        no.Pulsar(Qt::Key_Escape);
        QTest::keyClick(progreso, Qt::Key_Escape);
        QVERIFY(no.texto.startsWith(QStringLiteral("¿Realmente desea detener")));
        QCOMPARE(no.predeterminado, QStringLiteral("&No"));
        QVERIFY(!VentanaProgreso::Detenida());
        Respondedor si;
        // S answers yes, which stops the work and disables the stop button.
        si.Pulsar(Qt::Key_S);
        progreso->BotonDetener()->click();
        QVERIFY(VentanaProgreso::Detenida());
        QVERIFY(!progreso->BotonDetener()->isEnabled());
        VentanaProgreso::Cerrar();
        // Cerrar resets the stopped state, so a later Detenida is false again.
        QVERIFY(!VentanaProgreso::Detenida());
        // Opened again, it is not stopped.
        VentanaProgreso::Abrir("Otra", VentanaProgreso::Detenible);
        QVERIFY(!VentanaProgreso::Detenida() && progreso->BotonDetener()->isEnabled());
        VentanaProgreso::Cerrar();
        EstablecerOperador(anterior);
    }

    // The buttons may say what they do; the answers stay the style's.
    void botonesQueDicenLoQueHacen() {
        OperadorQt operador;
        Respondedor respondedor;
        // M picks "Si&mular", the second label, whose answer is the style's second one, No.
        respondedor.Pulsar(Qt::Key_M);
        QCOMPARE(operador.MsgBoxBotones("¿Recodificar?",
                                        Estilo::SiNoCancelar + Estilo::Pregunta + Estilo::TercerBoton,
                                        "Aviso al Operador", {"&Recodificar", "Si&mular", "Cancelar"}),
                 Respuesta::No);
        // Sorted because the box may lay out its buttons in any order; only the set of labels is
        // compared.
        respondedor.rotulos.sort();
        QCOMPARE(respondedor.rotulos, (QStringList{"&Recodificar", "Cancelar", "Si&mular"}));
        QCOMPARE(respondedor.predeterminado, QStringLiteral("Cancelar"));
    }

    void dialogosEnCastellano() {
        // Installs the Spanish Qt translations. DontUseNativeDialog makes Qt build its own
        // widgets, whose translated labels can then be found.
        QVERIFY(Traducciones::InstalaQt());
        QFileDialog dialogo(nullptr, QString(), QString(), QStringLiteral("Pares (*.csv)"));
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        dialogo.show();
        // "lookInLabel" is the object name Qt gives the label in its own file dialog.
        const auto* buscarEn = dialogo.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        QVERIFY(buscarEn);
        QCOMPARE(buscarEn->text(), QStringLiteral("Ver en:"));
        QCOMPARE(dialogo.windowTitle(), QStringLiteral("Guardar como"));
        const auto* botones = dialogo.findChild<QDialogButtonBox*>();
        QVERIFY(botones && botones->button(QDialogButtonBox::Cancel));
        QCOMPARE(botones->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    }

    void filtroDeArchivos_data() {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("qt");
        // The '|'-separated name and pattern pairs become Qt filters joined by ";;". Several
        // patterns are joined by a blank and "*.*" becomes "*". A name without a pattern in
        // parentheses gets one added, and a trailing '|' is ignored.
        QTest::newRow("paginas web") << "Páginas Web (*.htm)|*.htm|"
                                     << "Páginas Web (*.htm)";
        QTest::newRow("varios") << "Texto (*.txt)|*.txt;*.csv|Todos (*.*)|*.*"
                                << "Texto (*.txt *.csv);;Todos (*)";
        QTest::newRow("nombre sin patron") << "Access|*.mdb|"
                                           << "Access (*.mdb)";
        QTest::newRow("vacio") << ""
                               << "";
    }
    void filtroDeArchivos() {
        QFETCH(QString, filtro);
        QFETCH(QString, qt);
        QCOMPARE(OperadorQt::FiltroQt(filtro), qt);
    }

    void sinEscritorioNoAbreNada() {
        // In the environment these tests run in, HayEscritorio is false and AbrirEnEscritorio
        // refuses even an existing file.
        QVERIFY(!Equipo::HayEscritorio());
        QVERIFY(!Equipo::AbrirEnEscritorio(QApplication::applicationFilePath()));
    }
};

QTEST_MAIN(PruebaVentanasBiblioteca)
#include "PruebaVentanasBiblioteca.moc"
