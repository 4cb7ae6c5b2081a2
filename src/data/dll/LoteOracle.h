#pragma once

// How a SQL Server script is cut into single statements for an Oracle connection.

#include <QString>
#include <QStringList>

namespace LoteOracle {

// The script with SET NOCOUNT and GO removed, line ends turned into blanks and the
// transaction statements written the Oracle way.
QString Normaliza(QString lote);

// The statements of a normalised script, each one keyword (INSERT, UPDATE, COMMIT, ...) and
// everything up to the next keyword, trimmed. Text before the first keyword is dropped. A
// keyword counts only as a whole word outside literals, quoted names and comments; the GRANT
// of "WITH GRANT OPTION" does not start a statement.
QStringList Corta(const QString& lote);

} // namespace LoteOracle
