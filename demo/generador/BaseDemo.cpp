/*
 * Builds the demo SQLite database and the statistics database beside it from SQL scripts compiled
 * into the program's resources. Escribir checks its arguments, then writes each database under a
 * name ending in ".nueva" through EscribirBase and EscribirEstadisticas. Only after both succeed
 * does it rename them over their targets with Reemplazar. Base wraps one sqlite3 connection, and
 * its Ejecutar, Guion and Fallo turn every SQLite error into a Falla. Escribir is the one place
 * that catches a Falla: it removes both temporary files and hands the message to the caller.
 */
#include "BaseDemo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

// Thrown for every failure in this file and caught only in Escribir; texto is the message given
// back to the caller.
struct Falla {
    QString texto;
};

// Each file is loaded from the library's resources, so the program works from any folder.
QByteArray LeerSql(const QString& nombre) {
    QFile archivo(QStringLiteral(":/demo/") + nombre);
    // A script that cannot be opened stops the whole write through Falla instead of running part
    // of the schema.
    if (!archivo.open(QIODevice::ReadOnly))
        throw Falla{QStringLiteral("No se encuentra el guion %1 en el programa").arg(nombre)};
    return archivo.readAll();
}

// Owns one SQLite connection for its lifetime; copying is deleted so that the handle is closed
// once, by the destructor.
class Base {
public:
    // nombre is the file the operator asked for; ruta may be its temporary name.
    Base(const QString& ruta, const QString& nombre) {
        // SQLITE_OPEN_CREATE makes a new file when none exists; QFile::encodeName turns the path
        // into the file system's encoding.
        const int rc = sqlite3_open_v2(QFile::encodeName(ruta).constData(), &m_db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            // sqlite3_open_v2 can return a handle even when it fails, and that handle holds the
            // error text. The text is read first, then the handle is closed here, because a
            // destructor does not run for a constructor that throws.
            const QString causa = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
            sqlite3_close(m_db);
            m_db = nullptr;
            throw Falla{QStringLiteral("No se puede crear %1: %2").arg(nombre, causa)};
        }
    }
    ~Base() { sqlite3_close(m_db); }
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    sqlite3* db() const { return m_db; }

    // Runs one or more statements separated by semicolons with sqlite3_exec. On failure it prefers
    // the message that sqlite3_exec allocated, frees it, and otherwise falls back to the
    // connection's last error.
    void Ejecutar(const QByteArray& sql, const QString& origen) {
        char* mensaje = nullptr;
        if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, &mensaje) != SQLITE_OK) {
            const QString causa = QString::fromUtf8(mensaje ? mensaje : sqlite3_errmsg(m_db));
            sqlite3_free(mensaje);
            throw Falla{QStringLiteral("%1: %2").arg(origen, causa)};
        }
    }
    // Runs a whole resource script; the script's name also serves as the origin in any error
    // message.
    void Guion(const QString& nombre) { Ejecutar(LeerSql(nombre), nombre); }
    // Reports the connection's latest error under origen, so callers call it right after the
    // sqlite3 call that failed.
    void Fallo(const QString& origen) const {
        throw Falla{QStringLiteral("%1: %2").arg(origen, QString::fromUtf8(sqlite3_errmsg(m_db)))};
    }

private:
    sqlite3* m_db = nullptr;
};

// The generated articles: one statement, so that SQLite writes them without a round trip per
// row.
void GenerarArticulos(Base& base, int articulos) {
    // Prepared as a single statement: with no tail pointer taken, sqlite3_prepare_v2 compiles only
    // the first statement in the script.
    const QByteArray sql = LeerSql(QStringLiteral("articulos-generados.sql"));
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(base.db(), sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        base.Fallo(QStringLiteral("articulos-generados.sql"));
    // Width of the generated codes is at least 6, or the digit count of articulos when that is
    // larger: 20000 gives 6 and 1234567 gives 7.
    const int ancho = qMax(6, int(QString::number(articulos).size()));
    sqlite3_bind_int(st, sqlite3_bind_parameter_index(st, ":articulos"), articulos);
    sqlite3_bind_int(st, sqlite3_bind_parameter_index(st, ":ancho"), ancho);
    // One step runs the whole insert. The statement is finalized before the result is checked, so
    // it is released whether or not Fallo throws.
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        base.Fallo(QStringLiteral("articulos-generados.sql"));
}

// Bulk settings for the load only: a failed load leaves a file that is thrown away anyway.
void EscribirBase(const QString& ruta, const QString& nombre, int articulos) {
    Base base(ruta, nombre);
    // A negative cache_size is a size in KiB, here 64 MiB. With the journal and syncing off,
    // SQLite skips the rollback journal and its disk syncs.
    base.Ejecutar("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA cache_size = -65536; "
                  "PRAGMA temp_store = MEMORY;",
                  QStringLiteral("PRAGMA"));
    // One transaction wraps all the scripts, so SQLite writes the pages at COMMIT instead of once
    // per statement.
    base.Ejecutar("BEGIN", QStringLiteral("BEGIN"));
    base.Guion(QStringLiteral("esquema.sql"));
    base.Guion(QStringLiteral("base.sql"));
    // articulos = 0 loads the fixed sample articles and casos.sql; a positive count generates rows
    // and runs generado.sql instead. Escribir has already refused negatives.
    if (articulos > 0)
        GenerarArticulos(base, articulos);
    else
        base.Guion(QStringLiteral("articulos.sql"));
    base.Guion(QStringLiteral("referencias.sql"));
    base.Guion(articulos > 0 ? QStringLiteral("generado.sql") : QStringLiteral("casos.sql"));
    base.Guion(QStringLiteral("indices.sql"));
    base.Ejecutar("COMMIT", QStringLiteral("COMMIT"));
    // ANALYZE runs on the finished, committed data. journal_mode goes back to DELETE so the file
    // is left in SQLite's default journal mode.
    base.Ejecutar("ANALYZE; PRAGMA journal_mode = DELETE;", QStringLiteral("ANALYZE"));
}

// The statistics database holds only what estadisticas.sql creates, with default settings and no
// explicit transaction.
void EscribirEstadisticas(const QString& ruta, const QString& nombre) {
    Base base(ruta, nombre);
    base.Guion(QStringLiteral("estadisticas.sql"));
}

// Both databases are written under a temporary name and put in place only when complete,
// so that a failure never leaves half a database where the program looks for one.
void Reemplazar(const QString& temporal, const QString& destino) {
    // An existing target is removed first because QFile::rename does not overwrite an existing
    // file.
    if (QFile::exists(destino) && !QFile::remove(destino))
        throw Falla{QStringLiteral("No se puede reemplazar %1").arg(destino)};
    if (!QFile::rename(temporal, destino))
        throw Falla{QStringLiteral("No se puede escribir %1").arg(destino)};
}

} // namespace

namespace BaseDemo {

// The paths are computed before the try block so that the catch block can remove both temporary
// files, whichever step failed.
bool Escribir(const QString& ruta, int articulos, QString* error) {
    const QFileInfo info(ruta);
    const QString estadisticas = info.absoluteDir().filePath(QStringLiteral("KT_ESTADISTICAS.sqlite"));
    const QString temporal = info.absoluteFilePath() + QStringLiteral(".nueva");
    const QString temporalEstadisticas = estadisticas + QStringLiteral(".nueva");
    try {
        if (ruta.trimmed().isEmpty())
            throw Falla{QStringLiteral("Falta la ruta de la base de datos")};
        if (articulos < 0)
            throw Falla{QStringLiteral("La cantidad de articulos no puede ser negativa: %1").arg(articulos)};
        // Refuses a target that is the statistics file itself, since the second database would
        // then be written over the first.
        if (info.absoluteFilePath() == QFileInfo(estadisticas).absoluteFilePath())
            throw Falla{QStringLiteral("La base del ERP no puede llamarse KT_ESTADISTICAS.sqlite")};
        if (!QDir().mkpath(info.absolutePath()))
            throw Falla{QStringLiteral("No se puede crear la carpeta %1").arg(info.absolutePath())};
        // Clears leftovers from an earlier failed run, since SQLite would open an existing file
        // and add to it instead of starting empty.
        QFile::remove(temporal);
        QFile::remove(temporalEstadisticas);
        EscribirBase(temporal, info.absoluteFilePath(), articulos);
        EscribirEstadisticas(temporalEstadisticas, estadisticas);
        // Both renames wait until both databases have been written.
        Reemplazar(temporal, info.absoluteFilePath());
        Reemplazar(temporalEstadisticas, estadisticas);
        return true;
    } catch (const Falla& falla) {
        // Removing a file that was never created, or was already renamed, just fails. So these
        // calls run on every failure path, however far the write got.
        QFile::remove(temporal);
        QFile::remove(temporalEstadisticas);
        if (error)
            *error = falla.texto;
        return false;
    }
}

} // namespace BaseDemo
