#pragma once

// What the translation needs to know of a SQLite database's tables, read on first use and
// kept until Olvidar (after a change of the catalogue) or Usar (another database). Also for
// whoever sends translated statements on a handle of their own: give it that handle and pass
// it to Traductor::PonerCatalogo to translate as the engine does.

#include "Traductor.h"

#include <QHash>

struct sqlite3;

namespace sqlite {

class CatalogoSqlite final : public traductor::Traductor::Catalogo {
public:
    explicit CatalogoSqlite(sqlite3* db = nullptr) : m_db(db) {}

    void Usar(sqlite3* db) {
        m_db = db;
        Olvidar();
    }
    void Olvidar() {
        m_columnasInsertables.clear();
        m_columnasDeTexto.clear();
    }

    QString ColumnasInsertables(QStringView tabla) override;
    bool ColumnaDeTexto(QStringView columna) override;

private:
    sqlite3* m_db;
    QHash<QString, QString> m_columnasInsertables; // by table name in lower case
    QHash<QString, bool> m_columnasDeTexto;        // by column name in lower case; read once
};

} // namespace sqlite
