#pragma once

#include "ArchivoCsv.h"
#include "Recodificacion.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The outcome file: one CSV line per worksheet row, "fila,actual,nuevo,conjunto,estado,motivo,
// filas,linea", under that header. estado is recodificado, fallido, rechazado, omitido, or
// simulado for a pair a dry run found it would recode; filas the rows the pair changed (or would
// change); linea the pairs file's line the row came from, empty for a row from no file.
namespace ArchivoResultado {

QString Encabezado();
QString Linea(const Recodificacion::Resultado& resultado, bool simulacion);
QStringList Lineas(const QList<Recodificacion::Resultado>& resultados, bool simulacion);

// The file written as the rows finish, each line flushed, so that a run cut short leaves the
// lines of the rows it finished. A failure is kept, never raised: it must not stop the run.
class Escritor {
public:
    Escritor(const QString& ruta, bool simulacion);
    void Agregar(const Recodificacion::Resultado& resultado);
    QString Falla() const { return m_archivo.Falla(); } // empty while every line was written

private:
    ArchivoCsv::Escritor m_archivo;
    bool m_simulacion;
};

// The name the window gives it, beside the error file: the application folder and
// "Resultado-AAAAMMDD-HHMMSS.csv".
QString Nombre(const QDateTime& momento);

// The state's word in the file.
QString Estado(const Recodificacion::Resultado& resultado, bool simulacion);

} // namespace ArchivoResultado
