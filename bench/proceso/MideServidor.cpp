/*
 * Measures recodifica-lote against a PostgreSQL server through a Relevo relay that delays every
 * chunk. MideServidor creates a role and a database, has the demo program fill them, then for each
 * mode calls Medir once on a one-pair file and on the full pair file at 0 and 1 ms. Each Medir
 * clones that database under its own login, runs the program through a fresh relay, reads the
 * relay's counts, drops the clone and parses the recode time the program printed. Any failing psql
 * or program run ends the process through Falla.
 */
#include "MideServidor.h"

#include "Relevo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// One static stream on stdout serves every progress and result line, so its buffer is shared
// across calls.
QTextStream& Salida() {
    static QTextStream salida(stdout);
    return salida;
}

QString Variable(const char* nombre) {
    return qEnvironmentVariable(nombre);
}

// Every failure path of the bench ends here, exiting at once with status 1 after the message is
// flushed by endl.
[[noreturn]] void Falla(const QString& texto) {
    Salida() << texto << Qt::endl;
    std::exit(1);
}

// A statement of the bench's own, through psql as the tests' login.
void Psql(const QString& base, const QString& sentencia) {
    QProcess psql;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("PGPASSWORD"), Variable("RECODIFICA_PG_CLAVE"));
    psql.setProcessEnvironment(entorno);
    // -X skips any psqlrc and ON_ERROR_STOP=1 makes a failing statement give a non-zero exit code,
    // which together with waiting without a time-out turns any failure into Falla with psql's
    // stderr.
    psql.start(QDir(Variable("RECODIFICA_PG_BIN")).filePath(QStringLiteral("psql")),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"), QStringLiteral("127.0.0.1"),
                QStringLiteral("-p"), Variable("RECODIFICA_PG_PUERTO"), QStringLiteral("-U"),
                Variable("RECODIFICA_PG_USUARIO"), QStringLiteral("-d"), base, QStringLiteral("-c"),
                sentencia});
    if (!psql.waitForFinished(-1) || psql.exitCode() != 0)
        Falla(QStringLiteral("psql: ") + sentencia + u'\n' + QString::fromUtf8(psql.readAllStandardError()));
}

// The ERP's own login for its database is named as the database: the access check lets it run
// every process.
QString Parametros(const QString& base, quint16 puerto) {
    return QStringLiteral("@Server=127.0.0.1,%1;@DbName=%2;@Usuario=%2;@Password=%3;")
        .arg(QString::number(puerto), base, Variable("RECODIFICA_PG_CLAVE"));
}

// The parameter string goes in the environment, so that the password stands on no command line.
QProcessEnvironment Entorno(const QString& carpeta, const QString& parametros) {
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("RECODIFICA_CARPETA"), carpeta);
    entorno.insert(QStringLiteral("RECODIFICA_PARAMETROS"), parametros);
    entorno.insert(QStringLiteral("RECODIFICA_ODBC_SQLOLEDB"), QStringLiteral("PostgreSQL Unicode"));
    return entorno;
}

// The program's output; a run that ends neither in success nor with failed pairs stops the bench.
QString Correr(const QString& programa, const QStringList& argumentos, const QString& carpeta,
               const QString& parametros) {
    QProcess proceso;
    proceso.setProcessEnvironment(Entorno(carpeta, parametros));
    // Merged channels let the single readAll hold both streams, which the regular expressions in
    // Medir then search.
    proceso.setProcessChannelMode(QProcess::MergedChannels);
    proceso.start(programa, argumentos);
    // Exit code 0 or 1 is accepted; a crash, a failure to start or any code above 1 stops the
    // bench with the last 3000 characters of output.
    if (!proceso.waitForFinished(-1) || proceso.exitStatus() != QProcess::NormalExit ||
        proceso.exitCode() > 1)
        Falla(programa + QStringLiteral(" fallo:\n") + QString::fromUtf8(proceso.readAll()).right(3000));
    return QString::fromUtf8(proceso.readAll());
}

struct Medida {
    double segundos = 0; // the recode phase, as recodifica-lote reports it
    Relevo::Cuenta cuenta;
    QString resumen;
};

Medida Medir(const QString& base, const QString& pares, const QStringList& modo, int demoraMs,
             const QString& carpeta) {
    // The counter gives each clone a new name within the process, such as bench_42_c1 and then
    // bench_42_c2.
    static int copias = 0;
    const QString copia = base + QStringLiteral("_c%1").arg(++copias);
    // The demo's tables belong to their writer: the copy's login is a member of it.
    Psql(Variable("RECODIFICA_PG_BASE"), QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE %3")
                                             .arg(copia, Variable("RECODIFICA_PG_CLAVE"), base));
    // PostgreSQL refuses to copy a template that has other sessions, so this relies on the demo
    // and earlier runs having disconnected.
    Psql(Variable("RECODIFICA_PG_BASE"),
         QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 OWNER %1").arg(copia, base));
    Medida medida;
    QString salida;
    {
        // The block ends the relay, whose destructor waits for every relayed connection, before
        // DROP DATABASE, which fails while sessions remain on the clone.
        Relevo relevo(quint16(Variable("RECODIFICA_PG_PUERTO").toUInt()),
                      std::chrono::milliseconds(demoraMs));
        salida = Correr(
            QStringLiteral(RECODIFICA_LOTE),
            QStringList{QStringLiteral("--archivo"), pares, QStringLiteral("--permite-existentes")} + modo,
            carpeta, Parametros(copia, relevo.Puerto()));
        medida.cuenta = relevo.Leer();
    }
    Psql(Variable("RECODIFICA_PG_BASE"), QStringLiteral("DROP DATABASE %1").arg(copia));
    Psql(Variable("RECODIFICA_PG_BASE"), QStringLiteral("DROP ROLE %1").arg(copia));
    const QRegularExpressionMatch duracion =
        QRegularExpression(QStringLiteral("recodificacion ([0-9.]+) s")).match(salida);
    if (!duracion.hasMatch())
        Falla(QStringLiteral("recodifica-lote no informo su duracion:\n") + salida.right(3000));
    medida.segundos = duracion.captured(1).toDouble();
    // When no line starts with Resumen, captured(0) is an empty string and the summary column
    // stays blank.
    medida.resumen = QRegularExpression(QStringLiteral("Resumen[^\n]*")).match(salida).captured(0);
    return medida;
}

} // namespace

int MideServidor(const QString& archivoPares, int pares, int articulos, int agrupar) {
    if (Variable("RECODIFICA_PG_PUERTO").isEmpty())
        Falla(QStringLiteral("Sin servidor: inicie uno con scripts/postgres.sh (source scripts/postgres.sh; "
                             "postgres_iniciar)"));
    QTemporaryDir carpeta;
    // The process id keeps the names of two benches running at once apart.
    const QString base = QStringLiteral("bench_%1").arg(QCoreApplication::applicationPid());
    Salida() << "Base de demostracion de " << articulos << " articulos en PostgreSQL..." << Qt::endl;
    Psql(Variable("RECODIFICA_PG_BASE"),
         QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(base, Variable("RECODIFICA_PG_CLAVE")));
    Psql(Variable("RECODIFICA_PG_BASE"), QStringLiteral("CREATE DATABASE %1 OWNER %1").arg(base));
    // The demo writes straight to the server's port, not through a relay.
    const QString directa = Parametros(base, quint16(Variable("RECODIFICA_PG_PUERTO").toUInt()));
    Correr(
        QStringLiteral(RECODIFICA_DEMO),
        {QStringLiteral("--parametros"), directa, QStringLiteral("--articulos"), QString::number(articulos)},
        carpeta.path(), directa);
    // One pair: what a run does once, whatever its size.
    const QString uno = carpeta.filePath(QStringLiteral("uno.csv"));
    {
        QFile origen(archivoPares), destino(uno);
        if (!origen.open(QIODevice::ReadOnly) || !destino.open(QIODevice::WriteOnly))
            Falla(QStringLiteral("No se pudo copiar el primer par de ") + archivoPares);
        // readLine keeps the line's newline, so uno.csv holds exactly the first pair; an empty
        // pair file gives an empty uno.csv.
        destino.write(origen.readLine());
    }

    const QList<std::pair<QString, QStringList>> modos{
        {QStringLiteral("por par"), {}},
        {QStringLiteral("agrupado %1").arg(agrupar), {QStringLiteral("--agrupar"), QString::number(agrupar)}},
        {QStringLiteral("simulacion"), {QStringLiteral("--simular")}},
    };
    QStringList lineas{
        QStringLiteral("modo | demora ms | ms por par | propios por par | del controlador por par")};
    QStringList resumenes;
    for (const auto& [nombre, modo] : modos) {
        Salida() << "  " << nombre << ", un par..." << Qt::endl;
        // The one-pair baseline is measured at 0 ms only and subtracted from both delays.
        const Medida fijo = Medir(base, uno, modo, 0, carpeta.path());
        for (const int demora : {0, 1}) {
            Salida() << "  " << nombre << ", " << pares << " pares, " << demora << " ms..." << Qt::endl;
            const Medida m = Medir(base, archivoPares, modo, demora, carpeta.path());
            // The full run has pares pairs and the baseline one, so the difference spans pares -
            // 1; for pares 100, propios 420 against 24 gives 396 / 99 = 4.00, and the max keeps
            // one pair or fewer from dividing by zero.
            const double n = std::max(1, pares - 1);
            lineas << QStringLiteral("%1 | %2 | %3 | %4 | %5")
                          .arg(nombre)
                          .arg(demora)
                          .arg(m.segundos * 1000 / pares, 0, 'f', 2)
                          .arg((m.cuenta.propios - fijo.cuenta.propios) / n, 0, 'f', 2)
                          .arg((m.cuenta.controlador - fijo.cuenta.controlador) / n, 0, 'f', 2);
            resumenes << nombre + QStringLiteral(", ") + QString::number(demora) + QStringLiteral(" ms: ") +
                             m.resumen;
        }
    }
    // Runs only after every clone built from this database has been dropped.
    Psql(Variable("RECODIFICA_PG_BASE"), QStringLiteral("DROP DATABASE ") + base);
    Psql(Variable("RECODIFICA_PG_BASE"), QStringLiteral("DROP ROLE ") + base);
    Salida() << Qt::endl
             << pares << " pares sobre " << articulos
             << " articulos; ms por par de la fase de recodificacion; intercambios cliente -> servidor"
             << Qt::endl;
    for (const QString& linea : std::as_const(lineas))
        Salida() << linea << Qt::endl;
    for (const QString& resumen : std::as_const(resumenes))
        Salida() << resumen << Qt::endl;
    return 0;
}
