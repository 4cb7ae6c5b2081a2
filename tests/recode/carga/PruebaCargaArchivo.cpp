/*
 * Exercises the worksheet's file load and its validation of typed codes against the demo database,
 * which is opened once for the whole test case. Each test builds a Hoja, wraps it in a Planilla,
 * and feeds it either a file or keystrokes. It then compares the sheet, flattened by Filas, with
 * the messages and questions recorded by a GuionActivo. The answers queued on that script are
 * consumed in the order the code asks, so the number and order of queued answers must match the
 * prompts each path raises. Written content goes to one reused file in the folder named by
 * RECODIFICA_CARPETA, and ready-made files come from FIXTURAS.
 */
#include "ArchivosIlegibles.h"
#include "BaseDePrueba.h"
#include "ConsultaPorCodigo.h"
#include "ErrorEjecucion.h"
#include "FiltroTeclas.h"
#include "OperadorGuion.h"
#include "Planilla.h"

#include <QFile>
#include <QTest>

// The file load and the validation of typed codes, on the demo database.
class PruebaCargaArchivo : public QObject {
    Q_OBJECT

    QString m_carpeta;

    // Every call writes to the same pares.txt and truncates what an earlier data row left there,
    // so a path kept from an earlier call now points at the new content. The QFile closes when it
    // leaves scope, which flushes the bytes before the load opens the path.
    QString Archivo(const QByteArray& contenido) {
        const QString ruta = m_carpeta + QStringLiteral("/pares.txt");
        QFile archivo(ruta);
        if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(ruta));
        archivo.write(contenido);
        return ruta;
    }

    // "actual|descripcion?|nuevo" per data row, "?" when the description is filled.
    static QStringList Filas(const Hoja& hoja) {
        QStringList filas;
        // Row 0 is skipped. The empty row the sheet keeps after its data comes out as "||", which
        // is why every expected list ends with that entry.
        for (int fila = 1; fila < hoja.Rows(); ++fila)
            filas << hoja.TextMatrix(fila, Hoja::ColActual) + QLatin1Char('|') +
                         (hoja.TextMatrix(fila, Hoja::ColDescripcion).isEmpty() ? QString()
                                                                                : QStringLiteral("?")) +
                         QLatin1Char('|') + hoja.TextMatrix(fila, Hoja::ColNuevo);
        return filas;
    }

private Q_SLOTS:
    void initTestCase() {
        m_carpeta = qEnvironmentVariable("RECODIFICA_CARPETA");
        // Runs once before the first test, so all tests share this folder and database connection.
        BaseDePrueba::Abrir();
    }

    // Each line as the file holds it; the rows loaded, and the load's one message (empty when
    // there is nothing to say).
    void lineas_data() {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QStringList>("filas");
        // An empty expected message means the script must record no text at all (see the
        // comparison in lineas).
        QTest::addColumn<QString>("mensaje");
        // The three pairs that every line-ending variant must yield. Each "?" shows the current
        // code was found in the database and its description filled in.
        const QStringList tres{"1001|?|N1", "1002|?|N2", "1003|?|N3", "||"};
        QTest::newRow("CR LF") << QByteArray("1001,N1\r\n1002,N2\r\n1003,N3\r\n") << tres << QString();
        QTest::newRow("CR solo") << QByteArray("1001,N1\r1002,N2\r1003,N3") << tres << QString();
        QTest::newRow("LF solo") << QByteArray("1001,N1\n1002,N2\n1003,N3\n") << tres << QString();
        QTest::newRow("sin coma y vacias")
            << QByteArray("1001\r\n\r\n1002,N2\r\n,\r\n1003,\r\n") << QStringList{"1002|?|N2", "||"}
            << "Línea 1: rechazada: sin coma entre los códigos.\n"
               "Línea 5: rechazada: código nuevo vacío.\n"
               "Líneas: 5; pares cargados: 1; rechazadas: 2.";
        // Only the first comma splits the line; any later comma stays inside the new code.
        QTest::newRow("coma en el nuevo")
            << QByteArray("1001,B1,B2") << QStringList{"1001|?|B1,B2", "||"} << QString();
        // The header line counts among the 4 lines but is neither a pair nor a rejection.
        QTest::newRow("encabezado y linea en blanco")
            << QByteArray("Codigo actual,Código nuevo\r\n\r\n1001,N1\r\n1002,N2")
            << QStringList{"1001|?|N1", "1002|?|N2", "||"}
            << "Línea 1: encabezado, no se carga.\nLíneas: 4; pares cargados: 2; rechazadas: 0.";
        // A dash and letters in the second column alone do not make the first line a header.
        QTest::newRow("un articulo no es encabezado")
            << QByteArray("1001,NUEVO-1") << QStringList{"1001|?|NUEVO-1", "||"} << QString();
        // The code keeps its case as typed, yet its description is still found.
        QTest::newRow("otra caja de letras")
            << QByteArray("pin-04,N1") << QStringList{"pin-04|?|N1", "||"} << QString();
        // Single quotes pass into both codes unchanged.
        QTest::newRow("comillas") << QByteArray("O'HIGGINS-1,N'1") << QStringList{"O'HIGGINS-1|?|N'1", "||"}
                                  << QString();
        // The surrounding blanks stay in the cells, and the description is still found.
        QTest::newRow("blancos sin recortar")
            << QByteArray(" 1004 , N4 ") << QStringList{" 1004 |?| N4 ", "||"} << QString();
        // Inside quotes, a comma is data and a doubled quote becomes one quote. Unquoted and
        // quoted fields may be mixed on one line.
        QTest::newRow("entrecomillados")
            << QByteArray("1003,\"TOR-1003\"\r\n\"1004\",\"TOR,\"\"4\"\"\"\r\n\"CAB 1\",\"C 1\"")
            << QStringList{"1003|?|TOR-1003", "1004|?|TOR,\"4\"", "CAB 1|?|C 1", "||"} << QString();
        // Once the separator is taken to be the semicolon, the comma in "1,5" is data, and the
        // message names that separator.
        QTest::newRow("punto y coma")
            << QByteArray("1002;PN-1002\r\n1003;1,5\r\n") << QStringList{"1002|?|PN-1002", "1003|?|1,5", "||"}
            << "Archivo separado por punto y coma (;).\nLíneas: 2; pares cargados: 2; rechazadas: 0.";
        // The unclosed quote rejects only its own line; the next line still loads as a fresh pair.
        QTest::newRow("comillas sin cerrar")
            << QByteArray("1001,\"N1\r\n1002,N2") << QStringList{"1002|?|N2", "||"}
            << "Línea 1: rechazada: comillas sin cerrar en el código nuevo.\n"
               "Líneas: 2; pares cargados: 1; rechazadas: 1.";
        // The literal is split after each escape because a C++ hex escape swallows every hex digit
        // that follows, and "A" would otherwise join it.
        QTest::newRow("Windows-1252") << QByteArray("\xd1"
                                                    "ANDU-1,\xd1"
                                                    "AND\xc9-1\r\n")
                                      << QStringList{"ÑANDU-1|?|ÑANDÉ-1", "||"} << QString();
        QTest::newRow("UTF-8") << QByteArray("ÑANDU-1,ÑANDÉ-1\n") << QStringList{"ÑANDU-1|?|ÑANDÉ-1", "||"}
                               << QString();
        // The byte-order mark is dropped and does not end up in the first code.
        QTest::newRow("UTF-8 con BOM") << QByteArray("\xef\xbb\xbfÑANDU-1,ÑANDÉ-1")
                                       << QStringList{"ÑANDU-1|?|ÑANDÉ-1", "||"} << QString();
        // A file edited with two editors: each line in its own encoding.
        QTest::newRow("UTF-8 y Windows-1252")
            << QByteArray("ÑANDU-1,ÑANDU-2\r\n1001,\xc1"
                          "RBOL-\xda\r\n")
            << QStringList{"ÑANDU-1|?|ÑANDU-2", "1001|?|ÁRBOL-Ú", "||"} << QString();
        // The UTF-16 files are built by hand: each code unit is split into its two bytes, low byte
        // first for LE and high byte first for BE, after each order's mark.
        const QString utf16 = QStringLiteral("ÑANDU-1,ÑANDÉ-1\r\n1001,N1\r\n");
        QByteArray le("\xff\xfe"), be("\xfe\xff");
        for (const QChar c : utf16) {
            le.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
            be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
        }
        QTest::newRow("UTF-16 LE") << le << QStringList{"ÑANDU-1|?|ÑANDÉ-1", "1001|?|N1", "||"} << QString();
        QTest::newRow("UTF-16 BE") << be << QStringList{"ÑANDU-1|?|ÑANDÉ-1", "1001|?|N1", "||"} << QString();
    }

    void lineas() {
        QFETCH(QByteArray, contenido);
        QFETCH(QStringList, filas);
        QFETCH(QString, mensaje);
        GuionActivo guion;
        Hoja hoja;
        Planilla planilla(hoja);
        // Loads directly through CargaArchivo, without the button's confirmation or file dialog.
        planilla.CargaArchivo(Archivo(contenido));
        QCOMPARE(Filas(hoja), filas);
        QCOMPARE(guion->Textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        // After the load the loading flag must be cleared, and the cursor must stand on the
        // trailing empty row at column 0.
        QVERIFY(!hoja.CargandoArchivo);
        QCOMPARE(planilla.Row(), hoja.Rows() - 1);
        QCOMPARE(planilla.Col(), 0);
    }

    // The same sheet as a spreadsheet exports it with each setting: the same worksheet.
    void exportaciones_data() {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("simple") << "pares-simple.csv" << QString();
        QTest::newRow("todo entrecomillado") << "pares-comillas.csv" << QString();
        // The notice is a prefix that only the semicolon export and the workbooks add to the
        // summary.
        QTest::newRow("punto y coma") << "pares-punto-y-coma.csv"
                                      << "Archivo separado por punto y coma (;).\n";
        QTest::newRow("Windows-1252") << "pares-1252.csv" << QString();
        const QString libro = QStringLiteral("Libro: se leen las columnas A y B de su primera hoja.\n");
        QTest::newRow("libro ods") << "pares.ods" << libro;
        QTest::newRow("libro xlsx") << "pares.xlsx" << libro;
    }
    void exportaciones() {
        QFETCH(QString, archivo);
        QFETCH(QString, aviso);
        GuionActivo guion;
        guion->respuestas << Respuesta::Si;
        Hoja hoja;
        Planilla planilla(hoja);
        // FIXTURAS is a string macro, so the adjacent literals join at compile time into one path
        // prefix.
        planilla.CargaArchivo(QStringLiteral(FIXTURAS "/") + archivo);
        QCOMPARE(Filas(hoja),
                 (QStringList{"1001|?|0001001", "CAB 1|?|CAB 01", "ÑANDU-1|?|ÑANDÚ-Á1", "1002|?|TOR,1002",
                              "1003|?|1.5E3", "1004|?|TORNILLO-FRESADO-3-16-X-2", "2001|?|TUE-2001",
                              "O'HIGGINS-1|?|PLACA \"1\"", "||"}));
        QCOMPARE(hoja.LineaArchivo(1), 2);
        QCOMPARE(hoja.LineaArchivo(8), 9);
        // The format notice and the summary arrive as one message, not two.
        QCOMPARE(guion->Textos(), QStringList{aviso + "Línea 1: encabezado, no se carga.\n"
                                                      "Líneas: 9; pares cargados: 8; rechazadas: 0."});
    }

    // Workbooks made by hand: what the spreadsheets' own files hold besides plain cells.
    void librosAMano_data() {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QStringList>("filas");
        // The file line expected for each data row, from row 1 onward.
        QTest::addColumn<QList<int>>("lineas");
        QTest::addColumn<QString>("mensaje");
        // The first sheet found through its relationship; a rich shared string, phonetic runs
        // left out; an inline string; a formula's text; a number; cells without references.
        QTest::newRow("xlsx") << "a-mano.xlsx"
                              << QStringList{"1001|?|TOR-1001", "1002|?|0001002 ", "1003|?|Ñ-1003", "||"}
                              << QList<int>{3, 4, 7}
                              << "Libro: se leen las columnas A y B de su primera hoja.\n"
                                 "Línea 1: encabezado, no se carga.\n"
                                 "Línea 5: rechazada: código nuevo vacío.\n"
                                 "Líneas: 5; pares cargados: 3; rechazadas: 1.";
        // Header rows, repeated rows and cells, marked spaces, a span, a note; the empty rows
        // repeated to the sheet's end are only counted.
        QTest::newRow("ods") << "a-mano.ods"
                             << QStringList{"CAB 1|?|CAB  01", "1001|?|TOR-1001", "1001|?|TOR-1001", "||"}
                             << QList<int>{4, 5, 6}
                             << "Libro: se leen las columnas A y B de su primera hoja.\n"
                                "Línea 1: encabezado, no se carga.\n"
                                "Línea 8: rechazada: código actual vacío.\n"
                                "Líneas: 5; pares cargados: 3; rechazadas: 1.";
    }
    void librosAMano() {
        QFETCH(QString, archivo);
        QFETCH(QStringList, filas);
        QFETCH(QList<int>, lineas);
        QFETCH(QString, mensaje);
        GuionActivo guion;
        Hoja hoja;
        Planilla planilla(hoja);
        planilla.CargaArchivo(QStringLiteral(FIXTURAS "/") + archivo);
        QCOMPARE(Filas(hoja), filas);
        // Checks only the rows listed; the trailing empty row is not compared.
        for (int fila = 1; fila <= lineas.size(); ++fila)
            QCOMPARE(hoja.LineaArchivo(fila), lineas[fila - 1]);
        QCOMPARE(guion->Textos(), QStringList{mensaje});
    }

    // A binary file that is no workbook is refused as no text; a damaged workbook by its reason.
    void binariosRechazados_data() {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("motivo");
        // The intact workbook is the base for the damaged copies below.
        QFile libro(QStringLiteral(FIXTURAS "/pares.xlsx"));
        QVERIFY(libro.open(QIODevice::ReadOnly));
        const QByteArray xlsx = libro.readAll();
        QFile zip(QStringLiteral(FIXTURAS "/no-es-libro.zip"));
        QVERIFY(zip.open(QIODevice::ReadOnly));
        QTest::newRow("zip que no es libro") << zip.readAll() << "no es un archivo de texto";
        // Keeping the first half of the bytes cuts off the end of the archive.
        QTest::newRow("libro cortado") << xlsx.left(xlsx.size() / 2) << "archivo comprimido dañado";
        QByteArray alterado = xlsx;
        // XOR with 0x55 flips several bits of one byte 200 bytes past the first mention of the
        // sheet's name.
        alterado[alterado.indexOf("xl/worksheets/sheet1.xml") + 200] ^= 0x55;
        QTest::newRow("libro alterado") << alterado << "dañado";
        // The directory's entry for the sheet: its checksum, then its declared size, changed.
        const qsizetype hoja = xlsx.lastIndexOf("xl/worksheets/sheet1.xml") - 46;
        QByteArray otraSuma = xlsx;
        otraSuma[hoja + 16] = char(otraSuma[hoja + 16] ^ 0x01);
        QTest::newRow("suma de control") << otraSuma << "suma de control";
        QByteArray enorme = xlsx;
        // The replacement is four bytes for four, so the archive's length and every other offset
        // stay the same.
        enorme.replace(hoja + 24, 4, QByteArray("\x01\0\0\x20", 4)); // 512 MiB and a byte
        QTest::newRow("hoja demasiado grande") << enorme << "mide más de 512 MiB descomprimido";
        // The length is passed because the literal contains NUL bytes; without it QByteArray would
        // stop at the first NUL.
        QTest::newRow("xls antiguo") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0", 12)
                                     << "no es un archivo de texto";
    }
    void binariosRechazados() {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, motivo);
        GuionActivo guion;
        // Aceptar answers the single warning the refusal raises.
        guion->respuestas << Respuesta::Aceptar;
        Hoja hoja;
        Planilla planilla(hoja);
        planilla.CargaArchivo(Archivo(contenido));
        // A refused file leaves only the empty entry row, and exactly one notice is given.
        QCOMPARE(Filas(hoja), QStringList{"||"});
        QCOMPARE(guion->avisos.size(), 1);
        QVERIFY2(guion->avisos[0].texto.contains(motivo), qPrintable(guion->avisos[0].texto));
    }

    // Each row knows its file line, and a question asked during the load names it.
    void lineaDelArchivo() {
        GuionActivo guion;
        guion->respuestas << Respuesta::Si;
        Hoja hoja;
        Planilla planilla(hoja);
        planilla.CargaArchivo(Archivo("actual,nuevo\r\n\r\n1001,N1\r\nsin coma\r\n1003,1002\r\n"));
        QCOMPARE(Filas(hoja), (QStringList{"1001|?|N1", "1003|?|1002", "||"}));
        QCOMPARE(hoja.LineaArchivo(1), 3);
        QCOMPARE(hoja.LineaArchivo(2), 5);
        // The trailing empty row came from no file line and reports 0.
        QCOMPARE(hoja.LineaArchivo(3), 0);
        // The question comes before the summary, so questions are asked while lines load and the
        // summary is given once the load ends.
        QCOMPARE(
            guion->avisos[0].texto,
            QStringLiteral("Fila 2 (línea 5): El Código de Articulo nuevo ya existe,¿Es esto Correcto?"));
        QCOMPARE(guion->avisos[1].texto, QStringLiteral("Línea 1: encabezado, no se carga.\n"
                                                        "Línea 4: rechazada: sin coma entre los códigos.\n"
                                                        "Líneas: 5; pares cargados: 2; rechazadas: 1."));
        // A load with rejections shows its summary with the exclamation style.
        QCOMPARE(guion->avisos[1].estilo, Estilo::Exclamacion);
        // UltimaCarga keeps the counts of the load just finished, for reading after the messages.
        QCOMPARE(planilla.UltimaCarga().pares, 2);
        QCOMPARE(planilla.UltimaCarga().rechazadas, 1);
        // Typed later, a question names no line.
        guion->avisos.clear();
        guion->respuestas << Respuesta::Si;
        // Row 1, column 2 is the new-code column. The Si answers the existing-code question
        // without any file line in its text.
        QVERIFY(planilla.Teclear(1, 2, QStringLiteral("1004")));
        QCOMPARE(guion->Textos(), QStringList{"El Código de Articulo nuevo ya existe,¿Es esto Correcto?"});
    }

    // A file that gives no pair loads nothing and says why; the batch command's check refuses it
    // before anything starts.
    void sinPares_data() {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("motivo");
        // Each motivo only has to be contained in the message, which may say more.
        QTest::newRow("vacio") << QByteArray() << "El archivo está vacío.";
        QTest::newRow("solo lineas en blanco") << QByteArray("\r\n  \r\n,\r\n") << "no tiene ningún par";
        QTest::newRow("sin comas") << QByteArray("1001 N1\r\n1002 N2")
                                   << "Línea 2: sin coma entre los códigos.";
        QTest::newRow("binario") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                 << "no es un archivo de texto";
    }
    void sinPares() {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, motivo);
        GuionActivo guion;
        // Aceptar answers the single notice that explains why nothing loaded.
        guion->respuestas << Respuesta::Aceptar;
        Hoja hoja;
        Planilla planilla(hoja);
        const QString ruta = Archivo(contenido);
        planilla.CargaArchivo(ruta);
        QCOMPARE(Filas(hoja), QStringList{"||"});
        QCOMPARE(guion->avisos.size(), 1);
        QVERIFY2(guion->avisos[0].texto.contains(motivo), qPrintable(guion->avisos[0].texto));
        QCOMPARE(planilla.UltimaCarga().pares, 0);
        // CompruebaArchivo is static and reports by throwing ErrorEjecucion. Reaching QFAIL means
        // it accepted the file, and the caught error's description must carry the same reason.
        try {
            Planilla::CompruebaArchivo(ruta);
            QFAIL("a file without pairs passed the check");
        } catch (const ErrorEjecucion& e) {
            QVERIFY2(e.Description().contains(motivo), qPrintable(e.Description()));
        }
    }

    // A path that is no pairs file is reported with its reason and loads nothing.
    void archivoIlegible_data() {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("motivo");
        // The cases are built from the test folder and the load's size limit, and each case's name
        // becomes its data row tag.
        for (const auto& caso : ArchivosIlegibles::Casos(m_carpeta, Planilla::LimiteArchivo))
            QTest::newRow(caso.nombre) << caso.ruta << caso.motivo;
    }
    void archivoIlegible() {
        QFETCH(QString, ruta);
        QFETCH(QString, motivo);
        GuionActivo guion;
        // Ignorar answers the error report. Even with a direct CargaArchivo call, the report names
        // the routine CmdBuscar_Click.
        guion->respuestas << Respuesta::Ignorar;
        Hoja hoja;
        Planilla planilla(hoja);
        planilla.CargaArchivo(ruta);
        QCOMPARE(guion->avisos.size(), 1);
        QVERIFY2(guion->avisos[0].texto.contains(motivo) &&
                     guion->avisos[0].texto.contains(QLatin1String("CmdBuscar_Click")),
                 qPrintable(guion->avisos[0].texto));
        QCOMPARE(Filas(hoja), QStringList{"||"});
        QVERIFY(!hoja.CargandoArchivo);
        // The batch check refuses the same path by throwing.
        QVERIFY_THROWS_EXCEPTION(ErrorEjecucion, Planilla::CompruebaArchivo(ruta));
    }

    // An unknown current code during a load gets no message. Its row keeps the code with an empty
    // description and no stored form, while a known code keeps its stored form.
    void desconocidoSinAvisoDuranteLaCarga() {
        GuionActivo guion;
        Hoja hoja;
        Planilla planilla(hoja);
        planilla.CargaArchivo(Archivo("NO-EXISTE,N1\r\n1001,N2\r\n"));
        QCOMPARE(Filas(hoja), (QStringList{"NO-EXISTE||N1", "1001|?|N2", "||"}));
        QCOMPARE(hoja.Almacenado(1), QString());
        QCOMPARE(hoja.Almacenado(2), QStringLiteral("1001"));
        QCOMPARE(guion->Textos(), QStringList());
    }

    void nuevoExistentePreguntaPorLinea() {
        GuionActivo guion;
        // The answers are consumed in order. No refuses row 1's existing new code, Aceptar closes
        // the notice that follows, and Si accepts row 2's. Row 3's "12.5" contains a point and
        // asks nothing.
        guion->respuestas << Respuesta::No << Respuesta::Aceptar << Respuesta::Si;
        Hoja hoja;
        Planilla planilla(hoja);
        planilla.CargaArchivo(Archivo("1001,1002\r\n1003,1004\r\n1005,12.5\r\n"));
        QCOMPARE(guion->Textos(),
                 (QStringList{"Fila 1 (línea 1): El Código de Articulo nuevo ya existe,¿Es esto Correcto?",
                              "El Código de Articulo Nuevo ya Existe",
                              "Fila 2 (línea 2): El Código de Articulo nuevo ya existe,¿Es esto Correcto?"}));
        // The refused pair keeps its codes but not its description, which keeps it out of the run.
        QCOMPARE(Filas(hoja), (QStringList{"1001||1002", "1003|?|1004", "1005|?|12.5", "||"}));
    }

    // The button first asks for confirmation. Answering No leaves the sheet's X untouched, with
    // exactly one notice.
    void botonBuscar() {
        GuionActivo guion;
        Hoja hoja;
        Planilla planilla(hoja);
        hoja.SetTextMatrix(1, Hoja::ColActual, QStringLiteral("X"));

        guion->respuestas << Respuesta::No;
        planilla.CmdBuscar_Click();
        QCOMPARE(hoja.TextMatrix(1, Hoja::ColActual), QStringLiteral("X"));
        QCOMPARE(guion->avisos.size(), 1);
        QCOMPARE(guion->avisos[0].titulo, QStringLiteral("Aviso al Operador"));
        QCOMPARE(guion->avisos[0].texto, QStringLiteral("¿Realmente desea cargar un archivo?"));

        // Cancelling the dialog leaves the worksheet emptied.
        guion->respuestas << Respuesta::Si;
        // An empty name in the queued files plays a cancelled open dialog. The sheet has already
        // been emptied to its header and one entry row, and the dialog itself is recorded with
        // tipo "Abrir".
        guion->archivos << QString();
        planilla.CmdBuscar_Click();
        QCOMPARE(hoja.Rows(), 2);
        QCOMPARE(hoja.TextMatrix(1, Hoja::ColActual), QString());
        QCOMPARE(guion->avisos.last().tipo, QStringLiteral("Abrir"));
        QCOMPARE(guion->avisos.last().titulo, QStringLiteral("Importación de Archivos"));
        QVERIFY(!hoja.CargandoArchivo);

        guion->respuestas << Respuesta::Si;
        guion->archivos << Archivo("1001,N1\r\n");
        planilla.CmdBuscar_Click();
        QCOMPARE(Filas(hoja), (QStringList{"1001|?|N1", "||"}));

        // A file that cannot be read is reported under the routine's name.
        guion->respuestas << Respuesta::Si << Respuesta::Abortar;
        guion->archivos << m_carpeta + QStringLiteral("/no-existe.txt");
        planilla.CmdBuscar_Click();
        QVERIFY(guion->avisos.last().texto.contains(QLatin1String("CmdBuscar_Click")));
        QCOMPARE(hoja.Rows(), 2);
        QVERIFY(!hoja.CargandoArchivo);
    }

    void validacionAlTeclear() {
        GuionActivo guion;
        Hoja hoja;
        Planilla planilla(hoja);

        // Teclear returns false when the code is refused. The refusal uses the critical style and
        // leaves the editor open on column 0.
        QVERIFY(!planilla.Teclear(1, 0, QStringLiteral("NO-EXISTE")));
        QCOMPARE(guion->avisos.size(), 1);
        QCOMPARE(guion->avisos[0].texto, QStringLiteral("El Articulo Informado no existe"));
        QCOMPARE(guion->avisos[0].titulo, QStringLiteral("Aviso al operador"));
        QCOMPARE(guion->avisos[0].estilo, Estilo::Critico);
        QVERIFY(planilla.Editor.Visible); // the editor stays on the refused cell
        QCOMPARE(planilla.Col(), 0);

        // A known code: description, bar code proposed, on to the new code.
        QVERIFY(planilla.Teclear(1, 0, QStringLiteral("1001")));
        QCOMPARE(hoja.TextMatrix(1, Hoja::ColDescripcion), QStringLiteral("TORNILLO AUTOPERFORANTE 1/4 X 1"));
        QCOMPARE(hoja.TextMatrix(1, Hoja::ColNuevo), QStringLiteral("7790001000011"));
        QCOMPARE(planilla.Col(), 2);

        guion->avisos.clear();
        // A new code of only blanks counts as empty and is refused with no question.
        QVERIFY(!planilla.Teclear(1, 2, QStringLiteral("  ")));
        QCOMPARE(guion->Textos(), QStringList{"Debe Informar el Codigo de Articulo Nuevo"});

        guion->avisos.clear();
        guion->respuestas << Respuesta::No;
        // No to the question produces a second notice, and the cell is refused. The question's
        // style combines the Si/No buttons with the question icon.
        QVERIFY(!planilla.Teclear(1, 2, QStringLiteral("1002")));
        QCOMPARE(guion->Textos(), (QStringList{"El Código de Articulo nuevo ya existe,¿Es esto Correcto?",
                                               "El Código de Articulo Nuevo ya Existe"}));
        QCOMPARE(guion->avisos[0].estilo, Estilo::SiNo + Estilo::Pregunta);

        // A code with a point needs no question; Enter on the last row adds a row.
        guion->avisos.clear();
        // Accepting on the last row adds row 2 and moves the cursor there at column 0, so the
        // sheet grows to 3 rows.
        QVERIFY(planilla.Teclear(1, 2, QStringLiteral("12.5")));
        QCOMPARE(guion->avisos.size(), 0);
        QCOMPARE(hoja.TextMatrix(1, Hoja::ColNuevo), QStringLiteral("12.5"));
        QCOMPARE(hoja.Rows(), 3);
        QCOMPARE(planilla.Row(), 2);
        QCOMPARE(planilla.Col(), 0);

        // With PermiteExistente set, an existing new code is accepted and no question is asked.
        planilla.Opciones.PermiteExistente = true;
        QVERIFY(planilla.Teclear(1, 2, QStringLiteral("1002")));
        QCOMPARE(guion->avisos.size(), 0);
    }

    // The articles read ahead for a file's lines: each code answered as its own lookup
    // answers it, across several statements, whatever the code holds.
    void anticipadosComoUnaConsultaPorCodigo() {
        // Trimmed, as validation gives them.
        QStringList codigos;
        // Each article gives three forms: trimmed, lower-cased and with a "NO-" prefix. Then come
        // quotes, text shaped like a condition, a decimal, and "1001", which repeats a code
        // already in the list.
        for (const QString& codigo :
             BaseDePrueba::Columna(QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS")))
            codigos << codigo.trimmed() << codigo.trimmed().toLower()
                    << QStringLiteral("NO-") + codigo.trimmed();
        codigos << QStringLiteral("O'HIGGINS-1") << QStringLiteral("x' OR '1'='1") << QStringLiteral("10.25")
                << QStringLiteral("1001");
        // Checks the table gave a long list. At three forms per article plus four extra codes,
        // going past 100 needs at least 33 articles (3×33+4 = 103).
        QVERIFY(codigos.size() > 100);
        // Builds the tail of a statement for one code. Single quotes are doubled, so O'HIGGINS-1
        // becomes 'O''HIGGINS-1' and the condition-shaped text stays one literal. The stored code
        // is trimmed before it is compared.
        const auto pregunta = [](const QString& codigo) {
            return QStringLiteral("ID FROM V_MA_ARTICULOS WHERE LTRIM(RTRIM(IDARTICULO)) = '") +
                   QString(codigo).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        };
        // The answer maps each code to its rows; an empty row list means the article was not
        // found.
        const QHash<QString, ConsultaPorCodigo::Filas> respuestas =
            ConsultaPorCodigo::Consultar(codigos, pregunta);
        // Every code needs an entry, even an empty one. The entry must be empty exactly when the
        // single-row lookup finds nothing, and when found its first value must equal that lookup's
        // ID.
        for (const QString& codigo : std::as_const(codigos)) {
            QVERIFY2(respuestas.contains(codigo), qPrintable(codigo));
            ado::Recordset uno;
            const bool existe = gDB().ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), codigo,
                                                    QStringLiteral("IDARTICULO"), &uno, 8, {}, true);
            QVERIFY2(respuestas[codigo].isEmpty() != existe, qPrintable(codigo));
            if (existe)
                QCOMPARE(respuestas[codigo].first().first(), uno.Fields(QStringLiteral("ID")).Value);
        }
        // A statement that fails answers for none of its codes; nothing is left in the error list.
        const auto fallida = ConsultaPorCodigo::Consultar(
            codigos, [](const QString&) { return QStringLiteral("NO_HAY FROM V_MA_ARTICULOS"); });
        QVERIFY(fallida.isEmpty());
        QCOMPARE(gDB().gCnn().GetErrors().Count(), 0);
    }

    // Lines past the first read-ahead are validated against their own articles.
    void cargaLarga() {
        GuionActivo guion;
        QByteArray contenido;
        for (int i = 1; i <= 250; ++i) {
            if (i == 150)
                contenido += "O'HIGGINS-1,NUEVO'150\n";
            else if (i == 201)
                contenido += "NO-EXISTE,N201\n";
            else if (i == 230)
                contenido += "10.25,N230\n";
            else
                contenido += "1001,N" + QByteArray::number(i) + "\n";
        }
        Hoja hoja;
        Planilla planilla(hoja);
        planilla.CargaArchivo(Archivo(contenido));
        // 250 pairs plus the header row and the trailing empty row give 252.
        QCOMPARE(hoja.Rows(), 252);
        QCOMPARE(hoja.Almacenado(150), QStringLiteral("O'HIGGINS-1"));
        QCOMPARE(hoja.NuevoLibre(150), QStringLiteral("NUEVO'150"));
        QVERIFY(hoja.TextMatrix(201, Hoja::ColDescripcion).isEmpty());
        // The stored form keeps the database's leading blank, although the file line had none.
        QCOMPARE(hoja.Almacenado(230), QStringLiteral(" 10.25"));
        QVERIFY(!hoja.TextMatrix(250, Hoja::ColDescripcion).isEmpty());
        // Rows 1 and 250 both name 1001, so both point at the same article.
        QCOMPARE(hoja.IdArticulo(250), hoja.IdArticulo(1));
    }

    void codigoAlmacenadoConBlancos() {
        GuionActivo guion;
        Hoja hoja;
        Planilla planilla(hoja);
        // The new code "10.25" contains a point, so it is accepted without a question even though
        // it exists.
        QVERIFY(planilla.Teclear(1, 0, QStringLiteral("10.25")));
        QVERIFY(planilla.Teclear(1, 2, QStringLiteral("10.25")));
        QCOMPARE(hoja.TextMatrix(1, Hoja::ColActual), QStringLiteral("10.25"));
        QCOMPARE(hoja.Almacenado(1), QStringLiteral(" 10.25"));
        // Another code typed over it drops the stored form.
        hoja.SetTextMatrix(1, Hoja::ColActual, QStringLiteral("1001"));
        // Writing another code into the cell clears the stored form kept from the earlier lookup.
        QCOMPARE(hoja.Almacenado(1), QString());
    }

    void escapeNoValida() {
        GuionActivo guion;
        Hoja hoja;
        Planilla planilla(hoja);
        // This validates 1004 and fills its description; the cursor then moves to column 2, so
        // SetCol brings it back.
        QVERIFY(planilla.Teclear(1, 0, QStringLiteral("1004")));
        planilla.SetCol(0);
        // A key opens the editor with that key as its text. Escape (27) then closes it without
        // validating, so the 1001 typed afterwards never reaches the sheet.
        planilla.MsflexGridEdt('1');
        QCOMPARE(planilla.Editor.Texto, QStringLiteral("1"));
        planilla.Editor.Texto = QStringLiteral("1001");
        planilla.TeclaEditor(27);
        QVERIFY(!planilla.Editor.Visible);
        QCOMPARE(hoja.TextMatrix(1, Hoja::ColActual), QStringLiteral("1004"));
        QCOMPARE(hoja.TextMatrix(1, Hoja::ColDescripcion), QStringLiteral("TORNILLO FRESADO 3/16 X 2"));
        QCOMPARE(hoja.TextMatrix(1, Hoja::ColNuevo), QString());
        QCOMPARE(guion->avisos.size(), 0);
    }

    void teclasDeFila() {
        GuionActivo guion;
        Hoja hoja;
        Planilla planilla(hoja);
        const QChar separador = FiltroTeclas::SeparadorDecimal();
        // TeclaDecimal returns the key to insert, or 0 to swallow it.
        QCOMPARE(planilla.TeclaDecimal(','), ','); // column 0 takes it as typed
        planilla.SetCol(2);
        planilla.Editor.Texto = QStringLiteral("12");
        // In column 2 both ',' and '.' become the system's decimal separator. A second separator
        // is swallowed, and digits pass unchanged.
        QCOMPARE(planilla.TeclaDecimal(','), int(separador.unicode()));
        QCOMPARE(planilla.TeclaDecimal('.'), int(separador.unicode()));
        planilla.Editor.Texto = QStringLiteral("1") + separador;
        QCOMPARE(planilla.TeclaDecimal(','), 0);
        QCOMPARE(planilla.TeclaDecimal('5'), int('5'));

        planilla.SetCol(1);
        // A key on column 1 opens no editor.
        planilla.MsflexGridEdt('A');
        QVERIFY(!planilla.Editor.Visible); // the description is never edited

        hoja.SetTextMatrix(1, 0, QStringLiteral("1001"));
        // The sheet keeps its header and one entry row, so deleting the only data row only blanks
        // it.
        planilla.MsflexKey(46); // Delete on the only data row blanks it
        QCOMPARE(hoja.Rows(), 2);
        QCOMPARE(hoja.TextMatrix(1, 0), QString());
        // Each pass writes a code into the last row and adds an empty row after it. That leaves
        // 1001, 1002 and 1003 in rows 1 to 3, with an empty row 4.
        for (const char* codigo : {"1001", "1002", "1003"}) {
            hoja.SetTextMatrix(hoja.Rows() - 1, 0, QString::fromLatin1(codigo));
            hoja.SetRows(hoja.Rows() + 1);
        }
        planilla.SetRow(3);
        // Insert (45) adds an empty row 3 and moves 1003 to row 4. Deleting row 2 then removes
        // 1002, which moves the empty row up to 2 and 1003 to row 3.
        planilla.MsflexKey(45); // Insert pushes rows 3 and down
        QCOMPARE(hoja.TextMatrix(3, 0), QString());
        QCOMPARE(hoja.TextMatrix(4, 0), QStringLiteral("1003"));
        planilla.SetRow(2);
        planilla.MsflexKey(46);
        QCOMPARE(hoja.TextMatrix(2, 0), QString());
        QCOMPARE(hoja.TextMatrix(3, 0), QStringLiteral("1003"));
    }
};

// Runs the slots without a GUI application. The moc include is required because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(PruebaCargaArchivo)
#include "PruebaCargaArchivo.moc"
