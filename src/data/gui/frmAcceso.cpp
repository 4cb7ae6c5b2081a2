/*
 * Builds the modal connection dialog and the two functions that hand it to the data layer. The
 * buttons, Escape (through reject) and the title-bar close all set the public flag Aceptar before
 * the dialog ends. MostrarAcceso reads that flag after exec to decide whether to copy the edited
 * fields back into the DatosConexion. The dialog is reached through DB_Dll::DialogoAcceso only
 * once InstalaDialogoAcceso has stored MostrarAcceso there.
 */
#include "frmAcceso.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

frmAcceso::frmAcceso(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("frmAcceso"));
    setWindowTitle(QStringLiteral("Control de Acceso"));
    setWindowIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    setModal(true);

    framAcceso = new QGroupBox(this);
    framAcceso->setObjectName(QStringLiteral("framAcceso"));
    auto* rejilla = new QGridLayout(framAcceso);
    // Adds one labelled row at grid row n, with the label in column 0 and its control in column 1;
    // the buddy link makes the label's & mnemonic (Alt+U for &Usuario) move focus to the control.
    const auto fila = [&](const QString& nombreEtiqueta, const QString& texto, QWidget* control, int n) {
        auto* etiqueta = new QLabel(texto, framAcceso);
        etiqueta->setObjectName(nombreEtiqueta);
        etiqueta->setBuddy(control);
        rejilla->addWidget(etiqueta, n, 0);
        rejilla->addWidget(control, n, 1);
        return etiqueta;
    };
    const auto caja = [&](const QString& nombre) {
        auto* texto = new QLineEdit(framAcceso);
        texto->setObjectName(nombre);
        // Room for a server, database or user name of some 30 capitals.
        texto->setMinimumWidth(texto->fontMetrics().horizontalAdvance(QString(33, u'N')));
        return texto;
    };
    TxtUserId = caja(QStringLiteral("TxtUserId"));
    TxtUserPassword = caja(QStringLiteral("TxtUserPassword"));
    TxtUserPassword->setEchoMode(QLineEdit::Password);
    // The stylesheet fixes the character that masks the typed password instead of leaving it to
    // the style.
    TxtUserPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    TxtDbName = caja(QStringLiteral("TxtDbName"));
    TxtServidor = caja(QStringLiteral("TxtServidor"));
    CboPlataformaDB = new QComboBox(framAcceso);
    CboPlataformaDB->setObjectName(QStringLiteral("CboPlataformaDB"));
    CboPlataformaDB->addItems({QStringLiteral("SQL Server"), QStringLiteral("ORACLE")});

    lbUsuario = fila(QStringLiteral("lbUsuario"), QStringLiteral("&Usuario"), TxtUserId, 0);
    lbcontrasena = fila(QStringLiteral("lbcontrasena"), QStringLiteral("&Contraseña"), TxtUserPassword, 1);
    Label1 = fila(QStringLiteral("Label1"), QStringLiteral("&Base de Datos"), TxtDbName, 2);
    Label2 = fila(QStringLiteral("Label2"), QStringLiteral("&Servidor"), TxtServidor, 3);
    // The platform choice has no label of its own and sits under the server box in column 1.
    rejilla->addWidget(CboPlataformaDB, 4, 1);

    bcAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    bcAceptar->setObjectName(QStringLiteral("bcAceptar"));
    // As the default button, Aceptar is pressed by Enter from any of the text boxes.
    bcAceptar->setDefault(true);
    bcCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    bcCancelar->setObjectName(QStringLiteral("bcCancelar"));
    connect(bcAceptar, &QPushButton::clicked, this, &frmAcceso::bcAceptar_Click);
    connect(bcCancelar, &QPushButton::clicked, this, &frmAcceso::bcCancelar_Click);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(bcAceptar);
    botones->addWidget(bcCancelar);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(framAcceso);
    principal->addLayout(botones);

    // Tab moves down the rows in the order they are shown, then to Aceptar and Cancelar.
    setTabOrder(TxtUserId, TxtUserPassword);
    setTabOrder(TxtUserPassword, TxtDbName);
    setTabOrder(TxtDbName, TxtServidor);
    setTabOrder(TxtServidor, CboPlataformaDB);
    setTabOrder(CboPlataformaDB, bcAceptar);
    setTabOrder(bcAceptar, bcCancelar);
    TxtUserId->setFocus();
}

void frmAcceso::bcAceptar_Click() {
    Aceptar = true;
    accept();
}

void frmAcceso::bcCancelar_Click() {
    Aceptar = false;
    // The call is qualified because an unqualified reject() would reach the override below and
    // call back here without end.
    QDialog::reject();
}

// Escape and every other reject() go through bcCancelar_Click, so Aceptar is false whenever the
// dialog is rejected.
void frmAcceso::reject() {
    bcCancelar_Click();
}

void frmAcceso::closeEvent(QCloseEvent* evento) {
    Aceptar = false;
    QDialog::closeEvent(evento);
}

void frmAcceso::showEvent(QShowEvent* evento) {
    // Centres on the full geometry of the dialog's screen: a 1920-pixel screen at x 0 and a
    // 400-pixel dialog put the left edge at (1920 − 400) / 2 = 760.
    if (const QScreen* pantalla = screen()) {
        const QRect area = pantalla->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    QDialog::showEvent(evento);
}

bool MostrarAcceso(DatosConexion& datos) {
    // The dialog lives on the stack, so its child widgets can still be read after exec returns and
    // are destroyed with it at the end of the function.
    frmAcceso ventana;
    ventana.TxtDbName->setText(datos.base);
    ventana.TxtServidor->setText(datos.servidor);
    ventana.TxtUserId->setText(datos.usuario);
    ventana.TxtUserPassword->setText(datos.clave);
    ventana.CboPlataformaDB->setCurrentIndex(0);
    ventana.exec();
    // A cancelled or closed dialog leaves datos untouched.
    if (!ventana.Aceptar)
        return false;
    datos.base = ventana.TxtDbName->text();
    datos.servidor = ventana.TxtServidor->text();
    datos.usuario = ventana.TxtUserId->text();
    datos.clave = ventana.TxtUserPassword->text();
    // The stored platform is the combo index, in addItems order: 0 for SQL Server, 1 for ORACLE.
    datos.plataforma = ventana.CboPlataformaDB->currentIndex();
    return true;
}

void InstalaDialogoAcceso() {
    DB_Dll::DialogoAcceso = MostrarAcceso;
}
