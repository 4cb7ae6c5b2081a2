/*
 * Turns column/value pairs into INSERT or UPDATE text and adapts statements to the connection's
 * dialect. AgregaCampo appends one pair whose value SQLValue has already made a literal;
 * ArmaSentencia joins a list into one statement, appends it to the caller's list and, unless told
 * to keep them, resets the pairs, so the usual order is several AgregaCampo calls, then one
 * ArmaSentencia. VerificaCampos walks the ADO column schema one guarded Rutina step at a time and
 * drops the whole list when any step does not finish.
 */
#include "Sentencias.h"

#include "DB_Dll.h"
#include "Funciones.h"
#include "Rutina.h"

namespace ModGlobalIF {

// Function-local static: built on first call and shared by every caller that takes the default.
ListaPares& Pares() {
    static ListaPares pares;
    return pares;
}

void AgregaCampo(const QString& campo, QString& valor, const QString& marca, bool nuevaLista,
                 ListaPares& pares) {
    // Either branch leaves the pair to fill as the list's last entry.
    if (nuevaLista)
        pares = ListaPares{ParCampo{}};
    else
        pares.append(ParCampo{});
    // Quotes are stripped from the caller's own string, since valor is a reference.
    valor.remove(u'\'');
    ParCampo& par = pares.last();
    par.Campo = campo;
    par.Literal = valor.toUpper() == QStringLiteral("NULL") ? QStringLiteral("Null")
                                                            : gDB().SQLValue(valor, marca).toString();
}

void ArmaSentencia(ListaPares& pares, QStringList& sentencias, const QString& tabla, bool esUpdate,
                   QString& where, bool conservaPares) {
    QStringList partes;
    if (esUpdate) {
        for (const ParCampo& par : pares)
            partes << par.Campo + QStringLiteral(" = ") + par.Literal;
        if (!where.contains(QStringLiteral("WHERE"), Qt::CaseInsensitive))
            where = QStringLiteral(" WHERE ") + where;
        // Example: pairs (A,'1'),(B,Null) with where "ID=5" give "UPDATE T SET A = '1',B = Null
        // WHERE ID=5".
        sentencias << QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ") + partes.join(u',') + u' ' +
                          where;
    } else {
        QStringList literales;
        for (const ParCampo& par : pares) {
            partes << par.Campo;
            literales << par.Literal;
        }
        // Example: the same pairs give "INSERT INTO T (A,B) VALUES ('1',Null)".
        sentencias << QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + partes.join(u',') +
                          QStringLiteral(") VALUES (") + literales.join(u',') + u')';
    }
    // The reset leaves one empty pair, not an empty list.
    if (!conservaPares)
        pares = ListaPares{ParCampo{}};
}

void ArmaSentencia(ListaPares& pares, QStringList& sentencias, const QString& tabla) {
    QString where;
    ArmaSentencia(pares, sentencias, tabla, false, where);
}

QString AdaptaSQL(const QString& texto) {
    if (!gDB().gConnString.contains(QStringLiteral("oracle"), Qt::CaseInsensitive))
        return texto;
    // A single word is taken as a function name: only LEN (any case) changes.
    if (Funciones::CuentaPalabras(texto) < 2)
        return texto.compare(QStringLiteral("LEN"), Qt::CaseInsensitive) == 0 ? QStringLiteral("LENGTH")
                                                                              : texto;
    if (!texto.contains(QStringLiteral("top "), Qt::CaseInsensitive))
        return texto;
    // Trace: "select top 10 * from T" has top 7, asterisco 14 and count " 10 ", giving "select  *
    // from T WHERE ROWNUM <=  10 ".
    const qsizetype top = texto.indexOf(QStringLiteral("top"), 0, Qt::CaseInsensitive);
    const qsizetype asterisco = texto.indexOf(u'*', top);
    if (asterisco < 0)
        return texto; // no "TOP n *" form to rewrite
    const qsizetype inicioCuenta = top + 3;
    return texto.left(top) + QStringLiteral(" * ") + texto.mid(asterisco + 1) +
           QStringLiteral(" WHERE ROWNUM <= ") + texto.mid(inicioCuenta, asterisco - inicioCuenta);
}

QString VerificaCampos(const QString& tabla, const QString& sin1, const QString& sin2, const QString& sin3,
                       bool corchetes, QString& tipos) {
    tipos.clear();
    QString lista;
    DB_Dll& db = gDB();
    std::shared_ptr<ado::Recordset> columnas;
    Rutina rutina(QStringLiteral("VerificaCampos"));
    // A step that did not finish (left, or passed over with Ignore) leaves the list short:
    // nothing is returned rather than part of the table taken for all of it.
    const auto hecho = [&](const Rutina::Paso& paso) {
        // terminado is set only at the step's last line, so hecho is true only when the step ran
        // to its end and Ejecutar returned true.
        bool terminado = false;
        return rutina.Ejecutar({[&] {
            paso();
            terminado = true;
        }}) && terminado;
    };
    const auto sinLista = [&] {
        tipos.clear();
        return QString();
    };

    if (!hecho([&] {
            // Restrictions are catalog, schema, table, column; the null entries match any schema
            // and any column.
            columnas =
                db.gCnn().OpenSchema(ado::adSchemaColumns, {db.gDBName, QVariant(), tabla, QVariant()});
        }) ||
        !columnas)
        return sinLista();
    bool primera = true;
    // Each row is read in one guarded step and advanced in another; the loop ends at the first
    // read step that finds EOF.
    for (;;) {
        bool hayFila = false;
        if (!hecho([&] {
                if (columnas->IsEOF())
                    return;
                hayFila = true;
                const QString nombre =
                    Funciones::TextoCampo(columnas->Fields(QStringLiteral("COLUMN_NAME")).Value);
                const QString tipo =
                    Funciones::TextoCampo(columnas->Fields(QStringLiteral("DATA_TYPE")).Value);
                // An excluded column returns from the step before anything is added; the step
                // still counts as finished and the loop moves on.
                for (const QString* sin : {&sin1, &sin2, &sin3}) {
                    if (nombre.compare(*sin, Qt::CaseInsensitive) == 0)
                        return;
                }
                // No separator before the first kept column: columns a and b give "[a],[b]", and
                // their type codes are joined the same way.
                const QString separador = primera ? QString() : QStringLiteral(",");
                lista += separador + (corchetes ? u'[' + nombre + u']' : nombre);
                tipos += separador + tipo;
                primera = false;
            }))
            return sinLista();
        // EOF reached: the full list is returned, empty when no column was kept.
        if (!hayFila)
            return lista;
        if (!hecho([&] { columnas->MoveNext(); }))
            return sinLista();
    }
}

} // namespace ModGlobalIF
