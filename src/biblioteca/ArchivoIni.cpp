/*
 * Reads one value from an INI-style file. Ubicar resolves the file name, matching it without
 * letter case when needed. LeerIni decodes the whole file with ArchivoTexto::Decodificar, then
 * scans it line by line for the section and the key.
 */
#include "ArchivoIni.h"

#include "ArchivoTexto.h"
#include "ContextoAplicacion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Windows finds "GX410mn.INI" whatever the case of the name on disk; so do we.
QString Ubicar(const QString& archivo) {
    // A relative name is resolved against ContextoAplicacion::Carpeta.
    const QString ruta =
        QDir::isAbsolutePath(archivo) ? archivo : QDir(ContextoAplicacion::Carpeta()).filePath(archivo);
    if (QFileInfo::exists(ruta))
        return ruta;
    const QFileInfo info(ruta);
    const QDir carpeta = info.absoluteDir();
    // This runs only when the exact name is missing; the first folder entry that matches without
    // case wins. An empty result means none matched.
    for (const QString& nombre : carpeta.entryList(QDir::Files))
        if (nombre.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return carpeta.filePath(nombre);
    return {};
}

QString SinComillas(const QString& valor) {
    // Only matching quotes at both ends are removed, and only once. 'a' gives a, while "a' and a
    // lone " stay as they are.
    if (valor.size() >= 2 && (valor.front() == u'"' || valor.front() == u'\'') &&
        valor.back() == valor.front())
        return valor.mid(1, valor.size() - 2);
    return valor;
}

} // namespace

namespace ArchivoIni {

QString LeerIni(const QString& archivo, const QString& seccion, const QString& clave,
                const QString& predeterminado) {
    const QString ruta = Ubicar(archivo);
    if (ruta.isEmpty())
        return predeterminado;
    QFile file(ruta);
    if (!file.open(QIODevice::ReadOnly))
        return predeterminado;
    const QString texto = ArchivoTexto::Decodificar(file.readAll());

    const QString buscada = seccion.trimmed();
    const QString claveBuscada = clave.trimmed();
    bool vista = false; // the first matching section was met
    bool dentro = false;
    // Splitting only at \n works for CRLF files too, because trimmed() also drops the trailing \r.
    for (const QStringView bruta : QStringView(texto).split(u'\n')) {
        const QStringView linea = bruta.trimmed();
        if (linea.startsWith(u'[')) {
            // The header after the first matching section ends the search, so later sections with
            // the same name are never read.
            if (vista)
                break;
            const qsizetype cierre = linea.indexOf(u']');
            // A header without a closing bracket takes the rest of the line as its name.
            const QStringView nombre = linea.mid(1, cierre < 0 ? -1 : cierre - 1).trimmed();
            dentro = nombre.compare(buscada, Qt::CaseInsensitive) == 0;
            vista = dentro;
            continue;
        }
        if (!dentro || linea.startsWith(u';'))
            continue;
        const qsizetype igual = linea.indexOf(u'=');
        if (igual < 0)
            continue;
        // Only the first = splits the line, so a=b=c gives the value b=c.
        if (linea.left(igual).trimmed().compare(claveBuscada, Qt::CaseInsensitive) == 0)
            return SinComillas(linea.mid(igual + 1).trimmed().toString());
    }
    return predeterminado;
}

} // namespace ArchivoIni
