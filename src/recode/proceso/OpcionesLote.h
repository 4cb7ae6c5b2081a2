#pragma once

#include <QString>
#include <QStringList>

// The command line of recodifica-lote.
struct OpcionesLote {
    enum class Carga { Ninguna, Archivo, Prefijo, Puntos };

    QString parametros; // the parameter string ("@Server=...;@DbName=...;...")
    Carga carga = Carga::Ninguna;
    QString archivo;
    QString prefijoActual;
    QString prefijoNuevo;
    QString rubro;
    bool soloConBlancos = false;
    bool quitarBlancos = false;
    bool soloEstadisticas = false;
    bool permiteExistentes = false;
    int agrupar = 1; // pairs per transaction
    QString informe;
    bool simular = false; // a dry run: counted and rolled back
    QString resultado;    // the outcome file's path; empty for none
    bool si = false;
    bool ayuda = false;

    // False with the reason in error when the arguments (program name first) make no job.
    bool Leer(const QStringList& argumentos, QString& error);

    static QString Ayuda();
};
