// recodifica: the worksheet window. Its command line is the parameter string
// ("@Server=...;@DbName=...;@Usuario=...;@Password=...;"); RECODIFICA_PARAMETROS gives it
// when the command line is empty, so that a password need not stand on a command line.
//
// For scripts and tests that check start-up and shutdown without anyone at the screen:
//  - RECODIFICA_CERRAR_AL_INICIAR (any value) closes the window as soon as it is shown;
//  - RECODIFICA_OPERADOR=consola prints every message on standard output and answers it with
//    the answer that changes nothing, instead of showing message boxes.
#include "FrmEMRecodifica.h"
#include "OperadorConsola.h"
#include "OperadorQt.h"
#include "Traducciones.h"
#include "frmAcceso.h"

#include <QApplication>
#include <QTimer>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication aplicacion(argc, argv);
    Traducciones::InstalaQt();
    std::unique_ptr<InterfazOperador> operador;
    if (qEnvironmentVariable("RECODIFICA_OPERADOR").compare(QLatin1String("consola"), Qt::CaseInsensitive) ==
        0)
        operador = std::make_unique<OperadorConsola>();
    else
        operador = std::make_unique<OperadorQt>();
    EstablecerOperador(operador.get());
    InstalaDialogoAcceso();

    int estado = 1;
    {
        FrmEMRecodifica ventana;
        if (auto* qt = dynamic_cast<OperadorQt*>(operador.get()))
            qt->EstablecerVentana(&ventana);
        if (ventana.Form_Load() == ModGlobalIF::Inicio::Listo) {
            ventana.show();
            if (qEnvironmentVariableIsSet("RECODIFICA_CERRAR_AL_INICIAR"))
                QTimer::singleShot(0, &ventana, &QWidget::close);
            estado = aplicacion.exec();
        }
    }
    EstablecerOperador(nullptr);
    return estado;
}
