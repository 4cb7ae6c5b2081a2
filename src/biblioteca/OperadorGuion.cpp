/*
 * Records every prompt of a test in avisos and answers from the queues the test filled, using each
 * answer once and in order. An empty queue gives RespuestaNeutra without "yes to all", an empty
 * text or an empty file name. GuionActivo installs one as Operador() and restores the former one
 * when destroyed.
 */
#include "OperadorGuion.h"

#include "OperadorConsola.h"

int OperadorGuion::MsgBox(const QString& texto, int estilo, const QString& titulo) {
    const int respuesta =
        respuestas.isEmpty() ? OperadorConsola::RespuestaNeutra(estilo, false) : respuestas.dequeue();
    avisos.append({QStringLiteral("MsgBox"), titulo, texto, estilo, respuesta});
    return respuesta;
}

QString OperadorGuion::InputBox(const QString& mensaje, const QString& titulo, const QString&) {
    // An input box keeps estilo and respuesta at 0; its answer is a text.
    avisos.append({QStringLiteral("InputBox"), titulo, mensaje, 0, 0});
    return textos.isEmpty() ? QString() : textos.dequeue();
}

QString OperadorGuion::ElegirArchivo(bool guardar, const QString& titulo, const QString& filtro,
                                     const QString&, const QString& inicial, bool) {
    avisos.append(
        {guardar ? QStringLiteral("Guardar") : QStringLiteral("Abrir"), titulo, filtro, 0, 0, inicial});
    return archivos.isEmpty() ? QString() : archivos.dequeue();
}

void OperadorGuion::AbrirDocumento(const QString& ruta) {
    documentosAbiertos.append(ruta);
}

void OperadorGuion::ProgresoAbrir(const QString& titulo) {
    // progreso is never cleared, so detenerTrasPasos counts entries from every window of the test,
    // titles included.
    detenible = false;
    progreso.append(titulo);
}

void OperadorGuion::ProgresoPaso(const QString& texto, long actual, long total) {
    progreso.append(QStringLiteral("%1 %2/%3").arg(texto).arg(actual).arg(total));
}

void OperadorGuion::ProgresoCerrar() {}

QStringList OperadorGuion::Textos() const {
    QStringList mensajes;
    for (const Aviso& aviso : avisos)
        if (aviso.tipo == QLatin1String("MsgBox"))
            mensajes.append(aviso.texto);
    return mensajes;
}

// m_guion is declared before m_anterior, so it already exists when its address is installed.
GuionActivo::GuionActivo() : m_anterior(EstablecerOperador(&m_guion)) {}

// Puts back whatever was installed at construction, so nested objects must end in reverse order.
GuionActivo::~GuionActivo() {
    EstablecerOperador(m_anterior);
}
