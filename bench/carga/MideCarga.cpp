// Loading a file of code pairs against the validation queries it is made of: the load of
// 10 000 known codes should cost little more than their existence queries run alone.
//
//   bench_carga [BASE.sqlite] [PARES] [--sin-indice]
// Without a database, one of 100 000 generated articles is written to the temporary folder
// (as "recodifica-demo RUTA --articulos 100000" would).
//
// The existence query compares the trimmed code, which no plain index serves: on SQLite
// every query reads the whole article table (about 50 ms for 100 000 articles), and the load
// would be nothing but those scans. So the database gets an index on the trimmed code, as a
// large SQLite database should have, and what is left to measure is the load's own work;
// --sin-indice measures without it.

#include "Ado.h"
#include "BaseDemo.h"
#include "DB_Dll.h"
#include "InterfazOperador.h"
#include "Planilla.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {
// Answers nothing and shows nothing: the measure is the load's own work.
class OperadorMudo : public InterfazOperador {
public:
    int MsgBox(const QString&, int, const QString&) override { return Respuesta::No; }
    QString InputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString ElegirArchivo(bool, const QString&, const QString&, const QString&, const QString&,
                          bool) override {
        return {};
    }
    void AbrirDocumento(const QString&) override {}
    void ProgresoAbrir(const QString&) override {}
    void ProgresoPaso(const QString&, long, long) override {}
    void ProgresoCerrar() override {}
};

QStringList CodigosConocidos(int cuantos) {
    QStringList todos;
    auto registros = gDB().gCnn().Execute(QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS"));
    for (; registros && !registros->IsEOF(); registros->MoveNext())
        todos << registros->Fields(0).Value.toString();
    QStringList elegidos;
    const int paso = qMax(1, int(todos.size()) / cuantos);
    for (int i = 0; i < todos.size() && elegidos.size() < cuantos; i += paso)
        elegidos << todos.at(i).trimmed();
    return elegidos;
}

// The queries the load's validation sends for each pair: the current code, with its row
// read, and the new code.
void SoloConsultas(const QStringList& actuales, const QStringList& nuevos) {
    ado::Recordset registro;
    for (qsizetype i = 0; i < actuales.size(); ++i) {
        gDB().ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), actuales.at(i), QStringLiteral("IDARTICULO"),
                            &registro, 8, {}, true);
        gDB().ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), nuevos.at(i), QStringLiteral("IDARTICULO"),
                            &registro, 8, {}, true);
    }
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication aplicacion(argc, argv);
    OperadorMudo mudo;
    EstablecerOperador(&mudo);

    QStringList argumentos = aplicacion.arguments();
    const bool sinIndice = argumentos.removeAll(QStringLiteral("--sin-indice")) > 0;
    QString base = argumentos.value(1);
    const int pares = argumentos.value(2, QStringLiteral("10000")).toInt();
    if (base.isEmpty()) {
        base = QDir::temp().filePath(QStringLiteral("bench_carga_100000.sqlite"));
        if (!QFileInfo::exists(base)) {
            std::printf("Escribiendo %s ...\n", qPrintable(base));
            QString error;
            if (!BaseDemo::Escribir(base, 100000, &error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 1;
            }
        }
    }
    gDB().OpenServerADODB(false, 3,
                          QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite;Database =") +
                              QFileInfo(base).absoluteFilePath() + QStringLiteral(";UId=OPERADOR;Pwd=;"),
                          false, false);
    if (!gDB().gOpenFlag) {
        std::fprintf(stderr, "No se pudo abrir %s\n", qPrintable(base));
        return 1;
    }

    // The demo database carries an index on the trimmed code; --sin-indice shows the cost without it.
    if (sinIndice)
        gDB().gCnn().Execute(QStringLiteral("DROP INDEX IF EXISTS IX_V_MA_ARTICULOS_IDARTICULO_RECORTADO"));
    std::printf("indice sobre el codigo recortado: %s\n", sinIndice ? "no" : "si");

    const QStringList actuales = CodigosConocidos(pares);
    QStringList nuevos;
    QByteArray contenido;
    for (qsizetype i = 0; i < actuales.size(); ++i) {
        nuevos << QStringLiteral("NV-%1").arg(i);
        contenido += (actuales.at(i) + QLatin1Char(',') + nuevos.last() + QStringLiteral("\r\n")).toUtf8();
    }
    const QString archivo = QDir::temp().filePath(QStringLiteral("bench_carga_pares.txt"));
    QFile salida(archivo);
    if (!salida.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        salida.write(contenido) != contenido.size())
        return 1;
    salida.close();

    SoloConsultas(actuales.mid(0, 200), nuevos.mid(0, 200)); // warm the cache for both

    QElapsedTimer reloj;
    reloj.start();
    SoloConsultas(actuales, nuevos);
    const double consultas = reloj.nsecsElapsed() / 1e9;

    Hoja hoja;
    Planilla planilla(hoja);
    reloj.restart();
    planilla.CargaArchivo(archivo);
    const double carga = reloj.nsecsElapsed() / 1e9;

    int completas = 0;
    for (int fila = 1; fila < hoja.Rows(); ++fila)
        completas += hoja.TextMatrix(fila, Hoja::ColDescripcion).isEmpty() ? 0 : 1;
    std::printf("pares: %lld (filas con descripcion: %d)\n", static_cast<long long>(actuales.size()),
                completas);
    std::printf("consultas solas: %.3f s\n", consultas);
    std::printf("carga del archivo: %.3f s\n", carga);
    std::printf("razon: %.3f\n", carga / consultas);
    QFile::remove(archivo);
    return 0;
}
