#pragma once

#include "VentanasConsulta.h"

#include <QDialog>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

// What the list and the tree lookup windows share: the field label, the pop-up menu, the row of
// "Aceptar", "Cancelar" and "Nueva Busqueda", and the hand-over of the chosen values through
// their properties: accepting fills ValorDevuelto and Valores, cancelling clears them.
template <class Propiedades> class DialogoConsulta : public QDialog, public Propiedades {
public:
    QLabel* lblFieldName = nullptr;
    QWidget* Frame1 = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;
    QPushButton* CmdNueva = nullptr;
    QMenu* MNU_Emergente = nullptr;
    QAction* MNU_Llena = nullptr;
    QAction* MNU_Cancelar = nullptr;

    // Close: what the window does once the operator has left it.
    virtual void Form_Unload() = 0;

    // Takes the chosen values (Valores empty, never absent, when none is chosen) and closes.
    void CmdAceptar_Click();
    // Closes handing back nothing: no value, no fields, no list.
    void CmdCancelar_Click();
    // Drops what the searches narrowed and shows the rows again.
    virtual void CmdNueva_Click() = 0;

protected:
    DialogoConsulta(const QString& nombre, QWidget* parent);
    // Made after the window's own controls, so that those come first when tabbing.
    void CrearBotones();
    // Puts the values of the chosen rows in ValorDevuelto and Valores.
    virtual void TomarElegidos() = 0;
    // Shows the window modally on p once prepara has filled it, and copies the results back.
    void Mostrar(Propiedades& p, const std::function<void()>& prepara);
    // Esc and the close box cancel.
    void reject() override;
};

extern template class DialogoConsulta<PropiedadesLista>;
extern template class DialogoConsulta<PropiedadesArbol>;
