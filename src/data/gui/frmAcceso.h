#pragma once

#include "DB_Dll.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The connection dialog: user, password, database, server and platform. It only records
// which button closed it; the title-bar close counts as Cancelar.
class frmAcceso : public QDialog {
    Q_OBJECT

public:
    explicit frmAcceso(QWidget* padre = nullptr);

    bool Aceptar = false;

    QGroupBox* framAcceso;
    QLabel* lbUsuario;
    QLineEdit* TxtUserId;
    QLabel* lbcontrasena;
    QLineEdit* TxtUserPassword;
    QLabel* Label1;
    QLineEdit* TxtDbName;
    QLabel* Label2;
    QLineEdit* TxtServidor;
    QComboBox* CboPlataformaDB;
    QPushButton* bcAceptar;
    QPushButton* bcCancelar;

    void bcAceptar_Click();
    void bcCancelar_Click();

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void reject() override;
};

// Shows the dialog filled with the settings (platform reset to "SQL Server") and copies the
// operator's entries back when accepted.
bool MostrarAcceso(DatosConexion& datos);

// Makes the data-access object show this dialog when it needs the settings.
void InstalaDialogoAcceso();
