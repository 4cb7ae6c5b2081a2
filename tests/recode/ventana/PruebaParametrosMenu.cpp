/*
 * Checks ParametrosMenu::Leer, which takes a list of folders and returns the parameter text from
 * the first one holding recodifica/parametros. Each case writes that file, with chosen
 * permissions, under a temporary folder kept for the whole class. It then compares the text Leer
 * returns: comment and blank lines dropped, entries run together, and a password kept only from a
 * file that only its owner can read.
 */
#include "ParametrosMenu.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The parameter string IT presets for the menu entry.
class PruebaParametrosMenu : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString Carpeta(const QString& nombre) { return m_dir.filePath(nombre); }

    // Permissions are set after the file is closed. A failing QVERIFY here ends only this helper,
    // but the failure still marks the test.
    void Escribe(const QString& carpeta, const QByteArray& texto, QFileDevice::Permissions permisos) {
        QVERIFY(QDir().mkpath(QDir(carpeta).filePath(QStringLiteral("recodifica"))));
        QFile archivo(QDir(carpeta).filePath(QStringLiteral("recodifica/parametros")));
        QVERIFY(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        archivo.write(texto);
        archivo.close();
        QVERIFY(archivo.setPermissions(permisos));
    }

private Q_SLOTS:
    void leer_data() {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<bool>("soloDueno");
        QTest::addColumn<QString>("cadena");
        QTest::newRow("comentarios y lineas")
            << QByteArray("# preset\n@Server=srv;@DbName=ERP;\n\n@Usuario=OPERADOR;\n") << false
            << "@Server=srv;@DbName=ERP;@Usuario=OPERADOR;";
        // Windows has no owner-only mode Qt can read: there a password in the file is never taken.
#ifdef Q_OS_WIN
        const QString soloDelDueno = QStringLiteral("@Server=srv;@Usuario=OPERADOR;");
#else
        const QString soloDelDueno = QStringLiteral("@Server=srv;@Usuario=OPERADOR;@Password=secreta;");
#endif
        QTest::newRow("clave de un archivo solo del dueno")
            << QByteArray("@Server=srv;@Usuario=OPERADOR;@Password=secreta;\n") << true << soloDelDueno;
        // The lower-case @password is dropped as well, so the key is matched regardless of case.
        QTest::newRow("clave de un archivo legible por otros")
            << QByteArray("@Server=srv;@password=secreta;@Usuario=OPERADOR;\n") << false
            << "@Server=srv;@Usuario=OPERADOR;";
    }

    void leer() {
        QFETCH(QByteArray, texto);
        QFETCH(bool, soloDueno);
        QFETCH(QString, cadena);
        // Owner-only means read and write for the owner alone; the other rows add read access for
        // group and others.
        const QFileDevice::Permissions permisos = soloDueno
                                                      ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                      : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                            QFileDevice::ReadGroup | QFileDevice::ReadOther;
        Escribe(Carpeta(QStringLiteral("usuario")), texto, permisos);
        QCOMPARE(ParametrosMenu::Leer({Carpeta(QStringLiteral("usuario"))}), cadena);
    }

    // The user's file before the system's; no file at all gives nothing.
    void elDelUsuarioPrimero() {
        // The missing "nadie" folder is passed over for "sistema". Once "propio" exists it wins
        // over "sistema" because it comes first in the list.
        const QFileDevice::Permissions permisos = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        Escribe(Carpeta(QStringLiteral("sistema")), "@Server=general;", permisos);
        QCOMPARE(ParametrosMenu::Leer({Carpeta(QStringLiteral("nadie")), Carpeta(QStringLiteral("sistema"))}),
                 QStringLiteral("@Server=general;"));
        Escribe(Carpeta(QStringLiteral("propio")), "@Server=propio;", permisos);
        QCOMPARE(
            ParametrosMenu::Leer({Carpeta(QStringLiteral("propio")), Carpeta(QStringLiteral("sistema"))}),
            QStringLiteral("@Server=propio;"));
        QCOMPARE(ParametrosMenu::Leer({Carpeta(QStringLiteral("nadie"))}), QString());
    }
};

QTEST_GUILESS_MAIN(PruebaParametrosMenu)
#include "PruebaParametrosMenu.moc"
