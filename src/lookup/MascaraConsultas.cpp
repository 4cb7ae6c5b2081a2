/*
 * Reads, searches and appends the fixed-width records of the query mask file. Leer slices the
 * whole file into 1202-byte records and decodes each field from Windows-1252. Buscar and the
 * lookup presets match records on Clave. Bytes encodes a record back to its fixed widths, and
 * Agregar writes those bytes at the last complete-record boundary. Any failure to open or write
 * the file raises ErrorEjecucion through FallaArchivo.
 */
#include "MascaraConsultas.h"

#include "ArchivoTexto.h"
#include "ErrorEjecucion.h"
#include "Funciones.h"

#include <QFile>

namespace MascaraConsultas {

namespace {

QString SinNulos(const QString& campo) {
    return Funciones::Reemplazar(campo, QString(QChar(0)), QString(QChar(255))).trimmed();
}

QByteArray Campo(const QString& texto, int largo) {
    QByteArray bytes = ArchivoTexto::CodificarAnsi(texto).left(largo);
    // The text is cut to largo first, so the padding count is never negative: "ABC" in a 100-byte
    // field gives 3 bytes plus 97 blanks.
    return bytes + QByteArray(largo - bytes.size(), ' ');
}

[[noreturn]] void FallaArchivo(const QFile& archivo) {
    throw ErrorEjecucion(75, QStringLiteral("Error de acceso a la ruta o al archivo: ") + archivo.fileName() +
                                 QStringLiteral(" (") + archivo.errorString() + u')');
}

} // namespace

QString Registro::Clave() const {
    return SinNulos(tabla);
}

QString Registro::Filtro() const {
    return SinNulos(filtro);
}

QList<Registro> Leer(const QString& ruta) {
    QList<Registro> registros;
    QFile archivo(ruta);
    if (!archivo.exists())
        return registros;
    if (!archivo.open(QIODevice::ReadOnly))
        FallaArchivo(archivo);
    const QByteArray datos = archivo.readAll();
    // Only whole records are read: a 2500-byte file yields records at 0 and 1202, and 2404 + 1202
    // > 2500 ends the loop. The CR LF at offsets 1200 and 1201 of each record is never decoded,
    // because the four fields add up to 1200.
    for (qsizetype inicio = 0; inicio + LargoRegistro <= datos.size(); inicio += LargoRegistro) {
        const auto campo = [&](int desde, int largo) {
            return ArchivoTexto::DecodificarAnsi(datos.mid(inicio + desde, largo));
        };
        registros.append({campo(0, LargoTitulo), campo(LargoTitulo, LargoTabla),
                          campo(LargoTitulo + LargoTabla, LargoColumnas),
                          campo(LargoTitulo + LargoTabla + LargoColumnas, LargoFiltro)});
    }
    return registros;
}

std::optional<Registro> Buscar(const QString& ruta, const QString& tabla) {
    const QString clave = tabla.trimmed();
    for (const Registro& registro : Leer(ruta))
        if (registro.Clave().compare(clave, Qt::CaseInsensitive) == 0)
            return registro;
    return std::nullopt;
}

QByteArray Bytes(const Registro& registro) {
    return Campo(registro.titulo, LargoTitulo) + Campo(registro.tabla, LargoTabla) +
           Campo(registro.columnas, LargoColumnas) + Campo(registro.filtro, LargoFiltro) + QByteArray("\r\n");
}

void Agregar(const QString& ruta, const Registro& registro) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadWrite))
        FallaArchivo(archivo);
    // Record number (length / 1202) + 1: a trailing incomplete record is overwritten.
    const qint64 posicion = archivo.size() / LargoRegistro * LargoRegistro;
    // A short write counts as a failure, so a record is never left half written without an error
    // being raised.
    if (!archivo.seek(posicion) || archivo.write(Bytes(registro)) != LargoRegistro)
        FallaArchivo(archivo);
}

} // namespace MascaraConsultas
