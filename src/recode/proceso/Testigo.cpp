/*
 * Writes the run's witness files next to the application. Each worksheet data row becomes a line
 * of its first three trimmed cells joined by commas, appended to the cumulative log. While a run
 * goes on, a pending file gathers the lines of committed pairs one at a time; RecuperaPendiente
 * moves them into the log and then deletes that file. GeneraTestigoHtml writes the whole worksheet
 * as an HTML table, using row 0 as the header.
 */
#include "Testigo.h"

#include "ArchivoTexto.h"
#include "Carpetas.h"
#include "Equipo.h"
#include "Funciones.h"

#include <QDir>
#include <QFile>

namespace Testigo {

namespace {

QString Celda(const Hoja& hoja, int fila, int columna) {
    return hoja.TextMatrix(fila, columna).trimmed();
}

// A code or description holding "<" or "&" must not end the cell or the table.
QString CeldaHtml(const Hoja& hoja, int fila, int columna) {
    return Celda(hoja, fila, columna).toHtmlEscaped();
}

// The log's line of a row: its trimmed cells joined by ",".
QString Linea(const Hoja& hoja, int fila) {
    QStringList celdas;
    // Only columns 0 to 2 are read, so cells " A1 ", "B2" and "" give "A1,B2,".
    for (int columna = 0; columna < 3; ++columna)
        celdas << Celda(hoja, fila, columna);
    return celdas.join(QLatin1Char(','));
}

} // namespace

QString ArchivoAcumulado() {
    return Funciones::BarraFinal(CarpetaAplicacion()) + QStringLiteral("Recodificado.txt");
}

void AgregaTestigo(const Hoja& hoja) {
    QStringList lineas;
    // Row 0 is the header and is left out. Every row after it is logged, up to Rows() - 1.
    for (int fila = 1; fila < hoja.Rows(); ++fila)
        lineas << Linea(hoja, fila);
    ArchivoTexto::EscribirLineas(ArchivoAcumulado(), lineas, true);
}

QString ArchivoPendiente() {
    return Funciones::BarraFinal(CarpetaAplicacion()) + QStringLiteral("Recodificado.pendiente");
}

void AgregaPendiente(const Hoja& hoja, int fila) {
    ArchivoTexto::EscribirLineas(ArchivoPendiente(), {Linea(hoja, fila)}, true);
}

void RecuperaPendiente() {
    // With no pending file there is nothing to move.
    if (!QFile::exists(ArchivoPendiente()))
        return;
    ArchivoTexto::EscribirLineas(ArchivoAcumulado(), ArchivoTexto::LeerLineas(ArchivoPendiente()), true);
    // The pending file is removed only after its lines were written to the log.
    DescartaPendiente();
}

void DescartaPendiente() {
    QFile::remove(ArchivoPendiente());
}

void GeneraTestigoHtml(const Hoja& hoja, const QString& titulo, const QString& archivo) {
    // Used to quote the attribute values of the markup.
    const QString q = QStringLiteral("\"");
    const QString fondo =
        QDir::toNativeSeparators(CarpetaAplicacion()) + QDir::separator() + QStringLiteral("stone.jpg");
    QStringList lineas{
        QStringLiteral("<html>"),
        QString(),
        QStringLiteral("</head>"),
        QString(),
        QStringLiteral("<body background=") + q + fondo + q + QStringLiteral(" text=") + q +
            QStringLiteral("navy") + q + QStringLiteral(">"),
        QStringLiteral("<br>"),
        QStringLiteral("<H1 ALIGN = CENTER>") + titulo.toHtmlEscaped() + QStringLiteral("</H1>"),
        QStringLiteral("<HR>"),
        QStringLiteral("<br>"),
        QStringLiteral("<br>"),
        QStringLiteral("<TABLE Border=2 ALIGN = CENTER>"),
        QStringLiteral("<TR>"),
    };
    const QString espacios = EspaciosHtml(6);
    // Each header cell from row 0 is padded with six non-breaking spaces on both sides.
    for (int columna = 0; columna < 3; ++columna)
        lineas << QStringLiteral("<TH bgcolor = ") + q + QStringLiteral("yellow") + q + QStringLiteral(">") +
                      espacios + CeldaHtml(hoja, 0, columna) + espacios;
    for (int fila = 1; fila < hoja.Rows(); ++fila) {
        QString linea = QStringLiteral("<TR> ");
        for (int columna = 0; columna < 3; ++columna) {
            const QString texto = CeldaHtml(hoja, fila, columna);
            // An empty cell gets "&nbsp" so that the table still draws it.
            linea += QStringLiteral("<TD>") + (texto.isEmpty() ? QStringLiteral("&nbsp") : texto);
        }
        lineas << linea;
    }
    lineas << QStringLiteral("</TABLE>") << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
    ArchivoTexto::EscribirLineas(archivo, lineas);
}

void AbreDocumento(const QString& archivo, bool flag) {
    QString nombre = archivo;
    // A name that is already quoted is left as it is.
    if (nombre.contains(QLatin1Char(' ')) && !nombre.contains(QLatin1Char('"')))
        nombre = QLatin1Char('"') + nombre + QLatin1Char('"');
    Equipo::AbrirConPrograma(0, QString(), nombre, QString(), QString(), flag ? 0 : 6);
}

QString EspaciosHtml(int n) {
    if (n == 1)
        return QStringLiteral("&nbsp");
    // For example, 3 gives "&nbsp;&nbsp;&nbsp;", and 0 or less gives an empty string.
    return n < 1 ? QString() : QStringLiteral("&nbsp;").repeated(n);
}

} // namespace Testigo
