#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// Text files that the program calls ANSI: written in Windows-1252 with CR LF line ends; read
// in Windows-1252, UTF-8 (with or without BOM) or UTF-16 with its BOM. Failures throw
// ErrorEjecucion with the VB numbers: 53 file not found, 75 path/file access error (a read
// error too), 76 path not found.
namespace ArchivoTexto {

QByteArray CodificarAnsi(const QString& texto); // characters outside Windows-1252 become "?"
QString DecodificarAnsi(const QByteArray& bytes);
// A UTF-16 BOM (LE or BE) is read as UTF-16, a UTF-8 BOM or valid UTF-8 with non-ASCII bytes
// as UTF-8 (BOM dropped); anything else as Windows-1252.
QString Decodificar(const QByteArray& bytes);

// With limite (bytes) only a regular file no larger than it is read: a folder, a device, a
// pipe or a larger file fails with 75 and the reason, unread. A negative limite reads any file.
QByteArray LeerBytes(const QString& ruta, qint64 limite = -1);
QString Leer(const QString& ruta, qint64 limite = -1);
// The lines of the text, split at CR LF, LF or CR; a final line end adds no empty line. Text
// with a UTF-16 BOM is decoded whole; otherwise each line by itself (a line of valid UTF-8 as
// UTF-8, any other as Windows-1252), so that a file edited with two editors keeps its letters.
QStringList Lineas(const QByteArray& bytes);
QStringList LeerLineas(const QString& ruta, qint64 limite = -1);
// Fails as Leer(ruta, limite) would, reading no more than its first byte.
void CompruebaLectura(const QString& ruta, qint64 limite);

// Writes (or appends) each line followed by CR LF.
void EscribirLineas(const QString& ruta, const QStringList& lineas, bool agregar = false);

// A file kept open while a long job writes to it line by line.
class Escritor {
public:
    Escritor() = default;
    Escritor(const QString& ruta, bool agregar) { Abrir(ruta, agregar); }

    void Abrir(const QString& ruta, bool agregar);
    bool Abierto() const { return m_archivo.isOpen(); }
    void EscribirLinea(const QString& linea);
    void Cerrar();

private:
    QFile m_archivo;
};

} // namespace ArchivoTexto
