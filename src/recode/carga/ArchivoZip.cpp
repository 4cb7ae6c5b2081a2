/*
 * Reads members of a zip archive kept in memory. The constructor locates the end record, walks the
 * central directory and keeps each member's method, checksum, sizes and local header offset by
 * name. Leer then finds the member's local header and its data, bounds the output by maximo,
 * copies or inflates the data and checks the CRC. Every failure throws through Falla with the
 * archive's path.
 */
#include "ArchivoZip.h"

#include "ErrorEjecucion.h"

#include <zlib.h>

namespace {

constexpr quint32 FirmaLocal = 0x04034b50;
constexpr quint32 FirmaCentral = 0x02014b50;
constexpr quint32 FirmaFinal = 0x06054b50;
constexpr qsizetype LargoFinal = 22;
constexpr quint16 Guardado = 0;
constexpr quint16 Comprimido = 8;

// Little-endian: the byte at pos is least significant, so 50 4B 03 04 gives 0x04034b50. Callers
// check that the bytes are in range first.
quint32 Numero(const QByteArray& bytes, qsizetype pos, int largo) {
    quint32 valor = 0;
    for (int i = largo - 1; i >= 0; --i)
        valor = (valor << 8) | static_cast<unsigned char>(bytes[pos + i]);
    return valor;
}

} // namespace

bool ArchivoZip::Es(const QByteArray& bytes) {
    return bytes.size() >= 4 && Numero(bytes, 0, 4) == FirmaLocal;
}

void ArchivoZip::Falla(const QString& motivo) const {
    throw ErrorEjecucion(75, QStringLiteral("Error de acceso al archivo %1: %2").arg(m_ruta, motivo));
}

ArchivoZip::ArchivoZip(const QString& ruta, const QByteArray& bytes) : m_ruta(ruta), m_bytes(bytes) {
    const auto dentro = [&](qsizetype pos, qsizetype largo) {
        return pos >= 0 && pos + largo <= m_bytes.size();
    };
    // The end record is the last 22 bytes, or further back when the archive has a comment.
    qsizetype fin = m_bytes.size() - LargoFinal;
    // A zip comment is at most 0xFFFF bytes, so the search goes no further back. A file shorter
    // than 22 bytes starts with fin negative and fails at once.
    const qsizetype limite = qMax<qsizetype>(0, fin - 0xFFFF);
    while (fin >= limite && !(dentro(fin, LargoFinal) && Numero(m_bytes, fin, 4) == FirmaFinal))
        --fin;
    if (fin < limite)
        Falla(QStringLiteral("archivo comprimido dañado (sin directorio)"));
    // Offset 10 is the entry count and offset 16 the central directory's start.
    const quint32 cuantos = Numero(m_bytes, fin + 10, 2);
    qsizetype pos = Numero(m_bytes, fin + 16, 4);
    for (quint32 i = 0; i < cuantos; ++i) {
        // Each central record has 46 fixed bytes before its name.
        if (!dentro(pos, 46) || Numero(m_bytes, pos, 4) != FirmaCentral)
            Falla(QStringLiteral("archivo comprimido dañado (directorio)"));
        const quint32 largoNombre = Numero(m_bytes, pos + 28, 2);
        if (!dentro(pos + 46, largoNombre))
            Falla(QStringLiteral("archivo comprimido dañado (directorio)"));
        // Bit 0 of the general purpose flags marks an encrypted member.
        if (Numero(m_bytes, pos + 8, 2) & 1)
            Falla(QStringLiteral("el libro está protegido con contraseña"));
        // Method, CRC, compressed size, uncompressed size and local header offset sit at offsets
        // 10, 16, 20, 24 and 42.
        Miembro miembro{quint16(Numero(m_bytes, pos + 10, 2)), Numero(m_bytes, pos + 16, 4),
                        Numero(m_bytes, pos + 20, 4), Numero(m_bytes, pos + 24, 4),
                        Numero(m_bytes, pos + 42, 4)};
        // QHash::insert replaces an existing entry, so of two members with the same name the later
        // one is kept.
        m_miembros.insert(QString::fromUtf8(m_bytes.mid(pos + 46, largoNombre)), miembro);
        // The next record follows the name, the extra field (length at 30) and the comment (length
        // at 32).
        pos += 46 + largoNombre + Numero(m_bytes, pos + 30, 2) + Numero(m_bytes, pos + 32, 2);
    }
}

QByteArray ArchivoZip::Leer(const QString& nombre, qint64 maximo) const {
    const auto hallado = m_miembros.constFind(nombre);
    if (hallado == m_miembros.cend())
        Falla(QStringLiteral("falta %1 en el libro").arg(nombre));
    const Miembro& miembro = *hallado;
    const qsizetype local = miembro.desplazamiento;
    if (local < 0 || local + 30 > m_bytes.size() || Numero(m_bytes, local, 4) != FirmaLocal)
        Falla(QStringLiteral("archivo comprimido dañado (%1)").arg(nombre));
    // The local header has its own name and extra lengths (at 26 and 28), which need not match the
    // central ones.
    const qsizetype datos = local + 30 + Numero(m_bytes, local + 26, 2) + Numero(m_bytes, local + 28, 2);
    if (datos + qsizetype(miembro.comprimido) > m_bytes.size())
        Falla(QStringLiteral("archivo comprimido dañado (%1)").arg(nombre));
    if (miembro.tamano > maximo)
        Falla(QStringLiteral("%1 mide más de %2 MiB descomprimido").arg(nombre).arg(maximo / (1024 * 1024)));
    QByteArray salida;
    if (miembro.metodo == Guardado) {
        salida = m_bytes.mid(datos, miembro.comprimido);
    } else if (miembro.metodo == Comprimido) {
        // The declared size is a hint: the stream itself says where it ends, never past maximo.
        salida.resize(qsizetype(qMax<quint32>(miembro.tamano, 1)));
        z_stream z{};
        // Negative window bits select raw deflate, since zip members carry no zlib header.
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            Falla(QStringLiteral("no se puede descomprimir %1").arg(nombre));
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(m_bytes.constData() + datos));
        z.avail_in = miembro.comprimido;
        int estado = Z_OK;
        while (estado == Z_OK) {
            // A full buffer doubles, capped at maximo, and fails once it is full at maximo. With
            // 1000 declared and maximo 4096 it goes 1000, 2000, 4000, 4096.
            if (z.total_out == uLong(salida.size())) {
                if (salida.size() >= maximo) {
                    inflateEnd(&z);
                    Falla(QStringLiteral("%1 mide más de %2 MiB descomprimido")
                              .arg(nombre)
                              .arg(maximo / (1024 * 1024)));
                }
                salida.resize(qMin<qint64>(maximo, salida.size() * 2));
            }
            z.next_out = reinterpret_cast<Bytef*>(salida.data() + z.total_out);
            z.avail_out = uInt(salida.size() - z.total_out);
            estado = inflate(&z, Z_NO_FLUSH);
        }
        const uLong escritos = z.total_out;
        inflateEnd(&z);
        // Any end other than Z_STREAM_END, such as bad data or input that runs out, counts as
        // damage.
        if (estado != Z_STREAM_END)
            Falla(QStringLiteral("archivo comprimido dañado (%1)").arg(nombre));
        salida.resize(qsizetype(escritos));
    } else {
        Falla(QStringLiteral("%1 está comprimido de una forma que no se lee (método %2)")
                  .arg(nombre)
                  .arg(miembro.metodo));
    }
    // The CRC covers the uncompressed bytes, for stored and deflated members alike.
    if (crc32(0, reinterpret_cast<const Bytef*>(salida.constData()), uInt(salida.size())) != miembro.crc)
        Falla(QStringLiteral("archivo comprimido dañado (%1: suma de control)").arg(nombre));
    return salida;
}
