// bench_lotes_sqlite [LOTES [RONDAS]]: sends LOTES recode batches (10 000 by default, the
// rename set of the recode run with its commit and trigger statements) through the ADO-like
// layer, and the same statements, translated beforehand, straight through the SQLite C API,
// each on its own copy of a generated demo database; prints the best of RONDAS rounds (3) of
// each, wall and CPU time, and their ratio. Put TMPDIR on a memory file system to measure the
// layer rather than the disk's syncs.

#include "Ado.h"
#include "BaseDemo.h"
#include "CatalogoSqlite.h"
#include "SentenciaSqlite.h"
#include "Traductor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <ctime>
#include <functional>
#include <limits>
#include <sqlite3.h>

namespace {

// One pair's batch and the two statements the run sends after it.
QStringList Envios(const QString& actual, const QString& nuevo) {
    QString lote =
        QStringLiteral("\r\n ALTER TABLE V_MA_ARTICULOS DISABLE TRIGGER ALL \r\n BEGIN TRANSACTION ");
    const char* tablas[][2] = {{"V_MA_ARTICULOS", "IDARTICULO"},   {"AC_VENTASDIARIA", "IDARTICULO"},
                               {"AC_VENTASMES", "IDARTICULO"},     {"AC_COMPRASDIARIA", "IDARTICULO"},
                               {"AC_COMPRASMES", "IDARTICULO"},    {"V_MV_CPTEINSUMOS", "IDARTICULO"},
                               {"C_MV_CPTEINSUMOS", "IDARTICULO"}, {"V_MV_STOCK", "IDARTICULO"},
                               {"V_MA_INSUMOS", "IDARTICULO"},     {"V_MA_INSUMOS", "IDARTICULOINSUMO"}};
    for (const auto& t : tablas)
        lote += QStringLiteral("\r\n    UPDATE %1 SET %2 = '%3' WHERE %2 = '%4'")
                    .arg(QLatin1StringView(t[0]), QLatin1StringView(t[1]), nuevo, actual);
    for (const char* t : {"V_MA_Precios", "V_MA_Precios_Borrador"})
        lote += QStringLiteral("\r\n    DELETE %1 WHERE IDARTICULO = '%2'").arg(QLatin1StringView(t), nuevo);
    for (const char* t : {"V_MA_Precios", "V_MA_Precios_Borrador", "S_TA_EQUIV"})
        lote += QStringLiteral("\r\n    UPDATE %1 SET IDARTICULO = '%2' WHERE IDARTICULO = '%3'")
                    .arg(QLatin1StringView(t), nuevo, actual);
    lote += QStringLiteral("\r\n    DELETE V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(actual);
    return {lote, QStringLiteral(" COMMIT TRANSACTION"),
            QStringLiteral(" ALTER TABLE V_MA_ARTICULOS ENABLE TRIGGER ALL ")};
}

QString Cadena(const QString& ruta) {
    return QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite;Database =%1;UId=OPERADOR;Pwd=;").arg(ruta);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int lotes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const int rondas = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;
    QTemporaryDir carpeta;
    const QString base = carpeta.filePath(QStringLiteral("base.sqlite"));
    QString error;
    if (!BaseDemo::Escribir(base, lotes, &error)) {
        out << error << "\n";
        return 1;
    }
    QStringList envios;
    {
        ado::Connection cn;
        cn.Open(Cadena(base));
        auto rs = cn.Execute(QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS ORDER BY ID"));
        for (int i = 0; i < lotes && !rs->IsEOF(); ++i, rs->MoveNext()) {
            const QString codigo = rs->Fields(0).Value.toString();
            envios << Envios(codigo, QStringLiteral("R") + codigo.left(24));
        }
    }
    // The statements the layer will send, translated once as the engine does, outside the
    // timing.
    QList<QByteArray> traducidas;
    int sentencias = 0;
    QElapsedTimer relojTraduccion;
    relojTraduccion.start();
    {
        sqlite3* catalogo = nullptr;
        sqlite3_open_v2(QFile::encodeName(base).constData(), &catalogo, SQLITE_OPEN_READONLY, nullptr);
        sqlite::CatalogoSqlite lectura(catalogo);
        traductor::Traductor traductor;
        traductor.PonerCatalogo(&lectura);
        for (const QString& envio : std::as_const(envios)) {
            QVector<traductor::Sentencia> partes;
            traductor.Traducir(envio, partes);
            for (const traductor::Sentencia& s : std::as_const(partes)) {
                traducidas << (s.clase == traductor::Clase::Inicio      ? QByteArray("BEGIN")
                               : s.clase == traductor::Clase::Confirmar ? QByteArray("COMMIT")
                               : s.clase == traductor::Clase::Deshacer  ? QByteArray("ROLLBACK")
                                                                        : s.texto.toUtf8());
                ++sentencias;
            }
        }
        sqlite3_close(catalogo);
    }

    const qint64 msTraduccion = relojTraduccion.elapsed();
    struct Tiempo {
        qint64 pared = std::numeric_limits<qint64>::max();
        double cpu = std::numeric_limits<double>::max();
    } capa, directo;
    // Both ways run in turn on fresh copies, several rounds; the best round of each counts,
    // so that other load on the machine weighs least.
    auto medir = [](Tiempo& mejor, const std::function<void()>& trabajo) {
        QElapsedTimer reloj;
        reloj.start();
        const std::clock_t cpu = std::clock();
        trabajo();
        mejor.pared = std::min(mejor.pared, reloj.elapsed());
        mejor.cpu = std::min(mejor.cpu, double(std::clock() - cpu) * 1000.0 / CLOCKS_PER_SEC);
    };
    int fallos = 0;
    for (int ronda = 0; ronda < rondas; ++ronda) {
        const QString copiaCapa = carpeta.filePath(QStringLiteral("capa%1.sqlite").arg(ronda));
        const QString copiaDirecta = carpeta.filePath(QStringLiteral("directo%1.sqlite").arg(ronda));
        QFile::copy(base, copiaCapa);
        QFile::copy(base, copiaDirecta);

        // The order alternates between rounds, so that neither way always meets the warmer
        // cache.
        auto porCapa = [&] {
            ado::Connection cn;
            cn.Open(Cadena(copiaCapa));
            fallos = 0;
            medir(capa, [&] {
                for (const QString& envio : std::as_const(envios)) {
                    try {
                        cn.Execute(envio);
                    } catch (const ErrorEjecucion&) {
                        ++fallos;
                    }
                }
            });
            cn.Close();
        };
        auto porApi = [&] {
            sqlite3* db = nullptr;
            sqlite3_open_v2(QFile::encodeName(copiaDirecta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
            sqlite3_busy_timeout(db, 30000);
            medir(directo, [&] {
                for (const QByteArray& sql : std::as_const(traducidas)) {
                    sqlite::SentenciaSqlite s;
                    if (sqlite::Preparar(db, sql.constData(), s) == SQLITE_OK && s) {
                        while (sqlite3_step(s.get()) == SQLITE_ROW) {
                        }
                    }
                }
            });
            sqlite3_close(db);
        };
        if (ronda % 2 == 0) {
            porCapa();
            porApi();
        } else {
            porApi();
            porCapa();
        }
        QFile::remove(copiaCapa);
        QFile::remove(copiaDirecta);
    }

    out << "lotes: " << envios.size() / 3 << ", sentencias: " << sentencias << ", fallidos: " << fallos
        << ", rondas: " << rondas << "\n"
        << "capa ADO: " << capa.pared << " ms (CPU " << qRound(capa.cpu) << " ms)\n"
        << "traduccion sola (con la conversion a UTF-8): " << msTraduccion << " ms\n"
        << "API de SQLite: " << directo.pared << " ms (CPU " << qRound(directo.cpu) << " ms)\n"
        << "relacion: "
        << QString::number(double(capa.pared) / double(std::max<qint64>(1, directo.pared)), 'f', 3)
        << " (CPU " << QString::number(capa.cpu / std::max(1.0, directo.cpu), 'f', 3) << ")\n";
    return 0;
}
