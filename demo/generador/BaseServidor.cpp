/*
 * Copies the SQLite demo into a PostgreSQL database through the ado::Connection of DB_Dll.
 * EscribirEnServidor parses the parameter string, writes a new SQLite demo into a temporary folder
 * with Escribir, connects, and checks that the server reports PostgreSQL. Cargar then does all of
 * the load inside one ado::Transaccion: it drops the demo's views and tables, recreates them from
 * postgres/esquema.sql, copies each table with Copiar in batched INSERTs and builds the indices.
 * Origen holds the read-only SQLite handle, Literal turns each column value into SQL text, and
 * Falla carries failures to EscribirEnServidor.
 */
#include "BaseServidor.h"

#include "Ado.h"
#include "BaseDemo.h"
#include "DB_Dll.h"
#include "ErrorEjecucion.h"
#include "LexicoSql.h"
#include "ModGlobalIF.h"
#include "Transaccion.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include <sqlite3.h>

namespace {

// Thrown for failures of this file; the connection layer's ErrorEjecucion is caught separately, in
// EscribirEnServidor.
struct Falla {
    QString texto;
};

// Rows per INSERT: few exchanges with the server, statements of a few dozen kilobytes.
constexpr int kFilasPorSentencia = 500;

// Same resource lookup as the SQLite generator, but the script is decoded from UTF-8 because the
// connection takes QString statements.
QString LeerSql(const QString& nombre) {
    QFile archivo(QStringLiteral(":/demo/") + nombre);
    if (!archivo.open(QIODevice::ReadOnly))
        throw Falla{QStringLiteral("No se encuentra el guion %1 en el programa").arg(nombre)};
    return QString::fromUtf8(archivo.readAll());
}

using Consulta = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// The SQLite demo the rows are copied from.
class Origen {
public:
    // Opened read-only, so the copy never changes the SQLite file it reads.
    explicit Origen(const QString& ruta) {
        if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            Fallo(QStringLiteral("No se puede leer la base de demostracion"));
    }
    ~Origen() { sqlite3_close(m_db); }
    Origen(const Origen&) = delete;
    Origen& operator=(const Origen&) = delete;

    // A length of -1 makes SQLite read the UTF-8 text up to its terminator. The returned Consulta
    // finalizes the statement when it leaves scope, including when a later step throws.
    Consulta Preparar(const QString& sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            Fallo(sql);
        return Consulta(st, &sqlite3_finalize);
    }

    // The tables or views, in the order they were created.
    QStringList Nombres(const char* tipo) {
        // '!' is the LIKE escape, so the underscore in 'sqlite_' matches only itself and SQLite's
        // internal tables are left out. Cargar drops the names in reverse of this order and copies
        // them in this order.
        Consulta st = Preparar(QStringLiteral("SELECT name FROM sqlite_master WHERE type = '%1' AND name NOT "
                                              "LIKE 'sqlite!_%' ESCAPE '!' ORDER BY rowid")
                                   .arg(QLatin1StringView(tipo)));
        QStringList nombres;
        while (sqlite3_step(st.get()) == SQLITE_ROW)
            nombres << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
        return nombres;
    }

    // Marked [[noreturn]] so that Preparar and the others can use it as their only exit on
    // failure.
    [[noreturn]] void Fallo(const QString& origen) const {
        throw Falla{QStringLiteral("%1: %2").arg(origen, QString::fromUtf8(sqlite3_errmsg(m_db)))};
    }

private:
    sqlite3* m_db = nullptr;
};

// Writes one column value as an SQL literal according to its storage class. Integers become
// digits, reals and text go through ado::sql::Literal, and NULL becomes the keyword; a BLOB stops
// the copy with a Falla that names the column.
QString Literal(sqlite3_stmt* st, int columna) {
    switch (sqlite3_column_type(st, columna)) {
    case SQLITE_NULL:
        return QStringLiteral("NULL");
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(st, columna));
    case SQLITE_FLOAT:
        return ado::sql::Literal(sqlite3_column_double(st, columna));
    case SQLITE_TEXT:
        return ado::sql::Literal(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, columna))));
    default:
        throw Falla{QStringLiteral("Valor binario en la columna %1")
                        .arg(QString::fromUtf8(sqlite3_column_name(st, columna)))};
    }
}

// Every row of the table, a batch of rows per statement; then the identity goes on from the
// highest ID copied.
void Copiar(Origen& origen, ado::Connection& destino, const QString& tabla) {
    // The column list comes from the prepared statement, so the INSERT names the columns in the
    // SQLite table's order and the server matches them by name.
    Consulta st = origen.Preparar(QStringLiteral("SELECT * FROM %1").arg(tabla));
    QStringList columnas;
    for (int i = 0; i < sqlite3_column_count(st.get()); ++i)
        columnas << QString::fromUtf8(sqlite3_column_name(st.get(), i));
    const QString cabecera =
        QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(tabla, columnas.join(QLatin1Char(',')));
    QStringList filas;
    // Sends the collected rows as one multi-row INSERT, then empties the list. With
    // kFilasPorSentencia = 500, a table of 1234 rows goes out as 500, 500 and 234.
    const auto enviar = [&] {
        if (!filas.isEmpty())
            destino.Execute(cabecera + filas.join(QLatin1Char(',')));
        filas.clear();
    };
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        QStringList valores;
        for (int i = 0; i < columnas.size(); ++i)
            valores << Literal(st.get(), i);
        filas << QLatin1Char('(') + valores.join(QLatin1Char(',')) + QLatin1Char(')');
        if (filas.size() == kFilasPorSentencia)
            enviar();
    }
    // SQLITE_DONE is the only normal end of the loop; any other code is a read error, reported
    // under the table's name.
    if (rc != SQLITE_DONE)
        origen.Fallo(tabla);
    // Sends the last, partial batch; an empty table sends nothing at all.
    enviar();
    // The WHERE clause skips empty tables, where max(ID) is NULL. The table name is lowered to
    // match how PostgreSQL stores unquoted identifiers.
    if (columnas.contains(QStringLiteral("ID"), Qt::CaseInsensitive))
        destino.Execute(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', 'id'), m) FROM (SELECT "
                                       "max(ID) AS m FROM %1) AS ultimo WHERE m IS NOT NULL")
                            .arg(tabla.toLower()));
}

void Cargar(const QString& sqlite, ado::Connection& destino) {
    Origen origen(sqlite);
    const QStringList tablas = origen.Nombres("table");
    const QStringList vistas = origen.Nombres("view");
    // Confirmar is reached only after every drop, create, copy and index step has succeeded.
    ado::Transaccion transaccion(destino);
    // Views go before tables, and each list is walked in reverse, so each object is dropped before
    // the ones created ahead of it.
    for (auto vista = vistas.crbegin(); vista != vistas.crend(); ++vista)
        destino.Execute(QStringLiteral("DROP VIEW IF EXISTS ") + *vista);
    for (auto tabla = tablas.crbegin(); tabla != tablas.crend(); ++tabla)
        destino.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + *tabla);
    destino.Execute(LeerSql(QStringLiteral("postgres/esquema.sql")));
    for (const QString& tabla : tablas)
        Copiar(origen, destino, tabla);
    // Indices are built after the rows are in, and ANALYZE then gathers statistics on the loaded
    // data.
    destino.Execute(LeerSql(QStringLiteral("postgres/indices.sql")));
    destino.Execute(QStringLiteral("ANALYZE"));
    transaccion.Confirmar();
}

// The connection's first recorded error is preferred; siNinguno is used only when the error list
// is empty.
QString PrimerError(ado::Connection& conexion, const QString& siNinguno) {
    ado::Errors& errores = conexion.GetErrors();
    return errores.Count() > 0 ? errores.Item(0).Description : siNinguno;
}

} // namespace

namespace BaseDemo {

// db is declared outside the try block so that the ErrorEjecucion handler can still read the
// connection's errors.
bool EscribirEnServidor(const QString& parametros, int articulos, QString* error) {
    ModGlobalIF::ParametrosConexion leidos;
    ModGlobalIF::LeeParametros(parametros, leidos);
    DB_Dll db;
    try {
        // Server and database must both be named; the user and the password may be empty.
        if (leidos.servidor.trimmed().isEmpty() || leidos.base.trimmed().isEmpty())
            throw Falla{QStringLiteral("La cadena de parametros no nombra el servidor (@Server=) y la base "
                                       "(@DbName=)")};
        if (articulos < 0)
            throw Falla{QStringLiteral("La cantidad de articulos no puede ser negativa: %1").arg(articulos)};
        // QTemporaryDir deletes the folder and the SQLite file in it when carpeta leaves the try
        // block, which happens after Cargar is done.
        QTemporaryDir carpeta;
        const QString sqlite = carpeta.filePath(QStringLiteral("demo.sqlite"));
        QString causa;
        // An empty causa means Escribir never ran, so the invalid folder is the reason.
        if (!carpeta.isValid() || !Escribir(sqlite, articulos, &causa))
            throw Falla{causa.isEmpty() ? QStringLiteral("No se puede crear una carpeta temporal") : causa};

        db.gServidor = leidos.servidor;
        db.gDBName = leidos.base;
        db.gUsuario = leidos.usuario;
        db.gUserPassWord = leidos.clave;
        db.OpenServerADODB(false, 3, QString(), false, false);
        ado::Connection& conexion = db.gCnn();
        // Both the open flag and the connection state are checked before any statement is sent.
        if (!db.gOpenFlag || conexion.State() == ado::adStateClosed)
            throw Falla{QStringLiteral("No se puede conectar con %1: %2")
                            .arg(leidos.base, PrimerError(conexion, QStringLiteral("sin detalle")))};
        // The schema scripts are written for PostgreSQL, so any other server is refused before
        // anything is dropped.
        const auto version = conexion.Execute(QStringLiteral("SELECT version()"));
        if (version->IsEOF() || !version->Fields(0).Value.toString().contains(u"PostgreSQL"))
            throw Falla{QStringLiteral("La base de demostracion solo tiene esquema para PostgreSQL")};
        Cargar(sqlite, conexion);
        conexion.Close();
        return true;
    } catch (const Falla& falla) {
        if (error)
            *error = falla.texto;
    } catch (const ErrorEjecucion& e) {
        if (error)
            *error = PrimerError(db.gCnn(), e.Description());
    }
    // Reached only from the two catch blocks; success returns inside the try block.
    return false;
}

} // namespace BaseDemo
