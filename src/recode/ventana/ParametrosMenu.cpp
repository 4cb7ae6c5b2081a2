/*
 * Reads the first "recodifica/parametros" that opens in the given folders, in their order. Blank
 * lines and lines starting with '#' are dropped, the rest are joined, and every @Password field is
 * removed when the group or others may read the file.
 */
#include "ParametrosMenu.h"

#include "SalidaConsola.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextStream>

namespace ParametrosMenu {

QStringList Carpetas() {
    return QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
}

QString Leer(const QStringList& carpetas) {
    for (const QString& carpeta : carpetas) {
        const QString ruta = QDir(carpeta).filePath(QStringLiteral("recodifica/parametros"));
        QFile archivo(ruta);
        if (!archivo.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QStringList partes;
        QTextStream lector(&archivo);
        while (!lector.atEnd()) {
            const QString linea = lector.readLine().trimmed();
            if (!linea.isEmpty() && !linea.startsWith(u'#'))
                partes << linea;
        }
        // The lines are joined with nothing between them: "@Server=x;" and "@DbName=y;" become
        // "@Server=x;@DbName=y;".
        QString cadena = partes.join(QString());
        const QFileDevice::Permissions ajenos = QFileDevice::ReadGroup | QFileDevice::ReadOther;
        // Each match runs up to and including the next ';', or to the end of the string when there
        // is none.
        static const QRegularExpression clave(QStringLiteral("@Password=[^;]*;?"),
                                              QRegularExpression::CaseInsensitiveOption);
        if ((QFileInfo(ruta).permissions() & ajenos) && cadena.contains(clave)) {
            cadena.remove(clave);
            ErrorEstandar() << "recodifica: " << ruta
                            << " pueden leerlo otros usuarios: no se toma su @Password "
                               "(chmod 600 para que se tome)"
                            << Qt::endl;
        }
        // The first file that opens ends the search, even when it holds no parameters.
        return cadena;
    }
    return {};
}

} // namespace ParametrosMenu
