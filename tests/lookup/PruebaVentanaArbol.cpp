// The tree lookup window, offscreen on the demo database's families and positions.

#include "BaseConsultas.h"
#include "Lib_ClsCons3.h"
#include "Lib_FrmCons3Tree.h"
#include "OperadorGuion.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

namespace {

// The codes of a node's children, in order.
QStringList Hijos(const QTreeWidgetItem* nodo) {
    // A null node, such as a key the tree lacks, yields an empty list instead of crashing.
    QStringList codigos;
    for (int i = 0; nodo && i < nodo->childCount(); ++i)
        codigos.append(Lib_FrmCons3Tree::Codigo(nodo->child(i)));
    return codigos;
}

// The window active and the focus on control: where the keyboard's keys go.
QWidget* Enfoca(QWidget* control) {
    // The window must be active before keys are sent; if it never becomes active, qFatal stops the
    // whole run, since every keystroke after that would go somewhere else.
    control->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(control->window()))
        qFatal("the window did not become active");
    control->setFocus();
    // The widget Qt reports as focused is returned, so keys go where the keyboard would send them.
    return QApplication::focusWidget();
}

// A key pressed with the focus on control, sent where the keyboard sends it.
void Pulsa(QWidget* control, Qt::Key tecla) {
    QWidget* foco = Enfoca(control);
    // Because QVERIFY here returns only from Pulsa, a failure is logged but the calling test goes
    // on.
    QVERIFY(foco);
    QTest::keyClick(foco, tecla);
}

} // namespace

class PruebaVentanaArbol : public QObject {
    Q_OBJECT

    const QString m_familias = QStringLiteral("SELECT IdFamilia, Descripcion FROM V_TA_FAMILIAS");

    // The query, the returned column and the checkbox flag are set before Form_Load and show; the
    // unique_ptr destroys the window when the test ends.
    std::unique_ptr<Lib_FrmCons3Tree> Abre(const QString& sql, const QString& devuelto, bool marcas = false) {
        auto ventana = std::make_unique<Lib_FrmCons3Tree>();
        ventana->SQL = sql;
        ventana->CampoDevuelto = devuelto;
        ventana->CheckBoxes = marcas;
        ventana->Form_Load();
        ventana->show();
        return ventana;
    }

private Q_SLOTS:
    void initTestCase() {
        AbreBaseConsultas();
        // A code table whose 99 and 9901 are not families; it is used for the quote search and for
        // the rejected code in aceptar.
        Ejecuta(QStringLiteral("CREATE TABLE T_CODIGOS (CODIGO VARCHAR(10), DESCRIPCION VARCHAR(50))"));
        Ejecuta(QStringLiteral("INSERT INTO T_CODIGOS VALUES ('01', 'Ferreteria'), ('0101', 'Tornillos'), "
                               "('99', 'Sin familia'), ('9901', 'Debajo')"));
    }

    // 0301 has no 03: it hangs from the greatest shorter code sorting before it.
    void arbolDeFamilias() {
        auto v = Abre(m_familias, QStringLiteral("IDFAMILIA"));
        // Node keys are "A" followed by the code, and "A" alone is the root.
        QTreeWidgetItem* raiz = v->Nodo(QStringLiteral("A"));
        QCOMPARE(raiz->text(0), QStringLiteral("Consulta..."));
        QVERIFY(raiz->isExpanded());
        QCOMPARE(Hijos(raiz), (QStringList{"01", "02"}));
        QCOMPARE(Hijos(v->Nodo(QStringLiteral("A01"))), (QStringList{"0101", "0102"}));
        QCOMPARE(Hijos(v->Nodo(QStringLiteral("A02"))), (QStringList{"0201", "0301"}));
        // A node's label is its code and description, joined by " - ".
        QCOMPARE(v->Nodo(QStringLiteral("A0102"))->text(0), QStringLiteral("0102 - Tuercas y arandelas"));
    }

    // Any other statement: each code under its longest present prefix, the root at least.
    void arbolAutomatico() {
        auto v = Abre(QStringLiteral("SELECT IDPOSICION, Descripcion FROM MA_POSICIONES ORDER BY IDPOSICION"),
                      QStringLiteral("IDPOSICION"));
        QCOMPARE(Hijos(v->Nodo(QStringLiteral("A"))), (QStringList{"1", "2"}));
        QCOMPARE(Hijos(v->Nodo(QStringLiteral("A1"))), QStringList{"11"});
        QCOMPARE(Hijos(v->Nodo(QStringLiteral("A11"))), QStringList{"1101"});
        QCOMPARE(Hijos(v->Nodo(QStringLiteral("A2"))), QStringList{"21"});

        // A query with no rows still builds the tree: the root is the only top-level item, and it
        // has no children.
        auto sinFilas = Abre(QStringLiteral("SELECT IDPOSICION, Descripcion FROM MA_POSICIONES WHERE 1 = 0"),
                             QStringLiteral("IDPOSICION"));
        QCOMPARE(sinFilas->TreeV->topLevelItemCount(), 1);
        QCOMPARE(sinFilas->Nodo(QStringLiteral("A"))->childCount(), 0);
    }

    void busqueda() {
        auto v = Abre(m_familias, QStringLiteral("IDFAMILIA"));
        // "tuer" is matched against the descriptions and selects 0102; further down, "02" matches
        // a code.
        QTest::keyClicks(Enfoca(v->CmbSearch[0]), QStringLiteral("tuer"));
        QCOMPARE(Lib_FrmCons3Tree::Codigo(v->TreeV->currentItem()), QStringLiteral("0102"));
        // The box is cleared so the second search does not add to the first text.
        v->CmbSearch[0]->clearEditText();
        QTest::keyClicks(Enfoca(v->CmbSearch[0]), QStringLiteral("02"));
        QCOMPARE(Lib_FrmCons3Tree::Codigo(v->TreeV->currentItem()), QStringLiteral("02"));
    }

    void nuevaBusqueda() {
        GuionActivo guion;
        auto v = Abre(m_familias, QStringLiteral("IDFAMILIA"));
        v->CmbSearch[0]->setEditText(QStringLiteral("lat"));
        // F5 runs a new database search with the box's text and then empties the box.
        Pulsa(v->CmbSearch[0], Qt::Key_F5);
        QVERIFY(v->CmbSearch[0]->currentText().isEmpty());
        // Only 0201 matches. Its parent 02 is not in the result, so it hangs straight from the
        // root.
        QCOMPARE(Hijos(v->Nodo(QStringLiteral("A"))), QStringList{"0201"});
        // CmdNueva reloads the original statement and brings back the full tree.
        v->CmdNueva->click();
        QCOMPARE(Hijos(v->Nodo(QStringLiteral("A"))), (QStringList{"01", "02"}));

        auto otra = Abre(QStringLiteral("SELECT CODIGO, DESCRIPCION FROM T_CODIGOS ORDER BY CODIGO"),
                         QStringLiteral("CODIGO"));
        otra->CmbSearch[0]->setEditText(QStringLiteral("o'"));
        // A quote in the search text gives an empty tree and no warning, so the statement built
        // from it still runs.
        Pulsa(otra->CmbSearch[0], Qt::Key_F5);
        QCOMPARE(otra->Nodo(QStringLiteral("A"))->childCount(), 0);
        QVERIFY(guion->avisos.isEmpty());
    }

    void laCajaMuestraSuFocoYBajaAlArbol() {
        auto v = Abre(m_familias, QStringLiteral("IDFAMILIA"));
        // Down in the search box moves the focus to the tree.
        Pulsa(v->CmbSearch[0], Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->TreeV));
        // Without focus the box's base colour is white; with focus it is cyan, and the label shows
        // the column of that box.
        QCOMPARE(v->CmbSearch[0]->lineEdit()->palette().color(QPalette::Base), QColor(255, 255, 255));
        v->CmbSearch[0]->setFocus();
        QCOMPARE(v->CmbSearch[0]->lineEdit()->palette().color(QPalette::Base), QColor(0, 255, 255));
        QCOMPARE(v->lblFieldName->text(), QStringLiteral("Descripcion"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("torn"));
        QCOMPARE(Lib_FrmCons3Tree::Codigo(v->TreeV->currentItem()), QStringLiteral("0101"));
        // PageDown in the box also moves the focus to the tree.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->TreeV));
    }

    void marcarRama() {
        auto v = Abre(m_familias, QStringLiteral("IDFAMILIA"), true);
        QTreeWidgetItem* ferreteria = v->Nodo(QStringLiteral("A01"));
        // Checking a branch also checks every child below it, but not its siblings.
        ferreteria->setCheckState(0, Qt::Checked);
        QCOMPARE(v->Nodo(QStringLiteral("A0101"))->checkState(0), Qt::Checked);
        QCOMPARE(v->Nodo(QStringLiteral("A0102"))->checkState(0), Qt::Checked);
        QCOMPARE(v->Nodo(QStringLiteral("A02"))->checkState(0), Qt::Unchecked);
        v->Nodo(QStringLiteral("A0201"))->setCheckState(0, Qt::Checked);
        v->CmdAceptar->click();
        // Accepting collects every checked code in tree order, the parent first and then its
        // children.
        QCOMPARE(v->Valores, std::optional<QVariantList>(QVariantList{"01", "0101", "0102", "0201"}));

        auto otra = Abre(m_familias, QStringLiteral("IDFAMILIA"), true);
        otra->Nodo(QStringLiteral("A01"))->setCheckState(0, Qt::Checked);
        // Unchecking the parent unchecks its children again.
        otra->Nodo(QStringLiteral("A01"))->setCheckState(0, Qt::Unchecked);
        QCOMPARE(otra->Nodo(QStringLiteral("A0101"))->checkState(0), Qt::Unchecked);
    }

    // The chosen code is validated against the table of the returned column.
    void aceptar_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("devuelto");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("valor");
        const QString codigos = QStringLiteral("SELECT CODIGO, DESCRIPCION FROM T_CODIGOS ORDER BY CODIGO");
        QTest::newRow("familia") << m_familias << "IDFAMILIA"
                                 << "A0102"
                                 << "0102";
        // Here the tree is built from T_CODIGOS but returns IDFAMILIA, so 99, which is not a
        // family, is rejected and the value is empty.
        QTest::newRow("familia inexistente") << codigos << "IDFAMILIA"
                                             << "A99"
                                             << "";
        QTest::newRow("posicion") << "SELECT IDPOSICION, Descripcion FROM MA_POSICIONES ORDER BY IDPOSICION"
                                  << "IDPOSICION"
                                  << "A1101"
                                  << "1101";
        QTest::newRow("centro de costo") << "SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO ORDER BY CODIGO"
                                         << "CODIGO"
                                         << "A21"
                                         << "21";
        QTest::newRow("cuenta") << "SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS ORDER BY CODIGO"
                                << "CODIGO"
                                << "A1101"
                                << "1101";
    }
    void aceptar() {
        QFETCH(QString, sql);
        QFETCH(QString, devuelto);
        QFETCH(QString, clave);
        QFETCH(QString, valor);
        auto v = Abre(sql, devuelto);
        v->TreeV->setCurrentItem(v->Nodo(clave));
        v->CmdAceptar->click();
        // The window is hidden after accepting, whether or not the code was valid.
        QVERIFY(v->isHidden());
        QCOMPARE(v->ValorDevuelto.toString(), valor);
    }

    void desdeElObjetoDeConsulta() {
        // ConsultaSearch shows the window modally and blocks, so this timer, created beforehand,
        // polls every 10 ms for the modal window and accepts 0201 once it appears.
        auto* reloj = new QTimer(this);
        connect(reloj, &QTimer::timeout, this, [reloj] {
            if (auto* v = qobject_cast<Lib_FrmCons3Tree*>(QApplication::activeModalWidget())) {
                // The timer is stopped on the first hit so that it acts only once.
                reloj->stop();
                v->TreeV->setCurrentItem(v->Nodo(QStringLiteral("A0201")));
                v->CmdAceptar->click();
            }
        });
        reloj->start(10);
        gConsulta().CampoDevuelto = QStringLiteral("IDFAMILIA");
        gConsulta().ConsultaSearch(m_familias, nullptr, {}, nullptr, nullptr, {}, true);
        QCOMPARE(gConsulta().ValorDevuelto.toString(), QStringLiteral("0201"));
        // After returning, the lookup object holds the chosen value and has cleared CampoDevuelto.
        QVERIFY(gConsulta().CampoDevuelto.isEmpty());
    }
};

// QTEST_MAIN creates a QApplication, which the shown widgets need.
QTEST_MAIN(PruebaVentanaArbol)
#include "PruebaVentanaArbol.moc"
