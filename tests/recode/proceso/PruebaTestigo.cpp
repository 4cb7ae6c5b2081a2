/*
 * Each data row fills the worksheet's first row with three cells, writes the HTML report into the
 * application folder and reads the file back as lines. The whole page is compared, not just the
 * changed lines, so a stray or missing tag anywhere fails the row. The rows show the escaping
 * rule: "<", ">", "&" and the double quote become entities in both the caption and the cells,
 * while a single quote is written as it is.
 */
#include "ArchivoTexto.h"
#include "Carpetas.h"
#include "Hoja.h"
#include "Testigo.h"

#include <QDir>
#include <QTest>

// The HTML report on its own: what a cell or the caption holds never changes the page's
// markup.
class PruebaTestigo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a caption and three cells with the exact heading line and data line they must
    // produce. "C'2" and "CAÑO 1/2\"" show that only the double quote is escaped.
    void textosEscapados_data() {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("celdas");
        QTest::addColumn<QString>("encabezado");
        QTest::addColumn<QString>("fila");
        QTest::newRow("menor y mayor") << "Recodifica" << QStringList{"A<B", "TUERCA <M6>", "A>B"}
                                       << "<H1 ALIGN = CENTER>Recodifica</H1>"
                                       << "<TR> <TD>A&lt;B<TD>TUERCA &lt;M6&gt;<TD>A&gt;B";
        QTest::newRow("ampersand") << "Códigos & más" << QStringList{"P&G-1", "JABON P&G", "PG-1"}
                                   << "<H1 ALIGN = CENTER>Códigos &amp; más</H1>"
                                   << "<TR> <TD>P&amp;G-1<TD>JABON P&amp;G<TD>PG-1";
        QTest::newRow("comillas") << "<i>\"x\"</i>" << QStringList{"C-1", "CAÑO 1/2\"", "C'2"}
                                  << "<H1 ALIGN = CENTER>&lt;i&gt;&quot;x&quot;&lt;/i&gt;</H1>"
                                  << "<TR> <TD>C-1<TD>CAÑO 1/2&quot;<TD>C'2";
        // A text that looks like markup is shown as written; an empty cell keeps its blank.
        QTest::newRow("parece marca")
            << "T" << QStringList{"&nbsp", "", "</TABLE>"} << "<H1 ALIGN = CENTER>T</H1>"
            << "<TR> <TD>&amp;nbsp<TD>&nbsp<TD>&lt;/TABLE&gt;";
    }
    void textosEscapados() {
        QFETCH(QString, titulo);
        QFETCH(QStringList, celdas);
        QFETCH(QString, encabezado);
        QFETCH(QString, fila);
        Hoja hoja;
        // Three rows are the header row 0, data row 1 and an empty row 2; that empty row is the
        // "<TR> <TD>&nbsp..." line the expected page ends its table with.
        hoja.SetRows(3);
        for (int columna = 0; columna < 3; ++columna)
            hoja.SetTextMatrix(1, columna, celdas[columna]);
        const QString archivo = QDir(CarpetaAplicacion()).filePath(QStringLiteral("informe.htm"));
        Testigo::GeneraTestigoHtml(hoja, titulo, archivo);

        // The expected header cells are padded with the same call the report uses, so the test
        // does not depend on how many characters that padding has.
        const QString blancos = Testigo::EspaciosHtml(6);
        // The background line joins the application folder in native separators with the platform
        // separator, so it differs between Windows and other systems.
        const QStringList pagina{
            "<html>",
            "",
            "</head>",
            "",
            "<body background=\"" + QDir::toNativeSeparators(CarpetaAplicacion()) + QDir::separator() +
                "stone.jpg\" text=\"navy\">",
            "<br>",
            encabezado,
            "<HR>",
            "<br>",
            "<br>",
            "<TABLE Border=2 ALIGN = CENTER>",
            "<TR>",
            "<TH bgcolor = \"yellow\">" + blancos + "IdArticulo" + blancos,
            "<TH bgcolor = \"yellow\">" + blancos + "Descripcion" + blancos,
            "<TH bgcolor = \"yellow\">" + blancos + "Articulo Nuevo" + blancos,
            fila,
            "<TR> <TD>&nbsp<TD>&nbsp<TD>&nbsp",
            "</TABLE>",
            "</BODY>",
            "</HTML>",
        };
        // The comparison is line by line, so order and count of lines matter as much as their
        // text.
        QCOMPARE(ArchivoTexto::LeerLineas(archivo), pagina);
    }
};

// No widget is shown, so the test needs no GUI application.
QTEST_GUILESS_MAIN(PruebaTestigo)
#include "PruebaTestigo.moc"
