/*
 * Qt tests for the SQL helpers and the generated-file helper, all run against shared global state.
 * AgregaCampo and ArmaSentencia build INSERT or UPDATE text from column/value pairs. AdaptaSQL
 * rewrites SQL according to gDB().gConnString. VerificaCampos lists a table's columns minus
 * excluded names. AbreArchivoGenerado creates, writes, shows and discards a file. A GuionActivo
 * object supplies scripted answers and records avisos and opened documents so the tests can check
 * them.
 */
#include "ArchivoGenerado.h"
#include "ArchivoTexto.h"
#include "BaseDePrueba.h"
#include "Carpetas.h"
#include "OperadorGuion.h"
#include "Sentencias.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

using namespace ModGlobalIF;

// Each _data slot feeds rows to the QFETCH calls of the slot with the same name minus the suffix.
class PruebaSentencias : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sentencias_data();
    void sentencias();
    void listaContinuadaEmpiezaVacia();
    void adaptaSQL_data();
    void adaptaSQL();
    void verificaCamposSinExcluidas();
    void verificaCamposSinEsquema_data();
    void verificaCamposSinEsquema();
    void archivoGenerado();
};

// Each case: pairs as "column=value" (marker "'"), UPDATE flag, WHERE text; the statement.
void PruebaSentencias::sentencias_data() {
    QTest::addColumn<QStringList>("pares");
    QTest::addColumn<bool>("esUpdate");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("esperada");

    QTest::newRow("insert") << QStringList{"A=uno", "B=dos"} << false << QString()
                            << "INSERT INTO T (A,B) VALUES ('uno','dos')";
    // Apostrophes are dropped rather than doubled, so "O'Bri'en" becomes 'OBrien'.
    QTest::newRow("apostrofes quitados")
        << QStringList{"A=O'Bri'en"} << false << QString() << "INSERT INTO T (A) VALUES ('OBrien')";
    // "null" is matched in any letter case and is written unquoted as Null.
    QTest::newRow("null en cualquier caja")
        << QStringList{"A=nUlL", "B=x"} << false << QString() << "INSERT INTO T (A,B) VALUES (Null,'x')";
    // When the WHERE text lacks the keyword, " WHERE " is added, and two spaces precede the
    // clause.
    QTest::newRow("update sin WHERE") << QStringList{"A=1", "B=2"} << true << "ID = 5"
                                      << "UPDATE T SET A = '1',B = '2'  WHERE ID = 5";
    // When the text already starts with "where", it is kept with its own case and leading space,
    // still giving two spaces.
    QTest::newRow("update con where") << QStringList{"A=1"} << true << " where ID = 5"
                                      << "UPDATE T SET A = '1'  where ID = 5";
}

void PruebaSentencias::sentencias() {
    QFETCH(QStringList, pares);
    QFETCH(bool, esUpdate);
    QFETCH(QString, where);
    QFETCH(QString, esperada);

    ListaPares lista;
    bool primero = true;
    for (const QString& par : pares) {
        // section(u'=', 1) keeps everything after the first '=', so later '=' signs stay in the
        // value.
        QString valor = par.section(u'=', 1);
        AgregaCampo(par.section(u'=', 0, 0), valor, QStringLiteral("'"), primero, lista);
        // valor is passed by reference, and AgregaCampo strips the quote marker from it in place.
        QVERIFY(!valor.contains(u'\'')); // the caller's text loses its quotes too
        // Only the first pair is sent with primero true.
        primero = false;
    }
    // The preset "previa" entry proves ArmaSentencia appends rather than replacing the list.
    QStringList sentencias{QStringLiteral("previa")};
    ArmaSentencia(lista, sentencias, QStringLiteral("T"), esUpdate, where);
    QCOMPARE(sentencias, (QStringList{QStringLiteral("previa"), esperada}));
    QCOMPARE(lista.size(), 1); // reset to one empty pair
    QVERIFY(lista.first().Campo.isEmpty());
}

// After ArmaSentencia, the list holds one empty pair, so a later non-first AgregaCampo appends
// after it. That empty pair yields the leading commas in "(,B)" and "(,'x')".
void PruebaSentencias::listaContinuadaEmpiezaVacia() {
    ListaPares lista;
    QString valor = QStringLiteral("x");
    AgregaCampo(QStringLiteral("A"), valor, QStringLiteral("'"), true, lista);
    QStringList sentencias;
    ArmaSentencia(lista, sentencias, QStringLiteral("T"));
    AgregaCampo(QStringLiteral("B"), valor, QStringLiteral("'"), false, lista);
    ArmaSentencia(lista, sentencias, QStringLiteral("T"));
    QCOMPARE(sentencias.last(), QStringLiteral("INSERT INTO T (,B) VALUES (,'x')"));
}

void PruebaSentencias::adaptaSQL_data() {
    QTest::addColumn<QString>("conexion");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");

    // AdaptaSQL reads the connection string, so each row only varies which provider string is set.
    const QString sqlServer = QStringLiteral("PROVIDER=SQLOLEDB;Server=SRV;Database =ERP;UId=sa;Pwd=;");
    const QString oracle = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=ERP;User Id=u;Password=p;");
    const QString acceso = QStringLiteral("Select TOP 1 * from Control_Acceso  with(nolock) ");
    QTest::newRow("sql server sin cambios") << sqlServer << acceso << acceso;
    QTest::newRow("sql server LEN") << sqlServer << "LEN"
                                    << "LEN";
    // Under Oracle, "len" in any case becomes LENGTH, while other function names pass through.
    QTest::newRow("oracle LEN") << oracle << "len"
                                << "LENGTH";
    QTest::newRow("oracle otra funcion") << oracle << "SUBSTRING"
                                         << "SUBSTRING";
    // Under Oracle, "TOP 1" is removed and " WHERE ROWNUM <=  1 " is appended. The exact spacing
    // is part of the expected text.
    QTest::newRow("oracle TOP") << oracle << acceso
                                << "Select  *  from Control_Acceso  with(nolock)  WHERE ROWNUM <=  1 ";
    QTest::newRow("oracle sin top") << oracle << "SELECT * FROM T"
                                    << "SELECT * FROM T";
}

void PruebaSentencias::adaptaSQL() {
    QFETCH(QString, conexion);
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    // This global assignment persists into later rows and tests.
    gDB().gConnString = conexion;
    QCOMPARE(AdaptaSQL(texto), esperado);
}

void PruebaSentencias::verificaCamposSinExcluidas() {
    GuionActivo guion;
    // Connects to a freshly created test database as ADMINISTRADOR so that V_MA_ARTICULOS exists.
    QVERIFY(BaseDePrueba::Conectar(BaseDePrueba::Crear(), QStringLiteral("ADMINISTRADOR")));

    // WHERE 1 = 0 returns no rows but still exposes the column metadata.
    auto todas = gDB().gCnn().Execute(QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE 1 = 0"));
    QStringList esperadas;
    for (int i = 0; i < todas->FieldCount(); ++i) {
        const QString nombre = todas->Fields(i).Name;
        // Excluded names are compared ignoring case, matching the mixed-case "id", "IDARTICULO"
        // and "Id" passed below.
        if (nombre.compare(QStringLiteral("ID"), Qt::CaseInsensitive) != 0 &&
            nombre.compare(QStringLiteral("IdArticulo"), Qt::CaseInsensitive) != 0)
            esperadas << nombre;
    }
    // This guards against an empty or tiny view making the join comparison pass trivially.
    QVERIFY(esperadas.size() > 3);

    QString tipos;
    const QString lista = VerificaCampos(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("id"),
                                         QStringLiteral("IDARTICULO"), QStringLiteral("Id"), false, tipos);
    QCOMPARE(lista, esperadas.join(u','));
    // tipos receives one comma-separated entry per listed column.
    QCOMPARE(tipos.split(u',').size(), esperadas.size());

    const QString conCorchetes =
        VerificaCampos(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("ID"), QStringLiteral("Idarticulo"),
                       QStringLiteral("ID"), true, tipos);
    // With the flag set, each name is wrapped in brackets and joined by commas.
    QCOMPARE(conCorchetes, u'[' + esperadas.join(QStringLiteral("],[")) + u']');

    // An unknown table gives an empty list and clears tipos without raising any aviso.
    QCOMPARE(VerificaCampos(QStringLiteral("NO_EXISTE"), {}, {}, {}, false, tipos), QString());
    QVERIFY(tipos.isEmpty());
    QVERIFY(guion->avisos.isEmpty());
    BaseDePrueba::Cerrar();
}

// A schema that cannot be read gives no list, whatever the answer: never part of the columns.
void PruebaSentencias::verificaCamposSinEsquema_data() {
    QTest::addColumn<QList<int>>("respuestas");
    QTest::newRow("abandonar") << QList<int>{Respuesta::Abortar};
    QTest::newRow("ignorar") << QList<int>{Respuesta::Ignorar};
    QTest::newRow("reintentar y abandonar") << QList<int>{Respuesta::Reintentar, Respuesta::Abortar};
}

// Closing the connection first makes the schema read fail, so VerificaCampos asks for answers from
// guion->respuestas.
void PruebaSentencias::verificaCamposSinEsquema() {
    QFETCH(QList<int>, respuestas);
    GuionActivo guion;
    guion->respuestas << respuestas;
    BaseDePrueba::Cerrar();
    QString tipos = QStringLiteral("previos");
    QCOMPARE(VerificaCampos(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("ID"),
                            QStringLiteral("Idarticulo"), QStringLiteral("ID"), false, tipos),
             QString());
    QCOMPARE(tipos, QString());
    // Each answer consumed produces one aviso. Reintentar retries and fails again, which is why
    // two answers give two avisos.
    QCOMPARE(guion->avisos.size(), respuestas.size());
    for (const auto& aviso : std::as_const(guion->avisos))
        QVERIFY2(aviso.titulo.contains(QStringLiteral("VerificaCampos")) ||
                     aviso.texto.contains(QStringLiteral("VerificaCampos")),
                 qPrintable(aviso.titulo + u'|' + aviso.texto));
}

// An empty ruta makes CrearArchivo pick a six-digit name in CarpetaTemporal. The extension gains
// its leading dot in place.
void PruebaSentencias::archivoGenerado() {
    GuionActivo guion;
    QString extension = QStringLiteral("txt");
    QString ruta;
    AbreArchivoGenerado(CrearArchivo, QStringLiteral("uno"), extension, ruta);
    QCOMPARE(extension, QStringLiteral(".txt"));
    QCOMPARE(QFileInfo(ruta).absolutePath(), QFileInfo(CarpetaTemporal()).absoluteFilePath());
    QVERIFY(
        QRegularExpression(QStringLiteral("^\\d{6}\\.txt$")).match(QFileInfo(ruta).fileName()).hasMatch());
    AbreArchivoGenerado(EscribirArchivo, QStringLiteral("dos"), extension, ruta);
    // MostrarArchivo records the path in guion->documentosAbiertos instead of opening a viewer.
    AbreArchivoGenerado(MostrarArchivo, {}, extension, ruta);
    QCOMPARE(guion->documentosAbiertos.value(0), ruta);
    QFile texto(ruta);
    QVERIFY(texto.open(QIODevice::ReadOnly));
    // Bytes are read raw, so the ".txt" line ending CR CR LF is checked exactly.
    QCOMPARE(texto.readAll(), QByteArray("uno\r\r\ndos\r\r\n"));
    texto.close();

    // A given path is used as it is; spreadsheet lines carry no extra CR; discarding deletes.
    QString hoja = QDir(CarpetaTemporal()).filePath(QStringLiteral("informe.xls"));
    const QString pedida = hoja;
    // The given path is kept even though the extension variable still holds ".txt".
    AbreArchivoGenerado(CrearArchivo, QStringLiteral("a\tb"), extension, hoja);
    QCOMPARE(hoja, pedida);
    AbreArchivoGenerado(MostrarArchivo, {}, extension, hoja);
    QFile planilla(hoja);
    QVERIFY(planilla.open(QIODevice::ReadOnly));
    // The .xls path gets a plain CR LF line ending.
    QCOMPARE(planilla.readAll(), QByteArray("a\tb\r\n"));
    planilla.close();
    // DescartarArchivo deletes the file from disk.
    AbreArchivoGenerado(DescartarArchivo, {}, extension, hoja);
    QVERIFY(!QFile::exists(hoja));
    QVERIFY(guion->avisos.isEmpty());
}

// Runs without a GUI application. The moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_GUILESS_MAIN(PruebaSentencias)
#include "PruebaSentencias.moc"
