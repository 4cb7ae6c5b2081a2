/*
 * Builds the local-clock stamps used in log rows and the executable's base name, which is empty
 * before the application object exists.
 */
#include "Formatos.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

namespace ModGlobalIF {

QString FormatoFechaHora() {
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy HH:mm"));
}

QString FormatoFecha() {
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yy"));
}

QString FormatoHora() {
    return QTime::currentTime().toString(QStringLiteral("HH:mm"));
}

QString NombreEjecutable() {
    if (!QCoreApplication::instance())
        return {};
    // completeBaseName drops only the last suffix: "app.v2.exe" gives "app.v2".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

} // namespace ModGlobalIF
