#pragma once

#include "InterfazOperador.h"

#include <QPointer>
#include <QWidget>

class DialogoProgreso;

// The window's operator: message boxes, input box and file dialogs of Qt, the progress
// window, and the desktop for documents. Windows style numbers in, Windows answers out.
class OperadorQt : public InterfazOperador {
public:
    explicit OperadorQt(QWidget* ventana = nullptr);
    ~OperadorQt() override;

    // The window the prompts belong to; the active window when none is given.
    void EstablecerVentana(QWidget* ventana) { m_ventana = ventana; }

    int MsgBox(const QString& texto, int estilo, const QString& titulo) override;
    int MsgBoxBotones(const QString& texto, int estilo, const QString& titulo,
                      const QStringList& botones) override;
    QString InputBox(const QString& mensaje, const QString& titulo, const QString& predeterminado) override;
    QString ElegirArchivo(bool guardar, const QString& titulo, const QString& filtro,
                          const QString& extension, const QString& inicial, bool comprobar) override;
    void AbrirDocumento(const QString& ruta) override;
    void ProgresoAbrir(const QString& titulo) override;
    void ProgresoPaso(const QString& texto, long actual, long total) override;
    void ProgresoCerrar() override;
    void ProgresoDetenible() override;
    bool ProgresoDetenido() override;
    void ProcesarEventos() override;

    // "Páginas Web (*.htm)|*.htm|" becomes "Páginas Web (*.htm)"; pairs are joined by ";;".
    static QString FiltroQt(const QString& filtro);

private:
    QWidget* Padre() const;

    QPointer<QWidget> m_ventana;
    QPointer<DialogoProgreso> m_progreso; // a child of the window, made on first use
};
