// Loading a 1000-row article list in the lookup window, against the time of its query alone;
// then the incremental search and a header sort on the loaded list.
//
//   QT_QPA_PLATFORM=offscreen bench_consultas [articles=5000] [repetitions=21]

#include "BaseDemo.h"
#include "DB_Dll.h"
#include "Lib_FrmCons3.h"
#include "ModeloLista.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Sorts its own copy of the times and takes the middle one: for the default 21 runs that is index
// 10, the eleventh smallest; for an even count it takes the upper of the two middle values.
double Mediana(std::vector<double> tiempos) {
    std::sort(tiempos.begin(), tiempos.end());
    return tiempos[tiempos.size() / 2];
}

double Minimo(const std::vector<double>& tiempos) {
    return *std::min_element(tiempos.begin(), tiempos.end());
}

// Converts nanoseconds to milliseconds as a double, so runs under a millisecond keep their
// fraction.
double Milisegundos(const QElapsedTimer& reloj) {
    return double(reloj.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QApplication aplicacion(argc, argv);
    const int articulos = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int veces = argc > 2 ? std::atoi(argv[2]) : 21;

    QTemporaryDir carpeta;
    // Set before the demo database is written and opened, so anything in this process that reads
    // the variable sees the temporary folder, which is removed on exit.
    qputenv("RECODIFICA_CARPETA", carpeta.path().toUtf8());
    const QString ruta = QDir(carpeta.path()).filePath(QStringLiteral("bench.sqlite"));
    QString error;
    if (!BaseDemo::Escribir(ruta, articulos, &error)) {
        std::fprintf(stderr, "demo database: %s\n", qPrintable(error));
        return 1;
    }
    gDB().OpenServerADODB(false, 3,
                          QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite;Database =") + ruta +
                              QStringLiteral(";UId=OPERADOR;Pwd=;"),
                          false, false);
    if (!gDB().gOpenFlag)
        return 1;

    // The article lookup's statement, with the stock columns that colour the rows.
    const QString sql =
        QStringLiteral("SELECT TOP 1000 DESCRIPCION,IDARTICULO,PUNTOPEDIDO,Stock,PRECIO1 FROM "
                       "VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0");

    std::vector<double> consultas, cargas, muestras, busquedas, ordenes;
    long filas = 0, mostradas = 0;
    // Each repetition measures, in order, the bare query, the window load, show and paint, the
    // incremental search and a header sort, each with the timer restarted.
    for (int vez = 0; vez < veces; ++vez) {
        // The query alone: the statement run and every value of its rows fetched.
        QElapsedTimer reloj;
        reloj.start();
        {
            ado::Recordset registro;
            QString sentencia = sql;
            gDB().AbrirRecordset(sentencia, registro);
            filas = 0;
            QVariant valor;
            // Every field of every row is read, so the query's time includes fetching the values,
            // not just running the statement.
            for (; !registro.IsEOF(); registro.MoveNext(), ++filas)
                for (int i = 0; i < registro.FieldCount(); ++i)
                    valor = registro.Fields(i).Value;
            gDB().CierraRecordset(registro);
        }
        consultas.push_back(Milisegundos(reloj));

        // A new window each repetition makes every load start from nothing; the old one is
        // destroyed at the end of the loop body, after its timings.
        Lib_FrmCons3 ventana;
        ventana.SQL = sql;
        ventana.OrdenarPorLwv = true;
        ventana.MuestraStock = QStringLiteral("SI");
        ventana.StkNivel1 = 255;
        ventana.StkNivel2 = 33023;
        ventana.StkNivel3 = 32768;
        ventana.StkNivel4 = 16711680;
        reloj.restart();
        ventana.Form_Load();
        cargas.push_back(Milisegundos(reloj));
        // Rows the window's model holds after loading, printed beside the rows the bare query
        // read.
        mostradas = ventana.Modelo().Filas();

        reloj.restart();
        ventana.show();
        // Processing events lets the pending paint happen inside the timed span.
        QApplication::processEvents();
        muestras.push_back(Milisegundos(reloj));

        reloj.restart();
        const QStringList tecleados = {QStringLiteral("A"), QStringLiteral("AR"), QStringLiteral("ART"),
                                       QStringLiteral("ARTICULO 9"), QStringLiteral("ZZZ")};
        for (const QString& texto : tecleados)
            ventana.CmbSearch[0]->setEditText(texto);
        // The total for the five typed texts is divided by five, giving a time per keystroke.
        busquedas.push_back(Milisegundos(reloj) / double(tecleados.size()));

        reloj.restart();
        ventana.ListView1_ColumnClick(1);
        // Events are processed so the sort's repaint is counted too.
        QApplication::processEvents();
        ordenes.push_back(Milisegundos(reloj));
    }

    const double consulta = Mediana(consultas), carga = Mediana(cargas);
    std::printf("articles in database: %d, rows listed: %ld (query read %ld), medians of %d runs\n",
                articulos, mostradas, filas, veces);
    std::printf("query alone:        %8.2f ms\n", consulta);
    std::printf("window load:        %8.2f ms (statement, columns and boxes, rows, colours, order, widths)\n",
                carga);
    // Ratio of the medians: a 6 ms query and a 15 ms load print 2.50.
    std::printf("load / query ratio: %8.2f (target below 3)\n", carga / consulta);
    // On a busy machine the fastest runs show the work itself best.
    std::printf("fastest runs:       %8.2f ms query, %.2f ms load, ratio %.2f\n", Minimo(consultas),
                Minimo(cargas), Minimo(cargas) / Minimo(consultas));
    std::printf("show and paint:     %8.2f ms\n", Mediana(muestras));
    std::printf("incremental search: %8.2f ms per keystroke\n", Mediana(busquedas));
    std::printf("header sort:        %8.2f ms (with repaint)\n", Mediana(ordenes));
    return 0;
}
