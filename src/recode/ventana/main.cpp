// recodifica: the worksheet window. Its command line is the parameter string
// ("@Server=...;@DbName=...;@Usuario=...;@Password=...;"); RECODIFICA_PARAMETROS gives it
// when the command line is empty, so that a password need not stand on a command line, and
// the file IT presets for the menu entry when neither does (ParametrosMenu).
//
// For scripts and tests that check start-up and shutdown without anyone at the screen:
//  - RECODIFICA_CERRAR_AL_INICIAR (any value) closes the window as soon as it is shown;
//  - RECODIFICA_OPERADOR=consola prints every message on standard output and answers it with
//    the answer that changes nothing, instead of showing message boxes.
#include "FrmEMRecodifica.h"
#include "OperadorConsola.h"
#include "OperadorQt.h"
#include "ParametrosMenu.h"
#include "SalidaConsola.h"
#include "Traducciones.h"
#include "frmAcceso.h"

#include <QApplication>
#include <QTimer>
#include <cstring>
#include <memory>

namespace {

const char* const kAyuda = R"(Uso: recodifica [PARÁMETROS]

Abre la planilla de recodificación de códigos de artículo.

PARÁMETROS es la cadena de parámetros del menú del ERP, p. ej.
  "@Server=sqlite;@DbName=/ruta/base.sqlite;@Usuario=OPERADOR;@Password=;"
Sin ella se toma RECODIFICA_PARAMETROS y, sin esta, el archivo recodifica/parametros
de ~/.config o de /etc/xdg; sin ninguno, el diálogo de conexión la pide.

  --help, -h   esta ayuda

Teclas: F2 nuevo, F3 consultar, F4 planilla, F10 grabar, F12 cerrar, Esc cancelar.
Más en: man recodifica
)";

// Asked for before Qt starts: without a display the window program could not even say this.
bool PideAyuda(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        for (const char* opcion : {"--help", "-h", "--ayuda"})
            if (std::strcmp(argv[i], opcion) == 0)
                return true;
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    if (PideAyuda(argc, argv)) {
        SalidaEstandar() << kAyuda << Qt::flush;
        return 0;
    }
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

    // The menu entry's preset, only when neither the command line nor the environment gives one.
    QString parametros;
    if (QCoreApplication::arguments().size() <= 1 &&
        qEnvironmentVariable("RECODIFICA_PARAMETROS").trimmed().isEmpty())
        parametros = ParametrosMenu::Leer(ParametrosMenu::Carpetas());

    int estado = 1;
    {
        FrmEMRecodifica ventana;
        if (auto* qt = dynamic_cast<OperadorQt*>(operador.get()))
            qt->EstablecerVentana(&ventana);
        if (ventana.Form_Load(parametros) == ModGlobalIF::Inicio::Listo) {
            ventana.show();
            if (qEnvironmentVariableIsSet("RECODIFICA_CERRAR_AL_INICIAR"))
                QTimer::singleShot(0, &ventana, &QWidget::close);
            estado = aplicacion.exec();
        }
    }
    EstablecerOperador(nullptr);
    return estado;
}
