// The ODBC engine through SQLite's ODBC driver, a second real driver with its own answers: it
// replaces any isolation level by its own with a notice, which must not read as an error.

#include "Ado.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace Qt::StringLiterals;

// The file's path as the driver opens it. Under Wine the driver is the host's, which knows
// Unix paths only; on Windows itself the path stays as it is.
static QString RutaDelDriver(const QString& ruta) {
#ifdef Q_OS_WIN
    using UnixDe = char*(CDECL*)(LPCWSTR);
    const auto unixDe = reinterpret_cast<UnixDe>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
    if (!unixDe)
        return ruta;
    char* unix = unixDe(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(ruta).utf16()));
    const QString convertida = QString::fromLocal8Bit(unix);
    HeapFree(GetProcessHeap(), 0, unix);
    return convertida;
#else
    return ruta;
#endif
}

class PruebaSqliteOdbc : public QObject {
    Q_OBJECT

    QTemporaryDir m_carpeta;

private Q_SLOTS:
    void aislamiento_con_aviso_no_es_error() {
        ado::Connection conexion;
        conexion.Open(u"DRIVER={SQLite3};Database="_s +
                      RutaDelDriver(m_carpeta.filePath(u"aislamiento.db"_s)) + u';');
        conexion.Execute(u"CREATE TABLE mov (id INTEGER PRIMARY KEY, n INTEGER)"_s);
        conexion.IsolationLevel = 256; // adXactReadUncommitted, as the program starts
        conexion.BeginTrans();
        QCOMPARE(conexion.GetErrors().Count(), 0);
        QVERIFY(!conexion.GetErrors().Avisos().isEmpty());
        QCOMPARE(conexion.GetErrors().Avisos().first().SQLState, u"01S02"_s);
        conexion.Execute(u"INSERT INTO mov (n) VALUES (1)"_s);
        QCOMPARE(conexion.GetErrors().Count(), 0);
        conexion.CommitTrans();
        QCOMPARE(conexion.GetErrors().Count(), 0);
        // The level is set once, not on every transaction.
        conexion.BeginTrans();
        QVERIFY(conexion.GetErrors().Avisos().isEmpty());
        conexion.RollbackTrans();
        QCOMPARE(conexion.Execute(u"SELECT count(*) FROM mov"_s)->Fields(0).Value.toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(PruebaSqliteOdbc)
#include "PruebaSqliteOdbc.moc"
