/*
 * Reads the first sheet of a zipped workbook, .xlsx or .ods, and returns the text of its first two
 * columns together with each row's number in the sheet. Filas opens the archive and picks the
 * format: xl/workbook.xml present means .xlsx, and a mimetype member naming an OpenDocument
 * spreadsheet means .ods. For .xlsx, the sheet member is found through workbook.xml's first sheet
 * and the relationships file, the shared strings are loaded, and then the sheet's cells are
 * streamed. For .ods, content.xml is streamed and reading stops at the end of its first table.
 * Every member is read capped at MaximoMiembro, and any malformed member or impossible reference
 * ends in Falla.
 */
#include "Libro.h"

#include "ArchivoZip.h"
#include "ErrorEjecucion.h"

#include <QHash>
#include <QStringList>
#include <QXmlStreamReader>

namespace {

// A member of a workbook unzipped: enough for a sheet of a million rows.
constexpr qint64 MaximoMiembro = 512 * 1024 * 1024;

// OpenDocument elements are matched by namespace URI and local name, so the prefix a writer chose
// does not matter.
const QString NsTabla = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString NsTexto = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString NsOficina = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");

// Every failure in this file passes through here as ErrorEjecucion 75, with the file and the
// reason in its message; [[noreturn]] lets callers such as PrimeraHojaXlsx end on it without a
// return.
[[noreturn]] void Falla(const QString& ruta, const QString& motivo) {
    throw ErrorEjecucion(75, QStringLiteral("Error de acceso al archivo %1: %2").arg(ruta, motivo));
}

// A QXmlStreamReader that meets bad XML stops and reports atEnd, so the reading loops simply end;
// this check, made after each loop, turns that silent stop into a failure naming the member.
void Revisa(const QXmlStreamReader& xml, const QString& ruta, const QString& miembro) {
    if (xml.hasError())
        Falla(ruta, QStringLiteral("%1 dañado: %2").arg(miembro, xml.errorString()));
}

// Keeps a row's first two cells, when either holds something.
void Agrega(QList<Libro::Fila>& filas, int numero, const QString& a, const QString& b) {
    // The row's number is kept as the sheet gives it, so the rows left out still leave gaps in the
    // numbering.
    if (!a.isEmpty() || !b.isEmpty())
        filas.append({numero, a, b});
}

// --- .xlsx ---

// The text of the element the reader stands on: its t elements, phonetic runs left out.
QString TextoXlsx(QXmlStreamReader& xml) {
    // readNextStartElement returns false at the end of the current element, so the reader finishes
    // on that element's end tag; an r run recurses into the same walk, e.g.
    // <si><r><t>Ab</t></r><rPh>…</rPh><t>c</t></si> gives "Abc".
    QString texto;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"t")
            texto += xml.readElementText();
        else if (xml.name() == u"r")
            texto += TextoXlsx(xml); // a run of rich text
        else
            xml.skipCurrentElement(); // rPh, phoneticPr, rPr
    }
    return texto;
}

// A member's path from a target of workbook.xml's relationships.
QString DesdeXl(const QString& destino) {
    // A relative target hangs from xl/ ("worksheets/sheet1.xml" becomes
    // "xl/worksheets/sheet1.xml"); an absolute one only loses its leading slash.
    return destino.startsWith(u'/') ? destino.mid(1) : QStringLiteral("xl/") + destino;
}

QString PrimeraHojaXlsx(const ArchivoZip& zip, const QString& ruta) {
    QString id;
    QXmlStreamReader libro(zip.Leer(QStringLiteral("xl/workbook.xml"), MaximoMiembro));
    // The loop stops at the first sheet element carrying a namespaced id (the relationship id);
    // the plain sheetId attribute has no namespace and is passed over.
    while (id.isEmpty() && !libro.atEnd()) {
        if (libro.readNext() == QXmlStreamReader::StartElement && libro.name() == u"sheet")
            for (const QXmlStreamAttribute& atributo : libro.attributes())
                if (atributo.name() == u"id" && !atributo.namespaceUri().isEmpty())
                    id = atributo.value().toString();
    }
    Revisa(libro, ruta, QStringLiteral("xl/workbook.xml"));
    QXmlStreamReader relaciones(zip.Leer(QStringLiteral("xl/_rels/workbook.xml.rels"), MaximoMiembro));
    while (!relaciones.atEnd()) {
        // The first Relationship whose Id equals the sheet's id names the member; a file that ends
        // without one reaches the failure below.
        if (relaciones.readNext() == QXmlStreamReader::StartElement && relaciones.name() == u"Relationship" &&
            relaciones.attributes().value(QLatin1String("Id")) == id)
            return DesdeXl(relaciones.attributes().value(QLatin1String("Target")).toString());
    }
    Revisa(relaciones, ruta, QStringLiteral("xl/_rels/workbook.xml.rels"));
    Falla(ruta, QStringLiteral("el libro no tiene hojas"));
}

QStringList TextosCompartidos(const ArchivoZip& zip, const QString& ruta) {
    const QString miembro = QStringLiteral("xl/sharedStrings.xml");
    QStringList textos;
    // With no shared strings member the list stays empty, so any later cell of type s fails its
    // index check in Xlsx.
    if (!zip.Contiene(miembro))
        return textos;
    QXmlStreamReader xml(zip.Leer(miembro, MaximoMiembro));
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
            textos << TextoXlsx(xml);
    Revisa(xml, ruta, miembro);
    return textos;
}

// The column of a cell reference ("B12" is 1), or -1 without one.
int Columna(QStringView referencia) {
    // Letters are read in base 26 with A as 1: "B12" gives 2, then 1; "AA3" gives 1*26+1 = 27,
    // then 26. A reference that does not begin with a letter gives -1.
    int columna = 0;
    qsizetype i = 0;
    for (; i < referencia.size() && referencia[i].isLetter(); ++i)
        columna = columna * 26 + (referencia[i].toUpper().unicode() - u'A' + 1);
    return i == 0 ? -1 : columna - 1;
}

QList<Libro::Fila> Xlsx(const ArchivoZip& zip, const QString& ruta) {
    const QString hoja = PrimeraHojaXlsx(zip, ruta);
    const QStringList compartidos = TextosCompartidos(zip, ruta);
    QXmlStreamReader xml(zip.Leer(hoja, MaximoMiembro));
    QList<Libro::Fila> filas;
    int numero = 0;
    int columna = 0;
    QString celdas[2];
    QString tipo;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // A row is kept only at its end tag, once both of its cells have been read.
        if (token == QXmlStreamReader::EndElement && xml.name() == u"row") {
            Agrega(filas, numero, celdas[0], celdas[1]);
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"row") {
            const QStringView r = xml.attributes().value(QLatin1String("r"));
            // A row without r is numbered one past the previous row.
            numero = r.isEmpty() ? numero + 1 : r.toInt();
            columna = -1; // a cell without a reference is the one after the previous
            celdas[0].clear();
            celdas[1].clear();
        } else if (xml.name() == u"c") {
            const int referida = Columna(xml.attributes().value(QLatin1String("r")));
            // A cell without r takes the column after the previous cell; the row's -1 makes the
            // first such cell column 0.
            columna = referida < 0 ? columna + 1 : referida;
            tipo = xml.attributes().value(QLatin1String("t")).toString();
            const int indice = columna;
            // The value is v (a shared string's index, a number, a formula's text) or is.
            QString texto;
            while (xml.readNextStartElement()) {
                // In a cell of type s, v is an index into the shared strings: with three strings,
                // "3" or a non-number fails the file instead of yielding empty text.
                if (xml.name() == u"v" && tipo == u"s") {
                    bool ok = false;
                    const int i = xml.readElementText().toInt(&ok);
                    if (!ok || i < 0 || i >= compartidos.size())
                        Falla(ruta,
                              QStringLiteral("%1 dañado: texto compartido %2 inexistente").arg(hoja).arg(i));
                    texto = compartidos[i];
                } else if (xml.name() == u"v") {
                    // Any other v is kept as its text is stored, so a number keeps its stored form
                    // and not the sheet's display format.
                    texto = xml.readElementText();
                } else if (xml.name() == u"is") {
                    texto = TextoXlsx(xml);
                } else {
                    xml.skipCurrentElement();
                }
            }
            // Cells past column B are still read, so that the reader moves past them, and then
            // dropped.
            if (indice < 2)
                celdas[indice] = texto;
        }
    }
    Revisa(xml, ruta, hoja);
    return filas;
}

// --- .ods ---

// The text of a text:p as the sheet shows it: runs of spaces, tabs and breaks as marked, notes
// and annotations left out.
void TextoOds(QXmlStreamReader& xml, QString& texto) {
    // Characters are gathered until the end tag of the element this call was entered on; that tag
    // returns the call, which is what lets a nested call hand control back to its caller.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Characters) {
            texto += xml.text();
        } else if (token == QXmlStreamReader::EndElement) {
            return;
        } else if (token == QXmlStreamReader::StartElement) {
            if (xml.namespaceUri() == NsTexto && xml.name() == u"s") {
                const QStringView c = xml.attributes().value(NsTexto, QLatin1String("c"));
                // c counts the spaces: c="3" adds three; a missing or non-positive count adds one.
                texto += QString(c.isEmpty() ? 1 : qMax(1, c.toInt()), u' ');
                xml.skipCurrentElement();
            } else if (xml.namespaceUri() == NsTexto && xml.name() == u"tab") {
                texto += u'\t';
                xml.skipCurrentElement();
            } else if (xml.namespaceUri() == NsTexto && xml.name() == u"line-break") {
                texto += u'\n';
                xml.skipCurrentElement();
            } else if (xml.namespaceUri() == NsTexto && xml.name() == u"note") {
                xml.skipCurrentElement();
            } else {
                // The nested call returns at the end of the span or link, and the outer loop
                // carries on with what follows it.
                TextoOds(xml, texto); // a span, a link: their text counts
            }
        }
    }
}

// A cell's paragraphs, one a line; the reader ends on the cell's end.
QString CeldaOds(QXmlStreamReader& xml) {
    // A cell holding paragraphs "a" and "b" gives "a\nb"; anything outside text:p is skipped.
    QStringList parrafos;
    while (xml.readNextStartElement()) {
        if (xml.namespaceUri() == NsTexto && xml.name() == u"p") {
            QString texto;
            TextoOds(xml, texto);
            parrafos << texto;
        } else {
            xml.skipCurrentElement(); // office:annotation and the like
        }
    }
    return parrafos.join(u'\n');
}

// A missing, unreadable or non-positive count is taken as 1.
int Repetidas(const QXmlStreamReader& xml, QLatin1String atributo) {
    const QStringView valor = xml.attributes().value(NsTabla, atributo);
    return valor.isEmpty() ? 1 : qMax(1, valor.toInt());
}

QList<Libro::Fila> Ods(const ArchivoZip& zip, const QString& ruta) {
    const QString miembro = QStringLiteral("content.xml");
    QXmlStreamReader xml(zip.Leer(miembro, MaximoMiembro));
    QList<Libro::Fila> filas;
    int numero = 0;
    // Only rows whose depth is exactly 1 are read, so rows of a table nested in the first one are
    // skipped; the table end tag that brings the depth back to 0 ends the whole read.
    int profundidadTabla = 0; // inside the first table while above 0
    bool vista = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        const bool tabla = xml.namespaceUri() == NsTabla && xml.name() == u"table";
        if (token == QXmlStreamReader::EndElement && tabla && --profundidadTabla == 0)
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (tabla) {
            if (profundidadTabla > 0 || !vista)
                ++profundidadTabla;
            vista = true;
            continue;
        }
        if (profundidadTabla != 1 || xml.namespaceUri() != NsTabla || xml.name() != u"table-row")
            continue;
        const int repeticiones = Repetidas(xml, QLatin1String("number-rows-repeated"));
        QString celdas[2];
        int columna = 0;
        while (xml.readNextStartElement()) {
            const bool celda = xml.namespaceUri() == NsTabla &&
                               (xml.name() == u"table-cell" || xml.name() == u"covered-table-cell");
            // Covered cells (the hidden parts of a merged area) take column positions like
            // ordinary ones; elements that are not cells, and cells past the second, are skipped
            // whole.
            if (!celda || columna >= 2) {
                xml.skipCurrentElement();
                continue;
            }
            const int veces = Repetidas(xml, QLatin1String("number-columns-repeated"));
            const QString texto = CeldaOds(xml);
            // A repeated cell fills the following positions: one cell "x" repeated 3 times fills
            // both columns with "x".
            for (int i = 0; i < veces && columna < 2; ++i)
                celdas[columna++] = texto;
        }
        // Empty rows repeated to the sheet's end are only counted.
        if (celdas[0].isEmpty() && celdas[1].isEmpty()) {
            // An empty row repeated, say, a million times only advances numero, so later rows keep
            // their sheet numbers without a loop over the repetitions.
            numero += repeticiones;
            continue;
        }
        // A non-empty repeated row is kept once for each repetition, with consecutive numbers.
        for (int i = 0; i < repeticiones; ++i)
            Agrega(filas, ++numero, celdas[0], celdas[1]);
    }
    Revisa(xml, ruta, miembro);
    return filas;
}

} // namespace

namespace Libro {

bool Es(const QByteArray& bytes) {
    return ArchivoZip::Es(bytes);
}

QList<Fila> Filas(const QString& ruta, const QByteArray& bytes) {
    const ArchivoZip zip(ruta, bytes);
    // The .xlsx test comes first; the mimetype member is read capped at 1024 bytes and compared
    // after trimming.
    if (zip.Contiene(QStringLiteral("xl/workbook.xml")))
        return Xlsx(zip, ruta);
    const bool ods =
        zip.Contiene(QStringLiteral("mimetype")) && zip.Leer(QStringLiteral("mimetype"), 1024).trimmed() ==
                                                        "application/vnd.oasis.opendocument.spreadsheet";
    if (ods)
        return Ods(zip, ruta);
    Falla(ruta,
          QStringLiteral("no es un archivo de texto (es un archivo comprimido que no es un libro .xlsx u "
                         ".ods)"));
}

} // namespace Libro
