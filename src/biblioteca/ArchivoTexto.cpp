/*
 * Reads and writes text files in the encodings of Windows programs, and raises ErrorEjecucion when
 * a file cannot be used. LeerBytes opens the file through AbrirLectura, with an optional size
 * limit, and reads it through LeerDe. Decodificar then picks the encoding from a byte-order mark
 * and falls back to SinMarca. Lineas splits the bytes first, so each unmarked line picks its own
 * encoding. Escritor writes each line as Windows-1252 ending in CRLF; it must be opened before
 * lines are written, and Cerrar flushes and reports any failure.
 */
#include "ArchivoTexto.h"

#include "ErrorEjecucion.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <array>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F. The five bytes it leaves undefined map
// to the C1 controls of the same number, so that every byte survives a round trip.
constexpr std::array<char16_t, 32> kAlto = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// ASCII and 0xA0-0xFF map to the same byte. Other characters are looked up in kAlto, where
// position i stands for byte 0x80 + i. A character found nowhere becomes '?'.
char ByteAnsi(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kAlto.size(); ++i)
        if (kAlto[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

// Picks the code from the case: 53 for a missing file being read, 76 for a missing folder when
// writing, and 75 with Qt's error text otherwise.
[[noreturn]] void FallaArchivo(const QFile& archivo, bool lectura) {
    const QFileInfo info(archivo.fileName());
    if (lectura && !info.exists())
        throw ErrorEjecucion(53, QStringLiteral("No se encontró el archivo: %1").arg(archivo.fileName()));
    if (!lectura && !info.absoluteDir().exists())
        throw ErrorEjecucion(76,
                             QStringLiteral("No se encontró la ruta de acceso: %1").arg(archivo.fileName()));
    throw ErrorEjecucion(
        75,
        QStringLiteral("Error de acceso al archivo %1: %2").arg(archivo.fileName(), archivo.errorString()));
}

[[noreturn]] void FallaLectura(const QString& ruta, const QString& motivo) {
    throw ErrorEjecucion(75, QStringLiteral("Error de acceso al archivo %1: %2").arg(ruta, motivo));
}

[[noreturn]] void FallaTamano(const QString& ruta, qint64 limite) {
    FallaLectura(ruta,
                 QStringLiteral("mide más de %1 MiB, el máximo que se lee").arg(limite / (1024 * 1024)));
}

// With a limit, only a regular file no larger than it is opened: a folder, a device or a pipe
// may block or never end.
void AbrirLectura(QFile& archivo, qint64 limite) {
    // A negative limit skips every check, leaving only the open itself.
    if (limite >= 0) {
        const QFileInfo info(archivo.fileName());
        if (!info.exists())
            FallaArchivo(archivo, true);
        if (info.isDir())
            FallaLectura(archivo.fileName(), QStringLiteral("es una carpeta, no un archivo"));
        if (!info.isFile())
            FallaLectura(archivo.fileName(),
                         QStringLiteral("no es un archivo común (un dispositivo o una tubería no se leen)"));
        if (info.size() > limite)
            FallaTamano(archivo.fileName(), limite);
    }
    if (!archivo.open(QIODevice::ReadOnly)) {
        // An existing file that will not open reports Qt's reason. Otherwise the missing file is
        // reported.
        if (QFileInfo::exists(archivo.fileName()))
            FallaLectura(archivo.fileName(),
                         QStringLiteral("no se puede abrir para leer (%1)").arg(archivo.errorString()));
        FallaArchivo(archivo, true);
    }
}

// Reads at most maximo bytes (all when negative); a read error is never taken for the end of
// the file.
QByteArray LeerDe(QFile& archivo, qint64 maximo) {
    // read() reserves all it is allowed: a small file is not given the whole limit.
    if (maximo >= 0 && !archivo.isSequential())
        maximo = std::min(maximo, archivo.size() - archivo.pos() + 1);
    // For example, a 2048-byte file at position 0 with a large maximo asks read() for 2049 bytes,
    // not the whole limit.
    const QByteArray bytes = maximo < 0 ? archivo.readAll() : archivo.read(maximo);
    if (archivo.error() != QFileDevice::NoError)
        FallaLectura(archivo.fileName(), QStringLiteral("no se puede leer (%1)").arg(archivo.errorString()));
    return bytes;
}

// Text without a byte-order mark: valid UTF-8 with non-ASCII bytes as UTF-8, anything else as
// Windows-1252.
QString SinMarca(const QByteArray& bytes) {
    // Pure ASCII decodes the same under Latin-1, so it skips the UTF-8 attempt.
    const bool soloAscii = std::all_of(bytes.begin(), bytes.end(), [](char b) { return (b & 0x80) == 0; });
    if (soloAscii)
        return QString::fromLatin1(bytes);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString texto = utf8(bytes);
    // The stateless decoder flags any invalid sequence through hasError. The whole buffer is then
    // read as Windows-1252.
    return utf8.hasError() ? ArchivoTexto::DecodificarAnsi(bytes) : texto;
}

QByteArray LineasAnsi(const QStringList& lineas) {
    QByteArray bytes;
    for (const QString& linea : lineas)
        bytes += ArchivoTexto::CodificarAnsi(linea) + "\r\n";
    return bytes;
}

} // namespace

namespace ArchivoTexto {

QByteArray CodificarAnsi(const QString& texto) {
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (const QChar c : texto) {
        // A character outside the BMP is two halves; each becomes one "?", as Windows does.
        bytes.append(ByteAnsi(c.unicode()));
    }
    return bytes;
}

QString DecodificarAnsi(const QByteArray& bytes) {
    // There is exactly one character per byte, so the string is sized ahead of time and filled in
    // place.
    QString texto(bytes.size(), Qt::Uninitialized);
    QChar* destino = texto.data();
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *destino++ = QChar(u >= 0x80 && u < 0xA0 ? kAlto[u - 0x80] : char16_t(u));
    }
    return texto;
}

QString Decodificar(const QByteArray& bytes) {
    // Only the UTF-8 mark is stripped before decoding. The UTF-16 marks choose the byte order and
    // are then dropped.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringConverter::Utf16LE)(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringConverter::Utf16BE)(bytes.mid(2));
    return SinMarca(bytes);
}

QByteArray LeerBytes(const QString& ruta, qint64 limite) {
    QFile archivo(ruta);
    AbrirLectura(archivo, limite);
    // A file that grew after it was measured is still read no further than the limit.
    QByteArray bytes = LeerDe(archivo, limite < 0 ? -1 : limite + 1);
    // For example, with a limit of 100 the read asks for 101 bytes. Getting all 101 proves the
    // file is over the limit.
    if (limite >= 0 && bytes.size() > limite)
        FallaTamano(ruta, limite);
    return bytes;
}

QString Leer(const QString& ruta, qint64 limite) {
    return Decodificar(LeerBytes(ruta, limite));
}

// Runs the same open and a one-byte read, so every failure raises without reading the contents.
void CompruebaLectura(const QString& ruta, qint64 limite) {
    QFile archivo(ruta);
    AbrirLectura(archivo, limite);
    LeerDe(archivo, 1);
}

QStringList Lineas(const QByteArray& bytes) {
    // UTF-16 is decoded whole before splitting, because its line breaks take two bytes. Other text
    // is split as bytes, and each line is decoded on its own.
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    const QByteArray cuerpo = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    const auto partir = [](auto texto, auto decodificar) {
        QStringList lineas;
        qsizetype inicio = 0;
        for (qsizetype i = 0; i < texto.size(); ++i) {
            if (texto[i] != '\r' && texto[i] != '\n')
                continue;
            lineas << decodificar(texto.mid(inicio, i - inicio));
            // CRLF counts as one break, and a lone CR or LF also ends a line. A final break adds
            // no empty line, so "a\r\nb\n" gives ["a", "b"].
            if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n')
                ++i;
            inicio = i + 1;
        }
        if (inicio < texto.size())
            lineas << decodificar(texto.mid(inicio));
        return lineas;
    };
    if (utf16)
        return partir(Decodificar(bytes), [](const QString& linea) { return linea; });
    return partir(cuerpo, [](const QByteArray& linea) { return SinMarca(linea); });
}

QStringList LeerLineas(const QString& ruta, qint64 limite) {
    return Lineas(LeerBytes(ruta, limite));
}

void EscribirLineas(const QString& ruta, const QStringList& lineas, bool agregar) {
    Escritor escritor(ruta, agregar);
    for (const QString& linea : lineas)
        escritor.EscribirLinea(linea);
    // Cerrar is called explicitly, so a failed flush raises here.
    escritor.Cerrar();
}

void Escritor::Abrir(const QString& ruta, bool agregar) {
    // Any file already open is closed and flushed first. agregar chooses between appending and
    // truncating.
    Cerrar();
    m_archivo.setFileName(ruta);
    const auto modo = QIODevice::WriteOnly | (agregar ? QIODevice::Append : QIODevice::Truncate);
    if (!m_archivo.open(modo))
        FallaArchivo(m_archivo, false);
}

void Escritor::EscribirLinea(const QString& linea) {
    // Writing before a successful Abrir raises code 52.
    if (!m_archivo.isOpen())
        throw ErrorEjecucion(52, QStringLiteral("Nombre o número de archivo incorrecto"));
    if (m_archivo.write(LineasAnsi({linea})) < 0)
        FallaArchivo(m_archivo, false);
}

void Escritor::Cerrar() {
    if (!m_archivo.isOpen())
        return;
    if (!m_archivo.flush()) {
        // The file is closed before the error is raised, so it does not stay open.
        m_archivo.close();
        FallaArchivo(m_archivo, false);
    }
    m_archivo.close();
}

} // namespace ArchivoTexto
