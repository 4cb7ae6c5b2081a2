/*
 * Checks how SQL Server statement batches are translated for SQLite, using a Qt data-driven test.
 * traduce_data fills a table with input batches and their expected output, and traduce passes each
 * row through sqlite::TraducirLote and compares the whole text exactly. mismaFormaOtrosLiterales
 * checks that sqlite::Forma reduces two batches that differ only in their literals to one key. It
 * also checks that a single Traductor translation of that key, used as a template, takes back each
 * batch's own literals through ConLiterales.
 */
#include "TraductorSqlite.h"

#include <QTest>

// Every statement form the program sends, as SQLite receives it.
class PruebaTraductor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Outputs are compared character for character, so each row records the exact spacing the
    // translator leaves behind: a removed hint or TOP keeps the spaces around it, as in "T
    // WHERE".
    void traduce_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("salida");
        // Both texts are read as UTF-8, so rows with non-ASCII literals, such as 'año', become the
        // same QString on each side.
        auto fila = [](const char* nombre, const char* entrada, const char* salida) {
            QTest::newRow(nombre) << QString::fromUtf8(entrada) << QString::fromUtf8(salida);
        };
        fila("hint", "SELECT VALOR FROM ta_configuracion with(nolock)  WHERE CLAVE = 'X'",
             "SELECT VALOR FROM ta_configuracion   WHERE CLAVE = 'X'");
        fila("hint spaced, upper", "select * from T WITH ( NOLOCK ) where a=1", "select * from T  where a=1");
        // When a hint ends the statement, the spaces before it go too, leaving "SELECT * FROM T"
        // with nothing after.
        fila("hint list", "SELECT * FROM T WITH (NOLOCK, ROWLOCK)", "SELECT * FROM T");
        fila("old hint", "SELECT * FROM T (nolock) WHERE A = 1", "SELECT * FROM T  WHERE A = 1");
        // TOP n is cut where it stands, and its count reappears as LIMIT n at the end of the
        // statement that owns it.
        fila("top", "Select TOP 1 * from Control_Acceso  with(nolock) ",
             "Select  * from Control_Acceso   LIMIT 1");
        fila("top where order", "SELECT TOP 10 A FROM T WHERE B = 1 ORDER BY A",
             "SELECT  A FROM T WHERE B = 1 ORDER BY A LIMIT 10");
        // Inside a subquery, the LIMIT closes that subquery just before its parenthesis, not the
        // outer statement.
        fila("top in subquery", "SELECT A FROM T WHERE B IN (SELECT TOP 2 B FROM U) AND C = 1",
             "SELECT A FROM T WHERE B IN (SELECT  B FROM U LIMIT 2) AND C = 1");
        fila("top parenthesis", "SELECT TOP (5) A FROM T", "SELECT  A FROM T LIMIT (5)");
        // TOP 100 PERCENT keeps every row, so it is dropped with no LIMIT at all.
        fila("top percent", "SELECT TOP 100 PERCENT A FROM T", "SELECT  A FROM T");
        fila("delete without from", "    DELETE V_MA_Precios WHERE IDARTICULO = 'A1'",
             "DELETE FROM V_MA_Precios WHERE IDARTICULO = 'A1'");
        fila("insert without into", "INSERT T (A) VALUES (1)", "INSERT INTO T (A) VALUES (1)");
        fila("delete with from", "DELETE FROM T WHERE A = 1", "DELETE FROM T WHERE A = 1");
        // Enabling or disabling triggers translates to no statement at all.
        fila("triggers off", " ALTER TABLE V_MA_ARTICULOS DISABLE TRIGGER ALL ", "");
        fila("triggers on", "alter table V_MA_ARTICULOS enable trigger all", "");
        fila("nocount", "SET NOCOUNT ON\nUPDATE T SET A = 1", "UPDATE T SET A = 1");
        // A + becomes || in a chain that holds a text literal or a text function such as LTRIM.
        // Plain columns like C + D and numbers like A + 1 keep arithmetic +.
        fila("concat literal", "SELECT 'A' + NOMBRE + APELLIDO FROM T",
             "SELECT 'A' || NOMBRE || APELLIDO FROM T");
        fila("concat literal right", "SELECT NOMBRE + ' ' + APELLIDO AS X FROM T",
             "SELECT NOMBRE || ' ' || APELLIDO AS X FROM T");
        fila("concat function", "SELECT LTRIM(A) + B FROM T", "SELECT LTRIM(A) || B FROM T");
        fila("concat nested", "SELECT (A + 'x') + B, C + D FROM T", "SELECT (A || 'x') || B, C + D FROM T");
        fila("arithmetic stays", "UPDATE T SET A = A + 1 WHERE B = 'x'",
             "UPDATE T SET A = A + 1 WHERE B = 'x'");
        fila("arithmetic in call", "SELECT LEN(A + 'x') + 1 FROM T",
             "SELECT length(rtrim(A || 'x')) + 1 FROM T");
        // SQL Server's LEN does not count trailing spaces, hence rtrim inside length.
        fila("len", "SELECT LEN(IDARTICULO) FROM T", "SELECT length(rtrim(IDARTICULO)) FROM T");
        // COLLATE NOCASE follows a literal compared with a function expression, on whichever side
        // the literal stands; a literal against a bare column, IDARTICULO = 'x', is left alone.
        fila("text against an expression ignores case",
             "SELECT ID FROM T WHERE LTRIM(RTRIM(IDARTICULO)) ='pin-04' AND IDARTICULO = 'x' AND 'y' = "
             "UPPER(B)",
             "SELECT ID FROM T WHERE LTRIM(RTRIM(IDARTICULO)) ='pin-04' COLLATE NOCASE AND IDARTICULO = 'x' "
             "AND "
             "'y' COLLATE NOCASE = UPPER(B)");
        // The N prefix is dropped, and COLLATE NOCASE sits right after the literal, ahead of the
        // LIMIT added at the end.
        fila("ignoring case ahead of the limit", "SELECT TOP 1 * FROM T WHERE LTRIM(RTRIM(A)) =N'x'",
             "SELECT  * FROM T WHERE LTRIM(RTRIM(A)) ='x' COLLATE NOCASE LIMIT 1");
        fila("isnull getdate", "SELECT ISNULL(A, 0), GETDATE() FROM T",
             "SELECT ifnull(A, 0), datetime('now','localtime') FROM T");
        fila("brackets", "SELECT [MA ARTICULOS].[Id] FROM [MA ARTICULOS]",
             "SELECT \"MA ARTICULOS\".\"Id\" FROM \"MA ARTICULOS\"");
        fila("identity", "SELECT @@IDENTITY", "SELECT last_insert_rowid()");
        fila("scope identity", "SELECT SCOPE_IDENTITY() AS ID", "SELECT last_insert_rowid() AS ID");
        // Only the dbo. owner is removed; the rest of the ALTER passes unchanged.
        fila("owner", "ALTER TABLE dbo.MA_X ADD OBS VARCHAR(50) Null  CONSTRAINT DF_MA_X_OBS DEFAULT ('')",
             "ALTER TABLE MA_X ADD OBS VARCHAR(50) Null  CONSTRAINT DF_MA_X_OBS DEFAULT ('')");
        fila("bracketed owner", "SELECT * FROM [dbo].[MA X]", "SELECT * FROM \"MA X\"");
        // Several rewrites meet here: TOP 100 PERCENT vanishes, the inner TOP 1 becomes LIMIT 1
        // after its ORDER BY, brackets become quotes, dbo. goes and each Len is wrapped.
        fila("family tree",
             "SELECT     TOP 100 PERCENT IdFamilia, Descripcion,  (SELECT     TOP 1 idfamilia FROM "
             "v_ta_familias a   "
             " Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < "
             "Len(LTrim(RTrim(b.IdFamilia)))) "
             "  ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b ORDER BY IdFamilia",
             "SELECT      IdFamilia, Descripcion,  (SELECT      idfamilia FROM v_ta_familias a    Where "
             "a.IdFamilia < "
             "b.IdFamilia And (length(rtrim(LTrim(RTrim(a.IdFamilia)))) < "
             "length(rtrim(LTrim(RTrim(b.IdFamilia)))))   "
             "ORDER BY idfamilia DESC LIMIT 1) AS \"relative\" FROM V_TA_FAMILIAS b ORDER BY IdFamilia");
        fila("national literal", "SELECT N'año'", "SELECT 'año'");
        // Literals and comments are never rewritten.
        fila("literal untouched", "SELECT 'with(nolock) TOP 1 [x] LEN(' + 'it''s + more' FROM T",
             "SELECT 'with(nolock) TOP 1 [x] LEN(' || 'it''s + more' FROM T");
        // A line comment runs to its newline, so the hint inside it stays while the one on the
        // next line is removed.
        fila("line comment", "SELECT A -- with(nolock) [x] 'y\nFROM T with(nolock)",
             "SELECT A -- with(nolock) [x] 'y\nFROM T");
        fila("block comment", "SELECT /* TOP 1 DELETE T */ A FROM T", "SELECT /* TOP 1 DELETE T */ A FROM T");
        // Batches are cut where SQL Server starts a new statement.
        fila("transaction batch",
             "BEGIN TRANSACTION \r\n    UPDATE A SET X = 'n' WHERE X = 'v'\r\n    UPDATE B SET X = 'n' WHERE "
             "X = "
             "'v'\r\n COMMIT TRANSACTION",
             "BEGIN;\nUPDATE A SET X = 'n' WHERE X = 'v';\nUPDATE B SET X = 'n' WHERE X = 'v';\nCOMMIT");
        // Named BEGIN, ROLLBACK and COMMIT forms shrink to bare keywords; statements are joined by
        // ";\n" and the last one takes no semicolon.
        fila("tran short forms", "begin tran t1\nrollback tran t1\ncommit", "BEGIN;\nROLLBACK;\nCOMMIT");
        // The SELECT feeding the INSERT stays in that statement, and so does its inner whitespace;
        // a later DELETE starts a new statement, and leading whitespace is trimmed.
        fila(
            "insert select",
            "    INSERT INTO V_MA_ARTICULOS SELECT 'B',DESCRIPCION,PRECIO  \r\n        FROM V_MA_ARTICULOS "
            "WHERE "
            "IDARTICULO = 'A'\r\n \r\n    DELETE S_TA_EQUIV WHERE IDARTICULO = 'A'",
            "INSERT INTO V_MA_ARTICULOS SELECT 'B',DESCRIPCION,PRECIO  \r\n        FROM V_MA_ARTICULOS WHERE "
            "IDARTICULO = 'A';\nDELETE FROM S_TA_EQUIV WHERE IDARTICULO = 'A'");
        // After a VALUES list, a SELECT starts a new statement.
        fila("insert values then select", "INSERT INTO T (A) VALUES (1) SELECT @@IDENTITY",
             "INSERT INTO T (A) VALUES (1);\nSELECT last_insert_rowid()");
        fila("union stays", "SELECT A FROM T UNION ALL SELECT A FROM U",
             "SELECT A FROM T UNION ALL SELECT A FROM U");
        // A second SET starts a new statement, which, being SET NOCOUNT, is then dropped.
        fila("update set twice", "UPDATE T SET A = 1\nSET NOCOUNT OFF", "UPDATE T SET A = 1");
        fila("alter drop column", "ALTER TABLE T DROP COLUMN C", "ALTER TABLE T DROP COLUMN C");
        // ON DELETE in a foreign key clause does not cut the statement.
        fila("foreign key clause", "CREATE TABLE T (A INT REFERENCES U(A) ON DELETE CASCADE)\nSELECT 1",
             "CREATE TABLE T (A INT REFERENCES U(A) ON DELETE CASCADE);\nSELECT 1");
        // Existing semicolons cut statements too; the final one is not kept.
        fila("semicolons", "SELECT 1; SELECT 2;", "SELECT 1;\nSELECT 2");
        // A trigger body from BEGIN to END passes as a single statement, with its inner
        // semicolons.
        fila("trigger body whole",
             "CREATE TRIGGER TR AFTER UPDATE ON T BEGIN UPDATE U SET A = 1; DELETE FROM V; END",
             "CREATE TRIGGER TR AFTER UPDATE ON T BEGIN UPDATE U SET A = 1; DELETE FROM V; END");
        fila("only comment", "-- nothing here", "");
        // What an edit brings together stays apart: no word runs into the next, no comment opens.
        fila("hint between words", "SELECT * FROM T(NOLOCK)WHERE A = 1", "SELECT * FROM T WHERE A = 1");
        // A space stays between / and * so that no block comment opens.
        fila("hint between comment marks", "DELETE FROM T WHERE A = 4/WITH(NOLOCK)*2 AND B = 1",
             "DELETE FROM T WHERE A = 4/ *2 AND B = 1");
        // Only the inner TOP with a plain count becomes a LIMIT; the outer TOP, whose count is a
        // subquery, stays as written.
        fila("top count not moved with its literals", "SELECT TOP (SELECT TOP 1 N'x' FROM T) A FROM U",
             "SELECT TOP (SELECT  'x' FROM T LIMIT 1) A FROM U");
        // Literals and identifiers left touching once N or the brackets go are given a space
        // between them.
        fila("literals kept apart", "SELECT 'a'N'b', [x]\"y\"", "SELECT 'a' 'b', \"x\" \"y\"");
    }

    void traduce() {
        QFETCH(QString, entrada);
        QFETCH(QString, salida);
        // The whole batch result must equal the expected text, joining semicolons included.
        QCOMPARE(sqlite::TraducirLote(entrada), salida);
    }

    // Batches that differ only in their literals share one translation, each with its own
    // literals back in place, quotes and all.
    void mismaFormaOtrosLiterales() {
        // The literals cover a doubled quote, an empty string and text that looks like a comment
        // opener, none of which may leak into the key.
        const QString uno = QStringLiteral("UPDATE T SET A = N'x''y' WHERE LTRIM(RTRIM(C)) = 'p' AND D = ''");
        const QString dos =
            QStringLiteral("UPDATE T SET A = N'--' WHERE LTRIM(RTRIM(C)) = 'q''r' AND D = '/*'");
        // De must run on each batch before Clave or ConLiterales are read.
        sqlite::Forma formaUno, formaDos;
        formaUno.De(uno);
        formaDos.De(dos);
        QCOMPARE(formaUno.Clave(), formaDos.Clave());
        sqlite::Traductor traductor;
        QVector<sqlite::Sentencia> plantilla;
        // Traducir works on the key, not on the original text, and fills plantilla with the
        // translated statements.
        traductor.Traducir(formaUno.Clave(), plantilla);
        // QVector::value returns a default Sentencia when plantilla is empty, so a failed
        // translation fails the comparison instead of crashing.
        QCOMPARE(
            formaUno.ConLiterales(plantilla).value(0).texto,
            QStringLiteral("UPDATE T SET A = 'x''y' WHERE LTRIM(RTRIM(C)) = 'p' COLLATE NOCASE AND D = ''"));
        QCOMPARE(formaDos.ConLiterales(plantilla).value(0).texto,
                 QStringLiteral(
                     "UPDATE T SET A = '--' WHERE LTRIM(RTRIM(C)) = 'q''r' COLLATE NOCASE AND D = '/*'"));
    }
};

// Builds a main without a GUI application; the moc include supplies the Q_OBJECT metadata for a
// class declared in this .cpp.
QTEST_GUILESS_MAIN(PruebaTraductor)
#include "PruebaTraductor.moc"
