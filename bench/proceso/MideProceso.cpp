// bench_proceso [--disco CARPETA] [--agrupar N] [--modos M] [--sin-api] [--base ARCHIVO]
//               [PARES [ARTICULOS [RONDAS]]]: the recode run of recodifica-lote against the
// same work sent straight through the SQLite C API, per pair and grouped, in memory and on disk.
// With --servidor, the same job against a PostgreSQL server instead (MideServidor.h).
//
// On a generated demo database of ARTICULOS articles (100 000 by default, about a million
// reference rows) it writes a pairs file of PARES pairs (10 000 by default: 60 % copies to a
// new code, 20 % merges into an existing article, 20 % changes of case) and runs
// recodifica-lote on it, once with a commit per pair and once with --agrupar N (500 by
// default). On a fresh copy of the same database it then sends, through the C API, what each
// run sends: per pair the existence query, the pair's batch (the statements as the engine
// translates them) and the commit or, when a statement failed, the rollback; grouped the same
// inside one transaction per N pairs, each pair in its savepoint, a failed one rolled back to
// it. Every measure is the best of RONDAS (3 by default) on fresh copies, so that a busy
// machine favours neither side. The database lives in TMPDIR (put it on a memory file system)
// and, with --disco, in a second folder on disk.
//
// One table comes out: for each mode and place, the recode phase (as recodifica-lote reports
// it in its Duracion line) and the whole process, wall and CPU, the raw time, the ratios, and
// the peak memory of recodifica-lote. After one run of each mode it compares a fingerprint of
// the tables that hold article codes and says whether both modes ended in the same state.

#include "BaseDemo.h"
#include "ConjuntoSentencias.h"
#include "MideServidor.h"
#include "SentenciaSqlite.h"
#include "Traductor.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
    QList<QByteArray> sentencias; // the batch, translated
    QByteArray volver;            // grouped: back to the pair's savepoint
};

// What the raw grouped run sends around each group.
struct Marco {
    QList<QByteArray> apertura;
    QList<QByteArray> cierre;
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

// A batch as the engine sends it to SQLite: its transaction statements become SQLite's.
QList<QByteArray> Traducidas(traductor::Traductor& traductor, const QString& lote) {
    QVector<traductor::Sentencia> partes;
    traductor.Traducir(lote, partes);
    QList<QByteArray> sentencias;
    for (const traductor::Sentencia& s : std::as_const(partes)) {
        const QByteArray nombre = '"' + s.texto.toUtf8() + '"';
        switch (s.clase) {
        case traductor::Clase::Comun:
            sentencias << s.texto.toUtf8();
            break;
        case traductor::Clase::Inicio:
            sentencias << "BEGIN IMMEDIATE";
            break;
        case traductor::Clase::Confirmar:
            sentencias << "COMMIT";
            break;
        case traductor::Clase::Deshacer:
            sentencias << "ROLLBACK";
            break;
        case traductor::Clase::Guardar:
            sentencias << "SAVEPOINT " + nombre;
            break;
        case traductor::Clase::Volver:
            sentencias << "ROLLBACK TO " + nombre;
            break;
        case traductor::Clase::Rechazo:
            Falla(QStringLiteral("El motor rechaza una sentencia del lote: ") + s.texto);
        }
    }
    return sentencias;
}

// The statements of each pair, as the engine would send them; with agrupado, the pair's
// savepoint opens its batch.
QList<Envio> Envios(sqlite3* db, const QList<Par>& pares, bool agrupado) {
    QStringList columnas;
    for (const QString& columna :
         Columna(db, "SELECT name FROM pragma_table_info('V_MA_ARTICULOS') ORDER BY cid"))
        if (columna.compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0 &&
            columna.compare(QLatin1String("IDARTICULO"), Qt::CaseInsensitive) != 0)
            columnas << columna;
    traductor::Traductor traductor;
    QList<Envio> envios;
    for (int i = 0; i < pares.size(); ++i) {
        const Par& par = pares[i];
        const ConjuntoSentencias::DatosPar datos{par.actual, par.nuevo, QString(), columnas.join(u','),
                                                 false};
        Envio envio;
        envio.existencia = QStringLiteral("select idarticulo from v_ma_articulos where idarticulo = '%1'")
                               .arg(ConjuntoSentencias::Literal(par.nuevo))
                               .toUtf8();
        if (agrupado) {
            envio.sentencias =
                Traducidas(traductor, ConjuntoSentencias::GuardarPar()) +
                Traducidas(traductor,
                           ConjuntoSentencias::Lote(ConjuntoSentencias::Cuerpo(par.conjunto, datos)));
            envio.volver = Traducidas(traductor, ConjuntoSentencias::VolverPar()).value(0);
        } else {
            envio.sentencias = Traducidas(
                traductor, ConjuntoSentencias::Lote(ConjuntoSentencias::Armar(par.conjunto, datos)));
        }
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

bool EjecutaTodas(sqlite3* db, const QList<QByteArray>& sentencias) {
    bool bien = true;
    for (const QByteArray& sentencia : sentencias)
        bien = Ejecuta(db, sentencia) && bien;
    return bien;
}

struct Tiempo {
    double ms = std::numeric_limits<double>::max();
    double cpuMs = std::numeric_limits<double>::max();

    void Mejor(double otroMs, double otroCpuMs) {
        ms = std::min(ms, otroMs);
        cpuMs = std::min(cpuMs, otroCpuMs);
    }
};

double CpuMs() {
    return double(std::clock()) * 1000.0 / CLOCKS_PER_SEC;
}

// grupo 0: a transaction per pair, as the batches themselves open it.
Tiempo EnvioDirecto(const QString& ruta, const QList<Envio>& envios, int grupo, const Marco& marco,
                    int& deshechos) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        Falla(QStringLiteral("No se abrio %1").arg(ruta));
    sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    deshechos = 0;
    QElapsedTimer reloj;
    reloj.start();
    const double cpu = CpuMs();
    int enGrupo = 0;
    for (const Envio& envio : envios) {
        if (grupo > 0 && enGrupo == 0)
            EjecutaTodas(db, marco.apertura);
        int filas = 0;
        Ejecuta(db, envio.existencia, &filas);
        // As the engine does: the pair's savepoint takes the place of the one before.
        if (grupo > 0 && enGrupo > 0)
            Ejecuta(db, "RELEASE \"PAR\"");
        bool bien = EjecutaTodas(db, envio.sentencias);
        if (grupo > 0) {
            if (!bien) {
                Ejecuta(db, envio.volver);
                ++deshechos;
            }
            if (++enGrupo == grupo) {
                EjecutaTodas(db, marco.cierre);
                enGrupo = 0;
            }
            continue;
        }
        if (bien)
            bien = Ejecuta(db, "COMMIT");
        if (!bien) {
            Ejecuta(db, "ROLLBACK");
            ++deshechos;
        }
    }
    if (enGrupo > 0)
        EjecutaTodas(db, marco.cierre);
    Tiempo tiempo;
    tiempo.ms = double(reloj.elapsed());
    tiempo.cpuMs = CpuMs() - cpu;
    sqlite3_close(db);
    return tiempo;
}

// One run of recodifica-lote, with its output in a file. wait4 gives its own CPU time; its peak
// memory is read from /proc while it runs, because the ru_maxrss of a spawned child also
// counts the memory of the process that spawned it.
struct Corrida {
    QString salida;
    int estado = -1;
    double ms = 0;
    double cpuMs = 0;
    long memoriaKb = 0;
};

Corrida Lanzar(const QStringList& argumentos, const QProcessEnvironment& entorno,
               const QString& archivoSalida) {
    QList<QByteArray> args{QByteArray(RECODIFICA_LOTE)};
    for (const QString& a : argumentos)
        args << QFile::encodeName(a);
    QList<QByteArray> env;
    for (const QString& v : entorno.toStringList())
        env << v.toLocal8Bit();
    std::vector<char*> argv, envp;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (QByteArray& v : env)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    const QByteArray ruta = QFile::encodeName(archivoSalida);
    posix_spawn_file_actions_addopen(&acciones, 1, ruta.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&acciones, 1, 2);
    QElapsedTimer reloj;
    reloj.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &acciones, nullptr, argv.data(), envp.data()) != 0)
        Falla(QStringLiteral("No se pudo lanzar recodifica-lote"));
    posix_spawn_file_actions_destroy(&acciones);
    int estado = 0;
    rusage uso{};
    long memoriaKb = 0;
    QFile proc(QStringLiteral("/proc/%1/status").arg(pid));
    for (;;) {
        const pid_t fin = wait4(pid, &estado, WNOHANG, &uso);
        if (fin == pid)
            break;
        if (fin < 0)
            Falla(QStringLiteral("recodifica-lote no termino"));
        if (proc.open(QIODevice::ReadOnly)) {
            const QByteArray estadoProc = proc.readAll();
            proc.close();
            const qsizetype i = estadoProc.indexOf("VmHWM:");
            if (i >= 0)
                memoriaKb =
                    std::max(memoriaKb, estadoProc.mid(i + 6, 20).trimmed().split(' ').value(0).toLong());
        }
        usleep(10000);
    }
    Corrida corrida;
    corrida.ms = double(reloj.elapsed());
    corrida.cpuMs = (uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1000.0 +
                    (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1000.0;
    corrida.memoriaKb = memoriaKb;
    corrida.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    QFile leido(archivoSalida);
    if (leido.open(QIODevice::ReadOnly))
        corrida.salida = QString::fromUtf8(leido.readAll());
    return corrida;
}

// The tables that hold article codes, each row in a fixed order, hashed together.
QByteArray Huella(const QString& ruta) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QStringList tablas =
        Columna(db, "SELECT DISTINCT m.name FROM sqlite_schema m, pragma_table_info(m.name) c "
                    "WHERE m.type = 'table' AND upper(c.name) IN ('IDARTICULO', 'IDARTICULOINSUMO') "
                    "ORDER BY m.name");
    QCryptographicHash huella(QCryptographicHash::Sha256);
    for (const QString& tabla : tablas) {
        const int columnas =
            Columna(
                db,
                QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(tabla).toUtf8().constData())
                .size();
        QStringList orden;
        for (int c = 1; c <= columnas; ++c)
            orden << QString::number(c);
        const QByteArray sql =
            QStringLiteral("SELECT * FROM \"%1\" ORDER BY %2").arg(tabla, orden.join(u',')).toUtf8();
        sqlite::SentenciaSqlite s;
        if (sqlite::Preparar(db, sql.constData(), s) != SQLITE_OK)
            Falla(QString::fromUtf8(sqlite3_errmsg(db)));
        huella.addData(tabla.toUtf8());
        while (sqlite3_step(s.get()) == SQLITE_ROW)
            for (int c = 0; c < columnas; ++c) {
                const int tipo = sqlite3_column_type(s.get(), c);
                const char marca = char('0' + tipo);
                huella.addData(QByteArrayView(&marca, 1));
                huella.addData(QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_blob(s.get(), c)),
                                              sqlite3_column_bytes(s.get(), c)));
            }
    }
    sqlite3_close(db);
    return huella.result().toHex().left(16);
}

// One row of the table.
struct Fila {
    QString modo;
    QString lugar;
    Tiempo recodificacion;
    Tiempo entero;
    Tiempo api;
    long memoriaKb = 0;
    QString resumen;
    int estado = 0;
    int deshechos = 0;
    QByteArray huella;
};

QString Segundos(double ms) {
    return ms == std::numeric_limits<double>::max() ? QStringLiteral("-")
                                                    : QString::number(ms / 1000, 'f', 2);
}

QString Relacion(double a, double b) {
    return b == std::numeric_limits<double>::max() ? QStringLiteral("-")
                                                   : QString::number(a / std::max(1.0, b), 'f', 2);
}

struct Medida {
    QList<Par> pares;
    QString archivo;
    int rondas = 3;
    int agrupar = 500;
    bool api = true;
    bool huella = true; // only when both modes run
};

Fila Medir(const Medida& medida, const QString& carpeta, const QString& base, int grupo,
           const QString& lugar) {
    Fila fila;
    fila.modo = grupo > 0 ? QStringLiteral("agrupado %1").arg(grupo) : QStringLiteral("por par");
    fila.lugar = lugar;
    const QString baseLote = QDir(carpeta).filePath(QStringLiteral("lote.sqlite"));
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("RECODIFICA_CARPETA"), carpeta);
    entorno.insert(QStringLiteral("RECODIFICA_PARAMETROS"),
                   QStringLiteral("@Server=sqlite;@DbName=%1;@Usuario=OPERADOR;@Password=;").arg(baseLote));
    QStringList argumentos{QStringLiteral("--archivo"), medida.archivo,
                           QStringLiteral("--permite-existentes")};
    if (grupo > 0)
        argumentos << QStringLiteral("--agrupar") << QString::number(grupo);
    const QRegularExpression patronDuracion(
        QStringLiteral("Duracion: carga ([0-9.]+) s \\(CPU ([0-9.]+) s\\), recodificacion "
                       "([0-9.]+) s \\(CPU ([0-9.]+) s\\)"));
    for (int ronda = 0; ronda < medida.rondas; ++ronda) {
        Salida() << "  recodifica-lote, " << fila.modo << ", " << lugar << ", ronda " << ronda + 1 << "..."
                 << Qt::endl;
        QFile::remove(baseLote);
        if (!QFile::copy(base, baseLote))
            Falla(QStringLiteral("No se copio la base en %1").arg(carpeta));
        const Corrida corrida =
            Lanzar(argumentos, entorno, QDir(carpeta).filePath(QStringLiteral("salida-lote.txt")));
        const QRegularExpressionMatch duracion = patronDuracion.match(corrida.salida);
        if (!duracion.hasMatch())
            Falla(QStringLiteral("recodifica-lote no informo su duracion:\n") + corrida.salida.right(2000));
        const double ms = duracion.captured(3).toDouble() * 1000;
        if (ms < fila.recodificacion.ms) {
            fila.resumen =
                QRegularExpression(QStringLiteral("Resumen: [^\n]*")).match(corrida.salida).captured(0);
            fila.estado = corrida.estado;
        }
        fila.recodificacion.Mejor(ms, duracion.captured(4).toDouble() * 1000);
        fila.entero.Mejor(corrida.ms, corrida.cpuMs);
        fila.memoriaKb = std::max(fila.memoriaKb, corrida.memoriaKb);
        if (ronda == 0 && medida.huella)
            fila.huella = Huella(baseLote);
    }
    QFile::remove(baseLote);
    if (!medida.api)
        return fila;

    QList<Envio> envios;
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(base).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        envios = Envios(db, medida.pares, grupo > 0);
        sqlite3_close(db);
    }
    traductor::Traductor traductor;
    Marco marco;
    marco.apertura = Traducidas(traductor, ConjuntoSentencias::AbrirGrupo());
    marco.cierre = Traducidas(traductor, ConjuntoSentencias::ConfirmarConTriggers());
    const QString copia = QDir(carpeta).filePath(QStringLiteral("api.sqlite"));
    for (int ronda = 0; ronda < medida.rondas; ++ronda) {
        Salida() << "  API de SQLite, " << fila.modo << ", " << lugar << ", ronda " << ronda + 1 << "..."
                 << Qt::endl;
        QFile::remove(copia);
        QFile::copy(base, copia);
        const Tiempo esta = EnvioDirecto(copia, envios, grupo, marco, fila.deshechos);
        fila.api.Mejor(esta.ms, esta.cpuMs);
    }
    QFile::remove(copia);
    return fila;
}

void Tabla(const QList<Fila>& filas, const Medida& medida) {
    const QStringList titulos{"modo",  "lugar", "recodif. s", "CPU s",      "entero s",  "CPU s",
                              "API s", "CPU s", "recod/API",  "entero/API", "memoria MB"};
    QList<QStringList> celdas{titulos};
    for (const Fila& f : filas)
        celdas.append({f.modo, f.lugar, Segundos(f.recodificacion.ms), Segundos(f.recodificacion.cpuMs),
                       Segundos(f.entero.ms), Segundos(f.entero.cpuMs), Segundos(f.api.ms),
                       Segundos(f.api.cpuMs), Relacion(f.recodificacion.ms, f.api.ms),
                       Relacion(f.entero.ms, f.api.ms), QString::number(f.memoriaKb / 1024)});
    QList<int> anchos(titulos.size(), 0);
    for (const QStringList& c : std::as_const(celdas))
        for (int i = 0; i < c.size(); ++i)
            anchos[i] = std::max(anchos[i], int(c[i].size()));
    Salida() << Qt::endl
             << medida.pares.size() << " pares, la mejor de " << medida.rondas
             << " rondas; tiempos en segundos, CPU del proceso (recodif.: la que informa recodifica-lote)"
             << Qt::endl;
    for (const QStringList& c : std::as_const(celdas)) {
        QString linea;
        for (int i = 0; i < c.size(); ++i)
            linea += i < 2 ? c[i].leftJustified(anchos[i] + 2) : c[i].rightJustified(anchos[i] + 2);
        Salida() << linea.trimmed() << Qt::endl;
    }
    Salida() << Qt::endl;
    for (const Fila& f : filas)
        Salida() << f.modo << ", " << f.lugar << ": estado de salida " << f.estado << "; " << f.resumen
                 << (medida.api ? QStringLiteral("; API: %1 pares deshechos").arg(f.deshechos) : QString())
                 << (f.huella.isEmpty() ? QString()
                                        : QStringLiteral("; huella ") + QString::fromLatin1(f.huella))
                 << Qt::endl;
    for (const QString& lugar : {QStringLiteral("memoria"), QStringLiteral("disco")}) {
        QByteArray porPar, agrupado;
        for (const Fila& f : filas)
            if (f.lugar == lugar)
                (f.modo.startsWith(QLatin1String("por par")) ? porPar : agrupado) = f.huella;
        if (!porPar.isEmpty() && !agrupado.isEmpty())
            Salida() << "Estado final, " << lugar << ": "
                     << (porPar == agrupado ? "agrupado igual a por par" : "AGRUPADO DISTINTO DE POR PAR")
                     << Qt::endl;
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication aplicacion(argc, argv);
    QCommandLineParser lector;
    lector.addHelpOption();
    lector.addPositionalArgument(QStringLiteral("PARES"), QStringLiteral("pares a recodificar (10000)"));
    lector.addPositionalArgument(QStringLiteral("ARTICULOS"),
                                 QStringLiteral("articulos de la base (100000)"));
    lector.addPositionalArgument(QStringLiteral("RONDAS"), QStringLiteral("rondas de cada medida (3)"));
    const QCommandLineOption oDisco(QStringLiteral("disco"),
                                    QStringLiteral("carpeta en disco donde medir tambien"),
                                    QStringLiteral("CARPETA"));
    const QCommandLineOption oAgrupar(QStringLiteral("agrupar"), QStringLiteral("pares por grupo (500)"),
                                      QStringLiteral("N"), QStringLiteral("500"));
    const QCommandLineOption oModos(QStringLiteral("modos"),
                                    QStringLiteral("por-par, agrupado o ambos separados por coma"),
                                    QStringLiteral("M"), QStringLiteral("por-par,agrupado"));
    const QCommandLineOption oSinApi(QStringLiteral("sin-api"), QStringLiteral("no mide el envio directo"));
    const QCommandLineOption oBase(QStringLiteral("base"),
                                   QStringLiteral("usa esta base en lugar de generarla"),
                                   QStringLiteral("ARCHIVO"));
    const QCommandLineOption oServidor(
        QStringLiteral("servidor"),
        QStringLiteral("contra el PostgreSQL de scripts/postgres.sh, a traves de un relevo con demora"));
    lector.addOptions({oDisco, oAgrupar, oModos, oSinApi, oBase, oServidor});
    lector.process(aplicacion);
    const QStringList posicionales = lector.positionalArguments();
    const int cantidad = posicionales.value(0, QStringLiteral("10000")).toInt();
    const int articulos = posicionales.value(1, QStringLiteral("100000")).toInt();
    Medida medida;
    medida.rondas = std::max(1, posicionales.value(2, QStringLiteral("3")).toInt());
    medida.agrupar = std::max(2, lector.value(oAgrupar).toInt());
    medida.api = !lector.isSet(oSinApi);
    const QStringList modos = lector.value(oModos).split(u',', Qt::SkipEmptyParts);
    medida.huella = modos.size() > 1;

    QTemporaryDir memoria;
    std::unique_ptr<QTemporaryDir> disco;
    if (lector.isSet(oDisco)) {
        disco = std::make_unique<QTemporaryDir>(
            QDir(lector.value(oDisco)).filePath(QStringLiteral("bench-XXXXXX")));
        if (!disco->isValid())
            Falla(QStringLiteral("No se pudo crear una carpeta en %1").arg(lector.value(oDisco)));
    }
    const QString base = memoria.filePath(QStringLiteral("base.sqlite"));
    if (lector.isSet(oBase)) {
        if (!QFile::copy(lector.value(oBase), base))
            Falla(QStringLiteral("No se copio %1").arg(lector.value(oBase)));
    } else {
        Salida() << "Base de " << articulos << " articulos..." << Qt::endl;
        QElapsedTimer reloj;
        reloj.start();
        const double cpu = CpuMs();
        QString error;
        if (!BaseDemo::Escribir(base, articulos, &error))
            Falla(error);
        Salida() << "  escrita en " << Segundos(double(reloj.elapsed())) << " s (CPU "
                 << Segundos(CpuMs() - cpu) << " s)" << Qt::endl;
    }
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(base).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        medida.pares = Pares(db, cantidad);
        sqlite3_close(db);
    }
    QByteArray lineas;
    for (const Par& par : std::as_const(medida.pares))
        lineas += (par.actual + u',' + par.nuevo).toUtf8() + "\r\n";
    medida.archivo = memoria.filePath(QStringLiteral("pares.csv"));
    {
        QFile escrito(medida.archivo);
        if (!escrito.open(QIODevice::WriteOnly) || escrito.write(lineas) != lineas.size())
            Falla(QStringLiteral("No se escribio %1").arg(medida.archivo));
    }

    if (lector.isSet(oServidor))
        return MideServidor(medida.archivo, int(medida.pares.size()), articulos, medida.agrupar);

    QList<std::pair<QString, QString>> lugares{{QStringLiteral("memoria"), memoria.path()}};
    if (disco) {
        const QString baseDisco = disco->filePath(QStringLiteral("base.sqlite"));
        if (!QFile::copy(base, baseDisco))
            Falla(QStringLiteral("No se copio la base en %1").arg(disco->path()));
        lugares.append({QStringLiteral("disco"), disco->path()});
    }
    QList<Fila> filas;
    for (const QString& modo : modos) {
        if (modo != QLatin1String("por-par") && modo != QLatin1String("agrupado"))
            Falla(QStringLiteral("Modo desconocido: ") + modo);
        for (const auto& [lugar, carpeta] : std::as_const(lugares))
            filas.append(Medir(medida, carpeta, QDir(carpeta).filePath(QStringLiteral("base.sqlite")),
                               modo == QLatin1String("agrupado") ? medida.agrupar : 0, lugar));
    }
    Tabla(filas, medida);
    return 0;
}
