#include "BaseVentana.h"

#include "Maestros.h"
#include "ModeloMaestro.h"
#include "OperadorQt.h"

#include <QCheckBox>
#include <QQueue>
#include <QTimer>

// Where the keyboard is after each kind of question, message and dialog, answered by keyboard
// in the real dialogs: the operator's next keys must land in the worksheet.
class PruebaFocoVentana : public BaseVentana {
    Q_OBJECT

    std::unique_ptr<OperadorQt> m_qt;
    InterfazOperador* m_anterior = nullptr;
    QQueue<QList<QKeyCombination>> m_respuestas; // the keys for each dialog, in turn
    QTimer m_contestador;

    // Each dialog that opens gets the next keys, sent to the control that has the focus in it.
    void Contesta(const QList<QKeyCombination>& teclas) { m_respuestas.enqueue(teclas); }

    void ContestaSiHay() {
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* foco = QApplication::focusWidget();
        if (m_respuestas.isEmpty() || !modal || !foco || foco->window() != modal)
            return;
        for (const QKeyCombination tecla : m_respuestas.dequeue())
            QTest::keyClick(QApplication::focusWidget(), tecla.key(), tecla.keyboardModifiers());
    }

    // The keys are back in the worksheet: the grid or the open cell editor holds them.
    bool EnLaHoja() {
        return Foco() == static_cast<QWidget*>(Grid()) || Foco() == static_cast<QWidget*>(Editor());
    }

private Q_SLOTS:
    // One window for every case: closing a window ends the program's event loop for good.
    void initTestCase() {
        CreaBase();
        connect(&m_contestador, &QTimer::timeout, this, [this] { ContestaSiHay(); });
        m_contestador.start(5);
        Abre();
        m_qt = std::make_unique<OperadorQt>(&V());
        m_anterior = EstablecerOperador(m_qt.get());
    }

    void init() {
        V().InicializaGrid2();
        Grid()->setFocus();
        Escribe(1, 0, QStringLiteral("1004"));
        QCOMPARE(H().TextMatrix(1, 1), QStringLiteral("TORNILLO FRESADO 3/16 X 2"));
        QTRY_VERIFY(EnLaHoja());
    }

    void cleanup() {
        QVERIFY2(m_respuestas.isEmpty(), "a dialog the test expected never opened");
        m_respuestas.clear();
    }

    void cleanupTestCase() {
        EstablecerOperador(m_anterior);
        m_qt.reset();
        Cierra();
    }

    // Each case: what the operator does, the keys that answer each dialog it opens, and the
    // text the next key typed must be in (the cell editor's).
    void tecleaTrasCadaPregunta_data() {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QList<QList<QKeyCombination>>>("respuestas");
        QTest::addColumn<QString>("texto");
        using Respuestas = QList<QList<QKeyCombination>>;
        const QList<QKeyCombination> enter{Qt::Key_Return};
        const QList<QKeyCombination> esc{Qt::Key_Escape};
        // Enter takes "Sí": the new code is accepted and the next row's first cell is current.
        QTest::newRow("codigo existente, si") << "1002" << Respuestas{enter} << "Z";
        // Esc is "No": the message follows, and the refused code stays in its open editor.
        QTest::newRow("codigo existente, no") << "1002" << Respuestas{esc, enter} << "1002Z";
        QTest::newRow("esc, no abandona") << "esc" << Respuestas{enter} << "Z";
        QTest::newRow("F12, no cierra") << "F12" << Respuestas{enter} << "Z";
        QTest::newRow("archivo cancelado") << "archivo" << Respuestas{enter, esc} << "Z";
        QTest::newRow("consulta cerrada") << "F3" << Respuestas{esc} << "Z";
    }

    void tecleaTrasCadaPregunta() {
        QFETCH(QString, accion);
        QFETCH(QList<QList<QKeyCombination>>, respuestas);
        QFETCH(QString, texto);
        for (const auto& teclas : respuestas)
            Contesta(teclas);
        if (accion == QLatin1String("esc")) {
            Tecla(Qt::Key_Escape);
        } else if (accion == QLatin1String("F12")) {
            Tecla(Qt::Key_F12);
            QVERIFY(V().isVisible());
        } else if (accion == QLatin1String("archivo")) {
            Tecla(Qt::Key_C, Qt::AltModifier);
        } else if (accion == QLatin1String("F3")) {
            Tecla(Qt::Key_F3);
        } else {
            Clic(1, 2);
            Teclea(accion);
            Tecla(Qt::Key_Return);
        }
        QTRY_VERIFY(m_respuestas.isEmpty());
        QTRY_VERIFY(EnLaHoja());
        Teclea(QStringLiteral("Z"));
        QCOMPARE(Foco(), static_cast<QWidget*>(Editor()));
        QCOMPARE(Editor()->text(), texto);
        QVERIFY(!V().ChkEstadisticas->isChecked());
    }

    // A message in the master-table window gives the keys back to its grid, not to the
    // worksheet behind it; closing it gives them back to the worksheet.
    void planillaConservaElTeclado() {
        Tecla(Qt::Key_F4);
        auto* maestro = V().findChild<VentanaMaestro*>();
        QVERIFY(maestro);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(maestro));
        maestro->Grilla()->setFocus();
        maestro->Grilla()->setCurrentIndex(maestro->Modelo()->index(0, 1)); // IDARTICULO
        Contesta({Qt::Key_Return});
        Teclea(QStringLiteral("X"));
        QTRY_VERIFY(m_respuestas.isEmpty());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(maestro));
        QTRY_COMPARE(Foco(), static_cast<QWidget*>(maestro->Grilla()));
        Tecla(Qt::Key_Escape);
        QTRY_VERIFY(EnLaHoja());
        Teclea(QStringLiteral("Z"));
        QCOMPARE(Editor()->text(), QStringLiteral("Z"));
    }

    // The window manager's close asks as Esc does when a row holds a code; Sí closes. (Last:
    // it closes the window.)
    void cerrarConParesPregunta() {
        Contesta({Qt::Key_Return});
        V().close();
        QTRY_VERIFY(m_respuestas.isEmpty());
        QVERIFY(V().isVisible());
        QCOMPARE(H().TextMatrix(1, 0), QStringLiteral("1004"));
        Contesta({QKeyCombination(Qt::AltModifier, Qt::Key_S)});
        V().close();
        QVERIFY(!V().isVisible());
    }
};

QTEST_MAIN(PruebaFocoVentana)
#include "PruebaFocoVentana.moc"
