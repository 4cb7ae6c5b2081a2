#pragma once

#include "InterfazOperador.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

// Scripted operator for tests: answers come from queues filled beforehand and every prompt
// is recorded. An empty queue gives the answer that changes nothing.
class OperadorGuion : public InterfazOperador {
public:
    struct Aviso {
        QString tipo; // "MsgBox", "InputBox", "Abrir", "Guardar"
        QString titulo;
        QString texto;
        int estilo = 0;
        int respuesta = 0;
        QString inicial; // file dialogs: the name (or folder) proposed
    };

    QQueue<int> respuestas;   // MsgBox answers
    QQueue<QString> textos;   // InputBox answers
    QQueue<QString> archivos; // file dialog answers (empty string = cancel)
    QList<Aviso> avisos;      // every prompt, in order
    QStringList documentosAbiertos;
    QStringList progreso;     // every progress step text, with "actual/total"
    int detenerTrasPasos = 0; // stoppable work is stopped once progreso holds this many; 0 never
    bool detenible = false;   // the last progress window offered to stop its work

    int MsgBox(const QString& texto, int estilo, const QString& titulo) override;
    QString InputBox(const QString& mensaje, const QString& titulo, const QString& predeterminado) override;
    QString ElegirArchivo(bool guardar, const QString& titulo, const QString& filtro,
                          const QString& extension, const QString& inicial, bool comprobar) override;
    void AbrirDocumento(const QString& ruta) override;
    void ProgresoAbrir(const QString& titulo) override;
    void ProgresoPaso(const QString& texto, long actual, long total) override;
    void ProgresoCerrar() override;
    void ProgresoDetenible() override { detenible = true; }
    bool ProgresoDetenido() override {
        return detenible && detenerTrasPasos > 0 && progreso.size() >= detenerTrasPasos;
    }

    // The texts of the message boxes shown, in order.
    QStringList Textos() const;
};

// Installs a scripted operator for the lifetime of the object (one per test function).
class GuionActivo {
public:
    GuionActivo();
    ~GuionActivo();
    OperadorGuion* operator->() { return &m_guion; }
    OperadorGuion& operator*() { return m_guion; }

private:
    OperadorGuion m_guion;
    InterfazOperador* m_anterior;
};
