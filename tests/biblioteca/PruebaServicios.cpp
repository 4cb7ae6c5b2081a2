/*
 * Tests the library's smaller services, one test each. These are INI lookup; number parsing,
 * rounding and text helpers in Funciones; encryption and its key sources; the application, user
 * and temporary folders; rebuilding the command line; the console operator; the file dialog;
 * opening documents; and a few machine and key queries. Tests that need the operator use
 * GuionActivo to script answers and record what was shown. Several tests change environment
 * variables, the QStandardPaths test mode or the default locale, and set them back at the end, so
 * the order of those steps matters.
 */
#include "ArchivoIni.h"
#include "Carpetas.h"
#include "DialogoArchivo.h"
#include "Equipo.h"
#include "FiltroTeclas.h"
#include "Funciones.h"
#include "OperadorConsola.h"
#include "OperadorGuion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

// A QVERIFY failure here returns only from this helper, not from the calling test. The file closes
// when archivo leaves scope, before the caller reads it.
void Escribir(const QString& ruta, const QByteArray& contenido) {
    QFile archivo(ruta);
    QVERIFY(archivo.open(QIODevice::WriteOnly));
    archivo.write(contenido);
}

// Used both as RECODIFICA_CLAVE and as the content of a key file, so decrypting across the two
// proves they yield the same key.
const QByteArray kClaveHex = QByteArray(64, 'a');

} // namespace

class PruebaServicios : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void leerIni_data() {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("seccion");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("esperado");
        // The file on disk is "gx410mn.ini": the name is found whatever its case.
        const QString ini = QStringLiteral("GX410mn.INI");
        // Section and key match regardless of case, and the blanks around "Servidor = srv1 " are
        // trimmed from name and value.
        QTest::newRow("mayusculas ignoradas") << ini << "pc01|juanbasededatos"
                                              << "SERVIDOR"
                                              << "srv1";
        // Double quotes around a stored value are removed.
        QTest::newRow("comillas quitadas") << ini << "PC01|JUANBaseDeDatos"
                                           << "BaseDeDatos"
                                           << "ventas";
        // An empty value is returned as empty, not replaced by the default.
        QTest::newRow("valor vacio") << ini << "PC01|JUANBaseDeDatos"
                                     << "Usuario"
                                     << "";
        // Estilo exists only under other sections, so the lookup stays inside the requested one
        // and gives the default.
        QTest::newRow("clave de otra seccion") << ini << "PC01|JUANBaseDeDatos"
                                               << "Estilo"
                                               << "defecto";
        // "[ Otra ]" and "[otra]" both match Otra once blanks and case are ignored; the first
        // one's value 1 wins over 2.
        QTest::newRow("primera seccion gana") << ini << "Otra"
                                              << "Estilo"
                                              << "1";
        // Nada appears only under the second matching section, yet the default comes back, so only
        // the first matching section is searched.
        QTest::newRow("clave ausente") << ini << "Otra"
                                       << "Nada"
                                       << "defecto";
        QTest::newRow("seccion ausente") << ini << "Ninguna"
                                         << "Servidor"
                                         << "defecto";
        // A line starting with ';' is a comment, so no key named ";Estilo" exists.
        QTest::newRow("comentario") << ini << "Otra"
                                    << ";Estilo"
                                    << "defecto";
        QTest::newRow("archivo ausente") << "NoExiste.INI"
                                         << "Otra"
                                         << "Estilo"
                                         << "defecto";
    }
    void leerIni() {
        QFETCH(QString, archivo);
        QFETCH(QString, seccion);
        QFETCH(QString, clave);
        QFETCH(QString, esperado);
        // Rewritten before every row with CRLF endings, a leading comment, and blanks around names
        // and values.
        Escribir(QDir(CarpetaAplicacion()).filePath("gx410mn.ini"), "; de prueba\r\n"
                                                                    "[PC01|JUANBaseDeDatos]\r\n"
                                                                    "  Servidor = srv1 \r\n"
                                                                    "BaseDeDatos=\"ventas\"\r\n"
                                                                    "Usuario=\r\n"
                                                                    "[ Otra ]\r\n"
                                                                    ";Estilo=9\r\n"
                                                                    "Estilo=1\r\n"
                                                                    "[otra]\r\n"
                                                                    "Estilo=2\r\n"
                                                                    "Nada=3\r\n");
        QCOMPARE(ArchivoIni::LeerIni(archivo, seccion, clave, QStringLiteral("defecto")), esperado);
    }

    // The rows fix these parsing rules. Reading starts at the front and ignores blanks anywhere,
    // and stops at the first character that cannot continue a number. A comma is not a decimal
    // point, and E or D marks an exponent that is dropped when it has no digits. &H and &O read
    // hex and octal: values of up to 16 bits come out as signed 16-bit ("&HFFFF" is -1, "&H8000"
    // is -32768), while wider ones are 32-bit ("&H10000" is 65536, "&HFFFFFFFF" is -1). Anything
    // with no number gives 0.
    void valorNumero_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("valor");
        QTest::newRow("parte numerica") << "12abc" << 12.0;
        QTest::newRow("blancos dentro") << "  1 2 3" << 123.0;
        QTest::newRow("signo separado") << "- 4" << -4.0;
        QTest::newRow("decimal") << ".5" << 0.5;
        QTest::newRow("coma no es decimal") << "1,5" << 1.0;
        QTest::newRow("segundo punto") << "1.2.3" << 1.2;
        QTest::newRow("exponente") << "-3.5e2x" << -350.0;
        QTest::newRow("exponente D") << "3D2" << 300.0;
        QTest::newRow("exponente sin cifras") << "7e+" << 7.0;
        QTest::newRow("hexadecimal") << "&H1F" << 31.0;
        QTest::newRow("hex color") << "&hFFFF00" << 16776960.0;
        QTest::newRow("hex 32 bits") << "&HFFFFFFFF" << -1.0;
        QTest::newRow("hex de 16 bits") << "&HFFFF" << -1.0;
        QTest::newRow("hex 8000") << "&H8000" << -32768.0;
        QTest::newRow("hex 7FFF") << "&H7FFF" << 32767.0;
        QTest::newRow("hex 10000") << "&H10000" << 65536.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        QTest::newRow("octal de 16 bits") << "&O177777" << -1.0;
        QTest::newRow("hex sin cifras") << "&HZ" << 0.0;
        QTest::newRow("sin numero") << "abc" << 0.0;
        QTest::newRow("vacio") << "" << 0.0;
        QTest::newRow("solo signo") << "-" << 0.0;
    }
    void valorNumero() {
        QFETCH(QString, texto);
        QFETCH(double, valor);
        QCOMPARE(Funciones::ValorNumero(texto), valor);
    }

    // Half way goes to the even neighbour, as the ERP rounds.
    void redondear_data() {
        QTest::addColumn<double>("numero");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<double>("esperado");
        QTest::newRow("2.5") << 2.5 << 0 << 2.0;
        QTest::newRow("3.5") << 3.5 << 0 << 4.0;
        QTest::newRow("-2.5") << -2.5 << 0 << -2.0;
        QTest::newRow("-3.5") << -3.5 << 0 << -4.0;
        QTest::newRow("2.6") << 2.6 << 0 << 3.0;
        QTest::newRow("2.4999") << 2.4999 << 0 << 2.0;
        // Both 0.5 and 1.5 go to the even neighbour: 0 and 2.
        QTest::newRow("0.5") << 0.5 << 0 << 0.0;
        QTest::newRow("1.5") << 1.5 << 0 << 2.0;
        // Halves of the fourth decimal that a double holds exactly.
        QTest::newRow("currency half, to even") << 1.03125 << 4 << 1.0312;
        QTest::newRow("currency half, up to even") << 1.09375 << 4 << 1.0938;
        // Not a half, so ordinary rounding applies: 2.12346 becomes 2.1235.
        QTest::newRow("currency not half") << 2.12346 << 4 << 2.1235;
    }
    void redondear() {
        QFETCH(double, numero);
        QFETCH(int, decimales);
        QFETCH(double, esperado);
        QCOMPARE(Funciones::RedondearA(numero, decimales), esperado);
        // Redondear returns a whole long, so it is only checked for the zero-decimal rows.
        if (decimales == 0)
            QCOMPARE(Funciones::Redondear(numero), long(esperado));
    }

    void reemplazar_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("buscar");
        QTest::addColumn<QString>("reemplazo");
        QTest::addColumn<bool>("conReemplazo");
        QTest::addColumn<QString>("esperado");
        // With no replacement given, every match is removed.
        QTest::newRow("igual quitado") << " ventas="
                                       << "="
                                       << "" << false << " ventas";
        QTest::newRow("barras quitadas") << "|IdArticulo|Descripcion|"
                                         << "|"
                                         << "" << false << "IdArticuloDescripcion";
        QTest::newRow("con reemplazo") << "a|b"
                                       << "|"
                                       << "," << true << "a,b";
        // An empty search string leaves the text unchanged instead of matching everywhere.
        QTest::newRow("buscar vacio") << "abc"
                                      << ""
                                      << "x" << true << "abc";
        // Matching is case-sensitive by default: only the lowercase 'a' is removed.
        QTest::newRow("distingue mayusculas") << "aA"
                                              << "a"
                                              << "" << false << "A";
    }
    void reemplazar() {
        QFETCH(QString, texto);
        QFETCH(QString, buscar);
        QFETCH(QString, reemplazo);
        QFETCH(bool, conReemplazo);
        QFETCH(QString, esperado);
        QCOMPARE(conReemplazo ? Funciones::Reemplazar(texto, buscar, reemplazo)
                              : Funciones::Reemplazar(texto, buscar),
                 esperado);
    }

    void ayudasDeTexto() {
        // The fourth argument true makes the match ignore case, so both 'a' and 'A' are replaced.
        QCOMPARE(Funciones::Reemplazar("aAa", "a", "-", true), QStringLiteral("---"));
        QCOMPARE(Funciones::Sustituir("AB*C*", "*", "%"), QStringLiteral("AB%C%"));
        // BarraFinal adds '/' only when no separator ends the path, keeps an existing backslash,
        // and leaves an empty path empty.
        QCOMPARE(Funciones::BarraFinal("/datos"), QStringLiteral("/datos/"));
        QCOMPARE(Funciones::BarraFinal("/datos/"), QStringLiteral("/datos/"));
        QCOMPARE(Funciones::BarraFinal("C:\\datos\\"), QStringLiteral("C:\\datos\\"));
        QCOMPARE(Funciones::BarraFinal(""), QString());
        // TextoCampo gives an empty string for a null value and the text of a number. A second
        // argument cuts the result to that many characters, here 25.
        QCOMPARE(Funciones::TextoCampo(QVariant()), QString());
        QCOMPARE(Funciones::TextoCampo(42), QStringLiteral("42"));
        QCOMPARE(Funciones::TextoCampo(QStringLiteral("ART-000000000000000000000001"), 25),
                 QStringLiteral("ART-000000000000000000000"));
        // Recortar keeps at most n characters; a negative n gives an empty string.
        QCOMPARE(Funciones::Recortar("abcdef", 4), QStringLiteral("abcd"));
        QCOMPARE(Funciones::Recortar("ab", 4), QStringLiteral("ab"));
        QCOMPARE(Funciones::Recortar("ab", -1), QString());
        // AjustarTexto pads with blanks to the width. Without a width, 30 characters are cut to
        // 25.
        QCOMPARE(Funciones::AjustarTexto("AB  ", 5), QStringLiteral("AB   "));
        QCOMPARE(Funciones::AjustarTexto(QString(30, u'X')).size(), 25);
        // Words are runs between blanks or tabs, so "LEN", "(", "x" and ")" make 4, and a lone
        // blank makes 0.
        QCOMPARE(Funciones::CuentaPalabras("  LEN ( x )\t"), 4);
        QCOMPARE(Funciones::CuentaPalabras(" "), 0);
    }

    void cifradoIdaYVuelta() {
        qputenv("RECODIFICA_CLAVE", kClaveHex);
        const QString texto = QStringLiteral("contraseña é");
        // The ciphertext must not contain the plain text, and must decrypt back to it exactly,
        // accented letters included.
        const QString cifrado = Funciones::Cifrar(texto);
        QVERIFY(!cifrado.contains(texto));
        QCOMPARE(Funciones::Descifrar(cifrado), texto);
        QVERIFY(Funciones::Cifrar(texto) != cifrado); // a fresh nonce each time
        // An empty text survives encryption and decryption as empty.
        QCOMPARE(Funciones::Descifrar(Funciones::Cifrar("")), QString());

        // Any changed byte, a foreign text or another key gives "".
        QByteArray bytes = QByteArray::fromBase64(cifrado.toLatin1());
        // Decodes the base64, flips the lowest bit of the last byte, and encodes again, giving a
        // ciphertext changed in a single bit.
        bytes[bytes.size() - 1] = char(bytes[bytes.size() - 1] ^ 1);
        QCOMPARE(Funciones::Descifrar(QString::fromLatin1(bytes.toBase64())), QString());
        QCOMPARE(Funciones::Descifrar("usuario"), QString());
        QCOMPARE(Funciones::Descifrar("no es base64 !"), QString());
        qputenv("RECODIFICA_CLAVE", QByteArray(64, 'b'));
        QCOMPARE(Funciones::Descifrar(cifrado), QString());

        // A passphrase gives the same key every time.
        qputenv("RECODIFICA_CLAVE", "frase de la empresa");
        const QString conFrase = Funciones::Cifrar(texto);
        QCOMPARE(Funciones::Descifrar(conFrase), texto);
        // Unset so later steps and tests do not inherit this key.
        qunsetenv("RECODIFICA_CLAVE");
    }

    void claveDeArchivoOGenerada() {
        QTemporaryDir carpeta;
        // Cleared so the key file named below is the only configured source.
        qunsetenv("RECODIFICA_CLAVE");

        const QString archivoClave = carpeta.filePath("mi.clave");
        // The file holds the same key text plus a newline. Decrypting later under RECODIFICA_CLAVE
        // set to kClaveHex shows the trailing newline is ignored.
        Escribir(archivoClave, kClaveHex + "\n");
        qputenv("RECODIFICA_CLAVE_ARCHIVO", archivoClave.toUtf8());
        const QString conArchivo = Funciones::Cifrar("sa");
        qputenv("RECODIFICA_CLAVE", kClaveHex);
        QCOMPARE(Funciones::Descifrar(conArchivo), QStringLiteral("sa"));
        qunsetenv("RECODIFICA_CLAVE");

        qputenv("RECODIFICA_CLAVE_ARCHIVO", carpeta.filePath("falta").toUtf8());
        // A configured key file that is missing throws, instead of falling back to a generated
        // key.
        QVERIFY_THROWS_EXCEPTION(ErrorEjecucion, Funciones::Cifrar("sa"));

        // Nothing configured: a key is made once in the user's configuration folder.
        qunsetenv("RECODIFICA_CLAVE_ARCHIVO");
        // Test mode points writableLocation at a test-only folder, so a user's real key is never
        // touched. Removing that folder first forces a key to be generated.
        QStandardPaths::setTestModeEnabled(true);
        const QString generado =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/recodifica/clave";
        QDir(QFileInfo(generado).path()).removeRecursively();
        const QString cifrado = Funciones::Cifrar("sa");
        QVERIFY(QFile::exists(generado));
        // Windows has no owner-only mode: there the user's own profile keeps others out.
#ifndef Q_OS_WIN
        QCOMPARE(QFile::permissions(generado) & (QFile::ReadGroup | QFile::ReadOther),
                 QFileDevice::Permissions());
#endif
        QCOMPARE(Funciones::Descifrar(cifrado), QStringLiteral("sa"));
        QFile archivo(generado);
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        // The generated file's trimmed content, given as RECODIFICA_CLAVE, decrypts the same text,
        // so the file stores the key in a form the variable accepts.
        qputenv("RECODIFICA_CLAVE", archivo.readAll().trimmed());
        QCOMPARE(Funciones::Descifrar(cifrado), QStringLiteral("sa"));
        qunsetenv("RECODIFICA_CLAVE");
        // Closed before the folder is removed, since an open file can block its removal on
        // Windows.
        archivo.close();
        QDir(QFileInfo(generado).path()).removeRecursively();
        QStandardPaths::setTestModeEnabled(false);
    }

    void carpetas() {
        // The test run sets RECODIFICA_CARPETA, and CarpetaAplicacion returns it in cleaned form.
        QCOMPARE(CarpetaAplicacion(), QDir::cleanPath(qEnvironmentVariable("RECODIFICA_CARPETA")));
        // Without it, the program's own folder, since this test may write there.
        const QByteArray elegida = qgetenv("RECODIFICA_CARPETA");
        qunsetenv("RECODIFICA_CARPETA");
        QCOMPARE(CarpetaAplicacion(), QCoreApplication::applicationDirPath());
        qputenv("RECODIFICA_CARPETA", elegida);
        // The user's folder (an installed program's) is made when missing.
        QStandardPaths::setTestModeEnabled(true);
        const QDir datos(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
        QDir(datos.filePath("recodifica")).removeRecursively();
        // CarpetaUsuario is "recodifica" under the generic data location; removing that folder
        // first shows that the call creates it.
        QCOMPARE(CarpetaUsuario(), datos.filePath("recodifica"));
        QVERIFY(QFileInfo(datos.filePath("recodifica")).isDir());
        QDir(datos.filePath("recodifica")).removeRecursively();
        QStandardPaths::setTestModeEnabled(false);

        const QByteArray temp = qgetenv("TEMP");
        // A TEMP holding only a blank is ignored and TMP is used. With TMP unset as well, Qt's own
        // temporary path is returned.
        qputenv("TEMP", " ");
        qputenv("TMP", "/otra/temporal");
        QCOMPARE(CarpetaTemporal(), QStringLiteral("/otra/temporal"));
        qunsetenv("TMP");
        QCOMPARE(CarpetaTemporal(), QDir::tempPath());
        // TEMP gets its earlier value back; TMP stays unset.
        qputenv("TEMP", temp);
    }

    // The ERP's command line on Windows, as the system hands it over, against what the toolkit
    // left of its arguments.
    void parametrosDeLinea_data() {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("all in quotes")
            << "recodifica.exe \"@Server=SRV01; @DbName=VENTAS;\""
            << QStringList{"@Server=SRV01; @DbName=VENTAS;"} << "@Server=SRV01; @DbName=VENTAS;";
        // The raw text after the program name is returned, so the double blanks the toolkit split
        // on stay as typed.
        QTest::newRow("several, blanks kept")
            << "C:\\ERP\\recodifica.exe @Server=SRV01;  @Password=a  b;"
            << QStringList{"@Server=SRV01;", "@Password=a", "b;"} << "@Server=SRV01;  @Password=a  b;";
        QTest::newRow("program path quoted")
            << "\"C:\\Program Files\\recodifica\\recodifica.exe\" @Server=SRV01;"
            << QStringList{"@Server=SRV01;"} << "@Server=SRV01;";
        // The toolkit consumed "-platform offscreen", and the result is only the application's own
        // parameter, without its enclosing quotes.
        QTest::newRow("toolkit option taken")
            << "recodifica.exe -platform offscreen \"@Server=X; @Usuario=juan;\""
            << QStringList{"@Server=X; @Usuario=juan;"} << "@Server=X; @Usuario=juan;";
        // A lone quote inside a value stays in the result, although the toolkit dropped it from
        // the argument.
        QTest::newRow("quote in a password")
            << "recodifica.exe @Password=a\"b; @Caja=2;" << QStringList{"@Password=ab; @Caja=2;"}
            << "@Password=a\"b; @Caja=2;";
        QTest::newRow("escaped quote") << "recodifica.exe \"@Password=a\\\"b;\""
                                       << QStringList{"@Password=a\"b;"} << "\"@Password=a\\\"b;\"";
        // When the raw line holds none of the arguments, the arguments are joined with single
        // blanks instead.
        QTest::newRow("line not matching")
            << "recodifica.exe" << QStringList{"@Server=X;", "@Caja=2;"} << "@Server=X; @Caja=2;";
        // A line with only the quoted program path gives an empty result.
        QTest::newRow("no parameters") << "\"recodifica.exe\"" << QStringList{} << "";
    }

    void parametrosDeLinea() {
        QFETCH(QString, linea);
        QFETCH(QStringList, argumentos);
        QFETCH(QString, esperado);
        QCOMPARE(Equipo::ParametrosDeLinea(linea, argumentos), esperado);
    }

    void operadorConsola_data() {
        QTest::addColumn<int>("estilo");
        QTest::addColumn<bool>("siATodo");
        QTest::addColumn<QString>("linea");
        // Each line is "[title] text", then two blanks and "-> answer". Without siATodo a Yes/No
        // question answers No, and with it Yes.
        QTest::newRow("si/no") << Estilo::SiNo + Estilo::Pregunta << false << "[Aviso] texto  -> No";
        QTest::newRow("si/no, si a todo") << Estilo::SiNo << true << "[Aviso] texto  -> Si";
        // The routine-error box answers Anular whatever siATodo is set to.
        QTest::newRow("error de rutina")
            << Estilo::AbortarReintentarIgnorar + Estilo::Critico << true << "[Aviso] texto  -> Anular";
        QTest::newRow("aceptar/cancelar") << Estilo::OkCancelar << false << "[Aviso] texto  -> Cancelar";
        QTest::newRow("aceptar/cancelar, si a todo")
            << Estilo::OkCancelar << true << "[Aviso] texto  -> Aceptar";
        // A box with only an OK button prints no arrow or answer.
        QTest::newRow("solo aceptar") << Estilo::Informacion << false << "[Aviso] texto";
    }

    // The console names each answer and each chosen file as a person reads them.
    void operadorConsola() {
        QFETCH(int, estilo);
        QFETCH(bool, siATodo);
        QFETCH(QString, linea);
        // Not tmpfile(): Windows makes that file in the drive's root, often not writable.
        QTemporaryDir carpeta;
        FILE* salida = std::fopen(qPrintable(carpeta.filePath("salida.txt")), "w+b");
        QVERIFY(salida);
        {
            OperadorConsola::Politica politica;
            politica.siATodo = siATodo;
            // The save request gets a fixed path, and the open request gets an empty string, which
            // the console prints as cancelled.
            politica.elegirArchivo = [](bool guardar, const QString&, const QString&) {
                return guardar ? QStringLiteral("/tmp/informe.htm") : QString();
            };
            // propositoGuardar labels the save line, while the open line uses the title passed to
            // ElegirArchivo.
            politica.propositoGuardar = QStringLiteral("Informe");
            // The enclosing block ends the console's life before the file is read back.
            OperadorConsola consola(politica, salida);
            InterfazOperador& operador = consola;
            operador.MsgBox(QStringLiteral("texto"), estilo, QStringLiteral("Aviso"));
            operador.ElegirArchivo(true, {}, QStringLiteral("Páginas Web (*.htm)|*.htm|"),
                                   QStringLiteral("htm"));
            operador.ElegirArchivo(false, QStringLiteral("Importación de Archivos"), {}, {});
        }
        // Rewinds to the start and reads at most 4096 bytes, then shrinks the buffer to the count
        // fread returned.
        std::rewind(salida);
        QByteArray texto(4096, '\0');
        texto.resize(qsizetype(std::fread(texto.data(), 1, size_t(texto.size()), salida)));
        std::fclose(salida);
        // The last element is empty because the final line ends with '\n'.
        QCOMPARE(
            QString::fromUtf8(texto).split(u'\n'),
            QStringList({linea, "Informe: /tmp/informe.htm", "Importación de Archivos: (cancelado)", ""}));
    }

    void dialogoArchivo() {
        GuionActivo guion;
        DialogoArchivo dialogo;
        dialogo.Titulo = QStringLiteral("Guardar informe");
        dialogo.Filtro = QStringLiteral("Páginas Web (*.htm)|*.htm|");
        dialogo.Extension = QStringLiteral(".htm");
        // Three answers are used in call order; the empty one makes the next dialog count as
        // cancelled.
        guion->archivos << QStringLiteral("/tmp/informe") << QStringLiteral("/tmp/otro.html") << QString();
        dialogo.MostrarGuardar();
        // A name without an extension gets ".htm" added, while one that already has ".html" is
        // kept as given.
        QCOMPARE(dialogo.Archivo, QStringLiteral("/tmp/informe.htm"));
        dialogo.MostrarGuardar();
        QCOMPARE(dialogo.Archivo, QStringLiteral("/tmp/otro.html"));
        dialogo.MostrarAbrir();
        QVERIFY(dialogo.Cancelado());
        // Each Mostrar call records one notice, with its kind ("Guardar" or "Abrir") and the
        // dialog's title.
        QCOMPARE(guion->avisos.size(), 3);
        QCOMPARE(guion->avisos[0].tipo, QStringLiteral("Guardar"));
        QCOMPARE(guion->avisos[0].titulo, dialogo.Titulo);
        QCOMPARE(guion->avisos[2].tipo, QStringLiteral("Abrir"));
    }

    void abrirConPrograma() {
        GuionActivo guion;
        const QString ruta = QDir(CarpetaAplicacion()).filePath("informe.htm");
        Escribir(ruta, "<html></html>");
        // A quoted relative name is unquoted and resolved against the folder argument. The
        // scripted operator records the full path instead of opening anything.
        QVERIFY(Equipo::AbrirConPrograma(0, {}, "\"informe.htm\"", {}, CarpetaAplicacion(), 6));
        // A file that does not exist returns false and is not recorded, so the list holds only
        // ruta.
        QVERIFY(!Equipo::AbrirConPrograma(0, {}, ruta + "x"));
        QCOMPARE(guion->documentosAbiertos, QStringList{ruta});
    }

    void equipoYTeclas() {
        QVERIFY(!Equipo::NombreEquipo().isEmpty());
        // NombreEquipo gives the short machine name, with no dotted domain part.
        QVERIFY(!Equipo::NombreEquipo().contains(u'.'));
        QVERIFY(!Equipo::UsuarioEquipo().isEmpty());
        for (int tecla :
             {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Up, Qt::Key_Down, Qt::Key_Tab})
            QVERIFY(FiltroTeclas::TeclaDeSalida(tecla));
        // Raw 13 and 27 are refused while Key_Return and Key_Escape are accepted, so the filter
        // works on Qt key codes, not on character codes.
        for (int tecla : {int(Qt::Key_A), int(Qt::Key_Left), int(Qt::Key_F2), 13, 27})
            QVERIFY(!FiltroTeclas::TeclaDeSalida(tecla));
        // SeparadorDecimal follows the default QLocale: Argentine Spanish gives ',' and the C
        // locale '.'.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        QCOMPARE(FiltroTeclas::SeparadorDecimal(), QChar(u','));
        QLocale::setDefault(QLocale::c());
        QCOMPARE(FiltroTeclas::SeparadorDecimal(), QChar(u'.'));
    }
};

QTEST_GUILESS_MAIN(PruebaServicios)
#include "PruebaServicios.moc"
