#include "CatalogoSqlite.h"

#include "SentenciaSqlite.h"
#include "TiposSqlite.h"

#include <QStringList>

namespace sqlite {

bool CatalogoSqlite::ColumnaDeTexto(QStringView columna) {
    if (!m_db)
        return false;
    if (m_columnasDeTexto.isEmpty()) {
        // A name counts as text only when every table and view that has it declares it text.
        SentenciaSqlite sentencia;
        // Unreadable now (a locked catalogue): nothing counts as text, and it is asked again.
        if (Preparar(m_db,
                     "SELECT p.name, p.type FROM sqlite_master m JOIN pragma_table_info(m.name) p "
                     "WHERE m.type IN ('table', 'view') AND p.type <> ''",
                     sentencia) != SQLITE_OK)
            return false;
        sqlite3_stmt* s = sentencia.get();
        while (sqlite3_step(s) == SQLITE_ROW) {
            const QString nombre =
                QString(reinterpret_cast<const QChar*>(sqlite3_column_text16(s, 0))).toLower();
            const bool texto =
                TipoDeclarado(QString(reinterpret_cast<const QChar*>(sqlite3_column_text16(s, 1))))
                    .largoTexto >= 0;
            const auto visto = m_columnasDeTexto.constFind(nombre);
            m_columnasDeTexto.insert(nombre,
                                     visto == m_columnasDeTexto.cend() ? texto : visto.value() && texto);
        }
        if (m_columnasDeTexto.isEmpty())
            m_columnasDeTexto.insert(QString(), false); // read, and empty
    }
    return m_columnasDeTexto.value(columna.toString().toLower(), false);
}

QString CatalogoSqlite::ColumnasInsertables(QStringView tabla) {
    if (!m_db)
        return {};
    const QString clave = tabla.toString().toLower();
    const auto guardada = m_columnasInsertables.constFind(clave);
    if (guardada != m_columnasInsertables.cend())
        return guardada.value();
    QString columnas;
    SentenciaSqlite sentencia;
    // The identity is the INTEGER PRIMARY KEY of a table declared with AUTOINCREMENT. An
    // unreadable catalogue gives no column list (the statement then names none) and is asked again.
    if (Preparar(m_db,
                 "SELECT p.name, p.pk FROM sqlite_master m JOIN pragma_table_info(m.name) p "
                 "WHERE m.type = 'table' AND m.name = ?1 COLLATE NOCASE AND m.sql LIKE '%AUTOINCREMENT%' "
                 "ORDER BY p.cid",
                 sentencia) != SQLITE_OK)
        return {};
    sqlite3_stmt* s = sentencia.get();
    Enlazar(s, 1, clave);
    QStringList nombres;
    bool identidad = false;
    while (sqlite3_step(s) == SQLITE_ROW) {
        if (sqlite3_column_int(s, 1) > 0) {
            identidad = true;
            continue;
        }
        QString nombre(reinterpret_cast<const QChar*>(sqlite3_column_text16(s, 0)));
        nombre.replace(u'"', QStringLiteral("\"\""));
        nombres << u'"' + nombre + u'"';
    }
    if (identidad && !nombres.isEmpty())
        columnas = u'(' + nombres.join(u',') + u')';
    m_columnasInsertables.insert(clave, columnas);
    return columnas;
}

} // namespace sqlite
