// The data-access object's text work: literals and names, synonyms, the Oracle dialect,
// cutting a script for Oracle and the connection strings it builds.

#include "DB_Dll.h"
#include "LoteOracle.h"
#include "OperadorGuion.h"

#include <QTest>

class PruebaTextoSql : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Both hooks are static members shared by every DB_Dll, so each test's hooks are cleared
    // before the next test runs.
    void cleanup() {
        DB_Dll::DialogoAcceso = nullptr;
        DB_Dll::Confidencialidad = nullptr;
    }

    void literalesYNombres_data() {
        // Each row names a method, its argument, an extra text (SQLValue's quoting kind, or
        // "1"/"0" for stSTF's flag) and the expected text; bool results become "true"/"false".
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<QVariant>("argumento");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("esperado");
        const QVariant nulo;
        QTest::newRow("fecha 7") << "adodate" << QVariant(7) << ""
                                 << "true";
        // A type code may come as text: "133" is accepted the same as the number 7.
        QTest::newRow("fecha 133 texto") << "adodate" << QVariant("133") << ""
                                         << "true";
        QTest::newRow("fecha 3") << "adodate" << QVariant(3) << ""
                                 << "false";
        QTest::newRow("comilla 7") << "ADOComilla" << QVariant(7) << ""
                                   << "'";
        QTest::newRow("comilla texto 202") << "ADOComilla" << QVariant("202") << ""
                                           << "'";
        // ADOComilla returns an empty string for codes that need no quote, so numbers are written
        // bare.
        QTest::newRow("comilla 3") << "ADOComilla" << QVariant(3) << ""
                                   << "";
        QTest::newRow("comilla guid") << "ADOComilla" << QVariant(72) << ""
                                      << "";
        QTest::newRow("texto 129") << "ADOText" << QVariant(129) << ""
                                   << "true";
        QTest::newRow("numero moneda") << "ADONumeric" << QVariant(6) << ""
                                       << "false";
        QTest::newRow("numero 131") << "ADONumeric" << QVariant(131) << ""
                                    << "true";
        QTest::newRow("moneda") << "ADOCurrency" << QVariant("6") << ""
                                << "true";
        QTest::newRow("logico") << "ADOBoolean" << QVariant(11) << ""
                                << "true";
        // With a null value, "'" and "" both give NULL, while "@" (numeric) gives 0.
        QTest::newRow("nulo citado") << "SQLValue" << nulo << "'"
                                     << "NULL";
        QTest::newRow("nulo numero") << "SQLValue" << nulo << "@"
                                     << "0";
        QTest::newRow("nulo tal cual") << "SQLValue" << nulo << ""
                                       << "NULL";
        // For "@", a comma is the decimal separator and dots are thousand separators: "1.234,5"
        // drops the dot and turns the comma into a point, giving "1234.5".
        QTest::newRow("coma decimal") << "SQLValue" << QVariant("0,75") << "@"
                                      << "0.75";
        QTest::newRow("12,5") << "SQLValue" << QVariant("12,5") << "@"
                              << "12.5";
        QTest::newRow("miles y coma") << "SQLValue" << QVariant("1.234,5") << "@"
                                      << "1234.5";
        // Numbers are rounded to four decimals: 3.14159265 becomes "3.1416".
        QTest::newRow("cuatro decimales") << "SQLValue" << QVariant(3.14159265) << "@"
                                          << "3.1416";
        // Text that does not parse as a number gives 0 for "@".
        QTest::newRow("no numero") << "SQLValue" << QVariant("abc") << "@"
                                   << "0";
        // "'" wraps the text in quotes as it stands, so "O'HIGGINS" becomes "'O'HIGGINS'".
        QTest::newRow("comilla interna") << "SQLValue" << QVariant("O'HIGGINS") << "'"
                                         << "'O'HIGGINS'";
        // With an empty kind the value is returned as given, which lets expressions such as
        // GETDATE() pass through.
        QTest::newRow("tal cual") << "SQLValue" << QVariant("GETDATE()") << ""
                                  << "GETDATE()";
        // Brackets are added only when the name has a blank and is not already bracketed.
        QTest::newRow("corchetes") << "AddBrackets" << QVariant("MA ARTICULOS") << ""
                                   << "[MA ARTICULOS]";
        QTest::newRow("ya entre corchetes") << "AddBrackets" << QVariant("[MA ARTICULOS]") << ""
                                            << "[MA ARTICULOS]";
        QTest::newRow("sin blanco") << "AddBrackets" << QVariant("MA_ARTICULOS") << ""
                                    << "MA_ARTICULOS";
        QTest::newRow("quita corchetes") << "StripBrackets" << QVariant("[MA X]") << ""
                                         << "MA X";
        // StripBrackets drops the first and last characters once the name starts with '[': "[MA X"
        // loses its "X", giving "MA ".
        QTest::newRow("quita el ultimo sea cual sea") << "StripBrackets" << QVariant("[MA X") << ""
                                                      << "MA ";
        QTest::newRow("sin corchetes") << "StripBrackets" << QVariant("MA_X") << ""
                                       << "MA_X";
        // StripOwner cuts up to the first dot and also rewrites its argument, so the result and
        // the caller's text match.
        QTest::newRow("dueño") << "StripOwner" << QVariant("dbo.MA_CUENTAS") << ""
                               << "MA_CUENTAS|MA_CUENTAS";
        QTest::newRow("dos puntos") << "StripOwner" << QVariant("a.b.c") << ""
                                    << "b.c|b.c";
        QTest::newRow("sin dueño") << "StripOwner" << QVariant("T") << ""
                                   << "T|T";
        // The text is kept up to one character before "->": in "AB->C" the arrow is at index 2, so
        // only "A" remains, and in "TABLA ->ORIGEN" the blank goes.
        QTest::newRow("enlace") << "StripConnect" << QVariant("AB->C") << ""
                                << "A";
        QTest::newRow("enlace con blanco") << "StripConnect" << QVariant("TABLA ->ORIGEN") << ""
                                           << "TABLA";
        QTest::newRow("sin enlace") << "StripConnect" << QVariant("ABC") << ""
                                    << "ABC";
        QTest::newRow("carpeta") << "StripFileName" << QVariant("C:\\Datos\\ERP.MDB") << ""
                                 << "C:\\Datos";
        // Only the part before the last backslash is kept; a leading backslash or none at all
        // gives an empty string.
        QTest::newRow("barra inicial") << "StripFileName" << QVariant("\\ERP.MDB") << ""
                                       << "";
        QTest::newRow("sin barra") << "StripFileName" << QVariant("ERP.MDB") << ""
                                   << "";
        // With true, stSTF returns what follows the first dot; with false, what precedes it.
        // Unlike StripOwner, it leaves its argument unchanged.
        QTest::newRow("tres partes") << "stSTF" << QVariant("db.dbo.T") << "1"
                                     << "dbo.T|dbo.T";
        QTest::newRow("segunda parte") << "stSTF" << QVariant("dbo.T") << "1"
                                       << "T|dbo.T";
        QTest::newRow("primera parte") << "stSTF" << QVariant("dbo.T") << "0"
                                       << "dbo|dbo.T";
        QTest::newRow("sin punto") << "stSTF" << QVariant("T") << "1"
                                   << "T|T";
    }
    void literalesYNombres() {
        QFETCH(QString, metodo);
        QFETCH(QVariant, argumento);
        QFETCH(QString, tipo);
        QFETCH(QString, esperado);
        const DB_Dll db;
        const auto logico = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
        // A copy of the argument, so changes that StripOwner or stSTF make to it show after the
        // "|".
        QString nombre = argumento.toString();
        QString resultado;
        if (metodo == "adodate")
            resultado = logico(db.adodate(argumento));
        else if (metodo == "ADOComilla")
            resultado = db.ADOComilla(argumento);
        else if (metodo == "ADOText")
            resultado = logico(db.ADOText(argumento));
        else if (metodo == "ADONumeric")
            resultado = logico(db.ADONumeric(argumento));
        else if (metodo == "ADOCurrency")
            resultado = logico(db.ADOCurrency(argumento));
        else if (metodo == "ADOBoolean")
            resultado = logico(db.ADOBoolean(argumento));
        else if (metodo == "SQLValue")
            resultado = db.SQLValue(argumento, tipo).toString();
        else if (metodo == "AddBrackets")
            resultado = db.AddBrackets(nombre);
        else if (metodo == "StripBrackets")
            resultado = db.StripBrackets(nombre);
        else if (metodo == "StripConnect")
            resultado = db.StripConnect(nombre);
        else if (metodo == "StripFileName")
            resultado = db.StripFileName(nombre);
        else if (metodo == "StripOwner")
            resultado = db.StripOwner(nombre) + "|" + nombre; // the caller's text changes too
        else if (metodo == "stSTF")
            resultado = db.stSTF(nombre, tipo == "1") + "|" + nombre;
        QCOMPARE(resultado, esperado);
    }

    // Each call must throw ErrorEjecucion numbered 5; returning normally fails the test through
    // QFAIL.
    void llamadasInvalidas() {
        const DB_Dll db;
        QString sinPunto = QStringLiteral("T");
        for (const auto& llamada : std::initializer_list<std::function<void()>>{
                 [&] { db.StripBrackets(QStringLiteral("[")); }, [&] { db.stSTF(sinPunto, false); }}) {
            try {
                llamada();
                QFAIL("no failure raised");
            } catch (const ErrorEjecucion& e) {
                QCOMPARE(e.Number(), 5L);
            }
        }
    }

    void sinonimos_data() {
        // admin sets gEsAdmin; confidencial is what the Confidencialidad hook returns.
        QTest::addColumn<bool>("admin");
        QTest::addColumn<bool>("confidencial");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("esperado");
        // A known table name is replaced by its SS_ synonym, in upper case, only when a delimiter
        // follows: a blank, '.' or '}' in these rows.
        QTest::newRow("tabla y blanco") << false << false << "SELECT * FROM MA_CUENTAS WHERE A=1"
                                        << "SELECT * FROM SS_MA_CUENTAS WHERE A=1";
        QTest::newRow("minusculas") << false << false << "select * from ma_cuentas where a=1"
                                    << "select * from SS_MA_CUENTAS where a=1";
        // At the end of the text there is no delimiter, so no replacement.
        QTest::newRow("al final sin delimitador") << false << false << "SELECT * FROM MA_CUENTAS"
                                                  << "SELECT * FROM MA_CUENTAS";
        // V_TA_CAJASX is not taken as V_TA_CAJAS followed by more text.
        QTest::newRow("nombre mas largo") << false << false << "SELECT * FROM V_TA_CAJASX WHERE A=1"
                                          << "SELECT * FROM V_TA_CAJASX WHERE A=1";
        QTest::newRow("columna calificada") << false << false << "SELECT MA_CUENTAS.X,V_TA_DEPOSITO.Y FROM Z"
                                            << "SELECT SS_MA_CUENTAS.X,SS_V_TA_DEPOSITO.Y FROM Z";
        QTest::newRow("llave") << false << false << "{MA_CUENTAS.X}"
                               << "{SS_MA_CUENTAS.X}";
        // The synonym's spelling may differ from the table's: AC_CUENTASDIARIO_CCOSTO maps to
        // SS_AC_CUENTAS_DIARIO_CCOSTO, while AC_CUENTASDIARIO keeps its spelling.
        QTest::newRow("diario con centro de costo")
            << false << false << "SELECT A.X FROM AC_CUENTASDIARIO_CCOSTO A, AC_CUENTASDIARIO B"
            << "SELECT A.X FROM SS_AC_CUENTAS_DIARIO_CCOSTO A, SS_AC_CUENTASDIARIO B";
        // The "@Admin_" marker, in any letter case, is removed, leaving the real table without a
        // synonym.
        QTest::newRow("tabla real pedida") << false << false << "SELECT * FROM @Admin_MA_CUENTAS WHERE A=1"
                                           << "SELECT * FROM MA_CUENTAS WHERE A=1";
        QTest::newRow("cajas reales") << false << false << "SELECT * FROM @admin_V_TA_CAJAS WHERE A=1"
                                      << "SELECT * FROM V_TA_CAJAS WHERE A=1";
        QTest::newRow("ningun sinonimo, marca")
            << false << false << "select * from @ADMIN_v_ma_articulos where a=1"
            << "select * from v_ma_articulos where a=1";
        // With the hook returning false, a statement naming MV_ASIENTOS is left whole, even its
        // MA_CUENTAS, which "tabla y blanco" does replace.
        QTest::newRow("asientos sin confidencialidad")
            << false << false << "SELECT * FROM MV_ASIENTOS WHERE C IN (SELECT C FROM MA_CUENTAS )"
            << "SELECT * FROM MV_ASIENTOS WHERE C IN (SELECT C FROM MA_CUENTAS )";
        QTest::newRow("asientos con confidencialidad")
            << false << true << "SELECT * FROM MV_ASIENTOS WHERE C IN (SELECT C FROM MA_CUENTAS )"
            << "SELECT * FROM SS_MV_ASIENTOS WHERE C IN (SELECT C FROM SS_MA_CUENTAS )";
        // An administrator gets no synonyms, even with confidentiality on, but the marker is still
        // removed.
        QTest::newRow("administrador") << true << true << "SELECT * FROM MA_CUENTAS WHERE A=1"
                                       << "SELECT * FROM MA_CUENTAS WHERE A=1";
        QTest::newRow("administrador marca") << true << false << "SELECT * FROM @Admin_V_TA_CAJAS WHERE A=1"
                                             << "SELECT * FROM V_TA_CAJAS WHERE A=1";
    }
    void sinonimos() {
        QFETCH(bool, admin);
        QFETCH(bool, confidencial);
        QFETCH(QString, sql);
        QFETCH(QString, esperado);
        DB_Dll db;
        db.gEsAdmin = admin;
        // Set for each row; cleanup() clears it afterwards.
        DB_Dll::Confidencialidad = [confidencial] { return confidencial; };
        QCOMPARE(db.SS_TSinonimos(sql), esperado);
    }

    void dialectoOracle_data() {
        QTest::addColumn<bool>("oracle");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("top con where y order")
            << true << "SELECT top 10 * FROM MA_X WHERE A=1 ORDER BY B"
            << "SELECT  * FROM MA_X WHERE A=1    AND ROWNUM <= 10  ORDER BY B";
        QTest::newRow("top con group by")
            << true << "SELECT top 5 A, COUNT(*) FROM T GROUP BY A ORDER BY A"
            << "SELECT  A, COUNT(*) FROM T    WHERE ROWNUM <= 5  GROUP BY A ORDER BY A ";
        // CONVERT to NVARCHAR with style 103 becomes TO_CHAR with the 'DD/MM/YYYY' mask.
        QTest::newRow("estilo 103") << true << "SELECT CONVERT(NVARCHAR,FECHA,103) FROM T"
                                    << "SELECT TO_CHAR(FECHA,'DD/MM/YYYY') FROM T";
        QTest::newRow("fecha citada")
            << true << "SELECT * FROM T WHERE F >= '1/2/12' AND N = 'HOLA'"
            << "SELECT * FROM T WHERE F >= TO_DATE('01/02/2012','DD/MM/YYYY') AND N = 'HOLA'";
        QTest::newRow("fecha ya convertida")
            << true << "SELECT * FROM T WHERE F = TO_DATE('01/02/2012','DD/MM/YYYY')"
            << "SELECT * FROM T WHERE F = TO_DATE('01/02/2012','DD/MM/YYYY')";
        // The 31st of February is not a valid date, so the literal stays as it is.
        QTest::newRow("no es fecha") << true << "SELECT * FROM T WHERE F = '31/02/2012'"
                                     << "SELECT * FROM T WHERE F = '31/02/2012'";
        QTest::newRow("funciones y corchetes")
            << true
            << "SELECT [A B], ISNULL(X,0), SUBSTRING(Y,1,2), Charindex('a',Y), CONVERT(INT,Z) FROM T WHERE "
               "LEN(Z) > 0 AND W = ''"
            << "SELECT \"A B\", NVL(X,0), SUBSTR(Y,1,2), InStr('a',Y), TO_NUMBER(Z) FROM T WHERE LENGTH(Z) > "
               "0 AND W  IS NULL ";
        // Only the comparison after WHERE turns into IS NULL; the assignment in SET keeps ''.
        QTest::newRow("vacio antes del where") << true << "UPDATE T SET A='' WHERE B=''"
                                               << "UPDATE T SET A='' WHERE B IS NULL ";
        // A lone function name is translated too, while a word with no Oracle mapping is kept.
        QTest::newRow("funcion sola") << true << "len"
                                      << "LENGTH";
        QTest::newRow("otra palabra sola") << true << "GETDATE"
                                           << "GETDATE";
        // With a SQL Server connection string nothing is translated.
        QTest::newRow("sql server") << false << "SELECT top 1 LEN(A) FROM T WHERE F='01/02/2012'"
                                    << "SELECT top 1 LEN(A) FROM T WHERE F='01/02/2012'";
        QTest::newRow("sql server len") << false << "LEN"
                                        << "LEN";
    }
    void dialectoOracle() {
        QFETCH(bool, oracle);
        QFETCH(QString, sql);
        QFETCH(QString, esperado);
        DB_Dll db;
        // ORACLE_Dicc chooses the dialect from the provider in gConnString, so each row only sets
        // that string.
        db.gConnString =
            oracle ? QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=ERP;User Id=a;Password=b;")
                   : QStringLiteral("PROVIDER=SQLOLEDB;Server=SRV1;Database =ERP;UId=sa;Pwd=;");
        QCOMPARE(db.ORACLE_Dicc(sql), esperado);
    }

    void loteOracle_data() {
        QTest::addColumn<QString>("lote");
        QTest::addColumn<QStringList>("sentencias");
        // Transaction words are rewritten: BEGIN TRANSACTION gives SET TRANSACTION, COMMIT
        // TRANSACTION gives COMMIT.
        QTest::newRow("transaccion") << "BEGIN TRANSACTION\r\nUPDATE T SET A = 1\r\nCOMMIT TRANSACTION"
                                     << QStringList{"SET TRANSACTION", "UPDATE T SET A = 1", "COMMIT"};
        QTest::newRow("blancos delante y GO")
            << "   SET NOCOUNT ON insert into T VALUES (1) GO DELETE FROM T\r\nGO\r\nrollback trans"
            << QStringList{"insert into T VALUES (1)", "DELETE FROM T", "ROLLBACK"};
        QTest::newRow("si no existe") << "IF NOT EXISTS (SELECT 1) CREATE TABLE X (A INT)"
                                      << QStringList{"IF NOT EXISTS (SELECT 1)", "CREATE TABLE X (A INT)"};
        // A batch with none of the words Corta cuts on yields an empty list.
        QTest::newRow("sin palabra clave") << "SELECT 1" << QStringList{};
        // WITH GRANT OPTION and WITH ADMIN OPTION do not start a new statement.
        QTest::newRow("con opcion de conceder") << "GRANT EXECUTE ON X TO U WITH GRANT OPTION"
                                                << QStringList{"GRANT EXECUTE ON X TO U WITH GRANT OPTION"};
        QTest::newRow("con opcion de administrar")
            << "GRANT DBA TO U WITH ADMIN OPTION\r\nGRANT EXECUTE ON X TO U WITH GRANT OPTION"
            << QStringList{"GRANT DBA TO U WITH ADMIN OPTION", "GRANT EXECUTE ON X TO U WITH GRANT OPTION"};
        // The REVOKE piece does not appear in the result; only the DROP that follows it does.
        QTest::newRow("quitar la opcion de conceder")
            << "REVOKE GRANT OPTION FOR SELECT ON T FROM U; DROP TABLE X" << QStringList{"DROP TABLE X"};
        // Keywords inside a quoted literal (doubled quotes included), a double-quoted name or a
        // comment do not cut, nor do keywords that are part of a longer word.
        QTest::newRow("dentro de un literal")
            << "INSERT INTO T VALUES ('x'' DROP TABLE T; UPDATE U SET A=1')"
            << QStringList{"INSERT INTO T VALUES ('x'' DROP TABLE T; UPDATE U SET A=1')"};
        QTest::newRow("dentro de un nombre citado")
            << "CREATE USER U IDENTIFIED BY \"a DELETE FROM T\" ACCOUNT UNLOCK GRANT DBA TO U"
            << QStringList{"CREATE USER U IDENTIFIED BY \"a DELETE FROM T\" ACCOUNT UNLOCK",
                           "GRANT DBA TO U"};
        QTest::newRow("dentro de comentarios")
            << "UPDATE T SET A = 1 /* no DELETE */ -- ni INSERT\r\nCOMMIT"
            << QStringList{"UPDATE T SET A = 1 /* no DELETE */ -- ni INSERT", "COMMIT"};
        QTest::newRow("parte de una palabra")
            << "SET TRANSACTION ISOLATION LEVEL READ COMMITTED DELETE FROM LOG_INSERT WHERE IF_EXISTS = 1"
            << QStringList{"SET TRANSACTION ISOLATION LEVEL READ COMMITTED",
                           "DELETE FROM LOG_INSERT WHERE IF_EXISTS = 1"};
    }
    void loteOracle() {
        QFETCH(QString, lote);
        QFETCH(QStringList, sentencias);
        // Normaliza runs before Corta; the tests always apply them in this order.
        QCOMPARE(LoteOracle::Corta(LoteOracle::Normaliza(lote)), sentencias);
    }

    // The dialog step runs before any open; cancelling it leaves the string built from the
    // settings and opens nothing.
    void cadenasDeConexion_data() {
        // A '#' in the server name selects the Oracle form, built from gProveedor and gDBName with
        // no extended part; otherwise the SQL Server form has gExtended appended.
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QString>("extendido");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sql server") << "SRV1"
                                    << ""
                                    << "PROVIDER=SQLOLEDB;Server=SRV1;Database =ERP;UId=sa;Pwd=;";
        QTest::newRow("extendido") << "SRV1"
                                   << "Timeout=3;"
                                   << "PROVIDER=SQLOLEDB;Server=SRV1;Database =ERP;UId=sa;Pwd=;Timeout=3;";
        QTest::newRow("oracle") << "SRV#1"
                                << "Timeout=3;"
                                << "Provider=OraOLEDB.Oracle.1;Data Source=ERP;User Id=sa;Password=;";
    }
    void cadenasDeConexion() {
        QFETCH(QString, servidor);
        QFETCH(QString, extendido);
        QFETCH(QString, esperado);
        GuionActivo guion;
        DB_Dll db;
        db.gServidor = servidor;
        db.gDBName = QStringLiteral("ERP");
        db.gUsuario = QStringLiteral("sa");
        db.gExtended = extendido;
        db.gProveedor = QStringLiteral("OraOLEDB.Oracle.1"); // never written into the SQL Server form
        int vistas = 0;
        // Counts how often the dialog is shown and cancels every time.
        DB_Dll::DialogoAcceso = [&](DatosConexion&) {
            ++vistas;
            return false;
        };
        // The first argument true asks for the dialog before any open.
        db.OpenServerADODB(true, 3, QString(), true, true);
        QCOMPARE(db.gConnString, esperado);
        QCOMPARE(vistas, 1);
        // A cancelled dialog leaves the object closed and raises no warning.
        QCOMPARE(db.gOpenFlag, false);
        QCOMPARE(db.gCnn().State(), int(ado::adStateClosed));
        QVERIFY(guion->avisos.isEmpty());
    }

    // The dialog is filled from the object's settings, not from the connection string passed in;
    // accepting the Oracle platform rebuilds the string with the dialog's password.
    void dialogoAceptadoConOracle() {
        DB_Dll db;
        db.gServidor = QStringLiteral("SRV1");
        db.gDBName = QStringLiteral("ERP");
        db.gUsuario = QStringLiteral("sa");
        DatosConexion mostrado;
        DB_Dll::DialogoAcceso = [&](DatosConexion& datos) {
            mostrado = datos;
            datos.plataforma = 1;
            datos.clave = QStringLiteral("x");
            return true;
        };
        // The SQLOLEDB string naming OTRO is not the one the object ends up with.
        db.OpenServerADODB(true, 3, QStringLiteral("PROVIDER=SQLOLEDB;Server=OTRO;"), false, false);
        QCOMPARE(mostrado.servidor, QStringLiteral("SRV1"));
        QCOMPARE(mostrado.plataforma, 0);
        QCOMPARE(db.gProveedor, QStringLiteral("OraOLEDB.Oracle.1"));
        QCOMPARE(db.gServidor, QStringLiteral("SRV1#"));
        QCOMPARE(db.gConnString,
                 QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=ERP;User Id=sa;Password=x;"));
    }

    // With no hook installed the dialog step counts as cancelled: nothing opens and the provider
    // stays SQLOLEDB.
    void sinDialogoInstaladoCuentaComoCancelado() {
        DB_Dll db;
        db.OpenServerADODB(true, 3, QString(), false, false);
        QCOMPARE(db.gOpenFlag, false);
        QCOMPARE(db.gProveedor, QStringLiteral("SQLOLEDB"));
    }
};

// No widgets are created here, so the GUI-less main suffices.
QTEST_GUILESS_MAIN(PruebaTextoSql)
#include "PruebaTextoSql.moc"
