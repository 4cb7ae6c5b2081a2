/*
 * Provides the dialog base shared by the list and tree lookup windows, instantiated for both
 * property structs, which it inherits so the properties are its own members. Mostrar copies the
 * caller's properties in, runs prepara, shows the dialog modally, copies the properties back and
 * unloads. CrearBotones builds the buttons and the pop-up menu, and it must run before their
 * handlers can fire. Accept collects the choices through TomarElegidos, while every way of
 * cancelling clears the returned values.
 */
#include "DialogoConsulta.h"

#include "FuncionesVentana.h"
#include "Rutina.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

template <class Propiedades>
DialogoConsulta<Propiedades>::DialogoConsulta(const QString& nombre, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Consulta..."));
    setObjectName(nombre);
    Funciones::MarcoDeFocoSiempre();
    lblFieldName = new QLabel(this);
    lblFieldName->setObjectName(QStringLiteral("lblFieldName"));
}

template <class Propiedades> void DialogoConsulta<Propiedades>::CrearBotones() {
    Frame1 = new QWidget(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), Frame1);
    CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), Frame1);
    CmdNueva = new QPushButton(QStringLiteral("&Nueva Busqueda"), Frame1);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    CmdNueva->setObjectName(QStringLiteral("CmdNueva"));
    CmdAceptar->setDefault(true);
    auto* botones = new QHBoxLayout(Frame1);
    botones->addWidget(CmdAceptar);
    botones->addStretch();
    botones->addWidget(CmdCancelar);
    botones->addStretch();
    botones->addWidget(CmdNueva);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(CmdNueva, &QPushButton::clicked, this, [this] { CmdNueva_Click(); });

    MNU_Emergente = new QMenu(this);
    MNU_Emergente->setObjectName(QStringLiteral("MNU_Emergente"));
    MNU_Llena = MNU_Emergente->addAction(QStringLiteral("Llenar Con Posibles Valores"));
    MNU_Emergente->addSeparator();
    MNU_Cancelar = MNU_Emergente->addAction(QStringLiteral("Cancelar"));
}

template <class Propiedades> void DialogoConsulta<Propiedades>::CmdAceptar_Click() {
    Rutina(QStringLiteral("CmdAceptar_Click"))
        .Ejecutar({
            [&] {
                // Valores is made an empty list when absent, so TomarElegidos always has a list to
                // fill. Accepting comes only after that, in a step of its own.
                if (!this->Valores)
                    this->Valores = QVariantList{};
                TomarElegidos();
            },
            [&] { QDialog::accept(); },
        });
}

template <class Propiedades> void DialogoConsulta<Propiedades>::CmdCancelar_Click() {
    // Cancelling clears the returned value, fields and values, so the caller sees nothing chosen.
    this->ValorDevuelto = QString();
    this->CmpsDevueltos.reset();
    this->Valores.reset();
    QDialog::reject();
}

// Escape and closing the window also come here, so they clear the results the same way the Cancel
// button does.
template <class Propiedades> void DialogoConsulta<Propiedades>::reject() {
    CmdCancelar_Click();
}

template <class Propiedades>
void DialogoConsulta<Propiedades>::Mostrar(Propiedades& p, const std::function<void()>& prepara) {
    // Copies the caller's properties into the dialog's own base part before prepara reads them.
    static_cast<Propiedades&>(*this) = p;
    prepara();
    Equipo::AjustarVentana(this); // centred on the window that asked, once it has its size
    exec();
    // The properties are copied back whether the dialog was accepted or cancelled; cancelling has
    // already emptied the results.
    p = *this;
    Form_Unload();
}

template class DialogoConsulta<PropiedadesLista>;
template class DialogoConsulta<PropiedadesArbol>;
