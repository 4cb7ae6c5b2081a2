#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>

// What the lookup object hands to its windows and reads back from them. The windows live in
// the window library, above this one; it installs them here. Without windows installed a
// lookup behaves as if the operator had cancelled it.

// The list window's public properties.
struct PropiedadesLista {
    QVariant StkNivel1, StkNivel2, StkNivel3, StkNivel4; // stock level colours (RGB numbers)
    QString MuestraStock;                                // "SI" shows the stock colours
    QString SQL;                                         // empty: the caller fills the list
    QString CampoDevuelto;
    std::optional<QStringList> CmpsDevueltos;
    bool CheckBoxes = false;
    QString gConnString; // carried, not used to connect
    QVariant ValorDevuelto;
    QString FiltroInicial;
    QString CampoBusqueda;
    bool OrdenarPorLwv = false;
    std::optional<QVariantList> Valores;
    std::optional<QVariantList> Cantidades;
    bool UsaCantidades = false;
    QString ValoresDefault; // "@10" widens the columns of statements not on articles
    bool CfgUsaConsultaLIKE = false;
    bool GrabarCfg = false; // save the column widths when the window closes
    bool UsarUDBC = false;  // read through the second data-access object
};

// The tree window's public properties.
struct PropiedadesArbol {
    QString SQL;
    QString CampoDevuelto;
    std::optional<QStringList> CmpsDevueltos;
    bool CheckBoxes = false;
    QString gConnString;
    QVariant ValorDevuelto;
    QString FiltroInicial;
    QString CampoBusqueda;
    bool OrdenarPorLwv = false;
    std::optional<QVariantList> Valores;
    std::optional<QVariantList> Cantidades;
    bool UsaCantidades = false;
};

namespace VentanasConsulta {

struct Ventanas {
    // Shows the list window modally on the properties and writes its results back into them.
    std::function<void(PropiedadesLista&)> lista;
    // The same for the tree window.
    std::function<void(PropiedadesArbol&)> arbol;
    // The list window as a picker over texts: one column titled titulo, one row per text,
    // check boxes when marcas (each text's first character "1" starts it checked).
    std::function<void(PropiedadesLista&, const QString& titulo, const QStringList& opciones, bool marcas)>
        opciones;
};

void Establecer(Ventanas ventanas);
const Ventanas& Actuales();

} // namespace VentanasConsulta
