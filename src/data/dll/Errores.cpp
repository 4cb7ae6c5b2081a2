// The data-access object's own error report and its file.

#include "DB_Dll.h"

#include "ArchivoTexto.h"
#include "ContextoAplicacion.h"
#include "Funciones.h"
#include "InterfazOperador.h"
#include "Interno.h"

#include <QDateTime>

using namespace DB_DllInterno;

namespace {

// Gives the word that the error-file line records for the button pressed. A code that matches none
// of the six answers gives empty text, so the line ends at "Respondió : ".
QString PalabraRespuesta(int boton) {
    switch (boton) {
    case Respuesta::Reintentar:
        return QStringLiteral("Reintentar");
    case Respuesta::Ignorar:
        return QStringLiteral("Ignorar");
    case Respuesta::Abortar:
        return QStringLiteral("Abortar");
    case Respuesta::Cancelar:
        return QStringLiteral("Cancelar");
    case Respuesta::Si:
        return QStringLiteral("Sí");
    case Respuesta::No:
        return QStringLiteral("No");
    default:
        return QString();
    }
}

} // namespace

short DB_Dll::TratamientoErrores(const ErrorEjecucion& CodErr, int Botones, const QString& Rutina) {
    // When no error file is set, the report goes to KTERR.LOG in the application's folder.
    const QString archivo =
        gLogErr.isEmpty() ? Funciones::BarraFinal(ContextoAplicacion::Carpeta()) + QStringLiteral("KTERR.LOG")
                          : gLogErr;
    // The description passes through OcultaClaves before the message is built, so the box and the
    // file line carry the same text.
    const QString mensaje = QStringLiteral("Ha ocurrido el Siguiente Error (") +
                            QString::number(CodErr.Number()) + QStringLiteral(") ") +
                            OcultaClaves(CodErr.Description()).trimmed();
    const QString parteRutina = Rutina.isEmpty() ? QString() : QStringLiteral(" - ") + Rutina;
    const QString titulo = CodErr.Source() + parteRutina + QStringLiteral(" Aviso al operador!!! ");
    // The message and title are built before this check, but for error number 0 nothing is shown
    // or written and 0 is returned.
    if (CodErr.Number() == 0)
        return 0;

    const int boton = Operador().MsgBox(mensaje, Botones, titulo);
    const QDateTime ahora = QDateTime::currentDateTime();
    // The time is written month first. The routine part is trimmed, so routine "errAddField"
    // appears as " Rutina: - errAddField Mensaje Ha ocurrido…".
    const QString linea = ahora.toString(QStringLiteral("MM-dd-yyyy HH:mm:ss")) +
                          QStringLiteral(" Rutina: ") + parteRutina.trimmed() + QStringLiteral(" Mensaje ") +
                          mensaje.trimmed() + QStringLiteral(" Respondió : ") + PalabraRespuesta(boton);
    // The report's own file failing must not hide the failure being reported.
    SinAviso(QStringLiteral("TratamientoErrores"),
             [&] { ArchivoTexto::EscribirLineas(archivo, {linea}, true); });
    return short(boton);
}
