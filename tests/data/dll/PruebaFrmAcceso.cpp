// The connection dialog, offscreen: its controls, tab order, and how it closes.

#include "OperadorGuion.h"
#include "frmAcceso.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Runs accion on the dialog once it is shown modally.
void AlMostrarse(std::function<void(frmAcceso&)> accion) {
    // The zero-delay timer fires from the event loop that the modal dialog runs, so AlMostrarse
    // must be called before the call that shows the dialog, as every test here does before
    // MostrarAcceso or OpenServerADODB.
    QTimer::singleShot(0, [accion] {
        // qobject_cast yields null when the top modal widget is not a frmAcceso; QVERIFY then
        // records the failure and returns from the lambda without running accion.
        auto* ventana = qobject_cast<frmAcceso*>(QApplication::activeModalWidget());
        QVERIFY(ventana);
        accion(*ventana);
    });
}

// Brace order follows DatosConexion's fields, as the tests read them back: usuario "sa", clave
// "clave", base "ERP", servidor "SRV1", plataforma 1. Starting at 1 lets aceptarDevuelveLoEscrito
// show that the dialog ignores the incoming platform.
DatosConexion Datos() {
    return {QStringLiteral("sa"), QStringLiteral("clave"), QStringLiteral("ERP"), QStringLiteral("SRV1"), 1};
}

} // namespace

class PruebaFrmAcceso : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void controles() {
        frmAcceso ventana;
        QCOMPARE(ventana.windowTitle(), QStringLiteral("Control de Acceso"));
        // The ampersands mark mnemonics; the buddy checked below is what sends Alt+U to the user
        // field.
        QCOMPARE(ventana.lbUsuario->text(), QStringLiteral("&Usuario"));
        QCOMPARE(ventana.lbcontrasena->text(), QStringLiteral("&Contraseña"));
        QCOMPARE(ventana.Label1->text(), QStringLiteral("&Base de Datos"));
        QCOMPARE(ventana.Label2->text(), QStringLiteral("&Servidor"));
        QCOMPARE(ventana.lbUsuario->buddy(), ventana.TxtUserId);
        QCOMPARE(ventana.TxtUserPassword->echoMode(), QLineEdit::Password);
        QCOMPARE(ventana.CboPlataformaDB->count(), 2);
        QCOMPARE(ventana.CboPlataformaDB->itemText(0), QStringLiteral("SQL Server"));
        QCOMPARE(ventana.CboPlataformaDB->itemText(1), QStringLiteral("ORACLE"));
        QCOMPARE(ventana.bcAceptar->text(), QStringLiteral("Aceptar"));
        QCOMPARE(ventana.bcCancelar->text(), QStringLiteral("Cancelar"));
        QVERIFY(!ventana.windowIcon().isNull());

        ventana.show();
        // Sizes and focus are only dependable once the window is exposed, so the width and tab
        // checks come after this wait.
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        // The window's own font, and a 30-character server name shown whole.
        QCOMPARE(ventana.Label2->font(), ventana.font());
        ventana.TxtServidor->setText(QStringLiteral("SERVIDOR-CENTRAL.EMPRESA.LOCAL"));
        // The field must be wider than the text's pixel advance plus a 10-pixel margin, so the
        // whole name fits.
        QVERIFY(ventana.TxtServidor->width() >
                ventana.TxtServidor->fontMetrics().horizontalAdvance(ventana.TxtServidor->text()) + 10);
        ventana.activateWindow();
        // Each Tab press starts from the current focus widget, so the chain must start at the user
        // field.
        ventana.TxtUserId->setFocus();
        const QList<QWidget*> orden = {ventana.TxtUserPassword, ventana.TxtDbName, ventana.TxtServidor,
                                       ventana.CboPlataformaDB, ventana.bcAceptar, ventana.bcCancelar};
        for (QWidget* siguiente : orden) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), siguiente);
        }
    }

    void aceptarDevuelveLoEscrito() {
        DatosConexion datos = Datos();
        AlMostrarse([](frmAcceso& ventana) {
            QCOMPARE(ventana.TxtServidor->text(), QStringLiteral("SRV1"));
            QCOMPARE(ventana.TxtUserPassword->text(), QStringLiteral("clave"));
            // The combo shows index 0 although Datos() passed plataforma 1.
            QCOMPARE(ventana.CboPlataformaDB->currentIndex(), 0); // always back to "SQL Server"
            ventana.TxtUserId->setText(QStringLiteral("OPERADOR"));
            ventana.TxtDbName->setText(QStringLiteral("VENTAS"));
            ventana.CboPlataformaDB->setCurrentIndex(1);
            QTest::mouseClick(ventana.bcAceptar, Qt::LeftButton);
        });
        // MostrarAcceso returns true on Aceptar and writes the fields back: the edited user and
        // base, the untouched server and password, and the combo index 1 as plataforma.
        QVERIFY(MostrarAcceso(datos));
        QCOMPARE(datos.usuario, QStringLiteral("OPERADOR"));
        QCOMPARE(datos.base, QStringLiteral("VENTAS"));
        QCOMPARE(datos.servidor, QStringLiteral("SRV1"));
        QCOMPARE(datos.clave, QStringLiteral("clave"));
        QCOMPARE(datos.plataforma, 1);
    }

    // One row for each way of closing the dialog without accepting.
    void cancelarYCerrarNoCambianNada_data() {
        QTest::addColumn<QString>("como");
        QTest::newRow("boton Cancelar") << "boton";
        QTest::newRow("caja de cierre") << "cierre";
        QTest::newRow("tecla Escape") << "escape";
    }
    void cancelarYCerrarNoCambianNada() {
        QFETCH(QString, como);
        DatosConexion datos = Datos();
        AlMostrarse([como](frmAcceso& ventana) {
            ventana.TxtUserId->setText(QStringLiteral("OTRO"));
            if (como == "boton")
                QTest::mouseClick(ventana.bcCancelar, Qt::LeftButton);
            else if (como == "cierre")
                ventana.close();
            else
                QTest::keyClick(&ventana, Qt::Key_Escape);
        });
        // Every closing path returns false and leaves datos as passed, even after the user field
        // was edited.
        QVERIFY(!MostrarAcceso(datos));
        QCOMPARE(datos.usuario, QStringLiteral("sa"));
    }

    // Accepting "ORACLE" switches the data-access object to the Oracle provider.
    void conElObjetoDeDatos() {
        GuionActivo guion;
        // InstalaDialogoAcceso sets the static DB_Dll::DialogoAcceso hook, which OpenServerADODB
        // consults when its first argument is true.
        InstalaDialogoAcceso();
        DB_Dll db;
        db.gServidor = QStringLiteral("SRV1");
        db.gDBName = QStringLiteral("ERP");
        AlMostrarse([](frmAcceso& ventana) {
            ventana.CboPlataformaDB->setCurrentIndex(1);
            QTest::mouseClick(ventana.bcAceptar, Qt::LeftButton);
        });
        db.OpenServerADODB(true, 3, QString(), false, false);
        QCOMPARE(db.gProveedor, QStringLiteral("OraOLEDB.Oracle.1"));
        // Choosing the Oracle platform appends '#' to gServidor.
        QCOMPARE(db.gServidor, QStringLiteral("SRV1#"));
        // The hook is static and shared by every DB_Dll, so it is cleared here for the tests that
        // follow.
        DB_Dll::DialogoAcceso = nullptr;
    }
};

// QTEST_MAIN rather than the GUI-less form because the dialog needs a QApplication.
QTEST_MAIN(PruebaFrmAcceso)
#include "PruebaFrmAcceso.moc"
