#pragma once

// From the statements the program writes (SQL Server's dialect) to the dialect of a server that
// does not speak it: the embedded SQLite engine's, or PostgreSQL's (through ODBC). Token by
// token, so that literals and comments stay exactly as written.
//
// What changes, for both targets:
// - a batch is cut into statements where SQL Server would start a new one (the program's
//   batches have no ";"; lines may end in CR alone), and each statement is translated on its own;
// - table hints (with(nolock), (nolock), any hint list) are dropped;
// - SELECT TOP n ... becomes SELECT ... LIMIT n at the end of that SELECT (TOP 100 PERCENT
//   is dropped);
// - DELETE table WHERE ... gets its FROM, INSERT table ... its INTO; owner prefixes "dbo."
//   are dropped;
// - an INSERT without column list into a table with an identity column (INTEGER PRIMARY KEY
//   AUTOINCREMENT) gets the list of the other columns, as SQL Server leaves identities out;
// - SET options (NOCOUNT, ANSI_*, ...) send nothing;
// - "+" is concatenation (||) in any sum that has among its terms at the same level a text
//   literal, a text function (LTRIM, UPPER, SUBSTRING...) or a column that holds text in
//   every table that has it (when the catalogue is given); elsewhere it stays arithmetic;
// - LEN(x) -> length(rtrim(x)) (LEN ignores trailing blanks);
// - [name] -> "name", N'text' -> 'text';
// - BEGIN/COMMIT/ROLLBACK TRAN[SACTION] [name], SAVE TRAN[SACTION] name and ROLLBACK
//   TRAN[SACTION] name become statements of their own class, so that the engine can count
//   nested transactions as SQL Server does and keep savepoints (SAVEPOINT, ROLLBACK TO);
// - SELECT TOP n in one arm of a UNION (EXCEPT, INTERSECT) becomes a subquery with its LIMIT,
//   as both limit only the whole compound.
// - a batch that ends inside a literal, a quoted name or a block comment becomes one statement
//   that the server refuses as a syntax error, so that none of it runs, as on SQL Server.
//
// SQLite:
// - ALTER TABLE t DISABLE/ENABLE TRIGGER ... sends nothing: SQLite has no switch for triggers
//   and the demo database defines none on the tables the program recodes;
// - ISNULL -> ifnull, SUBSTRING -> substr, GETDATE() -> datetime('now','localtime'),
//   SCOPE_IDENTITY() and @@IDENTITY -> last_insert_rowid(), @@ROWCOUNT -> changes();
// - COUNT, SUM, MIN, MAX, UPPER, LOWER, LTRIM, RTRIM, REPLACE, COALESCE, NULLIF, ABS, CAST
//   and UNICODE mean the same in both and pass as written, as do SQLite's own functions that
//   SQL Server lacks (IFNULL, LENGTH, SUBSTR, TRIM, INSTR, TYPEOF, HEX, DATETIME, DATE,
//   CHANGES, LAST_INSERT_ROWID), for statements written in SQLite's dialect; any other
//   function refuses the batch;
// - a text compared with an expression (LTRIM(RTRIM(code)) = 'x') gets COLLATE NOCASE: the
//   expression has lost its column's case-insensitive collation, which the ERP relies on.
//
// PostgreSQL:
// - ALTER TABLE t DISABLE/ENABLE TRIGGER ALL switches the table's own triggers (TRIGGER
//   USER): SQL Server's ALL never reaches the foreign keys, PostgreSQL's does;
// - ISNULL -> coalesce, GETDATE() -> LOCALTIMESTAMP, SCOPE_IDENTITY() and @@IDENTITY ->
//   lastval();
// - names in brackets are lower-cased, as PostgreSQL folds plain names and SQL Server's
//   names ignore case;
// - LIKE compares ignoring case, as the ERP's collation does (ILIKE, under the database's
//   deterministic collation: a case-insensitive column's own cannot match patterns), and a
//   pattern written as one literal gets ESCAPE '' (SQL Server has no escape character unless
//   one is declared, PostgreSQL has the backslash);
// - the case-insensitive collation of a column carries over to expressions made of it, so
//   comparisons need nothing added;
// - functions pass as written, and so do statements in PostgreSQL's own dialect (casts with
//   "::", $$-quoted bodies, CREATE TRIGGER ... EXECUTE FUNCTION); an unknown function is for
//   the server to refuse.
//
// What is refused: a batch holding a construct whose meaning the translation cannot keep
// (IF, ELSE, WHILE, BEGIN...END, TRY...CATCH, GOTO, DECLARE, EXEC, a CTE, a variable, TOP in
// the last arm of a compound that has an ORDER BY) becomes one statement of class Rechazo, so
// that none of it runs: cut at an inner keyword, IF 1 = 0 DELETE ... would delete.

#include "LexicoSql.h"

#include <QString>
#include <QVariantList>
#include <QVector>
#include <deque>
#include <initializer_list>
#include <vector>

namespace traductor {

// Inicio BEGIN TRAN, Confirmar COMMIT, Deshacer ROLLBACK, Guardar SAVE TRAN name, Volver
// ROLLBACK TRAN name; Rechazo a batch refused whole.
enum class Clase : unsigned char { Comun, Inicio, Confirmar, Deshacer, Guardar, Volver, Rechazo };

struct Sentencia {
    // Comun: the statement; Inicio, Guardar, Volver: the name (Inicio's may be empty);
    // Rechazo: the message naming the construct. Empty otherwise.
    QString texto;
    Clase clase = Clase::Comun;
    int nativo = 0; // Rechazo: SQL Server's native number for it (156, 102, 195, 137)
};

// The dialect a translation is for.
enum class Destino : unsigned char { Sqlite, Postgres };

class Traductor {
public:
    explicit Traductor(Destino destino = Destino::Sqlite) : m_destino(destino) {}

    // What the translation asks of the database's catalogue.
    class Catalogo {
    public:
        virtual ~Catalogo() = default;
        // For a table name as written, the column list "(a,b,...)" that an INSERT without
        // list means (every column but the identity); empty when the table has no identity.
        virtual QString ColumnasInsertables(QStringView tabla) = 0;
        // Whether every column of that name in the database holds text.
        virtual bool ColumnaDeTexto(QStringView columna) = 0;
    };
    void PonerCatalogo(Catalogo* catalogo) { m_catalogo = catalogo; }

    // Appends the statements of the batch, translated, to salida.
    void Traducir(QStringView sql, QVector<Sentencia>& salida);

private:
    struct Edicion {
        int token;           // raw token index
        unsigned char lugar; // 0 before the token, 1 instead of it, 2 after it
        QStringView texto;
    };

    QStringView T(int k) const { return ado::sql::Texto(m_sql, m_t[m_sig[k]]); }
    ado::sql::Pieza Tipo(int k) const { return m_t[m_sig[k]].tipo; }
    bool Es(int k, QLatin1StringView palabra) const { return ado::sql::Es(m_sql, m_t[m_sig[k]], palabra); }
    bool EsClave(int k) const;
    bool EsNombre(int k) const;
    bool EmpiezaSentencia(int k, int primero, bool vioSet, bool vioCuerpo) const;
    bool SoloSugerencias(int abre) const;
    bool ComparadoConExpresion(int k, int ini, int fin) const;
    bool EsLlamada(int k, int ini) const;
    QString Nombre(int k) const; // a transaction or savepoint name as written, unbracketed

    void Reemplazar(int k, QStringView texto) { m_ed.push_back({m_sig[k], 1, texto}); }
    void Antes(int k, QStringView texto) { m_ed.push_back({m_sig[k], 0, texto}); }
    void Despues(int k, QStringView texto) { m_ed.push_back({m_sig[k], 2, texto}); }
    void Quitar(int desde, int hasta); // significant tokens desde..hasta, inclusive

    void Rechazar(int nativo, const QString& mensaje);
    void Revisar(int ini, int fin);
    bool Transaccion(int ini, int fin, QVector<Sentencia>& salida);
    void TraducirSentencia(int ini, int fin, QVector<Sentencia>& salida);
    void Insertar(int ini, int fin);
    void Top(int k, int ini, int fin);
    void Like(int k, int ini, int fin);
    QString Motor() const {
        return m_destino == Destino::Sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
    }
    void Concatenaciones(int ini, int fin);
    QString Componer(int ini, int fin);

    QStringView m_sql;
    std::vector<ado::sql::Token> m_t;
    std::vector<int> m_sig;  // raw index of every significant token
    std::vector<int> m_prof; // parenthesis depth of each significant token
    std::vector<int> m_par;  // the matching parenthesis, -1 when none
    std::vector<Edicion> m_ed;
    std::vector<int> m_mas;      // working list of the "+" being classified
    std::deque<QString> m_extra; // generated texts that edits point into
    Catalogo* m_catalogo = nullptr;
    Destino m_destino;
    Sentencia m_rechazo; // its class is Rechazo once the batch is refused
};

// Whether a translated statement begins with one of palabras (upper case).
bool EmpiezaCon(QStringView texto, std::initializer_list<QLatin1StringView> palabras);

// Whether a translated statement changes rows, so that its count is reported (as SQL Server does
// for INSERT, UPDATE and DELETE only).
bool CuentaFilas(QStringView texto);

// The statements as one text for the target, joined by ";\n": transaction statements written
// BEGIN, COMMIT, ROLLBACK, SAVEPOINT n and ROLLBACK TO n, a refusal as "RECHAZADO number:
// message" (which no server runs).
QString Unir(const QVector<Sentencia>& sentencias);

// The whole batch translated and joined (for diagnostics and tests).
QString TraducirLote(const QString& sql, Destino destino = Destino::Sqlite);

} // namespace traductor
