#pragma once

#include "InterfazOperador.h"
#include "SalidaConsola.h"

#include <QTextStream>
#include <functional>

// The batch command's operator: prints every prompt with its title and answers it from a
// policy, naming the answer as its button does. Without "yes to all", each question gets the
// answer that changes nothing.
class OperadorConsola : public InterfazOperador {
public:
    struct Politica {
        bool siATodo = false;
        // Answers a file dialog (save?, title, filter); empty means cancelled.
        std::function<QString(bool, const QString&, const QString&)> elegirArchivo;
        // What a file chosen in a save dialog is for ("Informe"), printed before its name in
        // place of the dialog's title, which may be empty or left over from another use.
        QString propositoGuardar;
    };

    OperadorConsola();
    explicit OperadorConsola(Politica politica, FILE* salida = stdout);

    int MsgBox(const QString& texto, int estilo, const QString& titulo) override;
    QString InputBox(const QString& mensaje, const QString& titulo, const QString& predeterminado) override;
    QString ElegirArchivo(bool guardar, const QString& titulo, const QString& filtro,
                          const QString& extension, const QString& inicial, bool comprobar) override;
    void AbrirDocumento(const QString& ruta) override;
    void ProgresoAbrir(const QString& titulo) override;
    void ProgresoPaso(const QString& texto, long actual, long total) override;
    void ProgresoCerrar() override;

    // The answer that changes nothing for a box of this style, or "yes" when asked to.
    static int RespuestaNeutra(int estilo, bool siATodo);
    // The answer's button as a person reads it ("Si", "Anular", "Omitir"...); an unknown
    // number as itself.
    static QString NombreRespuesta(int respuesta);

private:
    Politica m_politica;
    SalidaConsola m_dispositivo;
    QTextStream m_salida;
    long m_ultimoInformado = -1;
    long m_ultimoPaso = -1;
};
