/*
 * Reads key=value pairs from the program's semicolon-separated connection strings. The server and
 * database names and the choice of the embedded engine are all built on ValorCadena.
 */
#include "CadenaConexion.h"

#include <QStringList>

namespace ado {

QString ValorCadena(const QString& cadena, std::initializer_list<QLatin1StringView> claves) {
    const QStringList partes = cadena.split(u';');
    // The order of the keys decides, not their place in the string: for "Data Source=a;Server=b",
    // ServidorCadena gives "b".
    for (QLatin1StringView clave : claves) {
        for (const QString& parte : partes) {
            // A part without '=' or with nothing before it is skipped.
            const qsizetype igual = parte.indexOf(u'=');
            if (igual > 0 &&
                QStringView(parte).left(igual).trimmed().compare(clave, Qt::CaseInsensitive) == 0)
                return parte.mid(igual + 1).trimmed();
        }
    }
    return {};
}

QString ServidorCadena(const QString& cadena) {
    return ValorCadena(cadena, {QLatin1StringView("Server"), QLatin1StringView("Data Source")});
}

QString BaseCadena(const QString& cadena) {
    return ValorCadena(cadena, {QLatin1StringView("Database"), QLatin1StringView("Initial Catalog"),
                                QLatin1StringView("DbName")});
}

bool EsMotorEmbebido(const QString& cadena) {
    return ServidorCadena(cadena).compare(QLatin1StringView("sqlite"), Qt::CaseInsensitive) == 0;
}

} // namespace ado
