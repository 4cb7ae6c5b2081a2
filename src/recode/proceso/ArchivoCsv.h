#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

// The run's CSV files (UTF-8 without BOM, CR LF line ends): their fields and lines.
namespace ArchivoCsv {

// A field by the CSV rules: quoted, with its quotes doubled, when it holds a comma, a quote or
// a line break, or has blanks at an end (a reader that trims must keep them); as it is
// otherwise. LineaCsv::Campos reads them back.
QString Campo(const QString& texto);
// The field quoted, whatever it holds.
QString Entrecomillado(const QString& texto);

// The fields joined by commas, each by the CSV rules.
QString Linea(const QStringList& campos);

// A file written as a job goes on, each line flushed, so that a job cut short leaves what it
// wrote. A failure is kept, never raised: it must not stop the job.
class Escritor {
public:
    void Abrir(const QString& ruta); // created anew
    bool Abierto() const { return m_archivo.isOpen(); }
    QString Ruta() const { return m_archivo.fileName(); }
    void Escribir(const QStringList& lineas);
    QString Falla() const { return m_falla; } // empty while every line was written

private:
    QFile m_archivo;
    QString m_falla;
};

} // namespace ArchivoCsv
