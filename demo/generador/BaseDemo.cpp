#include "BaseDemo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

struct Falla {
    QString texto;
};

// Each file is loaded from the library's resources, so the program works from any folder.
QByteArray LeerSql(const QString& nombre) {
    QFile archivo(QStringLiteral(":/demo/") + nombre);
    if (!archivo.open(QIODevice::ReadOnly))
        throw Falla{QStringLiteral("No se encuentra el guion %1 en el programa").arg(nombre)};
    return archivo.readAll();
}

class Base {
public:
    // nombre is the file the operator asked for; ruta may be its temporary name.
    Base(const QString& ruta, const QString& nombre) {
        const int rc = sqlite3_open_v2(QFile::encodeName(ruta).constData(), &m_db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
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

    void Ejecutar(const QByteArray& sql, const QString& origen) {
        char* mensaje = nullptr;
        if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, &mensaje) != SQLITE_OK) {
            const QString causa = QString::fromUtf8(mensaje ? mensaje : sqlite3_errmsg(m_db));
            sqlite3_free(mensaje);
            throw Falla{QStringLiteral("%1: %2").arg(origen, causa)};
        }
    }
    void Guion(const QString& nombre) { Ejecutar(LeerSql(nombre), nombre); }
    void Fallo(const QString& origen) const {
        throw Falla{QStringLiteral("%1: %2").arg(origen, QString::fromUtf8(sqlite3_errmsg(m_db)))};
    }

private:
    sqlite3* m_db = nullptr;
};

class Sentencia {
public:
    Sentencia(Base& base, const char* sql) : m_base(base) {
        if (sqlite3_prepare_v2(base.db(), sql, -1, &m_st, nullptr) != SQLITE_OK)
            base.Fallo(QString::fromUtf8(sql));
    }
    ~Sentencia() { sqlite3_finalize(m_st); }
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;

    void Texto(int n, const QString& valor) {
        const QByteArray utf8 = valor.toUtf8();
        sqlite3_bind_text(m_st, n, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void TextoONulo(int n, const QString& valor) {
        if (valor.isEmpty())
            sqlite3_bind_null(m_st, n);
        else
            Texto(n, valor);
    }
    void Entero(int n, int valor) { sqlite3_bind_int(m_st, n, valor); }
    void Numero(int n, double valor) { sqlite3_bind_double(m_st, n, valor); }
    void Ejecutar(const QString& origen) {
        if (sqlite3_step(m_st) != SQLITE_DONE)
            m_base.Fallo(origen);
        sqlite3_reset(m_st);
    }

private:
    Base& m_base;
    sqlite3_stmt* m_st = nullptr;
};

struct Rubro {
    const char* id;
    const char* prefijo;
    const char* familia;
    const char* nombre;
};

constexpr Rubro kRubros[] = {
    {"TORN", "TOR", "0101", "TORNILLO"}, {"TORN", "TUE", "0102", "TUERCA"},
    {"PINT", "PIN", "0201", "PINTURA"},  {"ELEC", "ELE", nullptr, "MATERIAL ELECTRICO"},
    {"CABL", "CAB", "0301", "CABLE"},    {"GEN", "GEN", nullptr, "ARTICULO GENERAL"},
};

// Generated codes have the shapes of the seed's: most are a prefix and a number, some are
// stored in lower case, hold a blank, or look like a decimal number stored with a blank in
// front. Every code is unique because each carries its own number.
QString CodigoGenerado(int i, int ancho, const Rubro& rubro) {
    const QString numero = QStringLiteral("%1").arg(i, ancho, 10, QLatin1Char('0'));
    const QString prefijo = QString::fromLatin1(rubro.prefijo);
    if (i % 100 == 0)
        return QStringLiteral(" %1.5").arg(i);
    if (i % 53 == 0)
        return prefijo + QLatin1Char(' ') + numero;
    if (i % 37 == 0)
        return prefijo.toLower() + QLatin1Char('-') + numero;
    return prefijo + QLatin1Char('-') + numero;
}

void GenerarArticulos(Base& base, int articulos) {
    Sentencia alta(base, "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, CODIGOBARRA, IDRUBRO, "
                         "IDFAMILIA, IDPROVEEDOR, UNIDAD, SUSPENDIDO, PUNTOPEDIDO, COSTO, PRECIO1, PRECIO2, "
                         "PRECIO3, FECHAHORA_GRABACION) "
                         "VALUES (?, ?, ?, ?, ?, ?, 'UN', ?, ?, ?, ?, ?, ?, '2026-01-01 00:00:00')");
    const int ancho = qMax(6, int(QString::number(articulos).size()));
    constexpr int kCantidadRubros = int(std::size(kRubros));
    for (int i = 1; i <= articulos; ++i) {
        const Rubro& rubro = kRubros[i % kCantidadRubros];
        const double costo = 10 + i % 500;
        alta.Texto(1, CodigoGenerado(i, ancho, rubro));
        alta.Texto(2, QStringLiteral("%1 %2").arg(QLatin1String(rubro.nombre)).arg(i));
        alta.TextoONulo(3,
                        i % 10 == 0 ? QStringLiteral("779%1").arg(i, 10, 10, QLatin1Char('0')) : QString());
        alta.Texto(4, QLatin1String(rubro.id));
        alta.TextoONulo(5, QLatin1String(rubro.familia));
        alta.TextoONulo(6, i % 2 == 0 ? QStringLiteral("P001") : QStringLiteral("P002"));
        alta.Entero(7, i % 200 == 0 ? 1 : 0);
        alta.Numero(8, (i % 5) * 10);
        alta.Numero(9, costo);
        alta.Numero(10, costo * 1.5);
        alta.Numero(11, costo * 1.35);
        alta.Numero(12, costo * 1.25);
        alta.Ejecutar(QStringLiteral("V_MA_ARTICULOS"));
    }
}

// Bulk settings for the load only: a failed load leaves a file that is thrown away anyway.
void EscribirBase(const QString& ruta, const QString& nombre, int articulos) {
    Base base(ruta, nombre);
    base.Ejecutar("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA cache_size = -65536;",
                  QStringLiteral("PRAGMA"));
    base.Ejecutar("BEGIN", QStringLiteral("BEGIN"));
    base.Guion(QStringLiteral("esquema.sql"));
    base.Guion(QStringLiteral("base.sql"));
    if (articulos > 0)
        GenerarArticulos(base, articulos);
    else
        base.Guion(QStringLiteral("articulos.sql"));
    base.Guion(QStringLiteral("referencias.sql"));
    base.Guion(articulos > 0 ? QStringLiteral("generado.sql") : QStringLiteral("casos.sql"));
    base.Guion(QStringLiteral("indices.sql"));
    base.Ejecutar("COMMIT", QStringLiteral("COMMIT"));
    base.Ejecutar("ANALYZE; PRAGMA journal_mode = DELETE;", QStringLiteral("ANALYZE"));
}

void EscribirEstadisticas(const QString& ruta, const QString& nombre) {
    Base base(ruta, nombre);
    base.Guion(QStringLiteral("estadisticas.sql"));
}

// Both databases are written under a temporary name and put in place only when complete,
// so that a failure never leaves half a database where the program looks for one.
void Reemplazar(const QString& temporal, const QString& destino) {
    if (QFile::exists(destino) && !QFile::remove(destino))
        throw Falla{QStringLiteral("No se puede reemplazar %1").arg(destino)};
    if (!QFile::rename(temporal, destino))
        throw Falla{QStringLiteral("No se puede escribir %1").arg(destino)};
}

} // namespace

namespace BaseDemo {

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
        if (info.absoluteFilePath() == QFileInfo(estadisticas).absoluteFilePath())
            throw Falla{QStringLiteral("La base del ERP no puede llamarse KT_ESTADISTICAS.sqlite")};
        if (!QDir().mkpath(info.absolutePath()))
            throw Falla{QStringLiteral("No se puede crear la carpeta %1").arg(info.absolutePath())};
        QFile::remove(temporal);
        QFile::remove(temporalEstadisticas);
        EscribirBase(temporal, info.absoluteFilePath(), articulos);
        EscribirEstadisticas(temporalEstadisticas, estadisticas);
        Reemplazar(temporal, info.absoluteFilePath());
        Reemplazar(temporalEstadisticas, estadisticas);
        return true;
    } catch (const Falla& falla) {
        QFile::remove(temporal);
        QFile::remove(temporalEstadisticas);
        if (error)
            *error = falla.texto;
        return false;
    }
}

} // namespace BaseDemo
