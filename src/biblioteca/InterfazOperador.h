#pragma once

#include <QString>
#include <QStringList>

// Everything the program asks of or shows to the operator goes through here, so that the
// window, the batch command and the tests can each answer in their own way. Numbers are
// the Windows ones the program uses.
namespace Estilo {
constexpr int Ok = 0;
constexpr int OkCancelar = 1;
constexpr int AbortarReintentarIgnorar = 2;
constexpr int SiNoCancelar = 3;
constexpr int SiNo = 4;
constexpr int ReintentarCancelar = 5;
constexpr int Critico = 16;
constexpr int Pregunta = 32;
constexpr int Exclamacion = 48;
constexpr int Informacion = 64;
constexpr int SegundoBoton = 256;
constexpr int TercerBoton = 512;
} // namespace Estilo

namespace Respuesta {
constexpr int Aceptar = 1;
constexpr int Cancelar = 2;
constexpr int Abortar = 3;
constexpr int Reintentar = 4;
constexpr int Ignorar = 5;
constexpr int Si = 6;
constexpr int No = 7;
} // namespace Respuesta

class InterfazOperador {
public:
    virtual ~InterfazOperador() = default;

    // A message box: the button pressed (Respuesta).
    virtual int MsgBox(const QString& texto, int estilo = Estilo::Ok, const QString& titulo = {}) = 0;
    // The same, with buttons that say what they do: the captions replace the style's ones
    // in order ("&" marks the access key), the answers stay the style's.
    virtual int MsgBoxBotones(const QString& texto, int estilo, const QString& titulo,
                              const QStringList& /*botones*/) {
        return MsgBox(texto, estilo, titulo);
    }
    // An input box: the typed text, empty when cancelled.
    virtual QString InputBox(const QString& mensaje, const QString& titulo = {},
                             const QString& predeterminado = {}) = 0;
    // Open or save file dialog; filter in the "Name (*.ext)|*.ext|" form. Empty when cancelled.
    // comprobar: the file to open must exist, replacing a file on save is confirmed.
    virtual QString ElegirArchivo(bool guardar, const QString& titulo, const QString& filtro,
                                  const QString& extension, const QString& inicial = {},
                                  bool comprobar = true) = 0;
    // Opens a document with the desktop's program for its type.
    virtual void AbrirDocumento(const QString& ruta) = 0;

    // Progress of long work: a window with a step text and, when total > 0, a bar.
    virtual void ProgresoAbrir(const QString& titulo) = 0;
    virtual void ProgresoPaso(const QString& texto, long actual = 0, long total = 0) = 0;
    virtual void ProgresoCerrar() = 0;
    // Work that checks between its steps whether to stop: the progress window offers to stop
    // it, and ProgresoDetenido() is true once the operator asked and confirmed it.
    virtual void ProgresoDetenible() {}
    virtual bool ProgresoDetenido() { return false; }

    // Lets the window repaint between rows of long work.
    virtual void ProcesarEventos() {}
};

// The one operator of the running program; tests and programs install theirs at start.
// Until one is installed, a console operator that answers every question with "No"/"Cancel".
InterfazOperador& Operador();
InterfazOperador* EstablecerOperador(InterfazOperador* operador); // gives back the former one
