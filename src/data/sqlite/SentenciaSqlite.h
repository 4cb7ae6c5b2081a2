#pragma once

// The owner of a prepared SQLite statement, as Manejador is of an ODBC handle: the statement
// is finalized however the scope that holds it ends.

#include <memory>
#include <sqlite3.h>

namespace sqlite {

struct Finalizar {
    void operator()(sqlite3_stmt* sentencia) const { sqlite3_finalize(sentencia); }
};

using SentenciaSqlite = std::unique_ptr<sqlite3_stmt, Finalizar>;

// Prepares one statement of sql (UTF-8). Gives SQLite's result code; the owner stays empty
// when the statement was refused.
inline int Preparar(sqlite3* db, const char* sql, SentenciaSqlite& sentencia) {
    sqlite3_stmt* s = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    sentencia.reset(s);
    return rc;
}

} // namespace sqlite
