/*
 * Exercises the master-table window and its model against a test database opened once for the
 * whole case, so rows that one function inserts are still there in the next. The window is built
 * from a table or view name and a connection string. Abrir loads the first page, and later pages
 * arrive through canFetchMore and fetchMore. Edits go through the model's setData, and each check
 * then reads the database back with Valor to see what was really stored. Every function first
 * opens a GuionActivo, whose avisos collect the notices the window shows and whose queued
 * respuestas answer its questions.
 */
#include "BaseDePrueba.h"
#include "Maestros.h"
#include "ModeloMaestro.h"
#include "OperadorGuion.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QScopeGuard>
#include <QSet>
#include <QTableView>
#include <QTest>

using BaseDePrueba::Valor;

// The master-table window on a generated article master larger than a page.
class PruebaMaestros : public QObject {
    Q_OBJECT

    QString m_ruta;

    // Finds a column by its header text, ignoring case, so the checks don't depend on the view's
    // column order; gives -1 when no header matches.
    static int ColumnaDe(const ModeloMaestro& modelo, const QString& nombre) {
        for (int columna = 0; columna < modelo.columnCount(); ++columna)
            if (modelo.headerData(columna, Qt::Horizontal, Qt::DisplayRole)
                    .toString()
                    .compare(nombre, Qt::CaseInsensitive) == 0)
                return columna;
        return -1;
    }

private Q_SLOTS:
    // Runs before any _data function, so m_ruta is already set when grabaLoEditado_data builds a
    // connection string from it.
    void initTestCase() { m_ruta = BaseDePrueba::Abrir(QStringLiteral("grande.sqlite"), 1200); }

    // Opening reads exactly one page. The table holds more than two pages, so the loop fetches at
    // least twice. Once everything is read, the row count equals the table's and every ID is
    // distinct, which shows that pages neither overlap nor leave gaps. The ID column is also not
    // editable, and nothing raised a notice.
    void leePorPaginas() {
        GuionActivo guion;
        VentanaMaestro ventana(QStringLiteral("V_MA_ARTICULOS"), gDB().gConnString,
                               QStringLiteral("Maestro"));
        QVERIFY(ventana.Abrir());
        ModeloMaestro& modelo = *ventana.Modelo();
        QCOMPARE(modelo.rowCount(), ModeloMaestro::FilasPorPagina);
        const int total = Valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS")).toInt();
        QVERIFY(total > 2 * ModeloMaestro::FilasPorPagina);
        while (modelo.canFetchMore({}))
            modelo.fetchMore({});
        QCOMPARE(modelo.rowCount(), total);
        QSet<QString> claves;
        for (int fila = 0; fila < modelo.rowCount(); ++fila)
            claves.insert(modelo.index(fila, ColumnaDe(modelo, QStringLiteral("ID"))).data().toString());
        QCOMPARE(int(claves.size()), total);
        QVERIFY(
            !(modelo.flags(modelo.index(0, ColumnaDe(modelo, QStringLiteral("ID")))) & Qt::ItemIsEditable));
        QCOMPARE(guion->avisos.size(), 0);
    }

    void grabaLoEditado_data() {
        QTest::addColumn<QString>("conexion"); // "" the program's, else a second one
        QTest::newRow("del programa") << QString();
        // This row opens a second connection to the same file, so a save must work whether or not
        // the window shares the program's connection.
        QTest::newRow("propia") << QStringLiteral("Provider=SQLOLEDB;Server=sqlite;Database=") + m_ruta +
                                       u';';
    }

    void grabaLoEditado() {
        QFETCH(QString, conexion);
        GuionActivo guion;
        VentanaMaestro ventana(QStringLiteral("V_MA_ARTICULOS"),
                               conexion.isEmpty() ? gDB().gConnString : conexion, QStringLiteral("Maestro"));
        QVERIFY(ventana.Abrir());
        ModeloMaestro& modelo = *ventana.Modelo();
        const int fila = 3;
        const QString id = modelo.index(fila, ColumnaDe(modelo, QStringLiteral("ID"))).data().toString();
        const QModelIndex descripcion = modelo.index(fila, ColumnaDe(modelo, QStringLiteral("DESCRIPCION")));
        const QModelIndex costo = modelo.index(fila, ColumnaDe(modelo, QStringLiteral("COSTO")));

        // Quotes and statement separators in the text must reach the column as a plain value and
        // read back unchanged. The connection's first three characters are appended, nothing for
        // the program's and "Pro" for the second row, so each row writes a text the other didn't
        // leave.
        const QString texto =
            QStringLiteral("O'HIGGINS' ); DROP TABLE V_MA_ARTICULOS; --") + conexion.left(3);
        QVERIFY(modelo.setData(descripcion, texto, Qt::EditRole));
        QCOMPARE(Valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE ID = ") + id), texto);
        QCOMPARE(descripcion.data().toString(), texto);

        // A decimal comma is accepted, so "12,5" is stored as 12.5. Text that isn't a number is
        // refused with exactly one notice, and the stored cost stays as it was.
        QVERIFY(modelo.setData(costo, QStringLiteral("12,5"), Qt::EditRole));
        QCOMPARE(Valor(QStringLiteral("SELECT COSTO FROM V_MA_ARTICULOS WHERE ID = ") + id).toDouble(), 12.5);
        QVERIFY(!modelo.setData(costo, QStringLiteral("doce"), Qt::EditRole));
        QCOMPARE(guion->Textos(), QStringList{QStringLiteral("El valor informado no es un número")});
        QCOMPARE(Valor(QStringLiteral("SELECT COSTO FROM V_MA_ARTICULOS WHERE ID = ") + id).toDouble(), 12.5);
    }

    void claveQueNoDistingueLaFila() {
        // The first article's sales on two days: its code alone does not single out a row.
        const QString primero = Valor(QStringLiteral("SELECT MIN(IDARTICULO) FROM AC_VENTASDIARIA"));
        gDB().gCnn().Execute(
            QStringLiteral("INSERT INTO AC_VENTASDIARIA (IDARTICULO, FECHA, CANTIDAD, IMPORTE) "
                           "VALUES ('%1', '1990-01-01', 1, 1)")
                .arg(primero));
        GuionActivo guion;
        VentanaMaestro ventana(QStringLiteral("AC_VENTASDIARIA"), gDB().gConnString,
                               QStringLiteral("Ventas"));
        QVERIFY(ventana.Abrir());
        ModeloMaestro& modelo = *ventana.Modelo();
        // The window takes IDARTICULO as the row key even though, after the extra sale, it no
        // longer names one row. An edit through that key is refused with one notice, and the
        // summed quantity shows that no row with that code changed.
        QCOMPARE(modelo.ColumnaClave(), QStringLiteral("IDARTICULO"));
        const QString articulo = modelo.index(0, 0).data().toString();
        const QString filas = QStringLiteral(" FROM AC_VENTASDIARIA WHERE IDARTICULO = '%1'").arg(articulo);
        QVERIFY(Valor(QStringLiteral("SELECT COUNT(*)") + filas).toInt() > 1);
        const QString antes = Valor(QStringLiteral("SELECT SUM(CANTIDAD)") + filas);
        QVERIFY(!modelo.setData(modelo.index(0, ColumnaDe(modelo, QStringLiteral("CANTIDAD"))), 999,
                                Qt::EditRole));
        QCOMPARE(Valor(QStringLiteral("SELECT SUM(CANTIDAD)") + filas), antes);
        QCOMPARE(guion->avisos.size(), 1);
    }

    void loQueMuestraYLasTeclas() {
        GuionActivo guion;
        // The es-AR locale uses "." for thousands and "," for decimals. The scope guard puts the
        // previous default back even when a QVERIFY or QCOMPARE returns early.
        const QLocale antes;
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        const auto restaura = qScopeGuard([&] { QLocale::setDefault(antes); });
        const QString primero = Valor(QStringLiteral("SELECT MIN(ID) FROM V_MA_ARTICULOS"));
        // Fixed values on the first article give known text to compare: 1234.5 must show as
        // "1.234,50", 610 as "610,00" and 2.5 as "2,50".
        gDB().gCnn().Execute(
            QStringLiteral("UPDATE V_MA_ARTICULOS SET FECHAHORA_GRABACION = '2026-01-02 10:30:00', "
                           "SUSPENDIDO = 1, PRECIO1 = 1234.5, PRECIO2 = 610, PUNTOPEDIDO = 2.5 WHERE ID = ") +
            primero);
        VentanaMaestro ventana(QStringLiteral("V_MA_ARTICULOS"), gDB().gConnString,
                               QStringLiteral("Maestro"));
        QVERIFY(ventana.Abrir());
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        ModeloMaestro& modelo = *ventana.Modelo();
        QTableView* grilla = ventana.Grilla();
        const auto celda = [&](const char* columna) {
            return modelo.index(0, ColumnaDe(modelo, QLatin1String(columna)));
        };

        // Amounts as money and fractions with the locale's separators, right-aligned; bits as
        // check boxes; dates day first.
        QCOMPARE(celda("PRECIO1").data().toString(), QStringLiteral("1.234,50"));
        QCOMPARE(celda("PRECIO2").data().toString(), QStringLiteral("610,00"));
        QCOMPARE(celda("PUNTOPEDIDO").data().toString(), QStringLiteral("2,50"));
        QVERIFY(celda("PRECIO1").data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
        QCOMPARE(celda("SUSPENDIDO").data().toString(), QString());
        QCOMPARE(celda("SUSPENDIDO").data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
        QCOMPARE(celda("FECHAHORA_GRABACION").data().toString(), QStringLiteral("02/01/26 10:30"));

        // Columns fit their headers and the descriptions.
        const int descripcion = ColumnaDe(modelo, QStringLiteral("DESCRIPCION"));
        // Allows each column one pixel below its header's size hint.
        for (int columna = 0; columna < modelo.columnCount(); ++columna)
            QVERIFY(grilla->columnWidth(columna) >= grilla->horizontalHeader()->sectionSizeHint(columna) - 1);
        QVERIFY(grilla->columnWidth(descripcion) >
                grilla->fontMetrics().horizontalAdvance(modelo.index(0, descripcion).data().toString()));

        // Space unticks a bit, and it is saved.
        grilla->setFocus();
        grilla->setCurrentIndex(celda("SUSPENDIDO"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(celda("SUSPENDIDO").data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
        QCOMPARE(Valor(QStringLiteral("SELECT SUSPENDIDO FROM V_MA_ARTICULOS WHERE ID = ") + primero).toInt(),
                 0);

        // The article's code is not edited here: typing on it says why and changes nothing.
        const QString codigo = celda("IDARTICULO").data().toString();
        grilla->setCurrentIndex(celda("IDARTICULO"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Z"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        // By now there are two notices, the first saying the code is changed by recoding. Both the
        // shown code and the stored code are unchanged.
        QCOMPARE(guion->avisos.size(), 2);
        QVERIFY(guion->avisos.constFirst().texto.contains(QStringLiteral("recodificándolo")));
        QCOMPARE(celda("IDARTICULO").data().toString(), codigo);
        QCOMPARE(Valor(QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE ID = ") + primero),
                 codigo);

        // Ctrl+End reaches the table's last row, not the last row read.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grilla));
        // To get there the model reads every remaining page. The row count becomes the table's,
        // the last row is current, the label counts every row read, and no notice is added.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        const int total = Valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS")).toInt();
        QCOMPARE(modelo.rowCount(), total);
        QCOMPARE(grilla->currentIndex().row(), total - 1);
        const auto* cuenta = ventana.findChild<QLabel*>();
        QVERIFY(cuenta);
        QCOMPARE(cuenta->text(), QStringLiteral("%1 filas leídas").arg(total));
        QCOMPARE(guion->avisos.size(), 2);
    }

    void claveRepetidaNoSaltaFilas() {
        // One article sold on more days than a page holds: its code repeats across pages.
        const QString articulo = Valor(QStringLiteral("SELECT MAX(IDARTICULO) FROM V_MA_ARTICULOS"));
        // All the inserts share one transaction, committed before the window opens so its reads
        // see them. There are 100 more sales than a page holds, on consecutive days, so the
        // article's code spans a page boundary.
        gDB().gCnn().BeginTrans();
        for (int dia = 0; dia < ModeloMaestro::FilasPorPagina + 100; ++dia)
            gDB().gCnn().Execute(
                QStringLiteral("INSERT INTO AC_VENTASDIARIA (IDARTICULO, FECHA, CANTIDAD, IMPORTE) "
                               "VALUES ('%1', '%2', %3, 1)")
                    .arg(articulo, QDate(2000, 1, 1).addDays(dia).toString(Qt::ISODate))
                    .arg(dia));
        gDB().gCnn().CommitTrans();
        GuionActivo guion;
        VentanaMaestro ventana(QStringLiteral("AC_VENTASDIARIA"), gDB().gConnString,
                               QStringLiteral("Ventas"));
        QVERIFY(ventana.Abrir());
        ModeloMaestro& modelo = *ventana.Modelo();
        while (modelo.canFetchMore({}))
            modelo.fetchMore({});
        // After every page is read, the row count equals the table's and the pair of the first two
        // columns differs in every row, so paging on a repeated code neither skips nor repeats a
        // row.
        QCOMPARE(modelo.rowCount(), Valor(QStringLiteral("SELECT COUNT(*) FROM AC_VENTASDIARIA")).toInt());
        QSet<QString> filas;
        for (int fila = 0; fila < modelo.rowCount(); ++fila)
            filas.insert(modelo.index(fila, 0).data().toString() + u'|' +
                         modelo.index(fila, 1).data(Qt::EditRole).toString());
        QCOMPARE(int(filas.size()), modelo.rowCount());
    }

    void tablaInexistente() {
        GuionActivo guion;
        // Abortar is queued for any question the failed open asks. Maestros::Abrir then returns
        // false after exactly one notice that mentions Maestros.
        guion->respuestas.enqueue(Respuesta::Abortar);
        QVERIFY(!Maestros::Abrir(QStringLiteral("NO_EXISTE"), gDB().gConnString, QStringLiteral("Maestro")));
        QCOMPARE(guion->avisos.size(), 1);
        QVERIFY(guion->avisos.constFirst().texto.contains(QStringLiteral("Maestros")));
    }
};

QTEST_MAIN(PruebaMaestros)
#include "PruebaMaestros.moc"
