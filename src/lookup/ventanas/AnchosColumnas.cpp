/*
 * Reads and rewrites the column widths file line by line. Lineas parses every non-blank line
 * through Partir. Leer keeps the lines of one table and turns their bar-terminated widths into
 * numbers. Grabar drops that table's old lines, appends the new one, writes everything to the
 * auxiliary file and then moves it over the original. Each call rereads the whole file, and
 * nothing is cached between calls.
 */
#include "AnchosColumnas.h"

#include "ArchivoTexto.h"
#include "ContextoAplicacion.h"
#include "ErrorEjecucion.h"
#include "Funciones.h"

#include <QDir>
#include <QFile>

namespace AnchosColumnas {

namespace {

struct Linea {
    QString tabla;
    QString anchos;
};

// Two fields as a quoted-field writer leaves them: "a","b" (quotes optional).
Linea Partir(const QString& linea) {
    QStringList campos;
    QString campo;
    bool entreComillas = false;
    for (QChar c : linea) {
        // Quotes only toggle the state and are not kept, and commas inside quotes do not split:
        // "VT_A","1500|900|" gives VT_A and 1500|900|. value() yields empty text for a missing
        // field.
        if (c == u'"')
            entreComillas = !entreComillas;
        else if (c == u',' && !entreComillas) {
            campos.append(campo.trimmed());
            campo.clear();
        } else
            campo += c;
    }
    campos.append(campo.trimmed());
    return {campos.value(0), campos.value(1)};
}

QList<Linea> Lineas() {
    QList<Linea> lineas;
    if (!QFile::exists(Ruta()))
        return lineas;
    for (const QString& texto : ArchivoTexto::LeerLineas(Ruta()))
        if (!texto.trimmed().isEmpty())
            lineas.append(Partir(texto));
    return lineas;
}

QString Escribir(const Linea& linea) {
    return u'"' + linea.tabla + QStringLiteral("\",\"") + linea.anchos + u'"';
}

} // namespace

QString Ruta() {
    return QDir(ContextoAplicacion::Carpeta()).filePath(QStringLiteral("CONSULTASLEN.KTW"));
}

QString RutaAuxiliar() {
    return QDir(ContextoAplicacion::Carpeta()).filePath(QStringLiteral("CONSULTASLEN.AUX"));
}

QList<QList<long>> Leer(const QString& tabla) {
    QList<QList<long>> resultado;
    for (const Linea& linea : Lineas()) {
        if (linea.tabla.compare(tabla, Qt::CaseInsensitive) != 0)
            continue;
        QList<long> anchos;
        QString resto = linea.anchos;
        // Only numbers followed by "|" are taken: "1500|900" gives just 1500.
        for (qsizetype barra = resto.indexOf(u'|'); barra >= 0; barra = resto.indexOf(u'|')) {
            anchos.append(long(Funciones::ValorNumero(resto.left(barra))));
            resto.remove(0, barra + 1);
        }
        resultado.append(anchos);
    }
    return resultado;
}

void Grabar(const QString& tabla, const QList<long>& anchos) {
    QStringList salida;
    for (const Linea& linea : Lineas())
        if (linea.tabla.compare(tabla, Qt::CaseInsensitive) != 0)
            salida.append(Escribir(linea));
    QString texto;
    for (long ancho : anchos)
        texto += QString::number(ancho) + u'|';
    // The table's line goes last, after the lines of every other table.
    salida.append(Escribir({tabla, texto}));

    ArchivoTexto::EscribirLineas(RutaAuxiliar(), salida);
    // The new file replaces the old one only once it is complete.
    if (QFile::exists(Ruta()) && !QFile::remove(Ruta()))
        throw ErrorEjecucion(75, QStringLiteral("Error de acceso a la ruta o al archivo: ") + Ruta());
    if (!QFile::rename(RutaAuxiliar(), Ruta()))
        throw ErrorEjecucion(75, QStringLiteral("Error de acceso a la ruta o al archivo: ") + Ruta());
}

} // namespace AnchosColumnas
