// What one edited cell costs the worksheet window, on a small and on a large worksheet: the
// grid repaints the changed cell only, so the cost must not grow with the number of rows.
// Also the cost of growing the worksheet row by row, as the loaders do.
//
//   QT_QPA_PLATFORM=offscreen bench_ventana [FILAS]     (100 000 rows by default)

#include "FrmEMRecodifica.h"

#include <QApplication>
#include <QElapsedTimer>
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

} // namespace

int main(int argc, char* argv[]) {
    QApplication aplicacion(argc, argv);
    const int filas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    Mide(100);
    Mide(filas);
    return 0;
}
