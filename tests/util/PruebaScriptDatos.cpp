/*
 * Checks GActualizarDatoScript, which sends a list of SQL statements as one transaction batch,
 * undoes it when a statement fails, logs the failure in AUX_ERR and tells the operator. Each test
 * starts on a fresh demo database, opened as OPERADOR, holding a table PRUEBA with one row;
 * cleanup closes the connection. GuionActivo collects the notices the call shows, so a test can
 * count them.
 */
#include "BaseDePrueba.h"
#include "Formatos.h"
#include "OperadorGuion.h"
#include "ScriptDatos.h"

#include <QTest>

using namespace ModGlobalIF;

class PruebaScriptDatos : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void listaEnBlancoNoEnviaNada();
    void confirma();
    void deshaceYRegistraElLote();
    void duplicadoAceptadoSinMensaje();
    void tresErroresDanDosLineas();

private:
    // The first value of a count query, as a number.
    static long Cuenta(const QString& sql) { return BaseDePrueba::Dato(sql).toLongLong(); }
};

void PruebaScriptDatos::init() {
    // Crear rewrites the database before every test, so AUX_ERR starts empty each time.
    QVERIFY(BaseDePrueba::Conectar(BaseDePrueba::Crear(), QStringLiteral("OPERADOR")));
    gDB().gCnn().Execute(QStringLiteral("CREATE TABLE PRUEBA (ID INT PRIMARY KEY, T VARCHAR(20))"));
    gDB().gCnn().Execute(QStringLiteral("INSERT INTO PRUEBA (ID, T) VALUES (1, 'uno')"));
}

void PruebaScriptDatos::cleanup() {
    BaseDePrueba::Cerrar();
}

void PruebaScriptDatos::listaEnBlancoNoEnviaNada() {
    GuionActivo guion;
    // A null entry and a blank-only entry are both skipped: no batch is sent, nothing is logged
    // and nothing is shown.
    const ResultadoScript r = GActualizarDatoScript({QString(), QStringLiteral("   ")});
    QVERIFY(!r.Fallo);
    QVERIFY(r.Lote.isEmpty());
    QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR")), 0L);
    QVERIFY(guion->avisos.isEmpty());
}

void PruebaScriptDatos::confirma() {
    GuionActivo guion;
    const ResultadoScript r =
        GActualizarDatoScript({QStringLiteral("INSERT INTO PRUEBA (ID, T) VALUES (2, 'dos')"), QString(),
                               QStringLiteral("UPDATE PRUEBA SET T = 'UNO' WHERE ID = 1")});
    QVERIFY(!r.Fallo);
    QCOMPARE(r.NumeroError, 0L);
    // r.Lote holds the batch exactly as sent, joined by carriage returns; the empty middle entry
    // does not appear between the two statements.
    QCOMPARE(r.Lote, QStringLiteral("BEGIN TRANSACTION \r\r\rINSERT INTO PRUEBA (ID, T) VALUES (2, 'dos')"
                                    "\rUPDATE PRUEBA SET T = 'UNO' WHERE ID = 1\r"));
    QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM PRUEBA")), 2L);
    QCOMPARE(BaseDePrueba::Dato(QStringLiteral("SELECT T FROM PRUEBA WHERE ID = 1")).toString(),
             QStringLiteral("UNO"));
    QCOMPARE(gDB().gCnn().GetErrors().Count(), 0);
    QVERIFY(guion->avisos.isEmpty());
}

void PruebaScriptDatos::deshaceYRegistraElLote() {
    GuionActivo guion;
    // The 300-character table name makes the error description longer than the log's 250
    // characters.
    const QString tablaLarga = QStringLiteral("NO_EXISTE_") + QString(300, u'X');
    const ResultadoScript r =
        GActualizarDatoScript({QStringLiteral("INSERT INTO PRUEBA (ID, T) VALUES (2, 'dos')"),
                               QStringLiteral("UPDATE ") + tablaLarga + QStringLiteral(" SET T = 'x'")});
    QVERIFY(r.Fallo);
    QCOMPARE(r.NumeroError, 208L);
    // TextoError is "number : description" followed by CRLF.
    QVERIFY(r.TextoError.startsWith(QStringLiteral("208 : ")));
    QVERIFY(r.TextoError.endsWith(QStringLiteral("\r\n")));
    QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM PRUEBA")), 1L); // the first statement was undone

    auto fila = gDB().gCnn().Execute(QStringLiteral("SELECT * FROM AUX_ERR"));
    QVERIFY(!fila->IsEOF());
    // The log row keeps the whole batch, the error number, the description cut to 250 characters,
    // the program, the user and the time.
    QCOMPARE(fila->Fields(QStringLiteral("SQL")).Value.toString(), r.Lote);
    QCOMPARE(fila->Fields(QStringLiteral("Error")).Value.toLongLong(), 208LL);
    QCOMPARE(fila->Fields(QStringLiteral("Descripcion")).Value.toString().size(), 250);
    QCOMPARE(fila->Fields(QStringLiteral("Proceso")).Value.toString(), NombreEjecutable());
    QCOMPARE(fila->Fields(QStringLiteral("Usuario")).Value.toString(), QStringLiteral("OPERADOR"));
    QCOMPARE(fila->Fields(QStringLiteral("Fecha")).Value.toString().size(), 14); // dd/mm/yy hh:mm
    fila->MoveNext();
    QVERIFY(fila->IsEOF());

    // The single notice shows the same text that the result returns.
    QCOMPARE(guion->avisos.size(), 1);
    QCOMPARE(guion->avisos.first().titulo, QStringLiteral("Aviso al Operador!"));
    QCOMPARE(guion->avisos.first().texto, r.TextoError);
}

void PruebaScriptDatos::duplicadoAceptadoSinMensaje() {
    GuionActivo guion;
    const QStringList lote{QStringLiteral("INSERT INTO PRUEBA (ID, T) VALUES (1, 'otra vez')")};
    // true accepts a duplicate key: the result still fails and the row is still logged, but
    // nothing is shown and the text is the bare description.
    const ResultadoScript aceptado = GActualizarDatoScript(lote, true);
    QVERIFY(aceptado.Fallo);
    QCOMPARE(aceptado.NumeroError, 2627L);
    QVERIFY(!aceptado.TextoError.startsWith(QStringLiteral("2627"))); // the bare description
    QVERIFY(guion->avisos.isEmpty());
    QCOMPARE(Cuenta(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR WHERE Error = 2627")), 1L);

    GActualizarDatoScript(lote, false);
    QCOMPARE(guion->avisos.size(), 1);
    // The fourth argument false suppresses the notice even when the duplicate is not accepted.
    GActualizarDatoScript(lote, false, false, false); // not shown when asked not to
    QCOMPARE(guion->avisos.size(), 1);
}

void PruebaScriptDatos::tresErroresDanDosLineas() {
    GuionActivo guion;
    // All three statements would fail: a duplicate key, a missing table, and a missing column.
    const ResultadoScript r = GActualizarDatoScript(
        {QStringLiteral("INSERT INTO PRUEBA (ID, T) VALUES (1, 'x')"),
         QStringLiteral("UPDATE NO_EXISTE SET T = 'x'"), QStringLiteral("UPDATE PRUEBA SET NO_EXISTE = 1")});
    QVERIFY(r.Fallo);
    QCOMPARE(r.NumeroError, 2627L);
    const QStringList lineas = r.TextoError.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Only two lines come back: the duplicate first and the missing table second.
    QCOMPARE(lineas.size(), 2);
    QVERIFY(lineas.at(0).startsWith(QStringLiteral("2627 : ")));
    QVERIFY(lineas.at(1).startsWith(QStringLiteral("208 : ")));
}

QTEST_GUILESS_MAIN(PruebaScriptDatos)
#include "PruebaScriptDatos.moc"
