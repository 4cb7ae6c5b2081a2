#include "IdentidadOdbc.h"

#include "LexicoSql.h"

namespace odbc {

ado::Motor::LecturaIdentidad LecturaIdentidad(const QString& dbms, const QString& tabla,
                                              const QString& columna) {
    if (dbms.contains(u"SQL Server", Qt::CaseInsensitive))
        return {QStringLiteral("SELECT SCOPE_IDENTITY() AS ID"), true};
    if (dbms.contains(u"PostgreSQL", Qt::CaseInsensitive)) {
        // A column without a sequence gives no row rather than a failure; the column name is
        // taken literally, so it goes as the server folds unquoted names.
        return {QStringLiteral("SELECT currval(s::regclass) AS ID FROM pg_get_serial_sequence(%1, %2) AS s "
                               "WHERE s IS NOT NULL")
                    .arg(ado::sql::Literal(tabla), ado::sql::Literal(columna.toLower())),
                false};
    }
    return {};
}

} // namespace odbc
