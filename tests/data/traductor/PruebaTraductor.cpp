/*
 * Data-driven Qt Test checks of the traductor namespace, which rewrites batches written in the
 * server's dialect into statements for SQLite or PostgreSQL. Each slot ending in _data builds a
 * table of named rows, and QTest runs the slot of the same name without the suffix once per row,
 * fetching the columns by name. The traduce and traducePostgres slots compare TraducirLote's whole
 * text with the expected batch. The rechaza slots check that Traducir appends one Rechazo
 * statement carrying a server error number. The remaining slots check that every statement form
 * the program sends passes on both destinations, and that a Forma key lets batches differing only
 * in their literals share one translation.
 */
#include "Forma.h"
#include "Traductor.h"

#include <QTest>

// Every statement form the program sends, as SQLite receives it.
class PruebaTraductor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The input column holds the batch as sent, and the output column holds the text TraducirLote
    // must return for SQLite; each row is named for the construct it exercises.
    void traduce_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("salida");
        // The lambda decodes both texts as UTF-8 so that non-ASCII literals, such as the one in
        // the national literal row, reach the translator intact.
        auto fila = [](const char* nombre, const char* entrada, const char* salida) {
            QTest::newRow(nombre) << QString::fromUtf8(entrada) << QString::fromUtf8(salida);
        };
        // The hint is removed but the blanks around it are kept: one blank before and two after
        // give the three blanks in the expected text.
        fila("hint", "SELECT VALOR FROM ta_configuracion with(nolock)  WHERE CLAVE = 'X'",
             "SELECT VALOR FROM ta_configuracion   WHERE CLAVE = 'X'");
        // Hint matching ignores case and the blanks inside the parentheses.
        fila("hint spaced, upper", "select * from T WITH ( NOLOCK ) where a=1", "select * from T  where a=1");
        // A hint list is removed as a whole, and the batch's trailing blank goes with it.
        fila("hint list", "SELECT * FROM T WITH (NOLOCK, ROWLOCK)", "SELECT * FROM T");
        // The parenthesised hint, written without WITH, is removed the same way.
        fila("old hint", "SELECT * FROM T (nolock) WHERE A = 1", "SELECT * FROM T  WHERE A = 1");
        // TOP n leaves the select list and reappears as LIMIT n after the end of the statement,
        // past the removed hint.
        fila("top", "Select TOP 1 * from Control_Acceso  with(nolock) ",
             "Select  * from Control_Acceso   LIMIT 1");
        // The limit goes after WHERE and ORDER BY, where SQLite requires it.
        fila("top where order", "SELECT TOP 10 A FROM T WHERE B = 1 ORDER BY A",
             "SELECT  A FROM T WHERE B = 1 ORDER BY A LIMIT 10");
        // The limit of a subquery closes that subquery inside its own parenthesis, so the outer
        // AND clause keeps its place.
        fila("top in subquery", "SELECT A FROM T WHERE B IN (SELECT TOP 2 B FROM U) AND C = 1",
             "SELECT A FROM T WHERE B IN (SELECT  B FROM U LIMIT 2) AND C = 1");
        // A parenthesised count is moved as written, parentheses included.
        fila("top parenthesis", "SELECT TOP (5) A FROM T", "SELECT  A FROM T LIMIT (5)");
        // TOP 100 PERCENT limits nothing, so it is dropped and no LIMIT is added.
        fila("top percent", "SELECT TOP 100 PERCENT A FROM T", "SELECT  A FROM T");
        // Leading blanks are trimmed, and FROM is added after DELETE when the table follows
        // directly.
        fila("delete without from", "    DELETE V_MA_Precios WHERE IDARTICULO = 'A1'",
             "DELETE FROM V_MA_Precios WHERE IDARTICULO = 'A1'");
        // INTO is added after INSERT in the same way.
        fila("insert without into", "INSERT T (A) VALUES (1)", "INSERT INTO T (A) VALUES (1)");
        fila("delete with from", "DELETE FROM T WHERE A = 1", "DELETE FROM T WHERE A = 1");
        // Switching triggers off or on yields an empty batch on SQLite, whichever case the
        // keywords are written in; on PostgreSQL ALL becomes USER instead.
        fila("triggers off", " ALTER TABLE V_MA_ARTICULOS DISABLE TRIGGER ALL ", "");
        fila("triggers on", "alter table V_MA_ARTICULOS enable trigger all", "");
        // SET NOCOUNT and its line are dropped, leaving only the UPDATE.
        fila("nocount", "SET NOCOUNT ON\nUPDATE T SET A = 1", "UPDATE T SET A = 1");
        // A plus sign becomes concatenation when either operand is a text literal, and the chain
        // carries on: in 'A' + NOMBRE + APELLIDO, both plus signs turn into ||.
        fila("concat literal", "SELECT 'A' + NOMBRE + APELLIDO FROM T",
             "SELECT 'A' || NOMBRE || APELLIDO FROM T");
        fila("concat literal right", "SELECT NOMBRE + ' ' + APELLIDO AS X FROM T",
             "SELECT NOMBRE || ' ' || APELLIDO AS X FROM T");
        // A function call as an operand also makes the plus sign a concatenation.
        fila("concat function", "SELECT LTRIM(A) + B FROM T", "SELECT LTRIM(A) || B FROM T");
        // The parenthesised group holds text, so the plus sign after it joins texts too; C + D,
        // which has no text nearby, stays arithmetic.
        fila("concat nested", "SELECT (A + 'x') + B, C + D FROM T", "SELECT (A || 'x') || B, C + D FROM T");
        // A + 1 stays arithmetic even though a text literal appears later in the same statement.
        fila("arithmetic stays", "UPDATE T SET A = A + 1 WHERE B = 'x'",
             "UPDATE T SET A = A + 1 WHERE B = 'x'");
        // Inside LEN the operand joins texts, while the + 1 applied to the LEN result stays
        // arithmetic.
        fila("arithmetic in call", "SELECT LEN(A + 'x') + 1 FROM T",
             "SELECT length(rtrim(A || 'x')) + 1 FROM T");
        // LEN becomes length of rtrim, matching LEN's disregard for trailing blanks.
        fila("len", "SELECT LEN(IDARTICULO) FROM T", "SELECT length(rtrim(IDARTICULO)) FROM T");
        // COLLATE NOCASE is added to a literal compared with a function expression, whichever side
        // the literal is on; the plain column comparison IDARTICULO = 'x' is left untouched.
        fila("text against an expression ignores case",
             "SELECT ID FROM T WHERE LTRIM(RTRIM(IDARTICULO)) ='pin-04' AND IDARTICULO = 'x' AND 'y' = "
             "UPPER(B)",
             "SELECT ID FROM T WHERE LTRIM(RTRIM(IDARTICULO)) ='pin-04' COLLATE NOCASE AND IDARTICULO = 'x' "
             "AND "
             "'y' COLLATE NOCASE = UPPER(B)");
        // The N prefix goes, the collation follows the literal, and LIMIT still comes last.
        fila("ignoring case ahead of the limit", "SELECT TOP 1 * FROM T WHERE LTRIM(RTRIM(A)) =N'x'",
             "SELECT  * FROM T WHERE LTRIM(RTRIM(A)) ='x' COLLATE NOCASE LIMIT 1");
        // ISNULL maps to ifnull, and GETDATE maps to the local time from datetime.
        fila("isnull getdate", "SELECT ISNULL(A, 0), GETDATE() FROM T",
             "SELECT ifnull(A, 0), datetime('now','localtime') FROM T");
        // Bracketed names become double-quoted identifiers, and blanks inside them are kept.
        fila("brackets", "SELECT [MA ARTICULOS].[Id] FROM [MA ARTICULOS]",
             "SELECT \"MA ARTICULOS\".\"Id\" FROM \"MA ARTICULOS\"");
        // Both identity forms map to last_insert_rowid.
        fila("identity", "SELECT @@IDENTITY", "SELECT last_insert_rowid()");
        fila("scope identity", "SELECT SCOPE_IDENTITY() AS ID", "SELECT last_insert_rowid() AS ID");
        // The dbo owner prefix is dropped, while the rest of the column definition passes through
        // as written.
        fila("owner", "ALTER TABLE dbo.MA_X ADD OBS VARCHAR(50) Null  CONSTRAINT DF_MA_X_OBS DEFAULT ('')",
             "ALTER TABLE MA_X ADD OBS VARCHAR(50) Null  CONSTRAINT DF_MA_X_OBS DEFAULT ('')");
        // A bracketed owner is dropped as well, along with its dot.
        fila("bracketed owner", "SELECT * FROM [dbo].[MA X]", "SELECT * FROM \"MA X\"");
        // A query the program actually sends combines several of the rules above: the outer TOP
        // 100 PERCENT is dropped, and the inner TOP 1 becomes LIMIT 1 after its ORDER BY, inside
        // the subquery's parenthesis. Each Len wraps its nested calls, the bracketed alias is
        // quoted, and dbo is dropped.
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
        // The national prefix is dropped, and the non-ASCII character inside the literal is kept.
        fila("national literal", "SELECT N'año'", "SELECT 'año'");
        // Literals and comments are never rewritten.
        fila("literal untouched", "SELECT 'with(nolock) TOP 1 [x] LEN(' + 'it''s + more' FROM T",
             "SELECT 'with(nolock) TOP 1 [x] LEN(' || 'it''s + more' FROM T");
        // A line comment runs only to the newline, so the hint on the next line is still removed.
        fila("line comment", "SELECT A -- with(nolock) [x] 'y\nFROM T with(nolock)",
             "SELECT A -- with(nolock) [x] 'y\nFROM T");
        fila("block comment", "SELECT /* TOP 1 DELETE T */ A FROM T", "SELECT /* TOP 1 DELETE T */ A FROM T");
        // Batches are cut where SQL Server starts a new statement.
        fila("transaction batch",
             "BEGIN TRANSACTION \r\n    UPDATE A SET X = 'n' WHERE X = 'v'\r\n    UPDATE B SET X = 'n' WHERE "
             "X = "
             "'v'\r\n COMMIT TRANSACTION",
             "BEGIN;\nUPDATE A SET X = 'n' WHERE X = 'v';\nUPDATE B SET X = 'n' WHERE X = 'v';\nCOMMIT");
        // A named rollback is the engine's to decide: the outer transaction's name undoes all.
        fila("tran short forms", "begin tran t1\nrollback tran t1\ncommit\nrollback work",
             "BEGIN;\nROLLBACK TO t1;\nCOMMIT;\nROLLBACK");
        // SAVE TRANSACTION and SAVE TRAN become SAVEPOINT, and a bracketed name loses its
        // brackets.
        fila(
            "savepoints",
            "BEGIN TRANSACTION\r\n SAVE TRANSACTION p1\r\n UPDATE T SET A = 1\r\n ROLLBACK TRANSACTION p1\r\n"
            " save tran [p 2]\r\n COMMIT TRANSACTION",
            "BEGIN;\nSAVEPOINT p1;\nUPDATE T SET A = 1;\nROLLBACK TO p1;\nSAVEPOINT p 2;\nCOMMIT");
        // SQLite limits only a whole compound: an arm with TOP becomes a subquery.
        fila("top in first arm", "SELECT TOP 1 A FROM T UNION SELECT B FROM U",
             "SELECT * FROM (SELECT  A FROM T  LIMIT 1) UNION SELECT B FROM U");
        // The same wrapping applies to the last arm, and the arm's WHERE clause stays inside the
        // wrapper.
        fila("top in last arm", "SELECT A FROM T UNION ALL SELECT TOP 2 B FROM U WHERE C = 1",
             "SELECT A FROM T UNION ALL SELECT * FROM (SELECT  B FROM U WHERE C = 1 LIMIT 2)");
        // The wrapping also works within an arm of a subquery, and EXCEPT counts as a compound
        // operator.
        fila("top in an arm of a subquery",
             "SELECT X FROM V WHERE X IN (SELECT TOP 1 A FROM T EXCEPT SELECT B FROM U)",
             "SELECT X FROM V WHERE X IN (SELECT * FROM (SELECT  A FROM T  LIMIT 1) EXCEPT SELECT B FROM U)");
        // The INSERT with its SELECT stays one statement across the line break inside it, which is
        // kept verbatim. The DELETE on a later line starts a new statement and gains its FROM.
        fila(
            "insert select",
            "    INSERT INTO V_MA_ARTICULOS SELECT 'B',DESCRIPCION,PRECIO  \r\n        FROM V_MA_ARTICULOS "
            "WHERE "
            "IDARTICULO = 'A'\r\n \r\n    DELETE S_TA_EQUIV WHERE IDARTICULO = 'A'",
            "INSERT INTO V_MA_ARTICULOS SELECT 'B',DESCRIPCION,PRECIO  \r\n        FROM V_MA_ARTICULOS WHERE "
            "IDARTICULO = 'A';\nDELETE FROM S_TA_EQUIV WHERE IDARTICULO = 'A'");
        // A SELECT on the same line after VALUES still starts a new statement.
        fila("insert values then select", "INSERT INTO T (A) VALUES (1) SELECT @@IDENTITY",
             "INSERT INTO T (A) VALUES (1);\nSELECT last_insert_rowid()");
        // A compound with no TOP passes unchanged.
        fila("union stays", "SELECT A FROM T UNION ALL SELECT A FROM U",
             "SELECT A FROM T UNION ALL SELECT A FROM U");
        // The SET of an UPDATE does not cut the statement, but SET NOCOUNT OFF on the next line is
        // dropped.
        fila("update set twice", "UPDATE T SET A = 1\nSET NOCOUNT OFF", "UPDATE T SET A = 1");
        // DROP inside ALTER TABLE does not start a statement.
        fila("alter drop column", "ALTER TABLE T DROP COLUMN C", "ALTER TABLE T DROP COLUMN C");
        // ON DELETE in a foreign key clause does not start a DELETE; the SELECT on the next line
        // does.
        fila("foreign key clause", "CREATE TABLE T (A INT REFERENCES U(A) ON DELETE CASCADE)\nSELECT 1",
             "CREATE TABLE T (A INT REFERENCES U(A) ON DELETE CASCADE);\nSELECT 1");
        // Explicit semicolons cut statements as well, and the final one is dropped.
        fila("semicolons", "SELECT 1; SELECT 2;", "SELECT 1;\nSELECT 2");
        // The semicolons inside a trigger's BEGIN ... END body do not cut it.
        fila("trigger body whole",
             "CREATE TRIGGER TR AFTER UPDATE ON T BEGIN UPDATE U SET A = 1; DELETE FROM V; END",
             "CREATE TRIGGER TR AFTER UPDATE ON T BEGIN UPDATE U SET A = 1; DELETE FROM V; END");
        // A batch made only of a comment yields an empty text.
        fila("only comment", "-- nothing here", "");
        // What an edit brings together stays apart: no word runs into the next, no comment opens.
        fila("hint between words", "SELECT * FROM T(NOLOCK)WHERE A = 1", "SELECT * FROM T WHERE A = 1");
        // Removing the hint would bring / and * together as a comment opener, so a blank keeps
        // them apart.
        fila("hint between comment marks", "DELETE FROM T WHERE A = 4/WITH(NOLOCK)*2 AND B = 1",
             "DELETE FROM T WHERE A = 4/ *2 AND B = 1");
        // The outer TOP, whose count is a subquery, stays in place. Only the TOP inside that
        // subquery becomes a LIMIT, and the N'x' literal inside it loses its prefix where it
        // stands.
        fila("top count not moved with its literals", "SELECT TOP (SELECT TOP 1 N'x' FROM T) A FROM U",
             "SELECT TOP (SELECT  'x' FROM T LIMIT 1) A FROM U");
        // Adjacent literals and identifiers get a blank between them once their prefixes or
        // brackets change.
        fila("literals kept apart", "SELECT 'a'N'b', [x]\"y\"", "SELECT 'a' 'b', \"x\" \"y\"");
    }

    // Uses TraducirLote's default destination, which these rows expect to be SQLite.
    void traduce() {
        QFETCH(QString, entrada);
        QFETCH(QString, salida);
        QCOMPARE(traductor::TraducirLote(entrada), salida);
    }

    // What the translation cannot keep refuses the whole batch: one statement of class
    // Rechazo, with the server's number and the construct named, and nothing else to run.
    void rechaza_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<int>("nativo");
        QTest::addColumn<QString>("construccion");
        auto fila = [](const char* nombre, const char* entrada, int nativo, const char* construccion) {
            QTest::newRow(nombre) << QString::fromUtf8(entrada) << nativo << QString::fromUtf8(construccion);
        };
        // An IF at the very start of a batch is refused with error 156, naming IF.
        fila("if", "IF 1 = 0 DELETE FROM AUX_ERR", 156, "'IF'");
        fila("if not exists", "IF NOT EXISTS (SELECT 1 FROM T WHERE A = 1) INSERT INTO T (A) VALUES (1)", 156,
             "'IF'");
        // An IF that follows another statement refuses the whole batch, not only its own
        // statement.
        fila("if trancount", "UPDATE T SET A = 1\nIF @@TRANCOUNT > 0 ROLLBACK", 156, "'IF'");
        // Control of flow after other statements: the statement it guards would run unguarded.
        fila("if exists after a statement",
             "UPDATE T SET A = 1\nIF EXISTS (SELECT 1 FROM T WHERE A = 1) DELETE FROM T", 156, "'IF'");
        fila("if exists after a semicolon", "SELECT A FROM T; IF EXISTS (SELECT 1 FROM T) DELETE T", 156,
             "'IF'");
        fila("if exists after a definition",
             "CREATE TABLE U (A INT)\nIF EXISTS (SELECT 1 FROM U) DELETE FROM T", 156, "'IF'");
        fila("if not exists after a statement",
             "DELETE FROM AUX_ERR\nIF NOT EXISTS (SELECT 1 FROM T) INSERT INTO T (A) VALUES (1)", 156,
             "'IF'");
        // DROP TABLE IF EXISTS passes by itself; only the IF starting the next line causes the
        // refusal.
        fila("drop if exists then if exists",
             "DROP TABLE IF EXISTS U\nIF EXISTS (SELECT 1 FROM T) DELETE FROM T", 156, "'IF'");
        fila("while after a statement", "UPDATE T SET A = 1\nWHILE 1 = 0 DELETE T", 156, "'WHILE'");
        // An ELSE without an IF is refused as IF...ELSE.
        fila("else", "SELECT 1 ELSE SELECT 2", 156, "'IF...ELSE'");
        fila("while", "WHILE 1 = 1 DELETE TOP (10) FROM T", 156, "'WHILE'");
        fila("block", "BEGIN UPDATE T SET A = 1 END", 156, "'BEGIN...END'");
        // A lone END is refused as a block.
        fila("end alone", "UPDATE T SET A = 1 END", 156, "'BEGIN...END'");
        fila("try catch", "BEGIN TRY DELETE T END TRY BEGIN CATCH ROLLBACK END CATCH", 156, "'TRY...CATCH'");
        fila("goto", "DELETE T\nGOTO fin", 156, "'GOTO'");
        fila("declare", "DECLARE @x INT\nSET @x = 1", 156, "'DECLARE'");
        // A leading WITH is taken as a common table expression and refused, with or without a
        // column list.
        fila("cte", "WITH c AS (SELECT A FROM T) SELECT A FROM c", 156, "'WITH");
        fila("cte with columns", "WITH c (A) AS (SELECT A FROM T) DELETE FROM T", 156, "'WITH");
        fila("exec", "EXEC  sp_addlogin N'u', 'c', 'base','Spanish'", 156, "'EXEC'");
        fila("execute in insert", "INSERT INTO T EXECUTE sp_x", 156, "'EXECUTE'");
        fila("print", "PRINT 'x'", 156, "'PRINT'");
        // A function with no mapping is refused with error 195 and is named in the message.
        fila("unknown function", "SELECT CONVERT(VARCHAR(10), A) FROM T", 195, "'CONVERT'");
        // LEFT called as a function is not taken for a LEFT JOIN and is refused with the same
        // error.
        fila("left is no join", "UPDATE T SET A = LEFT(B, 2)", 195, "'LEFT'");
        // A system variable with no mapping is refused, unlike @@IDENTITY.
        fila("system variable", "SELECT @@TRANCOUNT", 195, "'@@TRANCOUNT'");
        // A user variable is refused with error 137.
        fila("variable", "UPDATE T SET A = @v", 137, "'@v'");
        // An arm's TOP cannot be wrapped when ORDER BY sorts the whole compound, so the batch is
        // refused with error 102, naming TOP.
        fila("top in a last arm sorted", "SELECT A FROM T UNION SELECT TOP 1 B FROM U ORDER BY 1", 102,
             "'TOP'");
    }
    // The output vector starts with one prior statement, so the checks prove that Traducir appends
    // to the vector rather than clearing it, and that a refusal adds exactly one entry.
    void rechaza() {
        QFETCH(QString, entrada);
        QFETCH(int, nativo);
        QFETCH(QString, construccion);
        traductor::Traductor traductor;
        QVector<traductor::Sentencia> salida{traductor::Sentencia{QStringLiteral("previa")}};
        traductor.Traducir(entrada, salida);
        QCOMPARE(salida.size(), 2);
        QCOMPARE(salida[0].texto, QStringLiteral("previa"));
        QCOMPARE(salida[1].clase, traductor::Clase::Rechazo);
        QCOMPARE(salida[1].nativo, nativo);
        // The message is printed when the check fails, so a mismatch shows what was produced.
        QVERIFY2(salida[1].texto.contains(construccion), qPrintable(salida[1].texto));
    }

    // Every statement form the program and its default query masks send passes.
    void sentenciasDelPrograma_data() {
        QTest::addColumn<QString>("entrada");
        const char* sentencias[] = {
            // access check and usage log
            "SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre  FROM TA_TAREAS  "
            "with(nolock) INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave  WHERE (TA_TAREAS.USUARIO = "
            "'OPERADOR ') AND (TA_MENU.Proceso LIKE '%RECODIFICA%')",
            "INSERT INTO Control_Acceso (Maquina,Usuario,Formulario,Tarea,Ingreso,NombreUsuario) VALUES "
            "('PC','OPERADOR','RECODIFICA','T','13/12/26 01:00','OPERADOR')",
            "SELECT @@IDENTITY AS ID",
            "UPDATE CONTROL_ACCESO  SET EGRESO = '13/12/26 02:00' WHERE EGRESO IS NULL AND  ID = 5",
            // configuration and users
            "SELECT VALOR, valoraux FROM ta_configuracion with(nolock)  WHERE CLAVE = 'THEME'",
            "SELECT * FROM ta_configuracion with(nolock)  WHERE CLAVE = '[FECHA DESDE]'",
            "Select * from ta_usuarios  with(nolock)  where Nombre = 'OPERADOR'",
            // searches
            "SELECT TOP 1  * FROM V_MA_ARTICULOS with(nolock)  WHERE LTRIM(RTRIM(IDARTICULO)) ='1001'",
            "SELECT TOP 1 * FROM V_MA_ARTICULOS with(nolock)  WHERE ID = 5",
            "SELECT TOP 1 * FROM V_MA_ARTICULOS with(nolock)  WHERE SUSPENDIDO = 0",
            "SELECT MAX(ID) AS MAYOR FROM V_MA_ARTICULOS",
            "SELECT MIN(ID) AS MENOR FROM V_MA_ARTICULOS WHERE ID > 3",
            // lookups, presets and the default masks' columns
            "SELECT top 1000 V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDARTICULO FROM V_MA_ARTICULOS "
            "with(nolock)  "
            "WHERE V_MA_ARTICULOS.DESCRIPCION LIKE '%123%'  AND SUSPENDIDO = 0",
            "SELECT top 1000 V_MA_ARTICULOS.DESCRIPCION,V_MA_PRECIOS.PRECIO FROM V_MA_ARTICULOS  "
            "with(nolock)  "
            "LEFT OUTER JOIN V_MA_Precios ON V_MA_ARTICULOS.IdArticulo = V_MA_Precios.IdArticulo  where "
            "idlista = 1",
            "SELECT top 1000 "
            "STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito,Stock,PuntoPedido "
            "FROM STK_MA_ARTICULOS  with(nolock) ",
            "SELECT top 1000 Descripcion,IdTarea FROM V_TA_Tareas    with(nolock) WHERE Descripcion LIKE "
            "'%a%'",
            "SELECT top 500 RazonSocial,Codigo FROM VT_CLIENTES with(nolock)  WHERE RazonSocial LIKE '%a%'   "
            "AND "
            "Dada_De_Baja = 0",
            "SELECT  Nombre, Domicilio, Cliente + Codigo + Sucursal AS Id From ma_destinatarios WHERE Nombre "
            "LIKE "
            "'%a%'",
            "SELECT TOP 1000 Descripcion,IdDeposito,UnidadNegocio FROM V_TA_DEPOSITO  with(nolock)  WHERE  "
            "UnidadNegocio = 1 ORDER BY IDDEPOSITO",
            "select top 1 * from v_mv_mutuales",
            "SELECT     TOP 100 PERCENT IdFamilia, Descripcion, (SELECT     TOP 1 idfamilia FROM "
            "v_ta_familias a   "
            "Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < "
            "Len(LTrim(RTrim(b.IdFamilia)))) "
            "  ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b",
            "INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values('13/12/2026 "
            "01:00:00','1001','TORNILLO','OPERADOR')",
            // loads and validation
            "Select top 1000 * from v_ma_articulos where idarticulo like 'PIN\\_%' ESCAPE '\\'",
            "SELECT * From V_MA_ARTICULOS WHERE idarticulo LIKE '%.%'",
            "select idarticulo from v_ma_articulos where idarticulo = '1001'",
            // the run's sets, their end and the triggers
            "\r\n ALTER TABLE V_MA_ARTICULOS DISABLE TRIGGER ALL \r\n BEGIN TRANSACTION \r\n    INSERT INTO "
            "V_MA_ARTICULOS (IDARTICULO,DESCRIPCION,PRECIO) SELECT 'N1',DESCRIPCION,PRECIO  \r\n        FROM "
            "V_MA_ARTICULOS WHERE IDARTICULO = 'A1'\r\n \r\n    UPDATE V_MA_ARTICULOS SET IDRUBRO = 'PN-' "
            "WHERE "
            "IDARTICULO = 'N1'\r\n    UPDATE V_MA_INSUMOS SET IDARTICULOINSUMO = 'N1' WHERE IDARTICULOINSUMO "
            "= "
            "'A1'\r\n    DELETE V_MA_Precios WHERE IDARTICULO = 'N1'\r\n    DELETE V_MA_ARTICULOS WHERE "
            "IDARTICULO = 'A1'",
            "\r\nBEGIN TRANSACTION \r\n    UPDATE AC_VENTASMES SET IDARTICULO = 'N' WHERE IDARTICULO = 'A'",
            "\r\n    UPDATE V_MA_ARTICULOS SET IDRUBRO = 'PN-', IDARTICULO = 'PN-1' WHERE IDARTICULO = "
            "'PIN-1'",
            " COMMIT TRANSACTION",
            "ROLLBACK TRANSACTION",
            " ALTER TABLE V_MA_ARTICULOS ENABLE TRIGGER ALL ",
            // script updates and the error table
            "BEGIN TRANSACTION \r\n\r\nUPDATE T SET A = 1\r\n",
            "select  top 1 * from AUX_ERR  with(nolock) ",
            "ALTER TABLE dbo.MA_X ADD OBS VARCHAR(50) Null  CONSTRAINT DF_MA_X_OBS DEFAULT ('')",
            // recordsets and the master-table window
            "INSERT INTO AUX_ERR DEFAULT VALUES",
            "INSERT INTO AUX_ERR (\"Proceso\",\"Error\") VALUES (?,?)",
            "UPDATE AUX_ERR SET \"Proceso\" = ? WHERE rowid = ?",
            "SELECT * FROM AUX_ERR WHERE rowid = 3",
            "SELECT TOP 200 * FROM TA_RUBROS",
            "SELECT * FROM TA_RUBROS WHERE 1 = 0",
            "UPDATE TA_RUBROS SET [DESCRIPCION] = 'x' WHERE [ID] = 1",
            "SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE UPPER(DESCRIPCION) LIKE '%A%' AND ISNULL(PRECIO, 0) > "
            "0",
        };
        // Each statement serves both as the row's name and as its input.
        for (const char* sentencia : sentencias)
            QTest::newRow(sentencia) << QString::fromUtf8(sentencia);
    }
    // Every row is run against both destinations; only the class of each output statement is
    // checked, so an empty output also passes.
    void sentenciasDelPrograma() {
        QFETCH(QString, entrada);
        for (const auto destino : {traductor::Destino::Sqlite, traductor::Destino::Postgres}) {
            traductor::Traductor traductor(destino);
            QVector<traductor::Sentencia> salida;
            traductor.Traducir(entrada, salida);
            for (const traductor::Sentencia& s : std::as_const(salida))
                QVERIFY2(s.clase != traductor::Clase::Rechazo, qPrintable(s.texto));
        }
    }

    // The ERP's statement forms as PostgreSQL receives them, and its own dialect untouched.
    void traducePostgres_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("salida");
        auto fila = [](const char* nombre, const char* entrada, const char* salida) {
            QTest::newRow(nombre) << QString::fromUtf8(entrada) << QString::fromUtf8(salida);
        };
        fila("top and hint", "Select TOP 1 * from Control_Acceso  with(nolock) ",
             "Select  * from Control_Acceso   LIMIT 1");
        // A lone carriage return also ends a statement.
        fila("delete without from, CR only", "DELETE V_MA_Precios WHERE IDARTICULO = 'A1'\rDELETE V_MV_STOCK",
             "DELETE FROM V_MA_Precios WHERE IDARTICULO = 'A1';\nDELETE FROM V_MV_STOCK");
        fila("transaction", "BEGIN TRAN\r\nUPDATE T SET A = 1\r\nCOMMIT TRANSACTION",
             "BEGIN;\nUPDATE T SET A = 1;\nCOMMIT");
        // Savepoints map the same way on PostgreSQL as on SQLite.
        fila("savepoint", "SAVE TRANSACTION p1\rUPDATE T SET A = 1\rROLLBACK TRANSACTION p1",
             "SAVEPOINT p1;\nUPDATE T SET A = 1;\nROLLBACK TO p1");
        // On PostgreSQL ISNULL maps to coalesce and GETDATE to LOCALTIMESTAMP, and SUBSTRING
        // passes unchanged.
        fila("functions", "SELECT ISNULL(A, 0), GETDATE(), LEN(B), SUBSTRING(C, 1, 2) FROM T",
             "SELECT coalesce(A, 0), LOCALTIMESTAMP, length(rtrim(B)), SUBSTRING(C, 1, 2) FROM T");
        // @@IDENTITY maps to lastval on PostgreSQL.
        fila("identity", "SELECT @@IDENTITY AS ID", "SELECT lastval() AS ID");
        fila("texts joined", "SELECT 'x' + A + LTRIM(B) FROM T", "SELECT 'x' || A || LTRIM(B) FROM T");
        // On PostgreSQL triggers are switched with USER instead of being dropped.
        fila("triggers", " ALTER TABLE V_MA_ARTICULOS DISABLE TRIGGER ALL ",
             "ALTER TABLE V_MA_ARTICULOS DISABLE TRIGGER USER");
        // SET options are dropped here too.
        fila("set options", "SET NOCOUNT ON\rSELECT 1", "SELECT 1");
        // Bracketed names are lower-cased inside their quotes, and the bracketed owner is dropped.
        fila("brackets", "SELECT [IdArticulo] FROM [dbo].[V_MA_ARTICULOS]",
             "SELECT \"idarticulo\" FROM \"v_ma_articulos\"");
        // LIKE becomes ILIKE under the default collation; when the statement gives no ESCAPE, an
        // empty ESCAPE is added.
        fila("like", "SELECT * FROM T WHERE IdArticulo LIKE 'PIN-%' AND A = 1",
             "SELECT * FROM T WHERE IdArticulo COLLATE \"default\" ILIKE 'PIN-%' ESCAPE '' AND A = 1");
        // NOT LIKE with a parameter follows the same rule.
        fila("not like", "SELECT * FROM T WHERE LTRIM(A) NOT LIKE ?",
             "SELECT * FROM T WHERE LTRIM(A) COLLATE \"default\" NOT ILIKE ? ESCAPE ''");
        // A written ESCAPE clause is kept, and no second one is added.
        fila("like escape", "select * from t where idarticulo like 'PIN!_%' ESCAPE '!'",
             "select * from t where idarticulo COLLATE \"default\" ILIKE 'PIN!_%' ESCAPE '!'");
        // With an expression as the pattern, the plus sign becomes || and no ESCAPE is added.
        fila("like expression", "SELECT * FROM T WHERE A LIKE '%' + B",
             "SELECT * FROM T WHERE A COLLATE \"default\" ILIKE '%' || B");
        // No case-insensitive collation is added to comparisons on PostgreSQL.
        fila("expression compared", "SELECT * FROM T WHERE LTRIM(RTRIM(IDARTICULO)) ='1001'",
             "SELECT * FROM T WHERE LTRIM(RTRIM(IDARTICULO)) ='1001'");
        // On PostgreSQL the wrapper around a limited arm is given the alias brazo.
        fila("top in an arm", "SELECT TOP 1 A FROM T UNION SELECT B FROM U",
             "SELECT * FROM (SELECT  A FROM T  LIMIT 1) AS brazo UNION SELECT B FROM U");
        // PostgreSQL's own syntax passes through: the semicolon inside the dollar-quoted body does
        // not cut it, and the ::text cast stays.
        fila("own dialect", "DO $$ BEGIN RAISE WARNING 'x'; END $$; SELECT 'a' || lastval()::text",
             "DO $$ BEGIN RAISE WARNING 'x'; END $$;\nSELECT 'a' || lastval()::text");
        // EXECUTE FUNCTION inside CREATE TRIGGER is not refused on this destination.
        fila(
            "own trigger",
            "CREATE TRIGGER tr AFTER INSERT ON t FOR EACH ROW EXECUTE FUNCTION f(); INSERT INTO t VALUES (1)",
            "CREATE TRIGGER tr AFTER INSERT ON t FOR EACH ROW EXECUTE FUNCTION f();\nINSERT INTO t VALUES "
            "(1)");
        // IF NOT EXISTS in a DDL statement is not taken for control-of-flow IF.
        fila("own collation", "CREATE COLLATION IF NOT EXISTS c (provider = icu, deterministic = false)",
             "CREATE COLLATION IF NOT EXISTS c (provider = icu, deterministic = false)");
        // DROP ... IF EXISTS passes, and the semicolon still cuts the batch.
        fila("own drop", "DROP ROLE IF EXISTS r; CREATE ROLE r LOGIN",
             "DROP ROLE IF EXISTS r;\nCREATE ROLE r LOGIN");
        // For an unterminated dollar quote, TraducirLote returns the refusal's message text in
        // place of a batch, and this row expects that text.
        fila("open body", "DO $x$ BEGIN NULL; END", "Unclosed quotation mark after the character string");
    }
    // Runs the PostgreSQL rows through TraducirLote with the destination set explicitly.
    void traducePostgres() {
        QFETCH(QString, entrada);
        QFETCH(QString, salida);
        QCOMPARE(traductor::TraducirLote(entrada, traductor::Destino::Postgres), salida);
    }

    // What cannot keep its meaning is refused on PostgreSQL as on SQLite, naming the server.
    void rechazaPostgres() {
        traductor::Traductor traductor(traductor::Destino::Postgres);
        QVector<traductor::Sentencia> salida;
        // The batch is passed as a UTF-16 string literal.
        traductor.Traducir(u"IF 1 = 0 DELETE FROM AUX_ERR", salida);
        QCOMPARE(salida.size(), 1);
        QCOMPARE(salida[0].clase, traductor::Clase::Rechazo);
        QCOMPARE(salida[0].nativo, 156);
        QVERIFY2(salida[0].texto.contains(u"PostgreSQL"), qPrintable(salida[0].texto));
    }

    // Batches that differ only in their literals share one translation, each with its own
    // literals back in place, quotes and all.
    void mismaFormaOtrosLiterales() {
        const QString uno = QStringLiteral("UPDATE T SET A = N'x''y' WHERE LTRIM(RTRIM(C)) = 'p' AND D = ''");
        const QString dos =
            QStringLiteral("UPDATE T SET A = N'--' WHERE LTRIM(RTRIM(C)) = 'q''r' AND D = '/*'");
        traductor::Forma formaUno, formaDos;
        // De must run before Clave or ConLiterales, since they read what it records.
        formaUno.De(uno);
        formaDos.De(dos);
        QCOMPARE(formaUno.Clave(), formaDos.Clave());
        traductor::Traductor traductor;
        QVector<traductor::Sentencia> plantilla;
        // Only the key is translated, once; that template then serves both batches.
        traductor.Traducir(formaUno.Clave(), plantilla);
        // value(0) returns an empty Sentencia if the template is empty, so the check fails instead
        // of crashing. The expected text shows each batch's own literals restored, the N prefix
        // removed, and COLLATE NOCASE added.
        QCOMPARE(
            formaUno.ConLiterales(plantilla).value(0).texto,
            QStringLiteral("UPDATE T SET A = 'x''y' WHERE LTRIM(RTRIM(C)) = 'p' COLLATE NOCASE AND D = ''"));
        QCOMPARE(formaDos.ConLiterales(plantilla).value(0).texto,
                 QStringLiteral(
                     "UPDATE T SET A = '--' WHERE LTRIM(RTRIM(C)) = 'q''r' COLLATE NOCASE AND D = '/*'"));
    }
};

// Generates a main that runs the tests without a GUI; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(PruebaTraductor)
#include "PruebaTraductor.moc"
