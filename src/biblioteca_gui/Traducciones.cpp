/*
 * Installs Qt's own Spanish translation once for the application, plus a small translator for
 * file-dialog texts it lacks. Qt searches translators in the reverse order of installation, so the
 * qtbase file is asked first and Faltantes only answers what it leaves untranslated.
 */
#include "Traducciones.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Texts of Qt's file dialog that the shipped Spanish translation lacks.
class Faltantes : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* contexto, const char* texto, const char* /*desambiguacion*/,
                      int /*n*/) const override {
        // Any other context gets an empty string, which lets the other translators answer.
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0)
            return {};
        if (qstrcmp(texto, "Folder") == 0)
            return QStringLiteral("Carpeta");
        if (qstrcmp(texto, "Drive") == 0)
            return QStringLiteral("Unidad");
        return {};
    }
    // It has no loaded file, so it must not report itself as empty.
    bool isEmpty() const override { return false; }
};

} // namespace

namespace Traducciones {

bool InstalaQt() {
    // Set only after a load succeeds; a failed load leaves it null, so a later call tries again.
    static QTranslator* qt = nullptr;
    if (qt)
        return true;
    // A static initialiser runs once, so Faltantes is installed a single time even when the load
    // below fails and is retried.
    static const bool faltantes =
        QCoreApplication::installTranslator(new Faltantes(QCoreApplication::instance()));
    Q_UNUSED(faltantes);
    auto* traductor = new QTranslator(QCoreApplication::instance());
    if (!traductor->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traductor;
        return false;
    }
    QCoreApplication::installTranslator(traductor);
    qt = traductor;
    return true;
}

} // namespace Traducciones
