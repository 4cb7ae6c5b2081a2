/*
 * Finds every base table whose columns carry article codes and counts the rows in them that still
 * hold codes the recoded pairs took away. The static Contar drives the path: Quitados picks the
 * codes from the results, Leer reads the tables and their code columns from the catalogue, and the
 * instance Contar counts them. Codes go in batches of up to 200, each batch in one UNION ALL
 * statement over all the tables. When that statement fails, the batch is counted table by table,
 * and each table that cannot be counted gives one line in fallas.
 */
#include "ReferenciasRestantes.h"

#include "Ado.h"
#include "DB_Dll.h"
#include "LexicoSql.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

// Codes per statement: one IN list each, well below every engine's limit on terms. (A row
// holding codes of two lists in two of its columns is counted once for each.)
constexpr qsizetype kCodigosPorConsulta = 200;

// Matched as a case-insensitive prefix of the column name, so IDARTICULO and IDARTICULOINSUMO both
// qualify.
const QString kFamilia = QStringLiteral("IDARTICULO");

QString Texto(ado::Recordset& filas, const char* columna) {
    return filas.Fields(QString::fromLatin1(columna)).Value.toString();
}

// A name from the catalogue as the statement writes it: plain names as they are, any other
// bracketed (the embedded engine translates brackets as SQL Server reads them).
QString Nombre(const QString& nombre) {
    // Example: IDARTICULO stays as it is, "Stock Dep" has a blank and becomes [Stock Dep], and a]b
    // becomes [a]]b] with its closing bracket doubled.
    static const QRegularExpression simple(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (simple.match(nombre).hasMatch())
        return nombre;
    return QLatin1Char('[') + QString(nombre).replace(QLatin1Char(']'), QStringLiteral("]]")) +
           QLatin1Char(']');
}

} // namespace

ReferenciasRestantes ReferenciasRestantes::Leer(ado::Connection& conexion) {
    QSet<QString> tablas;
    // The type restriction is checked again in the loop, so only rows whose TABLE_TYPE is TABLE
    // (in any case) enter the set and views are left out.
    auto filas = conexion.OpenSchema(ado::adSchemaTables,
                                     {QVariant(), QVariant(), QVariant(), QStringLiteral("TABLE")});
    for (; !filas->IsEOF(); filas->MoveNext())
        if (Texto(*filas, "TABLE_TYPE").compare(QLatin1String("TABLE"), Qt::CaseInsensitive) == 0)
            tablas.insert(Texto(*filas, "TABLE_NAME"));

    ReferenciasRestantes referencias;
    // Maps a table name to its position in m_tablas, so all of a table's code columns gather under
    // one entry, with tables in the order the catalogue first names them.
    QHash<QString, qsizetype> indice;
    auto columnas =
        conexion.OpenSchema(ado::adSchemaColumns, {QVariant(), QVariant(), QVariant(), QVariant()});
    for (; !columnas->IsEOF(); columnas->MoveNext()) {
        const QString tabla = Texto(*columnas, "TABLE_NAME");
        const QString columna = Texto(*columnas, "COLUMN_NAME");
        // The table set is a case-sensitive QSet, so a column counts only when its TABLE_NAME
        // matches the name read from the table schema exactly.
        if (!tablas.contains(tabla) || !columna.startsWith(kFamilia, Qt::CaseInsensitive))
            continue;
        auto it = indice.constFind(tabla);
        if (it == indice.cend()) {
            it = indice.insert(tabla, referencias.m_tablas.size());
            referencias.m_tablas.append({tabla, {}});
        }
        referencias.m_tablas[*it].columnas.append(columna);
    }
    return referencias;
}

namespace {

// Codes as a server compares them: trailing blanks do not count, leading ones do.
QString SinBlancosFinales(QString codigo) {
    // Only spaces are chopped, one at a time: "AB  " becomes "AB", while " AB" and a trailing tab
    // are kept.
    while (codigo.endsWith(QLatin1Char(' ')))
        codigo.chop(1);
    return codigo;
}

// Example: columns IDARTICULO and IDARTICULOINSUMO with the list ('A','B') give "IDARTICULO IN
// ('A','B') OR IDARTICULOINSUMO IN ('A','B')".
QString Condicion(const ReferenciasRestantes::Tabla& tabla, const QString& lista) {
    QStringList condiciones;
    for (const QString& columna : tabla.columnas)
        condiciones << Nombre(columna) + QStringLiteral(" IN ") + lista;
    return condiciones.join(QStringLiteral(" OR "));
}

} // namespace

ReferenciasRestantes::Cuenta ReferenciasRestantes::Contar(ado::Connection& conexion,
                                                          const QStringList& codigos) const {
    Cuenta cuenta;
    // A table that failed in one batch is skipped in every later batch, so it has at most one line
    // in fallas and its count leaves out the batches after the failure.
    QSet<QString> fallidas; // each table's failure said once
    // With no tables, nothing is sent. Example: 450 codes give batches starting at 0, 200 and 400,
    // of sizes 200, 200 and 50.
    for (qsizetype desde = 0; desde < codigos.size() && !m_tablas.isEmpty(); desde += kCodigosPorConsulta) {
        QStringList literales;
        for (const QString& codigo : codigos.mid(desde, kCodigosPorConsulta))
            literales << ado::sql::Literal(codigo);
        const QString lista = QLatin1Char('(') + literales.join(QLatin1Char(',')) + QLatin1Char(')');
        QStringList brazos;
        for (qsizetype i = 0; i < m_tablas.size(); ++i)
            brazos << QStringLiteral("SELECT %1, COUNT(*) FROM ").arg(i) + Nombre(m_tablas[i].nombre) +
                          QStringLiteral(" WHERE ") + Condicion(m_tablas[i], lista);
        // Counts build up across batches under the upper-cased table name. A zero count adds
        // nothing, so tables with no rows never appear. An index outside m_tablas is ignored, and
        // a closed recordset ends the loop.
        const auto sumar = [&](ado::Recordset& filas) {
            for (; filas.State() != ado::adStateClosed && !filas.IsEOF(); filas.MoveNext()) {
                const int tabla = filas.Fields(0).Value.toInt();
                const long n = filas.Fields(1).Value.toLongLong();
                if (n > 0 && tabla >= 0 && tabla < m_tablas.size())
                    cuenta.filas[m_tablas[tabla].nombre.toUpper()] += n;
            }
        };
        try {
            if (auto filas = conexion.Execute(brazos.join(QStringLiteral(" UNION ALL ")), nullptr, -1))
                sumar(*filas);
            // The combined statement succeeded, so this batch skips the table-by-table fallback.
            continue;
        } catch (const ErrorEjecucion&) {
        }
        for (qsizetype i = 0; i < m_tablas.size(); ++i) {
            if (fallidas.contains(m_tablas[i].nombre))
                continue;
            try {
                if (auto filas = conexion.Execute(brazos[i], nullptr, -1))
                    sumar(*filas);
            } catch (const ErrorEjecucion& e) {
                fallidas.insert(m_tablas[i].nombre);
                // The error text is simplified, so a multi-line database message stays on one
                // line.
                cuenta.fallas << QStringLiteral("no se pudo contar %1: %2")
                                     .arg(m_tablas[i].nombre, e.Description().simplified());
            }
        }
    }
    return cuenta;
}

QStringList ReferenciasRestantes::Quitados(const QList<Recodificacion::Resultado>& resultados) {
    QSet<QString> nuevos;
    // The first pass collects the new code of every recoded pair, with trailing blanks removed and
    // case folded, so that codes are compared the way the database compares them.
    for (const Recodificacion::Resultado& r : resultados)
        if (r.estado == Recodificacion::Estado::Recodificado)
            nuevos.insert(SinBlancosFinales(r.nuevo).toCaseFolded());
    QStringList codigos;
    for (const Recodificacion::Resultado& r : resultados) {
        // Pairs with no set, dry-run statistics and in-place renames remove no code, so they are
        // skipped.
        if (r.estado != Recodificacion::Estado::Recodificado || !r.conjunto ||
            *r.conjunto == ConjuntoSentencias::Conjunto::Estadisticas ||
            *r.conjunto == ConjuntoSentencias::Conjunto::RenombreEnSitio)
            continue;
        // Example: after A→B and B→C, B is a new code, so the second pair's B is not counted. A
        // rename from "abc" to "ABC" folds to the same key and is also excluded.
        const QString almacenado = r.almacenado.isEmpty() ? r.actual : r.almacenado;
        // Counted under a code still in use, every row of the article that took it would count.
        if (!nuevos.contains(SinBlancosFinales(almacenado).toCaseFolded()))
            codigos << almacenado;
    }
    return codigos;
}

ReferenciasRestantes::Cuenta
ReferenciasRestantes::Contar(const QList<Recodificacion::Resultado>& resultados) {
    const QStringList codigos = Quitados(resultados);
    // Returns an empty count without touching the database.
    if (codigos.isEmpty())
        return {};
    try {
        // Leer raises ErrorEjecucion when the catalogue cannot be read. The instance Contar
        // catches its own statement failures, so only catalogue errors reach this handler.
        return Leer(gDB().gCnn()).Contar(gDB().gCnn(), codigos);
    } catch (const ErrorEjecucion& e) {
        // The failure becomes the only line of fallas, with no rows counted.
        return {
            {},
            {QStringLiteral("no se pudieron leer las tablas del catalogo: ") + e.Description().simplified()}};
    }
}
