#include "ArchivoCsv.h"

#include <utility>

namespace ArchivoCsv {

QString Campo(const QString& texto) {
    const bool blancos = !texto.isEmpty() && (texto.front().isSpace() || texto.back().isSpace());
    if (!blancos && !texto.contains(QLatin1Char(',')) && !texto.contains(QLatin1Char('"')) &&
        !texto.contains(QLatin1Char('\n')) && !texto.contains(QLatin1Char('\r')))
        return texto;
    return QLatin1Char('"') + QString(texto).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QString Linea(const QStringList& campos) {
    QStringList escritos;
    for (const QString& campo : campos)
        escritos << Campo(campo);
    return escritos.join(QLatin1Char(','));
}

QStringList Campos(const QString& linea) {
    QStringList campos;
    QString campo;
    bool entreComillas = false;
    for (qsizetype i = 0; i < linea.size(); ++i) {
        const QChar c = linea.at(i);
        if (entreComillas) {
            if (c != QLatin1Char('"'))
                campo += c;
            else if (i + 1 < linea.size() && linea.at(i + 1) == QLatin1Char('"'))
                campo += linea.at(++i);
            else
                entreComillas = false;
        } else if (c == QLatin1Char(',')) {
            campos << std::exchange(campo, {});
        } else if (c == QLatin1Char('"') && campo.isEmpty()) {
            entreComillas = true;
        } else {
            campo += c;
        }
    }
    campos << campo;
    return campos;
}

void Escritor::Abrir(const QString& ruta) {
    m_archivo.setFileName(ruta);
    if (!m_archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        m_falla = QStringLiteral("Error de acceso a la ruta o el archivo: %1: %2")
                      .arg(ruta, m_archivo.errorString());
}

void Escritor::Escribir(const QStringList& lineas) {
    if (!m_archivo.isOpen() || !m_falla.isEmpty())
        return;
    QByteArray bytes;
    for (const QString& linea : lineas)
        bytes += linea.toUtf8() + "\r\n";
    if (m_archivo.write(bytes) != bytes.size() || !m_archivo.flush())
        m_falla = QStringLiteral("Error de acceso a la ruta o el archivo: %1: %2")
                      .arg(m_archivo.fileName(), m_archivo.errorString());
}

} // namespace ArchivoCsv
