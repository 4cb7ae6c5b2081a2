/*
 * Routes each operator call to a console operator, except message boxes whose text begins with one
 * of `aceptadas`, which go to a second console operator built to answer Yes to all. Both operators
 * share a policy whose file chooser returns the report path for a save and an empty path for an
 * open. `alAvisar`, when set, sees every message text before either operator answers it.
 */
#include "OperadorLote.h"

namespace {

OperadorConsola::Politica Politica(bool siATodo, const QString& informe) {
    OperadorConsola::Politica politica;
    politica.siATodo = siATodo;
    // The only file the run asks for is where to save the report.
    politica.elegirArchivo = [informe](bool guardar, const QString&, const QString&) {
        return guardar ? informe : QString();
    };
    politica.propositoGuardar = QStringLiteral("Informe");
    return politica;
}

} // namespace

OperadorLote::OperadorLote(bool siATodo, const QString& informe)
    : m_consola(Politica(siATodo, informe)), m_si(Politica(true, informe)) {}

int OperadorLote::MsgBox(const QString& texto, int estilo, const QString& titulo) {
    if (alAvisar)
        alAvisar(texto);
    // With `aceptadas` empty, every box falls through to the console operator's own policy.
    for (const QString& aceptada : aceptadas)
        if (texto.startsWith(aceptada))
            return m_si.MsgBox(texto, estilo, titulo);
    return m_consola.MsgBox(texto, estilo, titulo);
}

QString OperadorLote::InputBox(const QString& mensaje, const QString& titulo, const QString& predeterminado) {
    return m_consola.InputBox(mensaje, titulo, predeterminado);
}

QString OperadorLote::ElegirArchivo(bool guardar, const QString& titulo, const QString& filtro,
                                    const QString& extension, const QString& inicial, bool comprobar) {
    return m_consola.ElegirArchivo(guardar, titulo, filtro, extension, inicial, comprobar);
}

void OperadorLote::AbrirDocumento(const QString& ruta) {
    m_consola.AbrirDocumento(ruta);
}

void OperadorLote::ProgresoAbrir(const QString& titulo) {
    m_consola.ProgresoAbrir(titulo);
}

void OperadorLote::ProgresoPaso(const QString& texto, long actual, long total) {
    m_consola.ProgresoPaso(texto, actual, total);
}

void OperadorLote::ProgresoCerrar() {
    m_consola.ProgresoCerrar();
}
