#include "Traductor.h"

#include "Forma.h"

#include <QStringList>
#include <algorithm>
#include <initializer_list>

using ado::sql::Pieza;

namespace traductor {

namespace {

using L = QLatin1StringView;

bool EnLista(QStringView texto, std::initializer_list<L> lista) {
    for (L p : lista)
        if (p.size() == texto.size() && texto.compare(p, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

const std::initializer_list<L> kClaves = {
    L("SELECT"),  L("FROM"),   L("WHERE"),  L("AND"),    L("OR"),        L("NOT"),    L("AS"),
    L("ON"),      L("SET"),    L("VALUES"), L("THEN"),   L("ELSE"),      L("WHEN"),   L("END"),
    L("CASE"),    L("LIKE"),   L("IN"),     L("IS"),     L("BETWEEN"),   L("BY"),     L("ORDER"),
    L("GROUP"),   L("HAVING"), L("JOIN"),   L("INNER"),  L("OUTER"),     L("LEFT"),   L("RIGHT"),
    L("FULL"),    L("CROSS"),  L("UNION"),  L("ALL"),    L("DISTINCT"),  L("TOP"),    L("INTO"),
    L("INSERT"),  L("UPDATE"), L("DELETE"), L("ASC"),    L("DESC"),      L("EXISTS"), L("ESCAPE"),
    L("COLLATE"), L("WITH"),   L("LIMIT"),  L("EXCEPT"), L("INTERSECT"), L("RETURN"),
};

const std::initializer_list<L> kSugerencias = {
    L("NOLOCK"),       L("READUNCOMMITTED"),   L("UPDLOCK"),        L("ROWLOCK"),      L("HOLDLOCK"),
    L("PAGLOCK"),      L("TABLOCK"),           L("TABLOCKX"),       L("XLOCK"),        L("READPAST"),
    L("NOWAIT"),       L("READCOMMITTED"),     L("REPEATABLEREAD"), L("SERIALIZABLE"), L("NOEXPAND"),
    L("FASTFIRSTROW"), L("READCOMMITTEDLOCK"),
};

// Functions whose result is a text: a sum with one of them among its terms concatenates.
const std::initializer_list<L> kFuncionesTexto = {
    L("LTRIM"), L("RTRIM"), L("UPPER"), L("LOWER"),     L("SUBSTRING"), L("REPLACE"), L("LEFT"),
    L("RIGHT"), L("STR"),   L("SPACE"), L("REPLICATE"), L("CHAR"),      L("NCHAR"),
};

// SET options that mean nothing to SQLite; such a statement sends nothing.
const std::initializer_list<L> kOpciones = {
    L("NOCOUNT"),
    L("ANSI_NULLS"),
    L("ANSI_WARNINGS"),
    L("ANSI_PADDING"),
    L("QUOTED_IDENTIFIER"),
    L("ARITHABORT"),
    L("DATEFORMAT"),
    L("LANGUAGE"),
    L("TRANSACTION"),
    L("LOCK_TIMEOUT"),
    L("XACT_ABORT"),
    L("CONCAT_NULL_YIELDS_NULL"),
    L("IMPLICIT_TRANSACTIONS"),
    L("DEADLOCK_PRIORITY"),
};

// Functions that mean the same in SQLite, or that the translation rewrites, and SQLite's own
// that SQL Server lacks (statements written in SQLite's dialect); a call of any other refuses
// the batch.
const std::initializer_list<L> kFuncionesConocidas = {
    L("COUNT"),   L("SUM"),    L("MIN"),      L("MAX"),       L("UPPER"),   L("LOWER"),
    L("LTRIM"),   L("RTRIM"),  L("REPLACE"),  L("COALESCE"),  L("NULLIF"),  L("ABS"),
    L("CAST"),    L("LEN"),    L("ISNULL"),   L("SUBSTRING"), L("GETDATE"), L("SCOPE_IDENTITY"),
    L("UNICODE"), L("IFNULL"), L("LENGTH"),   L("SUBSTR"),    L("TRIM"),    L("INSTR"),
    L("TYPEOF"),  L("HEX"),    L("DATETIME"), L("DATE"),      L("CHANGES"), L("LAST_INSERT_ROWID"),
};

// Control of flow and procedures: SQLite has none of them, and a batch cut at their inner
// statements would run what they guard.
const std::initializer_list<L> kControl = {
    L("WHILE"),  L("BREAK"), L("CONTINUE"), L("GOTO"),  L("DECLARE"),   L("EXEC"),    L("EXECUTE"),
    L("RETURN"), L("TRY"),   L("CATCH"),    L("THROW"), L("RAISERROR"), L("WAITFOR"), L("PRINT"),
};

// Whether two characters that an edit brings together would read as one piece: a word run
// into the next, two literals or quoted names into one, or "--" and "/*" opening a comment
// that swallows the rest of the statement.
bool SeFunden(QChar a, QChar b) {
    const auto palabra = [](QChar c) {
        return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#' || c == u'@';
    };
    return (palabra(a) && palabra(b)) || (a == b && (a == u'\'' || a == u'"' || a == u'-')) ||
           (a == u'/' && b == u'*');
}

constexpr QStringView kVacio = u"";
constexpr QStringView kConcatenar = u"||";

} // namespace

bool Traductor::EsClave(int k) const {
    return Tipo(k) == Pieza::Palabra && EnLista(T(k), kClaves);
}

bool Traductor::EsNombre(int k) const {
    const Pieza p = Tipo(k);
    return p == Pieza::NombreCorchetes || p == Pieza::NombreComillas || (p == Pieza::Palabra && !EsClave(k));
}

// Whether the word at k (depth 0, inside a statement that began at primero) starts another
// statement, as SQL Server reads a batch without separators.
bool Traductor::EmpiezaSentencia(int k, int primero, bool vioSet, bool vioCuerpo) const {
    const QStringView w = T(k);
    if (w.size() < 3 || w.size() > 8) // no statement keyword is shorter or longer
        return false;
    const QStringView previa = T(k - 1);
    const int n = int(m_sig.size());
    if (EnLista(w, {L("INSERT"), L("DELETE"), L("UPDATE")}))
        return Es(primero, L("SET")) ||
               !EnLista(previa, {L("ON"), L("AFTER"), L("BEFORE"), L("OF"), L("OR"), L("INSTEAD"), L("FOR")});
    if (EnLista(w, {L("SELECT")})) {
        if (EnLista(previa, {L("UNION"), L("ALL"), L("EXCEPT"), L("INTERSECT"), L("AS")}))
            return false;
        return !(Es(primero, L("INSERT")) && !vioCuerpo);
    }
    if (EnLista(w, {L("SET")})) {
        if (EnLista(previa, {L("DELETE"), L("UPDATE")}))
            return false;
        return !(Es(primero, L("UPDATE")) && !vioSet);
    }
    if (EnLista(w, {L("COMMIT"), L("ROLLBACK")}))
        return !EnLista(previa, {L("OR"), L("CONFLICT")});
    if (EnLista(w, {L("SAVE")}))
        return k + 1 < n && EnLista(T(k + 1), {L("TRAN"), L("TRANSACTION")});
    if (EnLista(w, {L("EXEC"), L("EXECUTE")}) && EnLista(previa, {L("ROW"), L("STATEMENT")}))
        return false; // PostgreSQL's CREATE TRIGGER ... FOR EACH ROW EXECUTE FUNCTION f()
    if (EnLista(w, {L("GRANT")}))
        return !EnLista(previa, {L("WITH")});
    if (EnLista(w, {L("ALTER"), L("DROP")})) {
        if (!Es(primero, L("ALTER")))
            return true;
        return k + 1 < n && EnLista(T(k + 1), {L("TABLE"), L("VIEW"), L("INDEX"), L("TRIGGER"),
                                               L("PROCEDURE"), L("PROC"), L("FUNCTION"), L("DATABASE")});
    }
    return EnLista(w, {L("BEGIN"), L("CREATE"), L("DECLARE"), L("EXEC"), L("EXECUTE"), L("PRINT"),
                       L("TRUNCATE"), L("REVOKE"), L("DENY"), L("USE")});
}

void Traductor::Traducir(QStringView sql, QVector<Sentencia>& salida) {
    const qsizetype previas = salida.size();
    m_rechazo = Sentencia{};
    m_sql = sql;
    ado::sql::Tokenizar(sql, m_t);
    // SQL Server refuses the whole batch; no edit may land inside the open piece, and SQLite
    // runs what comes before it, or takes an open comment as closed. A statement it cannot
    // parse stands for the batch.
    if (!m_t.empty() && ado::sql::Abierto(sql, m_t.back())) {
        salida.append(Sentencia{m_t.back().tipo == Pieza::Comentario
                                    ? QStringLiteral("Missing end comment mark")
                                    : QStringLiteral("Unclosed quotation mark after the character string"),
                                Clase::Comun});
        return;
    }
    m_sig.clear();
    for (int i = 0; i < int(m_t.size()); ++i)
        if (ado::sql::Significativo(m_t[i]))
            m_sig.push_back(i);
    const int n = int(m_sig.size());
    m_prof.assign(n, 0);
    m_par.assign(n, -1);
    std::vector<int>& pila = m_mas; // free until the statements are translated
    pila.clear();
    int profundidad = 0;
    for (int k = 0; k < n; ++k) {
        const QStringView x = T(k);
        if (Tipo(k) != Pieza::Simbolo || x.size() != 1) {
            m_prof[k] = profundidad;
        } else if (x[0] == u'(') {
            m_prof[k] = profundidad++;
            pila.push_back(k);
        } else if (x[0] == u')') {
            profundidad = std::max(0, profundidad - 1);
            m_prof[k] = profundidad;
            if (!pila.empty()) {
                m_par[k] = pila.back();
                m_par[pila.back()] = k;
                pila.pop_back();
            }
        } else {
            m_prof[k] = profundidad;
        }
    }
    // Statement boundaries. Trigger bodies (CREATE TRIGGER ... BEGIN ... END) stay whole.
    int ini = 0;
    bool vioSet = false, vioCuerpo = false, disparador = false;
    for (int k = 0; k < n; ++k) {
        if (k == ini) {
            vioSet = vioCuerpo = false;
            disparador =
                m_destino == Destino::Sqlite && Es(k, L("CREATE")) &&
                ((k + 1 < n && Es(k + 1, L("TRIGGER"))) ||
                 (k + 2 < n && EnLista(T(k + 1), {L("TEMP"), L("TEMPORARY")}) && Es(k + 2, L("TRIGGER"))));
            if (Tipo(k) == Pieza::PuntoYComa)
                ini = k + 1;
            continue;
        }
        if (m_prof[k] != 0)
            continue;
        if (disparador) {
            if (Es(k, L("END")))
                disparador = false;
            continue;
        }
        if (Tipo(k) == Pieza::PuntoYComa) {
            TraducirSentencia(ini, k, salida);
            ini = k + 1;
            continue;
        }
        if (Tipo(k) != Pieza::Palabra)
            continue;
        if (EmpiezaSentencia(k, ini, vioSet, vioCuerpo)) {
            TraducirSentencia(ini, k, salida);
            ini = k;
            vioSet = vioCuerpo = false;
            continue;
        }
        if (Es(k, L("SET")))
            vioSet = true;
        else if (EnLista(T(k), {L("SELECT"), L("VALUES"), L("DEFAULT"), L("EXEC"), L("EXECUTE")}))
            vioCuerpo = true;
    }
    if (ini < n)
        TraducirSentencia(ini, n, salida);
    if (m_rechazo.clase == Clase::Rechazo) {
        salida.resize(previas);
        salida.append(m_rechazo);
    }
}

void Traductor::Rechazar(int nativo, const QString& mensaje) {
    if (m_rechazo.clase == Clase::Rechazo)
        return; // the first construct met names the refusal
    m_rechazo = Sentencia{mensaje + QStringLiteral(" No se ejecutó ninguna sentencia del lote."),
                          Clase::Rechazo, nativo};
}

// A word followed by a parenthesis that calls a function: not a table's column list, a type's
// size, a table hint or a keyword's parenthesis (IN, VALUES...), LEFT and RIGHT excepted.
bool Traductor::EsLlamada(int k, int ini) const {
    if (Tipo(k) != Pieza::Palabra || m_par[k + 1] < 0 || SoloSugerencias(k + 1))
        return false;
    if (EsClave(k) && !EnLista(T(k), {L("LEFT"), L("RIGHT")}))
        return false;
    if (k == ini)
        return true;
    return !EsNombre(k - 1) && !EnLista(T(k - 1), {L("INTO"), L("INSERT"), L("TABLE"), L("REFERENCES"),
                                                   L("AS"), L("FROM"), L("JOIN"), L("UPDATE")});
}

// Refuses the batch when the statement ini..fin holds what the translation cannot keep. A
// trigger body is SQLite's own and passes whole; definitions are not searched for functions
// (their column types look like calls).
void Traductor::Revisar(int ini, int fin) {
    const auto sintaxis = [&](int nativo, QStringView construccion) {
        Rechazar(nativo, QStringLiteral("Sintaxis incorrecta cerca de '%1': el motor %2 no traduce %1 "
                                        "con su sentido de SQL Server.")
                             .arg(construccion, Motor()));
    };
    if (Es(ini, L("CREATE")) &&
        ((ini + 1 < fin && Es(ini + 1, L("TRIGGER"))) ||
         (ini + 2 < fin && EnLista(T(ini + 1), {L("TEMP"), L("TEMPORARY")}) && Es(ini + 2, L("TRIGGER")))))
        return;
    const bool definicion = EnLista(T(ini), {L("CREATE"), L("ALTER"), L("DROP")});
    int casos = 0;
    for (int k = ini; k < fin && m_rechazo.clase != Clase::Rechazo; ++k) {
        const QStringView x = T(k);
        if (Tipo(k) == Pieza::Variable) {
            if (EnLista(x, {L("@@IDENTITY"), L("@@ROWCOUNT")}))
                continue;
            if (x.startsWith(u"@@"))
                Rechazar(195,
                         QStringLiteral("'%1' no es una función que el motor %2 traduzca.").arg(x, Motor()));
            else
                Rechazar(137, QStringLiteral("Debe declarar la variable '%1': el motor %2 no tiene "
                                             "variables.")
                                  .arg(x, Motor()));
            return;
        }
        if (Tipo(k) != Pieza::Palabra || (k > ini && T(k - 1) == u"."))
            continue;
        const bool sigue = k + 1 < fin;
        if (Es(k, L("CASE"))) {
            ++casos;
        } else if (Es(k, L("END"))) {
            if (casos == 0)
                return sintaxis(156, u"BEGIN...END");
            --casos;
        } else if (Es(k, L("ELSE"))) {
            if (casos == 0)
                return sintaxis(156, u"IF...ELSE");
        } else if (Es(k, L("IF"))) {
            // DROP TABLE IF EXISTS, CREATE TABLE IF NOT EXISTS are no control of flow.
            const bool existe = sigue && (Es(k + 1, L("EXISTS")) ||
                                          (k + 2 < fin && Es(k + 1, L("NOT")) && Es(k + 2, L("EXISTS"))));
            if (!(existe && k > ini &&
                  EnLista(T(k - 1), {L("TABLE"), L("INDEX"), L("VIEW"), L("TRIGGER"), L("SEQUENCE"),
                                     L("FUNCTION"), L("ROLE"), L("SCHEMA"), L("DATABASE"), L("COLLATION")})))
                return sintaxis(156, u"IF");
        } else if (Es(k, L("BEGIN"))) {
            if (k == ini && sigue && EnLista(T(k + 1), {L("TRAN"), L("TRANSACTION"), L("DISTRIBUTED")}))
                continue;
            return sintaxis(156, sigue && EnLista(T(k + 1), {L("TRY"), L("CATCH")}) ? u"TRY...CATCH"
                                                                                    : u"BEGIN...END");
        } else if (EnLista(x, kControl)) {
            return sintaxis(156, x.toString().toUpper());
        } else if (Es(k, L("WITH")) && sigue && EsNombre(k + 1) && !Es(k + 1, L("TIES")) && k + 2 < fin &&
                   (Es(k + 2, L("AS")) || T(k + 2) == u"(")) {
            return sintaxis(156, u"WITH (expresión de tabla común)");
        } else if (m_destino == Destino::Sqlite && !definicion && sigue && T(k + 1) == u"(" &&
                   EsLlamada(k, ini) && !EnLista(x, kFuncionesConocidas)) {
            Rechazar(195, QStringLiteral("'%1' no es una función que el motor %2 traduzca.").arg(x, Motor()));
            return;
        }
    }
}

// Drops the significant tokens desde..hasta and whatever lies between them.
void Traductor::Quitar(int desde, int hasta) {
    for (int i = m_sig[desde]; i <= m_sig[hasta]; ++i)
        m_ed.push_back({i, 1, kVacio});
}

// Only hint words (and commas) between the parenthesis at abre and its match.
bool Traductor::SoloSugerencias(int abre) const {
    const int cierra = m_par[abre];
    if (cierra <= abre + 1)
        return false;
    for (int j = abre + 1; j < cierra; ++j) {
        if (T(j) == u",")
            continue;
        if (Tipo(j) != Pieza::Palabra || !EnLista(T(j), kSugerencias))
            return false;
    }
    return true;
}

QString Traductor::Nombre(int k) const {
    const QStringView x = T(k);
    return (Tipo(k) == Pieza::NombreCorchetes || Tipo(k) == Pieza::NombreComillas ? x.mid(1, x.size() - 2)
                                                                                  : x)
        .toString();
}

// BEGIN [DISTRIBUTED] TRAN[SACTION] [name], COMMIT [TRAN[SACTION] | WORK] [name], ROLLBACK
// [TRAN[SACTION] | WORK], ROLLBACK TRAN[SACTION] name, SAVE TRAN[SACTION] name: false for
// anything else.
bool Traductor::Transaccion(int ini, int fin, QVector<Sentencia>& salida) {
    const int largo = fin - ini;
    const bool conTran = largo > 1 && EnLista(T(ini + 1), {L("TRAN"), L("TRANSACTION")});
    const auto agregar = [&](Clase clase, int nombre) {
        salida.append(Sentencia{nombre < fin ? Nombre(nombre) : QString(), clase});
        return true;
    };
    if (Es(ini, L("BEGIN")) && conTran)
        return agregar(Clase::Inicio, ini + 2);
    if (Es(ini, L("BEGIN")) && largo > 2 && Es(ini + 1, L("DISTRIBUTED")))
        return agregar(Clase::Inicio, ini + 3);
    if (Es(ini, L("SAVE")) && conTran && largo == 3)
        return agregar(Clase::Guardar, ini + 2);
    const bool conWork = largo > 1 && Es(ini + 1, L("WORK"));
    if (Es(ini, L("COMMIT")) && (largo == 1 || conTran || conWork || largo == 2))
        return agregar(Clase::Confirmar, fin);
    if (Es(ini, L("ROLLBACK")) && conTran && largo == 3)
        return agregar(Clase::Volver, ini + 2);
    if (Es(ini, L("ROLLBACK")) && (largo == 1 || conTran || conWork || largo == 2))
        return agregar(Clase::Deshacer, fin);
    return false;
}

void Traductor::TraducirSentencia(int ini, int fin, QVector<Sentencia>& salida) {
    if (ini >= fin)
        return;
    Revisar(ini, fin);
    if (m_rechazo.clase == Clase::Rechazo || Transaccion(ini, fin, salida))
        return;
    // Statements that mean nothing to SQLite.
    if (Es(ini, L("SET")) && ini + 1 < fin && EnLista(T(ini + 1), kOpciones))
        return;
    m_ed.clear();
    m_extra.clear();
    if (Es(ini, L("ALTER")) && ini + 1 < fin && Es(ini + 1, L("TABLE"))) {
        for (int k = ini + 2; k + 1 < fin; ++k) {
            if (!(Es(k, L("DISABLE")) || Es(k, L("ENABLE"))) || !Es(k + 1, L("TRIGGER")))
                continue;
            if (m_destino == Destino::Sqlite)
                return;
            if (k + 2 < fin && Es(k + 2, L("ALL")))
                Reemplazar(k + 2, u"USER");
            break;
        }
    }
    if (Es(ini, L("DELETE")) && ini + 1 < fin && !Es(ini + 1, L("FROM")) && EsNombre(ini + 1))
        Antes(ini + 1, u"FROM ");
    if (Es(ini, L("INSERT")))
        Insertar(ini, fin);
    const bool sqlite = m_destino == Destino::Sqlite;
    bool hayMas = false;
    for (int k = ini; k < fin; ++k) {
        const Pieza tipo = Tipo(k);
        const QStringView x = T(k);
        hayMas = hayMas || (tipo == Pieza::Simbolo && x == u"+");
        const bool llamada = k + 1 < fin && T(k + 1) == u"(";
        if (tipo == Pieza::NombreCorchetes && x.compare(L("[dbo]"), Qt::CaseInsensitive) == 0 &&
            k + 2 < fin && T(k + 1) == u"." && EsNombre(k + 2)) {
            Quitar(k, k + 1); // [dbo].[table]
            ++k;
        } else if (tipo == Pieza::NombreCorchetes) {
            QString nombre = x.mid(1, x.endsWith(u']') ? x.size() - 2 : x.size() - 1).toString();
            nombre.replace(QStringLiteral("]]"), QStringLiteral("]"));
            nombre.replace(u'"', QStringLiteral("\"\""));
            if (m_destino == Destino::Postgres)
                nombre = nombre.toLower();
            m_extra.push_back(u'"' + nombre + u'"');
            Reemplazar(k, m_extra.back());
        } else if (tipo == Pieza::Texto) {
            const QStringView literal = x[0] != u'\'' ? x.mid(1) : x; // N'...'
            // In place of the token, so that it stays ahead of a LIMIT written after it.
            if (m_destino == Destino::Sqlite && ComparadoConExpresion(k, ini, fin)) {
                m_extra.push_back(literal.toString() + QStringLiteral(" COLLATE NOCASE"));
                Reemplazar(k, m_extra.back());
            } else if (literal.size() != x.size()) {
                Reemplazar(k, literal);
            }
        } else if (tipo == Pieza::Variable) {
            if (x.compare(L("@@IDENTITY"), Qt::CaseInsensitive) == 0)
                Reemplazar(k, sqlite ? u"last_insert_rowid()" : u"lastval()");
            else if (sqlite && x.compare(L("@@ROWCOUNT"), Qt::CaseInsensitive) == 0)
                Reemplazar(k, u"changes()");
        } else if (tipo == Pieza::Palabra) {
            if (Es(k, L("WITH")) && llamada && m_par[k + 1] > 0 && SoloSugerencias(k + 1)) {
                Quitar(k, m_par[k + 1]);
                k = m_par[k + 1];
            } else if (Es(k, L("TOP")) && k > ini &&
                       EnLista(T(k - 1), {L("SELECT"), L("DISTINCT"), L("ALL")})) {
                Top(k, ini, fin);
            } else if (m_destino == Destino::Postgres && Es(k, L("LIKE"))) {
                Like(k, ini, fin);
            } else if (Es(k, L("DBO")) && k + 2 < fin && T(k + 1) == u"." && EsNombre(k + 2)) {
                Quitar(k, k + 1);
                ++k;
            } else if (llamada && m_par[k + 1] > 0) {
                if (Es(k, L("LEN"))) {
                    Reemplazar(k, u"length");
                    Despues(k + 1, u"rtrim(");
                    Antes(m_par[k + 1], u")");
                } else if (Es(k, L("ISNULL"))) {
                    Reemplazar(k, sqlite ? u"ifnull" : u"coalesce");
                } else if (sqlite && Es(k, L("SUBSTRING"))) {
                    Reemplazar(k, u"substr");
                } else if (Es(k, L("SCOPE_IDENTITY"))) {
                    Reemplazar(k, sqlite ? u"last_insert_rowid" : u"lastval");
                } else if (Es(k, L("GETDATE")) && m_par[k + 1] == k + 2) {
                    Reemplazar(k, sqlite ? u"datetime('now','localtime')" : u"LOCALTIMESTAMP");
                    Quitar(k + 1, k + 2);
                    k += 2;
                }
            }
        } else if (x == u"(" && k > ini && m_par[k] > 0 && EsNombre(k - 1) && !Es(k - 1, L("VALUES")) &&
                   SoloSugerencias(k)) {
            Quitar(k, m_par[k]); // FROM t (nolock)
            k = m_par[k];
        }
    }
    if (hayMas)
        Concatenaciones(ini, fin);
    salida.append(Sentencia{Componer(ini, fin), Clase::Comun});
}

// A text compared with an expression such as LTRIM(RTRIM(code)): the expression has lost its
// column's NOCASE, and the ERP's collation ignores case everywhere. Plain columns keep their
// own collation.
bool Traductor::ComparadoConExpresion(int k, int ini, int fin) const {
    const auto esComparacion = [&](int j) {
        return Tipo(j) == Pieza::Simbolo &&
               EnLista(T(j), {L("="), L("<>"), L("!="), L("<"), L(">"), L("<="), L(">=")});
    };
    if (k + 1 < fin && Es(k + 1, L("COLLATE")))
        return false;
    if (k - 2 >= ini && esComparacion(k - 1) && T(k - 2) == u")")
        return true;
    return k + 2 < fin && esComparacion(k + 1) && Tipo(k + 2) == Pieza::Palabra && k + 3 < fin &&
           T(k + 3) == u"(";
}

// INSERT [INTO] table [(columns)] ...: INTO is required by SQLite, and without a column list
// the identity column is left out, as SQL Server does.
void Traductor::Insertar(int ini, int fin) {
    int k = ini + 1;
    if (k < fin && !Es(k, L("INTO")) && EsNombre(k))
        Antes(k, u"INTO ");
    else
        ++k;
    if (k >= fin || !EsNombre(k))
        return;
    int nombre = k;
    while (nombre + 2 < fin && T(nombre + 1) == u"." && EsNombre(nombre + 2))
        nombre += 2;
    if (nombre + 1 >= fin || !m_catalogo ||
        !EnLista(T(nombre + 1), {L("SELECT"), L("VALUES"), L("EXEC"), L("EXECUTE")}))
        return;
    QStringView tabla = T(nombre);
    if (Tipo(nombre) != Pieza::Palabra)
        tabla = tabla.mid(1, tabla.size() - 2);
    QString columnas = m_catalogo->ColumnasInsertables(tabla);
    if (columnas.isEmpty())
        return;
    m_extra.push_back(u' ' + columnas);
    Despues(nombre, m_extra.back());
}

// TOP n moves to LIMIT n at the end of its SELECT: before the parenthesis that closes a
// subquery, or at the end of the statement; an arm of a compound becomes a subquery.
void Traductor::Top(int k, int ini, int fin) {
    int ultimo = k + 1; // last token of the count
    if (ultimo >= fin)
        return;
    if (T(ultimo) == u"(" && m_par[ultimo] > 0)
        ultimo = m_par[ultimo];
    const int primeroCuenta = k + 1;
    // The count moves as written: only numbers, variables and operators, never a literal or
    // anything else that has edits of its own. SQLite refuses the TOP it is left with.
    for (int j = primeroCuenta; j <= ultimo; ++j)
        if (Tipo(j) != Pieza::Numero && Tipo(j) != Pieza::Variable && Tipo(j) != Pieza::Simbolo)
            return;
    int cola = ultimo;
    bool porcentaje = false;
    if (cola + 1 < fin && Es(cola + 1, L("PERCENT"))) {
        porcentaje = true;
        ++cola;
    }
    if (cola + 2 < fin && Es(cola + 1, L("WITH")) && Es(cola + 2, L("TIES")))
        cola += 2;
    Quitar(k, cola);
    if (porcentaje)
        return;
    const ado::sql::Token& a = m_t[m_sig[primeroCuenta]];
    const ado::sql::Token& b = m_t[m_sig[ultimo]];
    const QStringView cuenta = m_sql.mid(a.inicio, b.inicio + b.largo - a.inicio);
    const int d = m_prof[k];
    const std::initializer_list<L> compuestos = {L("UNION"), L("EXCEPT"), L("INTERSECT")};
    const int select = Es(k - 1, L("SELECT")) ? k - 1 : k - 2; // SELECT [DISTINCT | ALL] TOP
    int previo = select - 1;
    if (previo > ini && Es(previo, L("ALL")))
        --previo;
    const bool tras = previo >= ini && m_prof[previo] == d && EnLista(T(previo), compuestos);
    // The arm ends at a compound keyword of its level, at the parenthesis that closes its
    // subquery, or with the statement.
    int j = cola + 1;
    bool ante = false, orden = false;
    for (; j < fin && m_prof[j] >= d; ++j) {
        if (m_prof[j] != d)
            continue;
        if (EnLista(T(j), compuestos)) {
            ante = true;
            break;
        }
        orden = orden || Es(j, L("ORDER"));
    }
    // In a compound SQLite limits only the whole: the arm becomes a subquery with its own
    // LIMIT. The last arm's ORDER BY sorts the whole compound, so that arm cannot be cut out.
    if (tras && !ante && orden) {
        Rechazar(102,
                 QStringLiteral("Sintaxis incorrecta cerca de 'TOP': el motor SQLite no puede limitar el "
                                "último SELECT de un UNION que termina en ORDER BY."));
        return;
    }
    const bool brazo = tras || ante;
    if (brazo)
        Antes(select, u"SELECT * FROM (");
    // PostgreSQL wants a name for the subquery.
    const bool sqlite = m_destino == Destino::Sqlite;
    if (j < fin) {
        Antes(j, u" LIMIT ");
        Antes(j, cuenta);
        if (brazo)
            Antes(j, sqlite ? u") " : u") AS brazo ");
        return;
    }
    Despues(fin - 1, u" LIMIT ");
    Despues(fin - 1, cuenta);
    if (brazo)
        Despues(fin - 1, sqlite ? u")" : u") AS brazo");
}

// x [NOT] LIKE p on PostgreSQL: ILIKE, under the database's deterministic collation, and a
// literal pattern without an escape character unless it declares one.
void Traductor::Like(int k, int ini, int fin) {
    Antes(k > ini && Es(k - 1, L("NOT")) ? k - 1 : k, u"COLLATE \"default\" ");
    Reemplazar(k, u"ILIKE");
    const int patron = k + 1;
    if (patron >= fin || (Tipo(patron) != Pieza::Texto && Tipo(patron) != Pieza::Marcador))
        return;
    const int sigue = patron + 1;
    if (sigue >= fin || T(sigue) == u")" || Tipo(sigue) == Pieza::PuntoYComa ||
        (EsClave(sigue) && !EnLista(T(sigue), {L("ESCAPE"), L("COLLATE")})))
        Despues(patron, u" ESCAPE ''");
}

// "+" joins texts (||) in a sum that has a text term at its own level: a text literal, a text
// function, or a parenthesised sum that is itself a text.
void Traductor::Concatenaciones(int ini, int fin) {
    struct Suma {
        int desde; // first of its "+" in m_mas
        bool texto;
    };
    std::vector<int>& mas = m_mas;
    mas.clear();
    Suma pila[64];
    int nivel = 0;
    pila[0] = {0, false};
    auto cerrar = [&] {
        Suma& s = pila[nivel];
        if (s.texto)
            for (size_t i = size_t(s.desde); i < mas.size(); ++i)
                Reemplazar(mas[i], kConcatenar);
        mas.resize(size_t(s.desde));
        s = {int(mas.size()), false};
    };
    for (int k = ini; k < fin; ++k) {
        const Pieza tipo = Tipo(k);
        const QStringView x = T(k);
        if (tipo == Pieza::Simbolo && x == u"(") {
            if (nivel + 1 < 64)
                pila[++nivel] = {int(mas.size()), false};
            continue;
        }
        if (tipo == Pieza::Simbolo && x == u")") {
            const bool textoDentro = pila[nivel].texto;
            cerrar();
            if (nivel > 0)
                --nivel;
            const int abre = m_par[k];
            const bool esLlamada = abre > ini && Tipo(abre - 1) == Pieza::Palabra && !EsClave(abre - 1);
            if (esLlamada ? EnLista(T(abre - 1), kFuncionesTexto) : textoDentro)
                pila[nivel].texto = true;
            continue;
        }
        switch (tipo) {
        case Pieza::Texto:
            pila[nivel].texto = true;
            break;
        case Pieza::Simbolo:
            if (x == u"+")
                mas.push_back(k);
            else if (x != u"." && x != u"*" && x != u"/" && x != u"%" && x != u"-")
                cerrar();
            break;
        case Pieza::Palabra:
        case Pieza::NombreComillas:
        case Pieza::NombreCorchetes: {
            const bool siguePunto = k + 1 < fin && (T(k + 1) == u"(" || T(k + 1) == u".");
            if (tipo == Pieza::Palabra && EsClave(k) && !siguePunto)
                cerrar();
            else if (!siguePunto && m_catalogo && !pila[nivel].texto &&
                     m_catalogo->ColumnaDeTexto(tipo == Pieza::Palabra ? x : x.mid(1, x.size() - 2)))
                pila[nivel].texto = true;
            break;
        }
        case Pieza::PuntoYComa:
            cerrar();
            break;
        default:
            break;
        }
    }
    while (nivel > 0) {
        cerrar();
        --nivel;
    }
    cerrar();
}

// The statement's source with the edits applied; the stretches between edited tokens are
// copied whole.
QString Traductor::Componer(int ini, int fin) {
    std::stable_sort(m_ed.begin(), m_ed.end(), [](const Edicion& a, const Edicion& b) {
        return a.token != b.token ? a.token < b.token : a.lugar < b.lugar;
    });
    const int primero = m_sig[ini];
    const int ultimo = m_sig[fin - 1];
    const int finTexto = m_t[ultimo].inicio + m_t[ultimo].largo;
    QString texto;
    texto.reserve(finTexto - m_t[primero].inicio + 16);
    // Pieces that were not neighbours in the source may meet only where they stay apart.
    const auto pegar = [&texto](QStringView pieza) {
        if (!texto.isEmpty() && !pieza.isEmpty() && SeFunden(texto.back(), pieza.front()))
            texto += u' ';
        texto += pieza;
    };
    int copiado = m_t[primero].inicio; // source copied up to here
    size_t e = 0;
    while (e < m_ed.size() && m_ed[e].token < primero)
        ++e;
    while (e < m_ed.size() && m_ed[e].token <= ultimo) {
        const int i = m_ed[e].token;
        const ado::sql::Token& t = m_t[i];
        pegar(m_sql.mid(copiado, t.inicio - copiado));
        bool reemplazado = false;
        for (; e < m_ed.size() && m_ed[e].token == i; ++e) {
            const Edicion& ed = m_ed[e];
            if (ed.lugar == 1) {
                if (!reemplazado)
                    pegar(ed.texto);
                reemplazado = true;
                continue;
            }
            if (ed.lugar == 2 && !reemplazado) {
                pegar(ado::sql::Texto(m_sql, t));
                reemplazado = true;
            }
            pegar(ed.texto);
        }
        if (!reemplazado)
            pegar(ado::sql::Texto(m_sql, t));
        copiado = t.inicio + t.largo;
    }
    pegar(m_sql.mid(copiado, finTexto - copiado));
    qsizetype largo = texto.size();
    while (largo > 0 && texto[largo - 1].isSpace())
        --largo;
    texto.truncate(largo);
    return texto;
}

bool EmpiezaCon(QStringView texto, std::initializer_list<QLatin1StringView> palabras) {
    qsizetype i = 0;
    while (i < texto.size() && !texto[i].isLetter())
        ++i;
    qsizetype j = i;
    while (j < texto.size() && texto[j].isLetter())
        ++j;
    return EnLista(texto.mid(i, j - i), palabras);
}

bool CuentaFilas(QStringView texto) {
    return EmpiezaCon(texto, {L("INSERT"), L("UPDATE"), L("DELETE"), L("REPLACE")});
}

QString Unir(const QVector<Sentencia>& sentencias) {
    QStringList partes;
    for (const Sentencia& s : sentencias) {
        switch (s.clase) {
        case Clase::Inicio:
            partes << QStringLiteral("BEGIN");
            break;
        case Clase::Confirmar:
            partes << QStringLiteral("COMMIT");
            break;
        case Clase::Deshacer:
            partes << QStringLiteral("ROLLBACK");
            break;
        case Clase::Guardar:
            partes << QStringLiteral("SAVEPOINT ") + s.texto;
            break;
        case Clase::Volver:
            partes << QStringLiteral("ROLLBACK TO ") + s.texto;
            break;
        case Clase::Rechazo:
            partes << QStringLiteral("RECHAZADO %1: %2").arg(s.nativo).arg(s.texto);
            break;
        case Clase::Comun:
            partes << s.texto;
            break;
        }
    }
    return partes.join(QStringLiteral(";\n"));
}

QString TraducirLote(const QString& sql, Destino destino) {
    // The way the engine translates: through the batch's shape.
    Forma forma;
    forma.De(sql);
    Traductor traductor(destino);
    QVector<Sentencia> plantilla;
    traductor.Traducir(forma.Clave(), plantilla);
    return Unir(forma.ConLiterales(plantilla));
}

} // namespace traductor
