#include "MotorSqlite.h"

#include "CadenaConexion.h"
#include "Carpetas.h"
#include "CatalogoSqlite.h"
#include "ErroresSqlite.h"
#include "Forma.h"
#include "MensajesAdo.h"
#include "SentenciaSqlite.h"
#include "TiposSqlite.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QStringList>
#include <limits>
#include <optional>
#include <unordered_map>

namespace sqlite {

using traductor::Clase;
using traductor::CuentaFilas;
using traductor::Forma;
using traductor::Sentencia;
using traductor::Traductor;
using L = QLatin1StringView;

namespace {

using ado::Errors;
using ado::Resultado;

// Enough for every statement of every set the run sends, its read-back and the plan's queries.
constexpr qsizetype kSentenciasGuardadas = 512;
constexpr qsizetype kLotesGuardados = 256;
constexpr const char* kColumnaClave = "rowid";

QString Mensaje(sqlite3* db) {
    return QString(reinterpret_cast<const QChar*>(sqlite3_errmsg16(db)));
}

// After a change of the catalogue, what was learnt of it is read again.
bool CambiaEsquema(const QString& texto) {
    return traductor::EmpiezaCon(texto, {L("CREATE"), L("ALTER"), L("DROP")});
}

// A column named after an expression of a statement whose literals went as parameters is
// named as the literal text would have named it: ?n back to its quoted literal.
QString NombreConLiterales(const QString& nombre, const QVariantList& literales) {
    if (!nombre.contains(u'?'))
        return nombre;
    static const QRegularExpression parametro(QStringLiteral("\\?(\\d+)"));
    QString salida;
    qsizetype copiado = 0;
    for (auto it = parametro.globalMatch(nombre); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int n = m.capturedView(1).toInt();
        if (n < 1 || n > literales.size())
            continue;
        salida += QStringView(nombre).mid(copiado, m.capturedStart() - copiado);
        salida += u'\'' + literales.at(n - 1).toString().replace(u'\'', QStringLiteral("''")) + u'\'';
        copiado = m.capturedEnd();
    }
    salida += QStringView(nombre).mid(copiado);
    return salida;
}

// Where ", rowid" goes in a translated SELECT: before its first FROM at the outer level.
qsizetype PosicionFrom(const QString& texto) {
    std::vector<ado::sql::Token> piezas;
    ado::sql::Tokenizar(texto, piezas);
    int profundidad = 0;
    for (const ado::sql::Token& t : piezas) {
        const QStringView x = ado::sql::Texto(texto, t);
        if (t.tipo == ado::sql::Pieza::Simbolo && x == u"(")
            ++profundidad;
        else if (t.tipo == ado::sql::Pieza::Simbolo && x == u")")
            --profundidad;
        else if (profundidad == 0 && ado::sql::Es(texto, t, QLatin1StringView("FROM")))
            return t.inicio;
    }
    return -1;
}

class MotorSqlite final : public ado::Motor {
public:
    MotorSqlite() { m_traductor.PonerCatalogo(&m_catalogo); }

    ~MotorSqlite() override { Cerrar(); }

    void Abrir(const QString& cadena, const QString&, const QString&, int tiempoConexion,
               Errors& errores) override {
        Cerrar();
        m_tiempoConexion = tiempoConexion;
        m_db = AbrirArchivo(ado::BaseCadena(cadena), errores);
        m_catalogo.Usar(m_db);
        m_nivel = 0;
        m_puntos.clear();
        m_nombre.clear();
    }

    void Cerrar() override {
        m_preparadas.clear();
        m_traducciones.clear();
        m_catalogo.Usar(nullptr);
        if (m_db)
            sqlite3_close_v2(m_db);
        m_db = nullptr;
    }

    bool Abierto() const override { return m_db != nullptr; }

    void PlazoComando(int segundos) override {
        if (segundos == m_espera)
            return;
        m_espera = segundos;
        Esperar(m_db, segundos);
    }

    QVector<Resultado> Ejecutar(const QString& sql, int, Errors& errores) override {
        m_forma.De(sql);
        auto guardada = m_traducciones.constFind(m_forma.Clave());
        if (guardada == m_traducciones.cend()) {
            if (m_traducciones.size() >= kLotesGuardados)
                m_traducciones.clear();
            guardada = m_traducciones.insert(m_forma.Clave(), Traducir(m_forma.Clave()));
        }
        // A copy: a change of the catalogue in the batch forgets the stored translations.
        const Traduccion plantilla = guardada.value();
        if (plantilla.sentencias.size() == 1)
            Rechazar({m_forma.ConLiterales(plantilla.sentencias.first())}, errores);
        QVector<Resultado> resultados;
        resultados.reserve(plantilla.sentencias.size());
        const int antes = errores.Count();
        for (qsizetype i = 0; i < plantilla.sentencias.size(); ++i) {
            const Sentencia& s = plantilla.sentencias.at(i);
            const std::optional<Parametrizada>& parametrizada = plantilla.parametrizadas.at(i);
            const bool enTransaccion = !sqlite3_get_autocommit(m_db);
            const int previos = errores.Count();
            if (s.clase != Clase::Comun)
                Transaccion(m_forma.ConLiterales(s), true, errores);
            else if (!m_forma.Marcas() || !parametrizada ||
                     !EjecutarConParametros(*parametrizada, resultados, errores))
                EjecutarTexto(m_forma.ConLiterales(s).texto, {}, resultados, errores);
            // A failure after which SQLite rolled the transaction back ends the batch, as a
            // transaction-ending error does on SQL Server: the rest must not commit one by one.
            // So does a transaction that could not begin (the write lock not had in time).
            if (errores.Count() > previos && sqlite3_get_autocommit(m_db) &&
                (enTransaccion || s.clase == Clase::Inicio))
                break;
        }
        LanzarSiFallo(errores, antes);
        return resultados;
    }

    void IniciarTransaccion(Errors& errores) override { Unica(Clase::Inicio, errores); }
    void ConfirmarTransaccion(Errors& errores) override { Unica(Clase::Confirmar, errores); }
    void DeshacerTransaccion(Errors& errores) override { Unica(Clase::Deshacer, errores); }

    Resultado Esquema(int esquema, const QVariantList& restricciones, Errors& errores) override;

    void CambiarBase(const QString& base, Errors& errores) override {
        const QString ruta = RutaBaseSqlite(base);
        const char* actual = sqlite3_db_filename(m_db, "main");
        if (actual &&
            QFileInfo(QString::fromUtf8(actual)).canonicalFilePath() == QFileInfo(ruta).canonicalFilePath())
            return;
        sqlite3* nueva = AbrirArchivo(base, errores);
        Cerrar();
        m_db = nueva;
        m_catalogo.Usar(m_db);
        m_nivel = 0;
        m_puntos.clear();
        m_nombre.clear();
    }

    // SQLite's transactions are serializable; there is nothing to choose.
    void NivelAislamiento(int, Errors&) override {}

    Resultado LeerParaEditar(const QString& sql, int tiempoComando, Errors& errores,
                             QString& columnaClave) override {
        QVector<Sentencia> sentencias;
        m_traductor.Traducir(sql, sentencias);
        Rechazar(sentencias, errores);
        columnaClave.clear();
        if (sentencias.size() != 1 || sentencias.first().clase != Clase::Comun)
            return Motor::LeerParaEditar(sql, tiempoComando, errores, columnaClave);
        QVector<Resultado> resultados;
        // The row key rides along as the last column: SELECT a, b, rowid FROM ... (a view has
        // none: its rows are then found by their values).
        QString conClave = sentencias.first().texto;
        const qsizetype desde = PosicionFrom(conClave);
        if (desde > 0) {
            conClave.insert(desde, QStringLiteral(", %1 ").arg(QLatin1StringView(kColumnaClave)));
            Errors sinUso;
            EjecutarTexto(conClave, {}, resultados, sinUso);
            if (sinUso.Count() == 0 && !resultados.isEmpty() && resultados.first().tieneFilas) {
                columnaClave = QString::fromLatin1(kColumnaClave);
                return std::move(resultados.first());
            }
            resultados.clear();
        }
        const int antes = errores.Count();
        EjecutarTexto(sentencias.first().texto, {}, resultados, errores);
        LanzarSiFallo(errores, antes);
        return resultados.isEmpty() ? Resultado{} : std::move(resultados.first());
    }

    long EjecutarConValores(const QString& sql, const QVariantList& valores, int, Errors& errores) override {
        QVector<Sentencia> sentencias;
        m_traductor.Traducir(sql, sentencias);
        Rechazar(sentencias, errores);
        QVector<Resultado> resultados;
        const int antes = errores.Count();
        for (const Sentencia& s : sentencias)
            if (s.clase == Clase::Comun)
                EjecutarTexto(s.texto, valores, resultados, errores);
        LanzarSiFallo(errores, antes);
        long afectados = 0;
        for (const Resultado& r : resultados)
            afectados += std::max(0L, r.afectados);
        return afectados;
    }

    QVariant ClaveInsertada() override { return qlonglong(sqlite3_last_insert_rowid(m_db)); }

    // A trigger's inserts do not change the connection's last row once the trigger ends.
    LecturaIdentidad ConsultaIdentidad(const QString&, const QString&) const override {
        return {QStringLiteral("SELECT last_insert_rowid() AS ID"), false};
    }

private:
    sqlite3* AbrirArchivo(const QString& base, Errors& errores);
    void EjecutarTexto(const QString& texto, const QVariantList& valores, QVector<Resultado>& resultados,
                       Errors& errores);
    bool Correr(sqlite3_stmt* s, bool contar, QVector<Resultado>& resultados, Errors& errores,
                const QVariantList* literales = nullptr);
    sqlite3_stmt* Preparada(const QString& texto, bool guardar, Errors& errores, SentenciaSqlite& propia,
                            QString& resto);
    // A data statement of a shape's translation with its literals as parameters.
    struct Parametrizada {
        QString texto;
        QVector<int> literales; // the batch's literal each parameter takes
        bool contar = false;    // whether its row count is reported
    };
    struct Traduccion {
        QVector<Sentencia> sentencias;
        QVector<std::optional<Parametrizada>> parametrizadas; // one per statement
    };
    Traduccion Traducir(const QString& forma);
    bool EjecutarConParametros(const Parametrizada& parametrizada, QVector<Resultado>& resultados,
                               Errors& errores);
    void Transaccion(const Sentencia& sentencia, bool enLote, Errors& errores);
    void Unica(Clase clase, Errors& errores) {
        const int antes = errores.Count();
        Transaccion(Sentencia{QString(), clase}, false, errores);
        LanzarSiFallo(errores, antes);
    }
    bool Directo(const QByteArray& sql, Errors& errores) {
        if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
            return true;
        errores.Agregar(ErrorDeSqlite(sqlite3_extended_errcode(m_db), Mensaje(m_db)));
        return false;
    }
    // A batch the translation refused fails whole, before any of it runs.
    static void Rechazar(const QVector<Sentencia>& sentencias, Errors& errores) {
        if (sentencias.size() != 1 || sentencias.first().clase != Clase::Rechazo)
            return;
        const int antes = errores.Count();
        errores.Agregar(ErrorNativo(sentencias.first().nativo, "42000", sentencias.first().texto));
        LanzarSiFallo(errores, antes);
    }
    // How long a statement waits for a lock another connection holds; 0 means no limit, as
    // ADO's time-outs.
    static void Esperar(sqlite3* db, int segundos) {
        sqlite3_busy_timeout(db, segundos <= 0 ? 24 * 3600 * 1000 : segundos * 1000);
    }
    static void LanzarSiFallo(const Errors& errores, int antes) {
        if (errores.Count() > antes) {
            const ado::Error& primero = errores.Item(antes);
            throw ErrorEjecucion(primero.Number, primero.Description, primero.Source);
        }
    }

    sqlite3* m_db = nullptr;
    int m_nivel = 0;      // open transactions, counted as SQL Server's @@TRANCOUNT
    QString m_nombre;     // the outermost transaction's name: ROLLBACK TRAN with it undoes all
    QStringList m_puntos; // the open savepoints' names, oldest first
    int m_tiempoConexion = 15;
    int m_espera = -1; // the busy wait set after the open, in seconds
    Traductor m_traductor;
    QHash<QString, Traduccion> m_traducciones; // by the batch's shape
    Forma m_forma;
    QVariantList m_valores; // the statement under way's literals, as its parameters
    std::unordered_map<QString, SentenciaSqlite> m_preparadas;
    CatalogoSqlite m_catalogo;
    QByteArray m_utf8;
};

sqlite3* MotorSqlite::AbrirArchivo(const QString& base, Errors& errores) {
    const QString ruta = RutaBaseSqlite(base);
    auto falla = [&](const QString& detalle) -> sqlite3* {
        ado::Error e;
        e.Number = NumerosError::FallaGenericaProveedor;
        e.NativeError = 4060;
        e.SQLState = QStringLiteral("42000");
        e.Source = QStringLiteral("SQLite");
        e.Description =
            QStringLiteral("No se puede abrir la base de datos \"%1\" (%2): %3").arg(base, ruta, detalle);
        errores.Agregar(e);
        throw ErrorEjecucion(e.Number, e.Description, e.Source);
    };
    if (base.trimmed().isEmpty())
        return falla(QStringLiteral("no se indicó la base de datos"));
    if (!QFileInfo(ruta).isFile())
        return falla(QStringLiteral("el archivo no existe"));
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString detalle = db ? Mensaje(db) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return falla(detalle);
    }
    sqlite3_extended_result_codes(db, 1);
    // Even the first statement waits for a lock held elsewhere: the open within the login
    // time-out, later statements within CommandTimeout (PlazoComando).
    Esperar(db, m_tiempoConexion);
    m_espera = -1;
    // Reading the catalogue proves that the file is a database.
    if (sqlite3_exec(db, "PRAGMA foreign_keys = ON; SELECT count(*) FROM sqlite_master", nullptr, nullptr,
                     nullptr) != SQLITE_OK) {
        const QString detalle = Mensaje(db);
        sqlite3_close_v2(db);
        return falla(detalle);
    }
    return db;
}

// Statements with bound values (the recordsets' INSERT and UPDATE, the master-table editor's
// UPDATE) repeat and are kept prepared; statements that carry their values as literals rarely
// repeat, so they are prepared, run and finalized: propia owns them meanwhile.
sqlite3_stmt* MotorSqlite::Preparada(const QString& texto, bool guardar, Errors& errores,
                                     SentenciaSqlite& propia, QString& resto) {
    resto.clear();
    propia.reset();
    if (guardar)
        if (const auto guardada = m_preparadas.find(texto); guardada != m_preparadas.end())
            return guardada->second.get();
    // The text goes to SQLite in UTF-8 through a buffer kept between statements.
    m_utf8.resize(texto.size() * 3);
    QStringEncoder codificador(QStringEncoder::Utf8);
    const int bytes = int(codificador.appendToBuffer(m_utf8.data(), texto) - m_utf8.constData());
    sqlite3_stmt* s = nullptr;
    const char* cola = nullptr;
    if (sqlite3_prepare_v3(m_db, m_utf8.constData(), bytes, guardar ? SQLITE_PREPARE_PERSISTENT : 0, &s,
                           &cola) != SQLITE_OK) {
        errores.Agregar(ErrorDeSqlite(sqlite3_extended_errcode(m_db), Mensaje(m_db)));
        return nullptr;
    }
    const int quedan = bytes - int(cola - m_utf8.constData());
    if (s && quedan > 0) {
        resto = QString::fromUtf8(cola, quedan);
        if (resto.trimmed().isEmpty())
            resto.clear();
    }
    if (s && resto.isEmpty() && guardar) {
        if (qsizetype(m_preparadas.size()) >= kSentenciasGuardadas)
            m_preparadas.clear();
        m_preparadas.emplace(texto, SentenciaSqlite(s));
    } else {
        propia.reset(s);
    }
    return s;
}

// Batches of one shape differ only in their literals (the run sends one per pair): their data
// statements are prepared once, with the literals bound, so SQLite parses none of them again.
MotorSqlite::Traduccion MotorSqlite::Traducir(const QString& forma) {
    Traduccion traduccion;
    m_traductor.Traducir(forma, traduccion.sentencias);
    for (const Sentencia& s : std::as_const(traduccion.sentencias)) {
        Parametrizada p;
        const bool datos = s.clase == Clase::Comun &&
                           traductor::EmpiezaCon(s.texto, {L("SELECT"), L("INSERT"), L("UPDATE"), L("DELETE"),
                                                           L("REPLACE"), L("WITH")}) &&
                           Forma::Parametrizar(s, p.texto, p.literales);
        if (datos)
            p.contar = CuentaFilas(p.texto);
        traduccion.parametrizadas.append(datos ? std::optional<Parametrizada>(std::move(p)) : std::nullopt);
    }
    return traduccion;
}

// False when the statement is left to its literal text (which then reports any error).
bool MotorSqlite::EjecutarConParametros(const Parametrizada& parametrizada, QVector<Resultado>& resultados,
                                        Errors& errores) {
    Errors sinUso;
    SentenciaSqlite propia;
    QString resto;
    sqlite3_stmt* s = Preparada(parametrizada.texto, true, sinUso, propia, resto);
    if (!s || !resto.isEmpty())
        return false;
    m_valores.clear();
    for (const int n : parametrizada.literales)
        m_valores.append(m_forma.Valor(n));
    for (int i = 0; i < m_valores.size(); ++i)
        Enlazar(s, i + 1, m_valores.at(i));
    Correr(s, parametrizada.contar, resultados, errores, &m_valores);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return true;
}

void MotorSqlite::EjecutarTexto(const QString& texto, const QVariantList& valores,
                                QVector<Resultado>& resultados, Errors& errores) {
    QString pendiente = texto;
    while (!pendiente.isEmpty()) {
        SentenciaSqlite propia; // empty when the statement is kept prepared
        QString resto;
        sqlite3_stmt* s = Preparada(pendiente, !valores.isEmpty(), errores, propia, resto);
        if (!s)
            return;
        for (int i = 0; i < valores.size(); ++i)
            Enlazar(s, i + 1, valores.at(i));
        const bool contar = CuentaFilas(pendiente);
        if (CambiaEsquema(pendiente)) {
            m_catalogo.Olvidar();
            m_traducciones.clear();
        }
        Correr(s, contar, resultados, errores);
        if (!propia) {
            sqlite3_reset(s);
            if (!valores.isEmpty())
                sqlite3_clear_bindings(s);
        }
        // A text that held more than one statement goes on with the rest.
        pendiente = resto;
    }
}

bool MotorSqlite::Correr(sqlite3_stmt* s, bool contar, QVector<Resultado>& resultados, Errors& errores,
                         const QVariantList* literales) {
    const int columnas = sqlite3_column_count(s);
    int rc = sqlite3_step(s);
    if (columnas == 0) {
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
            errores.Agregar(ErrorDeSqlite(sqlite3_extended_errcode(m_db), Mensaje(m_db)));
            return false;
        }
        Resultado r;
        r.afectados = contar ? long(sqlite3_changes(m_db)) : -1;
        resultados.append(std::move(r));
        return true;
    }
    Resultado r;
    r.tieneFilas = true;
    r.columnas.resize(columnas);
    QVector<bool> sinTipo(columnas, false);
    for (int c = 0; c < columnas; ++c) {
        ado::Field& f = r.columnas[c];
        f.Name = QString(reinterpret_cast<const QChar*>(sqlite3_column_name16(s, c)));
        if (literales)
            f.Name = NombreConLiterales(f.Name, *literales);
        const void* declarado = sqlite3_column_decltype16(s, c);
        const TipoColumna tipo =
            declarado ? TipoDeclarado(QString(reinterpret_cast<const QChar*>(declarado))) : TipoColumna{};
        sinTipo[c] = tipo.tipo == 0;
        f.Type = tipo.tipo;
        f.DefinedSize = tipo.tamano;
    }
    bool primera = true;
    while (rc == SQLITE_ROW) {
        if (primera) {
            for (int c = 0; c < columnas; ++c)
                if (sinTipo[c]) {
                    const TipoColumna tipo = TipoDeValor(s, c);
                    r.columnas[c].Type = tipo.tipo;
                    r.columnas[c].DefinedSize = tipo.tamano;
                }
            primera = false;
        }
        QVector<QVariant> fila(columnas);
        for (int c = 0; c < columnas; ++c)
            fila[c] = LeerValor(s, c, r.columnas[c].Type);
        r.filas.append(std::move(fila));
        rc = sqlite3_step(s);
    }
    if (primera)
        for (int c = 0; c < columnas; ++c)
            if (sinTipo[c]) {
                r.columnas[c].Type = ado::adVarWChar;
                r.columnas[c].DefinedSize = 255;
            }
    if (rc != SQLITE_DONE) {
        errores.Agregar(ErrorDeSqlite(sqlite3_extended_errcode(m_db), Mensaje(m_db)));
        return false;
    }
    resultados.append(std::move(r));
    return true;
}

// Nested BEGIN TRANSACTION only count, as on SQL Server: the outermost COMMIT commits, any
// ROLLBACK undoes everything. Savepoints are SQLite's own, inside the transaction.
void MotorSqlite::Transaccion(const Sentencia& sentencia, bool enLote, Errors& errores) {
    // SQLite may have ended the transaction itself (after some failures), or a plain BEGIN
    // may have opened one.
    if (sqlite3_get_autocommit(m_db)) {
        m_nivel = 0;
        m_puntos.clear();
    } else if (m_nivel == 0) {
        m_nivel = 1;
    }
    Clase clase = sentencia.clase;
    const QByteArray nombre =
        '"' + QString(sentencia.texto).replace(u'"', QStringLiteral("\"\"")).toUtf8() + '"';
    // ROLLBACK TRAN with the outermost transaction's name undoes it all, as a bare ROLLBACK.
    if (clase == Clase::Volver && m_nivel > 0 && !m_nombre.isEmpty() && sentencia.texto == m_nombre)
        clase = Clase::Deshacer;
    switch (clase) {
    case Clase::Inicio:
        // The write lock is taken as the transaction begins, within the busy wait: a deferred
        // transaction that had read first would be refused at once when it came to write
        // while another connection writes (SQLite's way out of a deadlock).
        if (m_nivel == 0) {
            if (!Directo("BEGIN IMMEDIATE", errores))
                return;
            m_nombre = sentencia.texto;
        }
        ++m_nivel;
        return;
    case Clase::Guardar:
        if (m_nivel == 0) {
            errores.Agregar(
                ErrorNativo(628, "25000",
                            QStringLiteral("Cannot issue SAVE TRANSACTION when there is no active "
                                           "transaction.")));
            return;
        }
        // A savepoint named as the newest one takes its place: SQL Server goes back to the
        // newest of a name only, and every savepoint SQLite keeps slows each later write.
        if (!m_puntos.isEmpty() && m_puntos.last().compare(sentencia.texto, Qt::CaseInsensitive) == 0) {
            if (!Directo("RELEASE " + nombre, errores))
                return;
            m_puntos.removeLast();
        }
        if (Directo("SAVEPOINT " + nombre, errores))
            m_puntos.append(sentencia.texto);
        return;
    case Clase::Volver:
        if (m_nivel > 0) {
            Errors sinUso;
            if (!Directo("ROLLBACK TO " + nombre, sinUso)) {
                errores.Agregar(ErrorNativo(
                    6401, "25000",
                    QStringLiteral("Cannot roll back %1. No transaction or savepoint of that name "
                                   "was found.")
                        .arg(sentencia.texto)));
                return;
            }
            // The savepoints after it are gone; it stays.
            while (!m_puntos.isEmpty() && m_puntos.last().compare(sentencia.texto, Qt::CaseInsensitive) != 0)
                m_puntos.removeLast();
            return;
        }
        [[fallthrough]];
    case Clase::Confirmar:
    case Clase::Deshacer:
        if (m_nivel == 0) {
            ado::Error e = ErrorSinTransaccion(clase == Clase::Confirmar);
            if (!enLote) {
                e.Number = ado::numeros::SinTransaccion;
                e.Description = ado::mensajes::SinTransaccion();
            }
            errores.Agregar(e);
            return;
        }
        if (clase == Clase::Confirmar && m_nivel > 1) {
            --m_nivel;
            return;
        }
        Directo(clase == Clase::Confirmar ? "COMMIT" : "ROLLBACK", errores);
        m_nivel = sqlite3_get_autocommit(m_db) ? 0 : 1;
        if (m_nivel == 0)
            m_puntos.clear();
        return;
    case Clase::Comun:
    case Clase::Rechazo:
        return;
    }
}

// ADO's schema rowsets. There is one catalogue per file, so the catalogue and schema
// restrictions are not applied; the table (and type or column) restrictions are.
Resultado MotorSqlite::Esquema(int esquema, const QVariantList& restricciones, Errors& errores) {
    using namespace ado;
    auto restriccion = [&](int i) {
        return i < restricciones.size() && !restricciones[i].isNull() ? restricciones[i].toString()
                                                                      : QString();
    };
    auto columna = [](const char* nombre, int tipo, long tamano) {
        Field f;
        f.Name = QString::fromLatin1(nombre);
        f.Type = tipo;
        f.DefinedSize = tamano;
        return f;
    };
    const QString catalogo =
        QFileInfo(QString::fromUtf8(sqlite3_db_filename(m_db, "main"))).completeBaseName();
    const QVariant esquemaNombre = QStringLiteral("main");
    const QString tabla = restriccion(2);
    Resultado r;
    r.tieneFilas = true;
    QVector<Resultado> leidos;
    const int antes = errores.Count();
    // A catalogue query with the table (?1) and the second restriction (?2) bound, read whole.
    const auto leerCatalogo = [&](const char* sql) {
        SentenciaSqlite s;
        if (Preparar(m_db, sql, s) != SQLITE_OK) {
            errores.Agregar(ErrorDeSqlite(sqlite3_extended_errcode(m_db), Mensaje(m_db)));
            LanzarSiFallo(errores, antes);
        }
        Enlazar(s.get(), 1, tabla.isEmpty() ? QVariant() : QVariant(tabla));
        Enlazar(s.get(), 2, restriccion(3).isEmpty() ? QVariant() : QVariant(restriccion(3)));
        Correr(s.get(), false, leidos, errores);
        LanzarSiFallo(errores, antes);
        return leidos.first().filas;
    };
    if (esquema == adSchemaTables) {
        r.columnas = {columna("TABLE_CATALOG", adVarWChar, 128), columna("TABLE_SCHEMA", adVarWChar, 128),
                      columna("TABLE_NAME", adVarWChar, 128), columna("TABLE_TYPE", adVarWChar, 128),
                      columna("DESCRIPTION", adVarWChar, 255)};
        for (const QVector<QVariant>& f :
             leerCatalogo("SELECT name, CASE WHEN name LIKE 'sqlite\\_%' ESCAPE '\\' THEN 'SYSTEM TABLE' "
                          "WHEN type = 'view' THEN 'VIEW' ELSE 'TABLE' END AS tipo FROM sqlite_master "
                          "WHERE type IN ('table', 'view') AND (?1 IS NULL OR name = ?1 COLLATE NOCASE) "
                          "AND (?2 IS NULL OR tipo = ?2 COLLATE NOCASE) ORDER BY tipo, name COLLATE NOCASE"))
            r.filas.append({catalogo, esquemaNombre, f.value(0), f.value(1), QVariant()});
        return r;
    }
    if (esquema != adSchemaColumns) {
        ado::Error e;
        e.Number = -2146825037; // 3251: the provider does not offer that rowset
        e.Description = ado::mensajes::SinActualizacion();
        e.Source = QStringLiteral("SQLite");
        errores.Agregar(e);
        throw ErrorEjecucion(ado::numeros::SinActualizacion, e.Description, e.Source);
    }
    r.columnas = {columna("TABLE_CATALOG", adVarWChar, 128),
                  columna("TABLE_SCHEMA", adVarWChar, 128),
                  columna("TABLE_NAME", adVarWChar, 128),
                  columna("COLUMN_NAME", adVarWChar, 128),
                  columna("ORDINAL_POSITION", adInteger, 4),
                  columna("COLUMN_HASDEFAULT", adBoolean, 2),
                  columna("COLUMN_DEFAULT", adVarWChar, 255),
                  columna("COLUMN_FLAGS", adInteger, 4),
                  columna("IS_NULLABLE", adBoolean, 2),
                  columna("DATA_TYPE", adSmallInt, 2),
                  columna("CHARACTER_MAXIMUM_LENGTH", adInteger, 4),
                  columna("CHARACTER_OCTET_LENGTH", adInteger, 4),
                  columna("NUMERIC_PRECISION", adSmallInt, 2),
                  columna("NUMERIC_SCALE", adSmallInt, 2)};
    const QVector<QVector<QVariant>> columnas =
        leerCatalogo("SELECT m.name, p.name, p.cid + 1, p.dflt_value, p.\"notnull\" OR p.pk, p.type "
                     "FROM sqlite_master m JOIN pragma_table_info(m.name) p "
                     "WHERE m.type IN ('table', 'view') AND (?1 IS NULL OR m.name = ?1 COLLATE NOCASE) "
                     "AND (?2 IS NULL OR p.name = ?2 COLLATE NOCASE) ORDER BY m.name COLLATE NOCASE, p.cid");
    constexpr int DBCOLUMNFLAGS_ISNULLABLE = 0x20, DBCOLUMNFLAGS_ISFIXEDLENGTH = 0x10;
    for (const QVector<QVariant>& f : columnas) {
        const TipoColumna tipo = TipoDeclarado(f.value(5).toString());
        const bool nulos = !f.value(4).toBool();
        const bool texto = tipo.largoTexto >= 0;
        const bool ancho = tipo.tipo == adWChar || tipo.tipo == adVarWChar || tipo.tipo == adLongVarWChar;
        const QVariant largo = texto ? QVariant(int(tipo.largoTexto)) : QVariant();
        const QVariant octetos = texto ? QVariant(int(std::min<long>(tipo.largoTexto * (ancho ? 2 : 1),
                                                                     std::numeric_limits<int>::max())))
                                       : QVariant();
        r.filas.append({catalogo, esquemaNombre, f.value(0), f.value(1), f.value(2), !f.value(3).isNull(),
                        f.value(3),
                        (nulos ? DBCOLUMNFLAGS_ISNULLABLE : 0) | (texto ? 0 : DBCOLUMNFLAGS_ISFIXEDLENGTH),
                        nulos, tipo.tipo ? tipo.tipo : int(adVarWChar), largo, octetos,
                        tipo.precision >= 0 ? QVariant(tipo.precision) : QVariant(),
                        tipo.escala >= 0 ? QVariant(tipo.escala) : QVariant()});
    }
    return r;
}

} // namespace

QString RutaBaseSqlite(const QString& base) {
    QString nombre = base.trimmed();
    if (QFileInfo(nombre).suffix().isEmpty())
        nombre += QStringLiteral(".sqlite");
    if (QDir::isAbsolutePath(nombre))
        return QDir::cleanPath(nombre);
    QString carpeta = qEnvironmentVariable("RECODIFICA_DATOS").trimmed();
    if (carpeta.isEmpty())
        carpeta = CarpetaAplicacion();
    return QDir::cleanPath(QDir(carpeta).filePath(nombre));
}

std::unique_ptr<ado::Motor> CrearMotorSqlite() {
    return std::make_unique<MotorSqlite>();
}

} // namespace sqlite
