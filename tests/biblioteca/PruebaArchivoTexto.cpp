#include "ArchivoTexto.h"
#include "Carpetas.h"
#include "ErrorEjecucion.h"

#include <QDir>
#include <QTest>

namespace {

QString Ruta(const QString& nombre) {
    return QDir(CarpetaAplicacion()).filePath(nombre);
}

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
        ArchivoTexto::EscribirLineas(ruta, {QStringLiteral("日本")}, true);
        QCOMPARE(Bytes(ruta), QByteArray("A\xF1o \x80"
                                         "5 \x93"
                                         "cita\x94 \x97 \xF1\xE9\r\n"
                                         "\x8C\x9C\x9F\r\n"
                                         "??\r\n"));
        QCOMPARE(ArchivoTexto::LeerLineas(ruta), (QStringList{"Año €5 “cita” — ñé", "ŒœŸ", "??"}));

        // Every byte survives decoding and encoding again, the five undefined ones included.
        QByteArray todos;
        for (int b = 0; b < 256; ++b)
            todos.append(char(b));
        QCOMPARE(ArchivoTexto::CodificarAnsi(ArchivoTexto::DecodificarAnsi(todos)), todos);
    }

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
        archivo.write("A,B\r\nC,D\nE,F\r\r\nG,H\r\n");
        archivo.close();
        QCOMPARE(ArchivoTexto::LeerLineas(ruta), (QStringList{"A,B", "C,D", "E,F", "", "G,H"}));
    }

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
