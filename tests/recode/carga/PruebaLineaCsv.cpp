/*
 * Checks how LineaCsv reads one line of a pairs or undo file into codes, and how it picks the
 * separator for a whole file. lee passes each line, its separator and the form flag to Lee, then
 * flattens the returned Par into one string so a table row states its outcome. separador sorts
 * each line into a class with Busca and hands the list to Separador.
 */
#include "LineaCsv.h"

#include <QTest>

// A pairs file's lines as spreadsheets write CSV, and the separator a file is read by.
class PruebaLineaCsv : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // "actual|nuevo" for a pair, "!motivo" for a line refused, "" for a blank line.
    void lee_data() {
        // Each row gives a line, the separator it is read with and the flattened result expected;
        // an @ at the start of par selects the undo form.
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QChar>("separador");
        QTest::addColumn<QString>("par");
        const QChar coma = u',', pyc = u';';
        QTest::newRow("simple") << "1001,N1" << coma << "1001|N1";
        // Unquoted, the new code takes the rest of the line, separators included; quoted fields
        // are counted as columns instead, as in tercera columna.
        QTest::newRow("mas comas: el resto es el nuevo") << "A1,B1,B2" << coma << "A1|B1,B2";
        QTest::newRow("sin recortar") << " 1004 , N4 " << coma << " 1004 | N4 ";
        QTest::newRow("comilla simple y blanco") << "O'HIGGINS 1,N'1" << coma << "O'HIGGINS 1|N'1";
        QTest::newRow("comilla en medio") << "AB\"C,X\"Y" << coma << "AB\"C|X\"Y";
        // Removing the quotes sets nuevoEntrecomillado for the new code, while a quoted current
        // code leaves no mark.
        QTest::newRow("entrecomillado") << "1003,\"TOR-1003\"" << coma << "1003|\"TOR-1003";
        QTest::newRow("todo entrecomillado") << "\"1003\",\"TOR-1003\"" << coma << "1003|\"TOR-1003";
        QTest::newRow("coma dentro") << "\"1002,5\",\"PN-1002\"" << coma << "1002,5|\"PN-1002";
        // A pair of quotes inside a quoted field reads as one, so "A""B" gives A"B.
        QTest::newRow("comillas dobladas") << "\"A\"\"B\",\"C, \"\"D\"\"\"" << coma << "A\"B|\"C, \"D\"";
        QTest::newRow("blancos dentro") << "\"  A \",\" B  \"" << coma << "  A |\" B  ";
        // Empty cells after the pair, as spreadsheets add them, are dropped.
        QTest::newRow("celdas vacias al final") << "\"A\",\"B\",," << coma << "A|\"B";
        // With the semicolon as separator the comma is an ordinary character, so 1002,5 stays
        // whole.
        QTest::newRow("punto y coma") << "1002,5;PN-1002" << pyc << "1002,5|PN-1002";
        QTest::newRow("punto y coma entrecomillado") << "\"A;1\";\"B\"" << pyc << "A;1|\"B";
        QTest::newRow("vacia") << "" << coma << "";
        QTest::newRow("blancos") << "   \t" << coma << "";
        // A row of empty cells counts as blank, not as an empty current code.
        QTest::newRow("fila vacia de planilla") << ",," << coma << "";
        QTest::newRow("fila vacia con punto y coma") << ";" << pyc << "";
        // The reason names the expected separator, so the same line is refused differently in each
        // kind of file.
        QTest::newRow("sin coma") << "1001" << coma << "!sin coma entre los códigos";
        QTest::newRow("coma en archivo de punto y coma")
            << "1001,N1" << pyc << "!sin punto y coma entre los códigos";
        QTest::newRow("actual vacio") << ",N1" << coma << "!código actual vacío";
        QTest::newRow("actual entrecomillado vacio") << "\"\",N1" << coma << "!código actual vacío";
        QTest::newRow("nuevo vacio") << "1001, " << coma << "!código nuevo vacío";
        QTest::newRow("comillas sin cerrar actual")
            << "\"1001,N1" << coma << "!comillas sin cerrar en el código actual";
        QTest::newRow("comillas sin cerrar nuevo")
            << "1001,\"N1" << coma << "!comillas sin cerrar en el código nuevo";
        // Text right after a closing quote is refused rather than joined to the code.
        QTest::newRow("texto tras comillas")
            << "\"10\"01,N1" << coma << "!texto después de las comillas que cierran el código actual";
        QTest::newRow("tercera columna") << "\"A\",\"B\",\"C\"" << coma << "!más de dos columnas";
        // An undo file's form: a third field is the rubro (after "#"), the fields by the CSV rules.
        QTest::newRow("deshacer: rubro") << "PN-01,PIN-01,PINT" << coma << "@PN-01|PIN-01#PINT";
        QTest::newRow("deshacer: entrecomillados")
            << "\" PN 1\",\"PIN-01 \",\"P,\"\"1\"" << coma << "@ PN 1|\"PIN-01 #P,\"1";
        QTest::newRow("deshacer: dos columnas") << "A1,B1" << coma << "@A1|B1";
        QTest::newRow("deshacer: tercera vacia") << "\"A\",\"B\",," << coma << "@A|\"B";
        QTest::newRow("deshacer: cuatro columnas") << "A,B,C,D" << coma << "@!más de tres columnas";
        QTest::newRow("deshacer: sin nuevo") << "A,,R" << coma << "@!código nuevo vacío";
    }
    void lee() {
        QFETCH(QString, linea);
        QFETCH(QChar, separador);
        QFETCH(QString, par);
        // "@" reads the line in an undo file's form.
        const bool deshacer = par.startsWith(u'@');
        const LineaCsv::Par leido = LineaCsv::Lee(linea, separador, deshacer);
        // A quoted new code is marked "|\"".
        QString obtenido =
            leido.blanca ? QString()
            : !leido.motivo.isEmpty()
                ? QLatin1Char('!') + leido.motivo
                : leido.actual + QLatin1Char('|') + (leido.nuevoEntrecomillado ? "\"" : "") + leido.nuevo;
        // The rubro is added behind a # whatever the outcome, whenever it is not empty.
        if (!leido.rubro.isEmpty())
            obtenido += u'#' + leido.rubro;
        // mid(1) drops the @ marker before comparing.
        QCOMPARE(obtenido, par.mid(deshacer ? 1 : 0));
    }

    // Each line's separators outside quotes, then the file's: "c" a line with commas only, "p"
    // semicolons only, "cp" both, "-" neither.
    void separador_data() {
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QString>("clases");
        QTest::addColumn<QChar>("separador");
        QTest::addColumn<bool>("mezclada");
        // A line with both kinds does not make a comma file mixed, and the comma-only line
        // decides.
        QTest::newRow("comas") << QStringList{"A,B", "C,D;E"} << "c cp" << QChar(u',') << false;
        // Lines with both kinds side with a semicolon-only line, as when decimals are written with
        // a comma; the blank line falls in class -.
        QTest::newRow("puntos y comas, decimales con coma")
            << QStringList{"codigo;nuevo", "1002,5;PN-1002", "", "1003;N"} << "p cp - p" << QChar(u';')
            << false;
        // With only lines that hold both kinds, the semicolon is chosen.
        QTest::newRow("todas con ambos") << QStringList{"1002,5;PN-1002"} << "cp" << QChar(u';') << false;
        QTest::newRow("entre comillas no cuentan")
            << QStringList{"\"A,1\";B", "\"A;\"\"1\";\"B,2\""} << "p p" << QChar(u';') << false;
        // With no separator anywhere, the comma is chosen.
        QTest::newRow("sin separador") << QStringList{"A", ""} << "- -" << QChar(u',') << false;
        // Comma-only and semicolon-only lines together set mezclada, and the first line that has a
        // separator decides, here A;B.
        QTest::newRow("mezcla: manda la primera")
            << QStringList{"X", "A;B", "C,D", "E;F"} << "- p c p" << QChar(u';') << true;
    }
    void separador() {
        QFETCH(QStringList, lineas);
        QFETCH(QString, clases);
        QFETCH(QChar, separador);
        QFETCH(bool, mezclada);
        QList<LineaCsv::Separadores> separadores;
        QStringList obtenidas;
        for (const QString& linea : lineas) {
            const LineaCsv::Separadores s = LineaCsv::Busca(linea);
            separadores << s;
            // A line with both kinds shows as cp, one with neither as -.
            obtenidas << (s.coma || s.puntoYComa
                              ? QString(s.coma ? "c" : "") + QString(s.puntoYComa ? "p" : "")
                              : QStringLiteral("-"));
        }
        QCOMPARE(obtenidas.join(u' '), clases);
        const LineaCsv::Separacion separacion = LineaCsv::Separador(separadores);
        QCOMPARE(separacion.separador, separador);
        QCOMPARE(separacion.mezclada, mezclada);
    }
};

QTEST_GUILESS_MAIN(PruebaLineaCsv)
#include "PruebaLineaCsv.moc"
