// bench_proceso [PARES [ARTICULOS [RONDAS [BASE]]]]: the recode run of recodifica-lote against the
// same work sent straight through the SQLite C API.
//
// On a generated demo database of ARTICULOS articles (100 000 by default, about a million
// reference rows) it writes a pairs file of PARES pairs (10 000 by default: 60 % copies to a
// new code, 20 % merges into an existing article, 20 % changes of case) and runs
// recodifica-lote on it. On a fresh copy of the same database it then sends, through the C
// API, what the run sends for each pair: the existence query, the pair's batch (the
// statements as the engine translates them), the commit or, when a statement failed, the
// rollback. Both sides run RONDAS times (3 by default) on fresh copies of the database, keeping
// the best of each, so that a busy machine favours neither. It prints the run's time (the
// recode phase, which recodifica-lote reports, and the whole process), the raw time, their
// ratio, wall and CPU, and the peak memory of recodifica-lote. Put TMPDIR on a memory file
// system to measure the program rather than the disk's syncs.

#include "BaseDemo.h"
#include "ConjuntoSentencias.h"
#include "SentenciaSqlite.h"
#include "TraductorSqlite.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <ctime>
#include <limits>
#include <sqlite3.h>
#include <sys/resource.h>

using ConjuntoSentencias::Conjunto;

namespace {

struct Par {
    QString actual;
    QString nuevo;
    Conjunto conjunto;
};

// What the raw run sends for one pair.
struct Envio {
    QByteArray existencia;
    QList<QByteArray> sentencias; // the batch, translated; BEGIN included
};

QTextStream& Salida() {
    static QTextStream salida(stdout);
    return salida;
}

[[noreturn]] void Falla(const QString& texto) {
    Salida() << texto << Qt::endl;
    std::exit(1);
}

QStringList Columna(sqlite3* db, const char* sql) {
    QStringList valores;
    sqlite::SentenciaSqlite s;
    if (sqlite::Preparar(db, sql, s) != SQLITE_OK)
        Falla(QString::fromUtf8(sqlite3_errmsg(db)));
    while (sqlite3_step(s.get()) == SQLITE_ROW)
        valores << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
    return valores;
}

// Disjoint pairs over the generated codes: lower-case codes change case; of the others, each
// fifth article merges into the next, the rest are copied under a new code.
QList<Par> Pares(sqlite3* db, int cantidad) {
    const QStringList codigos = Columna(db, "SELECT IDARTICULO FROM V_MA_ARTICULOS ORDER BY ID");
    const QRegularExpression comun(QStringLiteral("^[A-Z]{3}-\\d+$"));
    const QRegularExpression minuscula(QStringLiteral("^[a-z]{3}-\\d+$"));
    const int renombres = cantidad / 5, fusiones = cantidad / 5, copias = cantidad - renombres - fusiones;
    QList<Par> r, f, c;
    for (int i = 0; i < codigos.size(); ++i) {
        const QString& codigo = codigos[i];
        if (minuscula.match(codigo).hasMatch()) {
            if (r.size() < renombres)
                r.append({codigo, codigo.toUpper(), Conjunto::RenombreEnSitio});
        } else if (comun.match(codigo).hasMatch()) {
            if (f.size() < fusiones && i % 5 == 0 && i + 1 < codigos.size() &&
                comun.match(codigos[i + 1]).hasMatch()) {
                f.append({codigo, codigos[i + 1], Conjunto::Fusion});
                ++i; // the target takes part in no other pair
            } else if (c.size() < copias && i % 5 != 0) {
                c.append({codigo, QStringLiteral("N") + codigo, Conjunto::Copia});
            }
        }
    }
    if (r.size() + f.size() + c.size() < cantidad)
        Falla(QStringLiteral("La base no alcanza para %1 pares").arg(cantidad));
    QList<Par> pares;
    // Interleaved, as a worksheet would mix them.
    for (int k = 0; pares.size() < cantidad; ++k) {
        for (QList<Par>* lista : {&c, &f, &r})
            if (k < lista->size() && pares.size() < cantidad)
                pares.append(lista->at(k));
    }
    return pares;
}

// The statements of each pair, as the engine would send them.
QList<Envio> Envios(sqlite3* db, const QList<Par>& pares) {
    QStringList columnas;
    for (const QString& columna :
         Columna(db, "SELECT name FROM pragma_table_info('V_MA_ARTICULOS') ORDER BY cid"))
        if (columna.compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0 &&
            columna.compare(QLatin1String("IDARTICULO"), Qt::CaseInsensitive) != 0)
            columnas << columna;
    sqlite::Traductor traductor;
    QList<Envio> envios;
    for (const Par& par : pares) {
        Envio envio;
        envio.existencia = QStringLiteral("select idarticulo from v_ma_articulos where idarticulo = '%1'")
                               .arg(ConjuntoSentencias::Literal(par.nuevo))
                               .toUtf8();
        const QString lote = ConjuntoSentencias::Lote(ConjuntoSentencias::Armar(
            par.conjunto, {par.actual, par.nuevo, QString(), columnas.join(u','), false}));
        QVector<sqlite::Sentencia> partes;
        traductor.Traducir(lote, partes);
        for (const sqlite::Sentencia& s : std::as_const(partes))
            envio.sentencias << (s.clase == sqlite::Clase::Inicio ? QByteArray("BEGIN") : s.texto.toUtf8());
        envios.append(envio);
    }
    return envios;
}

// Runs one statement to its end; false when SQLite refused it.
bool Ejecuta(sqlite3* db, const QByteArray& sql, int* filas = nullptr) {
    sqlite::SentenciaSqlite s;
    if (sqlite::Preparar(db, sql.constData(), s) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
        if (filas)
            ++*filas;
    return rc == SQLITE_DONE;
}

struct Directo {
    qint64 ms = 0;
    double cpuMs = 0;
    int deshechos = 0;
};

Directo EnvioDirecto(const QString& ruta, const QList<Envio>& envios) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        Falla(QStringLiteral("No se abrio %1").arg(ruta));
    sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    Directo directo;
    QElapsedTimer reloj;
    reloj.start();
    const std::clock_t cpu = std::clock();
    for (const Envio& envio : envios) {
        int filas = 0;
        Ejecuta(db, envio.existencia, &filas);
        bool bien = true;
        for (const QByteArray& sentencia : envio.sentencias)
            bien = Ejecuta(db, sentencia) && bien;
        if (bien) {
            bien = Ejecuta(db, "COMMIT");
        }
        if (!bien) {
            Ejecuta(db, "ROLLBACK");
            ++directo.deshechos;
        }
    }
    directo.ms = reloj.elapsed();
    directo.cpuMs = double(std::clock() - cpu) * 1000.0 / CLOCKS_PER_SEC;
    sqlite3_close(db);
    return directo;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication aplicacion(argc, argv);
    const int cantidad = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const int articulos = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100000;
    const int rondas = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 3;
    QTemporaryDir carpeta;
    const QString base = carpeta.filePath(QStringLiteral("base.sqlite"));
    const QString copia = carpeta.filePath(QStringLiteral("copia.sqlite"));
    QString error;
    // A database given as BASE is copied and used instead of a generated one (ARTICULOS is
    // then ignored).
    if (argc > 4) {
        if (!QFile::copy(QString::fromLocal8Bit(argv[4]), base))
            Falla(QStringLiteral("No se copio %1").arg(QString::fromLocal8Bit(argv[4])));
    } else {
        Salida() << "Base de " << articulos << " articulos..." << Qt::endl;
        if (!BaseDemo::Escribir(base, articulos, &error))
            Falla(error);
    }
    QFile::copy(base, copia);

    QList<Par> pares;
    QList<Envio> envios;
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(copia).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        pares = Pares(db, cantidad);
        envios = Envios(db, pares);
        sqlite3_close(db);
    }
    QByteArray lineas;
    for (const Par& par : std::as_const(pares))
        lineas += (par.actual + u',' + par.nuevo).toUtf8() + "\r\n";
    const QString archivo = carpeta.filePath(QStringLiteral("pares.csv"));
    {
        QFile escrito(archivo);
        if (!escrito.open(QIODevice::WriteOnly) || escrito.write(lineas) != lineas.size())
            Falla(QStringLiteral("No se escribio %1").arg(archivo));
    }

    // The program, with its files in the temporary folder, each round on a fresh copy.
    const QString baseLote = carpeta.filePath(QStringLiteral("lote.sqlite"));
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("RECODIFICA_CARPETA"), carpeta.path());
    entorno.insert(QStringLiteral("RECODIFICA_PARAMETROS"),
                   QStringLiteral("@Server=sqlite;@DbName=%1;@Usuario=OPERADOR;@Password=;").arg(baseLote));
    const QRegularExpression patronDuracion(
        QStringLiteral("Duracion: carga ([0-9.]+) s \\(CPU ([0-9.]+) s\\), recodificacion "
                       "([0-9.]+) s \\(CPU ([0-9.]+) s\\)"));
    QRegularExpressionMatch duracion;
    QRegularExpressionMatch resumen;
    qint64 totalLote = 0;
    int estadoLote = 0;
    for (int ronda = 0; ronda < rondas; ++ronda) {
        Salida() << "recodifica-lote con " << pares.size() << " pares, ronda " << ronda + 1 << "..."
                 << Qt::endl;
        QFile::remove(baseLote);
        QFile::copy(base, baseLote);
        QProcess lote;
        lote.setProcessEnvironment(entorno);
        lote.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer reloj;
        reloj.start();
        lote.start(QStringLiteral(RECODIFICA_LOTE),
                   {QStringLiteral("--archivo"), archivo, QStringLiteral("--permite-existentes")});
        if (!lote.waitForFinished(-1))
            Falla(QStringLiteral("recodifica-lote no termino"));
        const qint64 total = reloj.elapsed();
        const QString salida = QString::fromUtf8(lote.readAll());
        const QRegularExpressionMatch esta = patronDuracion.match(salida);
        if (!esta.hasMatch())
            Falla(QStringLiteral("recodifica-lote no informo su duracion:\n") + salida.right(2000));
        if (ronda == 0 || esta.captured(3).toDouble() < duracion.captured(3).toDouble()) {
            duracion = esta;
            resumen = QRegularExpression(QStringLiteral("Resumen: [^\n]*")).match(salida);
            totalLote = total;
            estadoLote = lote.exitCode();
        }
    }
    rusage uso{};
    getrusage(RUSAGE_CHILDREN, &uso);

    Directo directo;
    directo.ms = std::numeric_limits<qint64>::max();
    for (int ronda = 0; ronda < rondas; ++ronda) {
        Salida() << "API de SQLite, ronda " << ronda + 1 << "..." << Qt::endl;
        const QString copiaRonda = carpeta.filePath(QStringLiteral("ronda.sqlite"));
        QFile::remove(copiaRonda);
        QFile::copy(copia, copiaRonda);
        const Directo esta = EnvioDirecto(copiaRonda, envios);
        directo.deshechos = esta.deshechos;
        directo.ms = std::min(directo.ms, esta.ms);
        directo.cpuMs = ronda == 0 ? esta.cpuMs : std::min(directo.cpuMs, esta.cpuMs);
    }

    const double carga = duracion.captured(1).toDouble() * 1000;
    const double recodificacion = duracion.captured(3).toDouble() * 1000;
    const double cpuRecodificacion = duracion.captured(4).toDouble() * 1000;
    Salida() << Qt::endl
             << "pares: " << pares.size() << " (estado de salida de recodifica-lote " << estadoLote << ")"
             << Qt::endl
             << resumen.captured(0) << Qt::endl
             << "recodifica-lote (la mejor de " << rondas << "): recodificacion " << qRound(recodificacion)
             << " ms (CPU " << qRound(cpuRecodificacion) << " ms), carga y validacion " << qRound(carga)
             << " ms (CPU " << qRound(duracion.captured(2).toDouble() * 1000) << " ms), proceso entero "
             << totalLote << " ms" << Qt::endl
             << "API de SQLite (la mejor de " << rondas << "): " << directo.ms << " ms (CPU "
             << qRound(directo.cpuMs) << " ms; " << directo.deshechos << " pares deshechos)" << Qt::endl
             << "relacion recodificacion / API: "
             << QString::number(recodificacion / std::max<qint64>(1, directo.ms), 'f', 3) << " (CPU "
             << QString::number(cpuRecodificacion / std::max(1.0, directo.cpuMs), 'f', 3) << ")" << Qt::endl
             << "relacion proceso entero / API: "
             << QString::number(double(totalLote) / std::max<qint64>(1, directo.ms), 'f', 3) << Qt::endl
             << "memoria maxima de recodifica-lote: " << uso.ru_maxrss / 1024 << " MB" << Qt::endl;
    return 0;
}
