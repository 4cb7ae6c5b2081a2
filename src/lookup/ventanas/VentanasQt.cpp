/*
 * Registers the list window, the tree window and the text picker with VentanasConsulta.
 */
#include "VentanasQt.h"

#include "Lib_FrmCons3.h"
#include "Lib_FrmCons3Tree.h"
#include "VentanasConsulta.h"

void InstalaVentanasConsulta() {
    VentanasConsulta::Establecer({
        &Lib_FrmCons3::MostrarModal,
        &Lib_FrmCons3Tree::MostrarModal,
        &Lib_FrmCons3::MostrarOpciones,
    });
}
