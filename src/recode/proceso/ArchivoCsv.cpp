/*
 * Builds CSV text and files. Campo quotes a field only when it must, Linea joins the fields, and
 * Escritor writes UTF-8 lines ending in CR LF, flushing after each call. Escritor records its
 * first failure as text and does not throw.
 */
#include "ArchivoCsv.h"

namespace ArchivoCsv {

QString Campo(const QString& texto) {
    // Only blanks at either end force quoting: " A" becomes "\" A\"", while "A B" stays as it is.
    const bool blancos = !texto.isEmpty() && (texto.front().isSpace() || texto.back().isSpace());
    if (!blancos && !texto.contains(QLatin1Char(',')) && !texto.contains(QLatin1Char('"')) &&
        !texto.contains(QLatin1Char('\n')) && !texto.contains(QLatin1Char('\r')))
        return texto;
    return Entrecomillado(texto);
}

QString Entrecomillado(const QString& texto) {
    return QLatin1Char('"') + QString(texto).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QString Linea(const QStringList& campos) {
    QStringList escritos;
    for (const QString& campo : campos)
        escritos << Campo(campo);
    return escritos.join(QLatin1Char(','));
}

void Escritor::Abrir(const QString& ruta) {
    m_archivo.setFileName(ruta);
    if (!m_archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        m_falla = QStringLiteral("Error de acceso a la ruta o el archivo: %1: %2")
                      .arg(ruta, m_archivo.errorString());
}

void Escritor::Escribir(const QStringList& lineas) {
    // Does nothing if the file failed to open or a write failed earlier, so Falla keeps the first
    // reason.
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
