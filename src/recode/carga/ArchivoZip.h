#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// The members of a zip archive held in memory, stored or deflated: enough to read a workbook
// (.xlsx and .ods are zipped XML). Failures throw ErrorEjecucion 75 naming the file and the
// reason (a damaged or encrypted archive, a member larger than the bound it is read with).
class ArchivoZip {
public:
    static bool Es(const QByteArray& bytes); // starts as a zip archive does

    ArchivoZip(const QString& ruta, const QByteArray& bytes);

    bool Contiene(const QString& nombre) const { return m_miembros.contains(nombre); }
    // The member's bytes, uncompressed; at most maximo of them.
    QByteArray Leer(const QString& nombre, qint64 maximo) const;

private:
    struct Miembro {
        quint16 metodo = 0;
        quint32 crc = 0;
        quint32 comprimido = 0;
        quint32 tamano = 0;
        quint32 desplazamiento = 0;
    };
    [[noreturn]] void Falla(const QString& motivo) const;

    QString m_ruta;
    QByteArray m_bytes;
    QHash<QString, Miembro> m_miembros;
};
