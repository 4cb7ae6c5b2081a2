/*
 * Checks how ArchivoTexto reads and writes text files. It covers the Windows-1252 round trip, how
 * Decodificar picks an encoding from raw bytes, splitting lines on any line ending, refusing files
 * under a size bound, and the error numbers that failures carry. Each test works on files in
 * CarpetaAplicacion() through the Ruta helper. Bytes reads them back undecoded, so written output
 * is compared with the exact bytes on disk and not with ArchivoTexto's own reading.
 */
#include "ArchivoTexto.h"
#include "ArchivosIlegibles.h"
#include "Carpetas.h"
#include "ErrorEjecucion.h"

#include <QDir>
#include <QTest>

namespace {

// Joins a file name onto the application folder, which these tests use as their scratch area.
QString Ruta(const QString& nombre) {
    return QDir(CarpetaAplicacion()).filePath(nombre);
}

// Reads raw bytes with no decoding. A file that cannot be opened gives an empty array, so the
// QCOMPARE that uses it fails instead of the helper throwing.
QByteArray Bytes(const QString& ruta) {
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

} // namespace

class PruebaArchivoTexto : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windows1252IdaYVuelta() {
        const QString ruta = Ruta("Recodificado.txt");
        ArchivoTexto::EscribirLineas(ruta, {QStringLiteral("Año €5 “cita” — ñé"), QStringLiteral("ŒœŸ")});
        // The third argument appends: the expected bytes hold the lines of both calls, each ended
        // by CRLF. Characters with no Windows-1252 byte, like these two, are each written as '?'.
        ArchivoTexto::EscribirLineas(ruta, {QStringLiteral("日本")}, true);
        QCOMPARE(Bytes(ruta), QByteArray("A\xF1o \x80"
                                         "5 \x93"
                                         "cita\x94 \x97 \xF1\xE9\r\n"
                                         "\x8C\x9C\x9F\r\n"
                                         "??\r\n"));
        QCOMPARE(ArchivoTexto::LeerLineas(ruta), (QStringList{"Año €5 “cita” — ñé", "ŒœŸ", "??"}));

        // Every byte survives decoding and encoding again, the five undefined ones included.
        QByteArray todos;
        // Builds every byte value 0 to 255 in order. char(b) turns values above 127 into negative
        // chars, which QByteArray stores as the same bytes.
        for (int b = 0; b < 256; ++b)
            todos.append(char(b));
        // Decoding to text and encoding back must give the identical 256-byte array.
        QCOMPARE(ArchivoTexto::CodificarAnsi(ArchivoTexto::DecodificarAnsi(todos)), todos);
    }

    // Each row pairs raw bytes with the text Decodificar must return. The rows cover UTF-8 and
    // UTF-16 with a BOM, UTF-8 without one, plain ASCII, and the Windows-1252 fallback.
    void deteccionDeCodificacion_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("texto");
        QTest::newRow("utf8 con BOM") << QByteArray("\xEF\xBB\xBF"
                                                    "ca\xC3\xB1"
                                                    "a\xC3\xA9")
                                      << "cañaé";
        QTest::newRow("utf8 sin BOM") << QByteArray("ca\xC3\xB1"
                                                    "a\xC3\xA9")
                                      << "cañaé";
        QTest::newRow("windows-1252") << QByteArray("ca\xF1"
                                                    "a\xE9 \x80")
                                      << "cañaé €";
        // Two Windows-1252 letters that look like the start of a UTF-8 sequence.
        QTest::newRow("1252 parecido a utf8") << QByteArray("\xC3\xB1\xC3") << "Ã±Ã";
        QTest::newRow("ascii") << QByteArray("ART1,ART2") << "ART1,ART2";
        // The explicit lengths (14 and 10) are required because the literals hold zero bytes,
        // which would otherwise end the array early. The BOM is dropped from the result, while
        // "\r\n" stays in the decoded text.
        QTest::newRow("utf16 LE con BOM") << QByteArray("\xFF\xFE"
                                                        "A\0,\0\xF1\0\xAC\x20\r\0\n\0",
                                                        14)
                                          << "A,ñ€\r\n";
        QTest::newRow("utf16 BE con BOM") << QByteArray("\xFE\xFF"
                                                        "\0A\0,\0\xF1\x20\xAC",
                                                        10)
                                          << "A,ñ€";
    }
    void deteccionDeCodificacion() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, texto);
        QCOMPARE(ArchivoTexto::Decodificar(bytes), texto);
    }

    void lineasConCualquierFinal() {
        const QString ruta = Ruta("pares.csv");
        QFile archivo(ruta);
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        // Mixes CRLF, a bare LF and a CR followed by CRLF. The expected list shows that the lone
        // CR ends a line, giving the empty entry after "E,F", and that a final CRLF adds no empty
        // last line.
        archivo.write("A,B\r\nC,D\nE,F\r\r\nG,H\r\n");
        archivo.close();
        QCOMPARE(ArchivoTexto::LeerLineas(ruta), (QStringList{"A,B", "C,D", "E,F", "", "G,H"}));
    }

    // With a bound, only a regular file no larger than it is read; anything else is refused
    // with its reason and never read to its end.
    void lecturaRechazada_data() {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("motivo");
        // ArchivosIlegibles::Casos supplies the cases to refuse under a 1 MiB bound: a row name, a
        // path, and the reason text the error must contain.
        for (const auto& caso : ArchivosIlegibles::Casos(CarpetaAplicacion(), 1024 * 1024))
            QTest::newRow(caso.nombre) << caso.ruta << caso.motivo;
    }
    void lecturaRechazada() {
        QFETCH(QString, ruta);
        QFETCH(QString, motivo);
        // The expected error number follows the reason: one starting "No se encontró" must give
        // 53, and any other refusal 75.
        const long numero = motivo.startsWith(QStringLiteral("No se encontró")) ? 53 : 75;
        // The check-only call and the real read must fail the same way, so the same assertions run
        // for both.
        for (const bool soloComprobar : {true, false}) {
            try {
                if (soloComprobar)
                    ArchivoTexto::CompruebaLectura(ruta, 1024 * 1024);
                else
                    ArchivoTexto::LeerLineas(ruta, 1024 * 1024);
                // Getting here means nothing was thrown, which fails the row.
                QFAIL("sin error");
            } catch (const ErrorEjecucion& e) {
                QCOMPARE(e.Number(), numero);
                // The description must carry both the reason and the path, so the operator can
                // tell which file and why.
                QVERIFY2(e.Description().contains(motivo) && e.Description().contains(ruta),
                         qPrintable(e.Description()));
            }
        }
    }

    void lecturaHastaElLimite() {
        const QString ruta = Ruta("justo.csv");
        QFile archivo(ruta);
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        // The file is exactly 8 bytes (5 for "A,B\r\n" and 3 for "C,D"). A bound of 8 accepts it
        // and 7 refuses it, so the bound itself is allowed.
        archivo.write("A,B\r\nC,D");
        archivo.close();
        ArchivoTexto::CompruebaLectura(ruta, 8);
        QCOMPARE(ArchivoTexto::LeerLineas(ruta, 8), (QStringList{"A,B", "C,D"}));
        QVERIFY_THROWS_EXCEPTION(ErrorEjecucion, ArchivoTexto::LeerLineas(ruta, 7));
    }

    // A missing file on Leer gives 53, and opening an Escritor in a folder that does not exist
    // gives 76. A default-constructed Escritor throws as soon as it is written to.
    void fallasConNumero() {
        try {
            ArchivoTexto::Leer(Ruta("no-existe.txt"));
            QFAIL("sin error");
        } catch (const ErrorEjecucion& e) {
            QCOMPARE(e.Number(), 53L);
        }
        try {
            ArchivoTexto::Escritor(Ruta("sin-carpeta/x.txt"), false);
            QFAIL("sin error");
        } catch (const ErrorEjecucion& e) {
            QCOMPARE(e.Number(), 76L);
        }
        ArchivoTexto::Escritor escritor;
        QVERIFY_THROWS_EXCEPTION(ErrorEjecucion, escritor.EscribirLinea("x"));
    }
};

QTEST_GUILESS_MAIN(PruebaArchivoTexto)
#include "PruebaArchivoTexto.moc"
