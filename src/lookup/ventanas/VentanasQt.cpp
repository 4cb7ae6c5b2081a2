#include "VentanasQt.h"

#include "Lib_FrmCons3.h"
#include "Lib_FrmCons3Tree.h"
#include "VentanasConsulta.h"

void InstalaVentanasConsulta() {
    VentanasConsulta::Establecer({
        &Lib_FrmCons3::MostrarModal,
        &Lib_FrmCons3Tree::MostrarModal,
        [](PropiedadesLista& p, const QString& titulo, const QStringList& opciones, bool marcas) {
            Lib_FrmCons3 ventana;
            static_cast<PropiedadesLista&>(ventana) = p;
            ventana.PrepararOpciones(titulo, opciones, marcas);
            ventana.exec();
            p = ventana;
            ventana.Form_Unload();
        },
    });
}
