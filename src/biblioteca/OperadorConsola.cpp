/*
 * Answers the operator's prompts on a console. Each message box, input box, file choice and opened
 * document is printed as a line on a text stream over the given FILE, and the answer comes from
 * the policy. Message boxes answer with RespuestaNeutra, and file dialogs answer through the
 * policy's callback. Progress prints at most one line per tenth of the work, using the two
 * counters that ProgresoAbrir resets.
 */
#include "OperadorConsola.h"

#include "Funciones.h"

OperadorConsola::OperadorConsola() : OperadorConsola(Politica{}) {}

// m_salida gets the address of m_dispositivo, which is declared before it and so is built first.
OperadorConsola::OperadorConsola(Politica politica, FILE* salida)
    : m_politica(std::move(politica)), m_dispositivo(salida), m_salida(&m_dispositivo) {}

int OperadorConsola::RespuestaNeutra(int estilo, bool siATodo) {
    // Only the low four bits choose the buttons, so icon and default-button bits drop out: 4 + 32
    // + 256 = 292, and 292 & 0xF = 4 reads as SiNo.
    switch (estilo & 0xF) {
    case Estilo::OkCancelar:
        return siATodo ? Respuesta::Aceptar : Respuesta::Cancelar;
    // Abort/Retry/Ignore and Retry/Cancel ignore siATodo, so a console run never retries.
    case Estilo::AbortarReintentarIgnorar:
        return Respuesta::Abortar;
    case Estilo::SiNoCancelar:
        return siATodo ? Respuesta::Si : Respuesta::Cancelar;
    case Estilo::SiNo:
        return siATodo ? Respuesta::Si : Respuesta::No;
    case Estilo::ReintentarCancelar:
        return Respuesta::Cancelar;
    // Ok and any unknown button set give Aceptar.
    default:
        return Respuesta::Aceptar;
    }
}

QString OperadorConsola::NombreRespuesta(int respuesta) {
    switch (respuesta) {
    case Respuesta::Aceptar:
        return QStringLiteral("Aceptar");
    case Respuesta::Cancelar:
        return QStringLiteral("Cancelar");
    case Respuesta::Abortar:
        return QStringLiteral("Anular");
    case Respuesta::Reintentar:
        return QStringLiteral("Reintentar");
    case Respuesta::Ignorar:
        return QStringLiteral("Omitir");
    case Respuesta::Si:
        return QStringLiteral("Si");
    case Respuesta::No:
        return QStringLiteral("No");
    default:
        return QString::number(respuesta);
    }
}

int OperadorConsola::MsgBox(const QString& texto, int estilo, const QString& titulo) {
    const int respuesta = RespuestaNeutra(estilo, m_politica.siATodo);
    QString linea = texto;
    // Carriage returns become line breaks and trimmed drops the outer ones, so "\r\nTexto\r\n"
    // prints as "Texto".
    linea.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_salida << "[" << titulo << "] " << linea.trimmed();
    // An Ok box has one button, so its answer is not printed.
    if ((estilo & 0xF) != Estilo::Ok)
        m_salida << "  -> " << NombreRespuesta(respuesta);
    m_salida << Qt::endl;
    return respuesta;
}

QString OperadorConsola::InputBox(const QString& mensaje, const QString& titulo, const QString&) {
    m_salida << "[" << titulo << "] " << mensaje << "  -> (sin respuesta)" << Qt::endl;
    return {};
}

QString OperadorConsola::ElegirArchivo(bool guardar, const QString& titulo, const QString& filtro,
                                       const QString&, const QString&, bool) {
    // Without a callback, every file dialog counts as cancelled.
    const QString elegido =
        m_politica.elegirArchivo ? m_politica.elegirArchivo(guardar, titulo, filtro) : QString();
    // The label is the save purpose, else the trimmed title, else "Guardar" or "Abrir".
    QString nombre = guardar ? m_politica.propositoGuardar : QString();
    if (nombre.isEmpty())
        nombre = titulo.trimmed();
    if (nombre.isEmpty())
        nombre = guardar ? QStringLiteral("Guardar") : QStringLiteral("Abrir");
    m_salida << nombre << ": " << (elegido.isEmpty() ? QStringLiteral("(cancelado)") : elegido) << Qt::endl;
    return elegido;
}

void OperadorConsola::AbrirDocumento(const QString& ruta) {
    m_salida << "Documento: " << ruta << Qt::endl;
}

void OperadorConsola::ProgresoAbrir(const QString& titulo) {
    // Reset to -1 so that the first step of new work always prints.
    m_ultimoInformado = -1;
    m_ultimoPaso = -1;
    m_salida << titulo << Qt::endl;
}

void OperadorConsola::ProgresoPaso(const QString& texto, long actual, long total) {
    // A line per tenth of the work keeps long runs readable.
    if (total <= 0)
        return;
    // With total 250, actual 24 gives tenth 0 and 25 gives tenth 1. A step prints when its tenth
    // changes, or when it is the last (actual == total), but never twice for the same actual.
    const long decimo = actual * 10 / total;
    if (actual == m_ultimoPaso || (decimo == m_ultimoInformado && actual != total))
        return;
    m_ultimoInformado = decimo;
    m_ultimoPaso = actual;
    m_salida << "  " << Funciones::Visible(texto) << " (" << actual << "/" << total << ")" << Qt::endl;
}

void OperadorConsola::ProgresoCerrar() {
    // Nothing is closed here; the stream is only flushed.
    m_salida.flush();
}
