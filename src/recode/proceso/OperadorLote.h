#pragma once

#include "OperadorConsola.h"

#include <QStringList>
#include <functional>

// The batch command's operator: the console operator, except that the questions the command
// line has already answered (asking for a load or for the report) get Yes.
class OperadorLote : public InterfazOperador {
public:
    OperadorLote(bool siATodo, const QString& informe);

    // Beginnings of the question texts that get Yes.
    QStringList aceptadas;
    // Told of every message box, before it is answered.
    std::function<void(const QString& texto)> alAvisar;

    int MsgBox(const QString& texto, int estilo, const QString& titulo) override;
    QString InputBox(const QString& mensaje, const QString& titulo, const QString& predeterminado) override;
    QString ElegirArchivo(bool guardar, const QString& titulo, const QString& filtro,
                          const QString& extension, const QString& inicial, bool comprobar) override;
    void AbrirDocumento(const QString& ruta) override;
    void ProgresoAbrir(const QString& titulo) override;
    void ProgresoPaso(const QString& texto, long actual, long total) override;
    void ProgresoCerrar() override;

private:
    OperadorConsola m_consola;
    OperadorConsola m_si;
};
