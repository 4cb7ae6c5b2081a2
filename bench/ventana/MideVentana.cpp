// What one edited cell costs the worksheet window, on a small and on a large worksheet: the
// grid repaints the changed cell only, so the cost must not grow with the number of rows.
// Also the cost of growing the worksheet row by row, as the loaders do, and of a file load
// through the window (editor shown, moved and hidden for every pair) against the same load
// on a worksheet without a window.
//
//   QT_QPA_PLATFORM=offscreen bench_ventana [FILAS] [PARES]   (100 000 rows, 5 000 pairs)

#include "BaseDemo.h"
#include "DB_Dll.h"
#include "FrmEMRecodifica.h"
#include "OperadorGuion.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

namespace {

// Rows added one at a time with the window shown, events processed every 100 rows.
double Crecer(FrmEMRecodifica& ventana, int filas) {
    Hoja& hoja = ventana.Grilla();
    QElapsedTimer reloj;
    reloj.start();
    for (int fila = 1; fila < filas; ++fila) {
        hoja.SetRows(hoja.Rows() + 1);
        hoja.SetTextMatrix(hoja.Rows() - 1, Hoja::ColActual, QStringLiteral("ART-%1").arg(fila));
        if (fila % 100 == 0)
            QApplication::processEvents();
    }
    QApplication::processEvents();
    return reloj.nsecsElapsed() / 1e6;
}

// Microseconds per edited cell: the current cell moves down, the cell is written and the
// window repaints before the next one, as when an operator types.
double Editar(FrmEMRecodifica& ventana, int veces) {
    Hoja& hoja = ventana.Grilla();
    Planilla& planilla = ventana.Trabajo();
    const int inicio = qMax(1, hoja.Rows() / 2);
    QElapsedTimer reloj;
    reloj.start();
    for (int vez = 0; vez < veces; ++vez) {
        const int fila = inicio + vez % qMax(1, hoja.Rows() - inicio);
        planilla.SetRow(fila);
        planilla.SetCol(Hoja::ColNuevo);
        hoja.SetTextMatrix(fila, Hoja::ColNuevo, QStringLiteral("NVO-%1").arg(vez));
        QApplication::processEvents();
    }
    return reloj.nsecsElapsed() / 1e3 / veces;
}

void Mide(int filas) {
    FrmEMRecodifica ventana;
    ventana.InicializaGrid2();
    ventana.show();
    QApplication::processEvents();
    const double crecer = Crecer(ventana, filas);
    const double editar = Editar(ventana, 2000);
    std::printf("%7d rows: grown row by row in %8.1f ms; %6.1f us per edited cell\n", filas, crecer, editar);
}

// A demo database of 20 000 articles (with the index on the trimmed code that a large SQLite
// database should have) and a file of pares known codes; the file's path.
QString PreparaCarga(int pares) {
    const QString base = QDir::temp().filePath(QStringLiteral("bench_ventana_20000.sqlite"));
    QString error;
    if (!QFile::exists(base) && !BaseDemo::Escribir(base, 20000, &error))
        qFatal("%s", qPrintable(error));
    gDB().OpenServerADODB(false, 3,
                          QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite;Database =") + base +
                              QStringLiteral(";UId=OPERADOR;Pwd=;"),
                          false, false);
    if (!gDB().gOpenFlag)
        qFatal("cannot open %s", qPrintable(base));
    gDB().gCnn().Execute(QStringLiteral("CREATE INDEX IF NOT EXISTS IX_V_MA_ARTICULOS_IDARTICULO_RECORTADO "
                                        "ON V_MA_ARTICULOS (LTRIM(RTRIM(IDARTICULO)))"));
    QByteArray contenido;
    auto codigos = gDB().gCnn().Execute(QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS"));
    for (int par = 0; par < pares && codigos && !codigos->IsEOF(); ++par, codigos->MoveNext())
        contenido +=
            (codigos->Fields(0).Value.toString().trimmed() + QStringLiteral(",NV-%1\r\n").arg(par)).toUtf8();
    const QString archivo = QDir::temp().filePath(QStringLiteral("bench_ventana_pares.txt"));
    QFile salida(archivo);
    if (!salida.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        salida.write(contenido) != contenido.size())
        qFatal("cannot write %s", qPrintable(archivo));
    return archivo;
}

void MideCarga(int pares) {
    GuionActivo guion;
    const QString archivo = PreparaCarga(pares);
    QElapsedTimer reloj;

    Hoja hoja;
    Planilla planilla(hoja);
    reloj.start();
    planilla.CargaArchivo(archivo);
    const double sola = reloj.nsecsElapsed() / 1e9;

    FrmEMRecodifica ventana;
    ventana.InicializaGrid2();
    ventana.show();
    QApplication::processEvents();
    reloj.restart();
    guion->respuestas.enqueue(Respuesta::Si);
    guion->archivos.enqueue(archivo);
    ventana.CmdBuscar_Click();
    QApplication::processEvents();
    const double conVentana = reloj.nsecsElapsed() / 1e9;

    std::printf("%7d pairs loaded: %.2f s without a window, %.2f s in the window (ratio %.2f)\n",
                ventana.Grilla().Rows() - 2, sola, conVentana, conVentana / sola);
    QFile::remove(archivo);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication aplicacion(argc, argv);
    const int filas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int pares = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5000;
    Mide(100);
    Mide(filas);
    MideCarga(pares);
    return 0;
}
