/*
 * Reads a pairs file whole and turns it into numbered lines, each with the pair it gives or why it
 * gives none. Leer reads the bytes once and hands a workbook to Libro, refuses other binary
 * content, and otherwise parses text. For text, every line is first scanned for separators so that
 * one separator is chosen for the whole file; then each line is parsed with it, and the undo
 * file's name alone decides whether a third column is accepted. Notices about how the file was
 * read travel with the lines in Contenido.
 */
#include "ArchivoPares.h"

#include "ArchivoTexto.h"
#include "ErrorEjecucion.h"
#include "Libro.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {

[[noreturn]] void NoEsTexto(const QString& ruta) {
    throw ErrorEjecucion(75, QStringLiteral("Error de acceso al archivo %1: no es un archivo de texto (ni un "
                                            "libro .xlsx u .ods)")
                                 .arg(ruta));
}

// Text has no NUL byte (but in UTF-16) and few other control characters.
bool Binario(const QByteArray& bytes) {
    // UTF-16 text has a NUL in nearly every character, so a byte order mark exempts it before the
    // NUL test below.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return false;
    const auto control = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f' && u != 0x1A;
    };
    const qsizetype controles = std::count_if(bytes.begin(), bytes.end(), control);
    // Binary means any NUL, or control bytes over 1% of the file. For 1000 bytes, 10 control bytes
    // give 1000 > 1000, false (text), while 11 give 1100, true. An empty file has neither and
    // counts as text.
    return bytes.contains('\0') || controles * 100 > bytes.size();
}

ArchivoPares::Contenido Texto(const QByteArray& bytes, bool conRubro) {
    const QStringList lineas = ArchivoTexto::Lineas(bytes);
    QList<LineaCsv::Separadores> separadores;
    separadores.reserve(lineas.size());
    for (const QString& linea : lineas)
        separadores << LineaCsv::Busca(linea);
    // The separator is decided once from all lines together, so a line that looks different is
    // still read with the file's separator.
    const LineaCsv::Separacion separacion = LineaCsv::Separador(separadores);
    ArchivoPares::Contenido contenido;
    if (separacion.mezclada)
        contenido.avisos << QStringLiteral(
                                "Hay líneas separadas por coma y otras por punto y coma: el archivo "
                                "se lee con el separador de su primera línea de pares (%1).")
                                .arg(separacion.separador);
    else if (separacion.separador == u';')
        contenido.avisos << QStringLiteral("Archivo separado por punto y coma (;).");
    contenido.lineas.reserve(lineas.size());
    for (qsizetype i = 0; i < lineas.size(); ++i)
        contenido.lineas.append({int(i + 1), LineaCsv::Lee(lineas[i], separacion.separador, conRubro)});
    return contenido;
}

ArchivoPares::Contenido DeLibro(const QList<Libro::Fila>& filas) {
    ArchivoPares::Contenido contenido;
    contenido.avisos << QStringLiteral("Libro: se leen las columnas A y B de su primera hoja.");
    contenido.lineas.reserve(filas.size());
    for (const Libro::Fila& fila : filas)
        contenido.lineas.append({fila.numero, LineaCsv::Armar(fila.a, fila.b)});
    return contenido;
}

} // namespace

namespace ArchivoPares {

int Contenido::Pares() const {
    return int(std::count_if(lineas.begin(), lineas.end(), [](const Linea& linea) {
        // A line gives a pair only when it is not blank and carries no rejection reason.
        return !linea.par.blanca && linea.par.motivo.isEmpty();
    }));
}

bool FormaDeshacer(const QString& ruta) {
    static const QRegularExpression nombre(QStringLiteral("^Deshacer-\\d{8}-\\d{6}"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Only the file name is matched, from its start, so neither the folder nor the extension
    // affects the result.
    return nombre.match(QFileInfo(ruta).fileName()).hasMatch();
}

Contenido Leer(const QString& ruta, qint64 limite) {
    const QByteArray bytes = ArchivoTexto::LeerBytes(ruta, limite);
    // The workbook test comes before the binary test because a zipped workbook would fail the text
    // check.
    if (Libro::Es(bytes))
        return DeLibro(Libro::Filas(ruta, bytes));
    if (Binario(bytes))
        NoEsTexto(ruta);
    return Texto(bytes, FormaDeshacer(ruta));
}

} // namespace ArchivoPares
