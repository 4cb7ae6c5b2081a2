// The list lookup window, offscreen on the demo database: columns and boxes, reading and stock
// colours, searching, narrowing, sorting, the list keys, choosing, the widths file, and the
// lookups that open it (pickers, the worksheet's lookup key).

#include "AnchosColumnas.h"
#include "ArchivoTexto.h"
#include "BaseConsultas.h"
#include "ConsultaPlanilla.h"
#include "Hoja.h"
#include "Lib_ClsCons3.h"
#include "Lib_FrmCons3.h"
#include "ModeloLista.h"
#include "OperadorGuion.h"
#include "PresetsConsultas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Runs accion on the list window as soon as a lookup shows it modally.
void AlAbrirse(std::function<void(Lib_FrmCons3&)> accion) {
    // The timer has no parent and is started before the caller makes its blocking call; it deletes
    // itself after the first window it finds.
    auto* reloj = new QTimer;
    QObject::connect(reloj, &QTimer::timeout, [reloj, accion] {
        if (auto* ventana = qobject_cast<Lib_FrmCons3*>(QApplication::activeModalWidget())) {
            reloj->stop();
            reloj->deleteLater();
            // accion runs inside the modal loop, so clicking a button there is what lets the
            // blocking lookup return.
            accion(*ventana);
        }
    });
    reloj->start(10);
}

QStringList Columna(Lib_FrmCons3& ventana, int columna) {
    // The cell texts are trimmed before they are compared.
    QStringList textos;
    for (int fila = 0; fila < ventana.Modelo().Filas(); ++fila)
        textos.append(ventana.Modelo().FilaEn(fila).Texto(columna).trimmed());
    return textos;
}

// A column for that many characters: a run of "X" in the list's (bold) font and the margins a
// cell leaves around its text.
int Margen(const QWidget* lista) {
    // Twice the focus-frame margin plus one pixel; a metric of 2 gives 2 × (2 + 1) = 6 pixels.
    return 2 * (lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1);
}
int Ancho(Lib_FrmCons3& ventana, int caracteres) {
    // For example, Ancho(v, 12) is the width of twelve X characters in the list's font plus that
    // margin.
    return ventana.ListView1->fontMetrics().horizontalAdvance(QString(caracteres, u'X')) +
           Margen(ventana.ListView1);
}

QWidget* Foco() {
    return QApplication::focusWidget();
}

// The window active and the focus on control: where the keyboard's keys go.
QWidget* Enfoca(QWidget* control) {
    control->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(control->window()))
        qFatal("the window did not become active");
    control->setFocus();
    return Foco();
}

int Seleccionada(Lib_FrmCons3& ventana) {
    const QModelIndexList filas = ventana.ListView1->selectionModel()->selectedRows();
    // Returns -1 when no row is selected.
    return filas.isEmpty() ? -1 : filas.first().row();
}

} // namespace

class PruebaVentanaLista : public QObject {
    Q_OBJECT

    std::unique_ptr<Lib_FrmCons3> Abre(const QString& sql,
                                       const std::function<void(Lib_FrmCons3&)>& prepara = {}) {
        auto ventana = std::make_unique<Lib_FrmCons3>();
        ventana->SQL = sql;
        // prepara runs before Form_Load, so the properties it sets are in place when the window
        // loads.
        if (prepara)
            prepara(*ventana);
        ventana->Form_Load();
        ventana->show();
        return ventana;
    }

    void Selecciona(Lib_FrmCons3& ventana, int fila) {
        // Moves the current index and selects the whole row, clearing any earlier selection.
        ventana.ListView1->selectionModel()->setCurrentIndex(
            ventana.Modelo().index(fila, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    const QString m_busqueda = QStringLiteral("SELECT NOMBRE FROM T_BUSQUEDA ORDER BY ORDEN");

private Q_SLOTS:
    void initTestCase() {
        AbreBaseConsultas();
        Ejecuta(QStringLiteral("CREATE TABLE T_BUSQUEDA (NOMBRE VARCHAR(10), ORDEN INT)"));
        // Three rows whose case differs, to test searches that ignore case; ORDEN fixes their
        // order.
        Ejecuta(QStringLiteral("INSERT INTO T_BUSQUEDA VALUES ('Abc', 1), ('aBd', 2), ('xab', 3)"));
        // An empty table for the width tests: a MONEY column and a 200-character text column.
        Ejecuta(QStringLiteral("CREATE TABLE T_ANCHOS (COSTO MONEY, DESCRIPCION VARCHAR(200))"));
    }

    void init() {
        // Saved column widths and masks are deleted so that nothing from one test changes another.
        QFile::remove(AnchosColumnas::Ruta());
        QFile::remove(gConsulta().gRutaMascaraConsultas);
    }

    void columnasYCajas() {
        auto v = Abre(QStringLiteral("SELECT IdArticulo, Descripcion FROM VT_MA_ARTICULOS  with(nolock) "));
        // The table name is taken from the FROM clause without the with(nolock) hint.
        QCOMPARE(v->Tabla(), QStringLiteral("VT_MA_ARTICULOS"));
        QVERIFY(v->EsArticulo());
        QCOMPARE(v->Modelo().Columnas(), 2);
        QCOMPARE(v->Modelo().Titulo(1).toUpper(), QStringLiteral("DESCRIPCION"));
        // There is one search box per column, and each box's Tag property is its column title.
        QCOMPARE(v->CmbSearch.size(), 2);
        QCOMPARE(v->CmbSearch[1]->property("Tag").toString(), v->Modelo().Titulo(1));
        QVERIFY(v->CmbSearch[1]->isVisible());
        // Each box is placed over its column's header section.
        QCOMPARE(v->CmbSearch[1]->x(), v->ListView1->horizontalHeader()->sectionPosition(1));
        QCOMPARE(v->FilasLeidas(),
                 long(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS")).toInt()));
        QCOMPARE(v->ListView1->font().pointSize(), 10);
        QVERIFY(v->ListView1->font().bold());

        // The scroll bar shifts the boxes with their columns.
        v->resize(200, v->height());
        // At 200 pixels wide the columns no longer fit, so the window's own scroll bar gets a
        // range.
        QVERIFY(v->HScroll1->maximum() > 0);
        v->HScroll1->setValue(40);
        // Scrolling by 40 moves the panel of boxes to x = -40 and scrolls the list by the same 40.
        QCOMPARE(v->picFields->x(), -40);
        QCOMPARE(v->ListView1->horizontalScrollBar()->value(), 40);
    }

    void anchosDeColumna_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("valores");
        QTest::addColumn<int>("primera");
        QTest::addColumn<int>("segunda");
        QTest::newRow("tope y moneda") << "SELECT COSTO, DESCRIPCION FROM T_ANCHOS"
                                       << "" << 12 << 60;
        QTest::newRow("@10") << "SELECT COSTO, DESCRIPCION FROM T_ANCHOS"
                             << "@10" << 22 << 70;
        QTest::newRow("@10 en articulos") << "SELECT PRECIO1, DESCRIPCION FROM STK_MA_ARTICULOS"
                                          << "@10" << 12 << 60;
    }
    void anchosDeColumna() {
        QFETCH(QString, sql);
        QFETCH(QString, valores);
        QFETCH(int, primera);
        QFETCH(int, segunda);
        auto v = Abre(sql, [&](Lib_FrmCons3& w) { w.ValoresDefault = valores; });
        QCOMPARE(v->ListView1->columnWidth(0), Ancho(*v, primera));
        QCOMPARE(v->ListView1->columnWidth(1), Ancho(*v, segunda));
        if (sql.contains(QStringLiteral("PRECIO1")))
            QCOMPARE(v->Modelo().Titulo(0), QStringLiteral("Lista Publico"));
    }

    // Reorder point 10: stock 11 above it, 9 below it, 10 at it; no reorder point with stock.
    void coloresDeStock() {
        // Articles 4001 to 4003 get reorder point 10, and 4010 and 4011 get none.
        Ejecuta(QStringLiteral(
            "UPDATE V_MA_ARTICULOS SET PUNTOPEDIDO = 10 WHERE IDARTICULO IN ('4001','4002','4003')"));
        Ejecuta(
            QStringLiteral("UPDATE V_MA_ARTICULOS SET PUNTOPEDIDO = 0 WHERE IDARTICULO IN ('4010','4011')"));
        Ejecuta(QStringLiteral(
            "DELETE FROM V_MV_STOCK WHERE IDARTICULO IN ('4001','4002','4003','4010','4011')"));
        Ejecuta(
            QStringLiteral("INSERT INTO V_MV_STOCK VALUES ('4001','1',10), ('4002','1',11), ('4003','1',9), "
                           "('4010','1',5), ('4011','1',0)"));
        const QString sql =
            QStringLiteral("SELECT IDARTICULO, PUNTOPEDIDO, Stock FROM VT_MA_ARTICULOS WHERE IDARTICULO "
                           "IN ('4001','4002','4003','4010','4011') ORDER BY IDARTICULO");
        const auto niveles = [](Lib_FrmCons3& w) {
            // Lower-case "si" still turns the colouring on.
            w.MuestraStock = QStringLiteral("si");
            w.StkNivel1 = 255;
            // Level 2 is given as text; 33023 is 0x0080FF, which gives red 255, green 128 and blue
            // 0 under the blue-green-red order.
            w.StkNivel2 = QStringLiteral("33023");
            w.StkNivel3 = 32768;
            w.StkNivel4 = 16711680;
        };
        auto v = Abre(sql, niveles);
        QCOMPARE(Columna(*v, 0), (QStringList{"4001", "4002", "4003", "4010", "4011"}));
        // Colour numbers are blue-green-red. 4001 at the point, 4002 above, 4003 below, 4010 stock
        // without a point, 4011 neither.
        const QColor nivel1(255, 0, 0), nivel2(255, 128, 0), nivel3(0, 128, 0), nivel4(0, 0, 255);
        // Expected colours row by row: 4001 level 4, 4002 level 2, 4003 level 3, 4010 level 1 and
        // 4011 level 4.
        const QList<QColor> colores = {nivel4, nivel2, nivel3, nivel1, nivel4};
        for (int fila = 0; fila < 5; ++fila) {
            QCOMPARE(v->Modelo().FilaEn(fila).color, colores[fila]);
            QVERIFY(v->Modelo().FilaEn(fila).negrita);
        }

        auto sinStock = Abre(sql, [&](Lib_FrmCons3& w) {
            niveles(w);
            w.MuestraStock = QStringLiteral("NO");
        });
        // With the stock setting "NO", rows get no colour.
        QVERIFY(!sinStock->Modelo().FilaEn(0).color.isValid());
        // A query without a Stock column gets no colour either, even with the levels set.
        auto sinCampo = Abre(QStringLiteral("SELECT IDARTICULO, PUNTOPEDIDO FROM VT_MA_ARTICULOS"), niveles);
        QVERIFY(sinCampo->Modelo().Filas() > 5);
        QVERIFY(!sinCampo->Modelo().FilaEn(0).color.isValid());
    }

    void busquedaIncremental() {
        auto v = Abre(m_busqueda);
        QLineEdit* caja = v->CmbSearch[0]->lineEdit();
        QTest::keyClicks(caja, QStringLiteral("ab"));
        // Typing "ab" selects the first row whose text starts with it, ignoring case, which is row
        // 0 ("Abc").
        QCOMPARE(Seleccionada(*v), 0);
        caja->clear();
        QTest::keyClicks(caja, QStringLiteral("x"));
        QCOMPARE(Seleccionada(*v), 2);
        // Text that is padded and in upper case still matches.
        QCOMPARE(v->Busqueda(0, QStringLiteral(" AB ")), 1);
        QCOMPARE(v->Busqueda(0, QStringLiteral("q")), 0);

        // Letters typed in the list go to the current box, in upper case.
        caja->clear();
        v->ListView1->setFocus();
        // Letters typed while the list has the focus go to the current box in upper case and run
        // the same search.
        QTest::keyClick(v->ListView1, Qt::Key_A);
        QTest::keyClick(v->ListView1, Qt::Key_B);
        QCOMPARE(v->CmbSearch[0]->currentText(), QStringLiteral("AB"));
        QCOMPARE(Seleccionada(*v), 0);

        // The box's menu fills its list with the column's values, keeping what was typed.
        v->MNU_Llena->trigger();
        // The menu fills the box with the column's three values without replacing the typed text.
        QCOMPARE(v->CmbSearch[0]->count(), 3);
        QCOMPARE(v->CmbSearch[0]->currentText(), QStringLiteral("AB"));
    }

    void nuevaBusqueda_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("like");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QString>("sentencia");
        QTest::addColumn<QStringList>("filas");
        QTest::newRow("con order by")
            << m_busqueda << true << QStringList{"b"}
            << "SELECT NOMBRE FROM T_BUSQUEDA  where NOMBRE like '%b%' ORDER BY ORDEN"
            << QStringList{"Abc", "aBd", "xab"};
        QTest::newRow("dos veces")
            << "SELECT NOMBRE FROM T_BUSQUEDA" << true << QStringList{"b", "x"}
            << "SELECT NOMBRE FROM T_BUSQUEDA  where NOMBRE like '%b%'  and NOMBRE like '%x%'"
            << QStringList{"xab"};
        QTest::newRow("asterisco") << m_busqueda << false << QStringList{"a*d"}
                                   << "SELECT NOMBRE FROM T_BUSQUEDA  where NOMBRE like 'a%d%' ORDER BY ORDEN"
                                   << QStringList{"aBd"};
        QTest::newRow("comilla") << m_busqueda << true << QStringList{"o'x"}
                                 << "SELECT NOMBRE FROM T_BUSQUEDA  where NOMBRE like '%o''x%' ORDER BY ORDEN"
                                 << QStringList{};
    }
    void nuevaBusqueda() {
        QFETCH(QString, sql);
        QFETCH(bool, like);
        QFETCH(QStringList, textos);
        QFETCH(QString, sentencia);
        QFETCH(QStringList, filas);
        GuionActivo guion;
        auto v = Abre(sql, [&](Lib_FrmCons3& w) { w.CfgUsaConsultaLIKE = like; });
        for (const QString& texto : textos) {
            v->CmbSearch[0]->setEditText(texto);
            // Each F5 needs an active window and the focus in the box; Foco() then sends the key
            // where Qt delivers it.
            v->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(v.get()));
            v->CmbSearch[0]->setFocus();
            QTest::keyClick(Foco(), Qt::Key_F5);
            QVERIFY(v->CmbSearch[0]->currentText().isEmpty());
        }
        // The statements are compared after simplified(), because the built statement doubles some
        // spaces.
        QCOMPARE(v->SentenciaActual().simplified(), sentencia.simplified());
        QCOMPARE(Columna(*v, 0), filas);
        QVERIFY(guion->avisos.isEmpty());

        // CmdNueva brings back the original statement and its three rows.
        v->CmdNueva->click();
        QCOMPARE(v->SentenciaActual().trimmed(), sql);
        QCOMPARE(v->Modelo().Filas(), 3);
    }

    void ordenarPorCabecera() {
        auto v = Abre(QStringLiteral("SELECT NOMBRE, ORDEN FROM T_BUSQUEDA"),
                      [](Lib_FrmCons3& w) { w.OrdenarPorLwv = true; });
        QCOMPARE(Columna(*v, 0), (QStringList{"Abc", "aBd", "xab"}));
        Selecciona(*v, 1);
        // A click on column 0 sorts it in descending order; the list had already loaded in
        // ascending order.
        v->ListView1_ColumnClick(0);
        QCOMPARE(Columna(*v, 0), (QStringList{"xab", "aBd", "Abc"}));
        QCOMPARE(Seleccionada(*v), 1); // the selection stays on its row
        v->ListView1_ColumnClick(1);
        // The ORDEN column sorts by number.
        QCOMPARE(Columna(*v, 1), (QStringList{"1", "2", "3"}));
    }

    void aceptar() {
        auto v =
            Abre(QStringLiteral("select IDVENDEDOR, NOMBRE from V_TA_VENDEDORES order by IDVENDEDOR"),
                 [](Lib_FrmCons3& w) {
                     // The returned column names differ in case from the statement's, and Valores
                     // follows the order of this list.
                     w.CmpsDevueltos = QStringList{QStringLiteral("nombre"), QStringLiteral("IdVendedor")};
                 });
        Selecciona(*v, 1);
        v->ListView1->setFocus();
        QTest::keyClick(v->ListView1, Qt::Key_Return);
        QVERIFY(v->isHidden());
        QCOMPARE(v->Valores, std::optional<QVariantList>(
                                 QVariantList{QStringLiteral("Ana Vendedora"), QStringLiteral("2")}));
        // ValorDevuelto holds the IDVENDEDOR value "2".
        QCOMPARE(v->ValorDevuelto.toString(), QStringLiteral("2"));
    }

    void aceptarMarcadas() {
        auto v = Abre(QStringLiteral("select NOMBRE, IDVENDEDOR from V_TA_VENDEDORES order by IDVENDEDOR"),
                      [](Lib_FrmCons3& w) {
                          w.CheckBoxes = true;
                          w.CampoDevuelto = QStringLiteral("IDVENDEDOR");
                          // The default "2" pre-checks the row whose IDVENDEDOR is 2.
                          w.ValoresDefault = QStringLiteral("2");
                      });
        QVERIFY(!v->Modelo().FilaEn(0).marcada);
        QVERIFY(v->Modelo().FilaEn(1).marcada);
        Selecciona(*v, 0);
        // Space checks the current row 0, and accepting returns both checked values in row order.
        QTest::keyClick(v->ListView1, Qt::Key_Space);
        v->CmdAceptar->click();
        QCOMPARE(v->Valores,
                 std::optional<QVariantList>(QVariantList{QStringLiteral("1"), QStringLiteral("2")}));
    }

    void cancelar() {
        auto v = Abre(m_busqueda, [](Lib_FrmCons3& w) { w.CampoDevuelto = QStringLiteral("NOMBRE"); });
        QTest::keyClicks(Enfoca(v->CmbSearch[0]), QStringLiteral("x"));
        v->CmdCancelar->click();
        // Cancelling after typing leaves ValorDevuelto empty and both optionals unset.
        QVERIFY(v->isHidden());
        QCOMPARE(v->ValorDevuelto.toString(), QString());
        QVERIFY(!v->Valores);
        QVERIFY(!v->CmpsDevueltos);
    }

    void cantidades() {
        GuionActivo guion;
        auto v = Abre(
            QStringLiteral("SELECT IDVENDEDOR, 1 AS [**Cantidad**] FROM V_TA_VENDEDORES ORDER BY IDVENDEDOR"),
            [](Lib_FrmCons3& w) {
                w.UsaCantidades = true;
                w.CheckBoxes = true;
            });
        Selecciona(*v, 0);
        const auto cantidad = [&] { return v->Modelo().FilaEn(0).Texto(1); };
        QTest::keyClick(v->ListView1, Qt::Key_Delete);
        // Delete takes the quantity down from 1 to "0.00" and unchecks the row. The expected
        // strings pin the exact format of each step.
        QCOMPARE(cantidad(), QStringLiteral("0.00"));
        QVERIFY(!v->Modelo().FilaEn(0).marcada);
        QTest::keyClick(v->ListView1, Qt::Key_Insert);
        QCOMPARE(cantidad(), QStringLiteral("1.0"));
        QVERIFY(v->Modelo().FilaEn(0).marcada);
        QTest::keyClick(v->ListView1, Qt::Key_Insert);
        QCOMPARE(cantidad(), QStringLiteral("2.0"));
        QTest::keyClick(v->ListView1, Qt::Key_Delete);
        QCOMPARE(cantidad(), QStringLiteral("1.0"));
        // The queued text answers the prompt that Shift+Insert opens; the result is written with
        // two decimals.
        guion->textos.enqueue(QStringLiteral("3.5"));
        QTest::keyClick(v->ListView1, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(cantidad(), QStringLiteral("3.50"));
        QCOMPARE(guion->avisos.last().titulo, QStringLiteral("Carga de Datos"));
        QCOMPARE(guion->avisos.last().texto, QStringLiteral("Ingrese la Cantidad del Articulo..."));
        // The queue is now empty, so the prompt counts as cancelled and the quantity stays.
        QTest::keyClick(v->ListView1, Qt::Key_Insert, Qt::ShiftModifier); // cancelled
        QCOMPARE(cantidad(), QStringLiteral("3.50"));

        auto sinColumna = Abre(QStringLiteral("SELECT IDVENDEDOR FROM V_TA_VENDEDORES"),
                               [](Lib_FrmCons3& w) { w.UsaCantidades = true; });
        Selecciona(*sinColumna, 0);
        // Without a quantity column, Insert shows an error naming the routine.
        QTest::keyClick(sinColumna->ListView1, Qt::Key_Insert);
        QVERIFY(guion->avisos.last().texto.endsWith(QStringLiteral("Rutina: ListView1_KeyDown")));
    }

    void faltanteDeStock() {
        GuionActivo guion;
        // The scripted answer "yes" accepts the question that F12 asks.
        guion->respuestas.enqueue(Respuesta::Si);
        // The user name is set before the key is pressed, because the check below expects it
        // stored with the shortage.
        gDB().gUsuario = QStringLiteral("OPERADOR");
        auto v = Abre(QStringLiteral("SELECT IDARTICULO, DESCRIPCION FROM VT_MA_ARTICULOS WHERE IDARTICULO = "
                                     "'O''HIGGINS-1'"));
        Selecciona(*v, 0);
        QTest::keyClick(v->ListView1, Qt::Key_F12);
        QCOMPARE(guion->avisos.size(), 1);
        QCOMPARE(
            guion->avisos.first().texto,
            QStringLiteral(
                "Desea informar el articulo O'HIGGINS-1 PLACA CONMEMORATIVA\ncomo un faltante de stock?"));
        QCOMPARE(guion->avisos.first().titulo, QStringLiteral("Atención!"));
        // The shortage row keeps the article's description and the current user, joined here with
        // '|'.
        QCOMPARE(Valor(QStringLiteral(
                     "SELECT Descripcion || '|' || Usuario FROM V_MV_FALTANTES WHERE IdArticulo = "
                     "'O''HIGGINS-1'")),
                 QStringLiteral("PLACA CONMEMORATIVA|OPERADOR"));
    }

    void archivoDeAnchos() {
        const QString sql = QStringLiteral("SELECT NOMBRE, IDVENDEDOR FROM V_TA_VENDEDORES");
        // Each line is a quoted table name followed by quoted widths in twips, each ending in '|'.
        // The other table's line must come through unchanged.
        ArchivoTexto::EscribirLineas(
            AnchosColumnas::Ruta(),
            {QStringLiteral("\"OTRA\",\"900|\""), QStringLiteral("\"V_TA_VENDEDORES\",\"3000|\"")});
        // GrabarCfg makes Form_Unload save the widths.
        auto v = Abre(sql, [](Lib_FrmCons3& w) { w.GrabarCfg = true; });
        const int calculada = Ancho(*v, 4);
        // At 96 dpi one pixel is 15 twips, so 3000 twips is 3000 / 15 = 200 pixels.
        QCOMPARE(v->ListView1->columnWidth(0), 200); // 3000 twips at 96 dpi
        // The file holds only one width, so the second column keeps its computed width of four
        // characters.
        QCOMPARE(v->ListView1->columnWidth(1), calculada);
        v->ListView1->setColumnWidth(1, 150);
        v->Form_Unload();
        // 150 pixels are saved as 150 × 15 = 2250 twips, after the first width; the other table's
        // line is kept.
        QCOMPARE(ArchivoTexto::LeerLineas(AnchosColumnas::Ruta()),
                 (QStringList{"\"OTRA\",\"900|\"", "\"V_TA_VENDEDORES\",\"3000|2250|\""}));
        QVERIFY(!QFile::exists(AnchosColumnas::RutaAuxiliar()));
        // A window opened without GrabarCfg still reads the saved widths.
        auto otra = Abre(sql);
        QCOMPARE(otra->ListView1->columnWidth(1), 150);
    }

    void pickers() {
        AlAbrirse([](Lib_FrmCons3& w) { w.CmdAceptar->click(); });
        // Each item starts with '1' or '0' for checked or not. Accepting returns an empty QVariant
        // but leaves the checked labels, without the digit, in Valores.
        QCOMPARE(gConsulta().CheckOpciones(QStringLiteral("Columnas"), {}, {"1Uno", "0Dos", "1Tres"}),
                 QVariant());
        QCOMPARE(gConsulta().Valores,
                 std::optional<QVariantList>(QVariantList{QStringLiteral("Uno"), QStringLiteral("Tres")}));

        // The menu has no CmdNueva button and uses the given title; the lambda captures this to
        // call Selecciona.
        AlAbrirse([this](Lib_FrmCons3& w) {
            QVERIFY(w.CmdNueva->isHidden());
            QCOMPARE(w.windowTitle(), QStringLiteral("Menu"));
            Selecciona(w, 1);
            w.CmdAceptar->click();
        });
        QCOMPARE(gConsulta().MenuOpciones(QStringLiteral("Menu"), {"Uno", "Dos"}), QStringLiteral("Dos"));
        AlAbrirse([this](Lib_FrmCons3& w) {
            Selecciona(w, 0);
            w.CmdAceptar->click();
        });
        QCOMPARE(gConsulta().MenuOpciones(QStringLiteral("Menu"), {"Solo"}), QStringLiteral("Solo"));
        // Cancelling the menu returns an empty string.
        AlAbrirse([](Lib_FrmCons3& w) { w.CmdCancelar->click(); });
        QCOMPARE(gConsulta().MenuOpciones(QStringLiteral("Menu"), {"Uno", "Dos"}), QString());
    }

    // ---- The keyboard, through the widget that holds the focus ----------------------------

    void tecladoDeLasCajas() {
        GuionActivo guion;
        auto v = Abre(QStringLiteral("SELECT NOMBRE, ORDEN FROM T_BUSQUEDA ORDER BY ORDEN"),
                      [](Lib_FrmCons3& w) { w.CfgUsaConsultaLIKE = true; });
        v->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(v.get()));
        v->CmbSearch[0]->setFocus();
        QCOMPARE(Foco(), static_cast<QWidget*>(v->CmbSearch[0]));
        // The focused box turns cyan and the label shows the box's column.
        QCOMPARE(v->CmbSearch[0]->lineEdit()->palette().color(QPalette::Base), QColor(0, 255, 255));
        QCOMPARE(v->lblFieldName->text(), QStringLiteral("NOMBRE"));

        // Tab follows the boxes, in the order of their columns.
        QTest::keyClick(Foco(), Qt::Key_Tab);
        QCOMPARE(Foco(), static_cast<QWidget*>(v->CmbSearch[1]));
        QCOMPARE(v->lblFieldName->text(), QStringLiteral("ORDEN"));
        QCOMPARE(v->CmbSearch[0]->lineEdit()->palette().color(QPalette::Base), QColor(255, 255, 255));
        // Shift+Tab brings the focus back to the first box.
        QTest::keyClick(Foco(), Qt::Key_Tab, Qt::ShiftModifier);

        QTest::keyClicks(Foco(), QStringLiteral("x"));
        QCOMPARE(Seleccionada(*v), 2);
        QTest::keyClick(Foco(), Qt::Key_Down);
        QCOMPARE(Foco(), static_cast<QWidget*>(v->ListView1));
        // Down moves the focus into the list and keeps the selection that the typing made.
        QCOMPARE(Seleccionada(*v), 2);

        // F5 in the box: a new search in the database with its text.
        v->CmbSearch[0]->setFocus();
        // Backspace deletes the "x" typed earlier, so the F5 search uses only "b".
        QTest::keyClick(Foco(), Qt::Key_Backspace);
        QTest::keyClicks(Foco(), QStringLiteral("b"));
        QTest::keyClick(Foco(), Qt::Key_F5);
        QVERIFY2(v->SentenciaActual().contains(QStringLiteral("NOMBRE like '%b%'")),
                 qPrintable(v->SentenciaActual()));
        QCOMPARE(v->Modelo().Filas(), 3);
        QVERIFY(guion->avisos.isEmpty());
        // PageDown, PageUp and Up in a box each move the focus to the list.
        for (const Qt::Key tecla : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Up}) {
            v->CmbSearch[0]->setFocus();
            QTest::keyClick(Foco(), tecla);
            QCOMPARE(Foco(), static_cast<QWidget*>(v->ListView1));
        }
    }

    void enterTomaLaFilaConElFoco() {
        auto v = Abre(QStringLiteral("select IDVENDEDOR, NOMBRE from V_TA_VENDEDORES order by IDVENDEDOR"),
                      [](Lib_FrmCons3& w) { w.CampoDevuelto = QStringLiteral("NOMBRE"); });
        v->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(v.get()));
        v->ListView1->setFocus();
        v->ListView1->selectionModel()->clearSelection();
        // The selection is cleared and the current index moved without selecting, so Return must
        // take the current row, row 1, not a selected one.
        v->ListView1->selectionModel()->setCurrentIndex(v->Modelo().index(1, 0),
                                                        QItemSelectionModel::NoUpdate);
        QCOMPARE(Foco(), static_cast<QWidget*>(v->ListView1));
        QTest::keyClick(Foco(), Qt::Key_Return);
        QVERIFY(v->isHidden());
        QCOMPARE(v->ValorDevuelto.toString(), QStringLiteral("Ana Vendedora"));
    }

    void ordenDelIdiomaYFlechaQueNoQueda() {
        Ejecuta(QStringLiteral("CREATE TABLE T_IDIOMA (NOMBRE VARCHAR(10))"));
        Ejecuta(QStringLiteral(
            "INSERT INTO T_IDIOMA VALUES ('Zapato'), ('Ñandú'), ('ácido'), ('Nube'), ('Ácaro')"));
        GuionActivo guion;
        auto v = Abre(QStringLiteral("SELECT NOMBRE FROM T_IDIOMA"),
                      [](Lib_FrmCons3& w) { w.OrdenarPorLwv = true; });
        // The sort follows the language: accented letters sort with their base letter and Ñ comes
        // after N, so "Ácaro" comes before "ácido".
        QCOMPARE(Columna(*v, 0), (QStringList{"Ácaro", "ácido", "Nube", "Ñandú", "Zapato"}));
        v->ListView1_ColumnClick(0);
        QCOMPARE(Columna(*v, 0), (QStringList{"Zapato", "Ñandú", "Nube", "ácido", "Ácaro"}));

        // A reload that does not sort shows the statement's order and no arrow.
        v->OrdenarPorLwv = false;
        v->CmbSearch[0]->setEditText(QStringLiteral("a"));
        // The key handler is called directly; with sorting off, the reload keeps the statement's
        // order and hides the arrow.
        v->CmbSearch_KeyDown(0, Qt::Key_F5);
        QVERIFY(!v->ListView1->horizontalHeader()->isSortIndicatorShown());
    }

    void codigoDeLongitudMaximaNoSeCorta() {
        auto v = Abre(QStringLiteral("SELECT IDARTICULO, DESCRIPCION FROM VT_MA_ARTICULOS WHERE IDARTICULO = "
                                     "'ABCDEFGHIJKLMNOPQRSTUVWXY'"));
        QCOMPARE(v->Modelo().Filas(), 1);
        const QString codigo = v->Modelo().FilaEn(0).Texto(0);
        QCOMPARE(codigo.size(), 25);
        // A 25-character code must fit whole: the column is at least its text width plus the cell
        // margin.
        QVERIFY(v->ListView1->columnWidth(0) >=
                v->ListView1->fontMetrics().horizontalAdvance(codigo) + Margen(v->ListView1));
    }

    void elegidorLlenaLaListaYSeCentra() {
        QWidget duenio;
        duenio.setGeometry(60, 40, 700, 500);
        duenio.show();
        duenio.activateWindow();
        // The owner window is shown and active first, because the picker centres on the active
        // window.
        QVERIFY(QTest::qWaitForWindowActive(&duenio));
        QRect geometria;
        int columna = 0;
        int visible = 0;
        AlAbrirse([&](Lib_FrmCons3& w) {
            geometria = w.frameGeometry();
            columna = w.ListView1->columnWidth(0);
            visible = w.ListView1->viewport()->width();
            w.CmdCancelar->click();
        });
        gConsulta().MenuOpciones(
            QStringLiteral("Menu"),
            {QStringLiteral("Una opcion de texto bastante larga"), QStringLiteral("Otra")});
        QVERIFY(visible > 0);
        // The only column fills the visible area, to within one pixel.
        QVERIFY2(columna >= visible - 1, qPrintable(QStringLiteral("%1 de %2").arg(columna).arg(visible)));
        // Centred on its owner, to the window frame's few pixels.
        QVERIFY((geometria.center() - duenio.frameGeometry().center()).manhattanLength() <= 8);
    }

    // The worksheet's lookup key: the chosen article lands in the cell, a cancel leaves it.
    void teclaDeConsulta_data() {
        QTest::addColumn<QString>("like");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("con like") << "SI"
                                  << "latex"
                                  << "pintura latex interior 4"
                                  << "PIN-04";
        QTest::newRow("mascara") << "NO"
                                 << ""
                                 << "tuerca mar"
                                 << "2003";
        QTest::newRow("cancelada") << "SI"
                                   << "latex"
                                   << ""
                                   << "previo";
    }
    void teclaDeConsulta() {
        QFETCH(QString, like);
        QFETCH(QString, editor);
        QFETCH(QString, tecleado);
        QFETCH(QString, codigo);
        // The default masks are rebuilt because init deletes the mask file.
        ModGlobalIF::CreaMascarasConsultas();
        Configura(QStringLiteral("USACONSULTALIKE"), like);
        Hoja hoja;
        hoja.Limpiar();
        // The cell starts as "previo", so the cancelled row shows that the callback never ran.
        hoja.SetTextMatrix(1, 0, QStringLiteral("previo"));
        AlAbrirse([&](Lib_FrmCons3& w) {
            if (tecleado.isEmpty()) {
                w.CmdCancelar->click();
                return;
            }
            // The typed text goes into the first box through the widget that holds the focus, and
            // then the choice is accepted.
            QTest::keyClicks(Enfoca(w.CmbSearch[0]), tecleado);
            w.CmdAceptar->click();
        });
        CmdConsultar(QStringLiteral("V_MA_ARTICULOS"), editor,
                     [&](const QString& elegido) { hoja.SetTextMatrix(1, 0, elegido); });
        QCOMPARE(hoja.TextMatrix(1, 0), codigo);

        bool llamado = false;
        // With no table name, CmdConsultar never calls the callback.
        CmdConsultar(QString(), editor, [&](const QString&) { llamado = true; });
        QVERIFY(!llamado);
    }
};

QTEST_MAIN(PruebaVentanaLista)
#include "PruebaVentanaLista.moc"
