/*
 * Shows one table in an editable grid dialog backed by a ModeloMaestro. Maestros::Abrir creates
 * the window and calls its Abrir, which finds a connection, opens the model and sizes the columns.
 * Rows come in by fetchMore, and the count label follows each insertion. Ctrl+End reads all
 * remaining rows. Keys and double-clicks that would edit a column the model refuses get the
 * model's reason as a message instead.
 */
#include "Maestros.h"

#include "DB_Dll.h"
#include "InterfazOperador.h"
#include "ModeloMaestro.h"
#include "RegresoFoco.h"
#include "Rutina.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

VentanaMaestro::VentanaMaestro(const QString& tabla, const QString& connString, const QString& titulo,
                               QWidget* padre)
    : QDialog(padre), m_tabla(tabla), m_connString(connString) {
    setObjectName(QStringLiteral("Maestros"));
    setWindowTitle(titulo);
    m_grilla = new QTableView(this);
    m_grilla->setWordWrap(false);
    m_grilla->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    // Fixed row heights and no sizing to contents: the grid never measures every row.
    m_grilla->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row is one font height plus 6 pixels.
    m_grilla->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_grilla->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grilla->installEventFilter(this);
    connect(m_grilla, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& celda) { RechazaEdicion(celda); });
    new RegresoFoco(this, [this]() -> QWidget* { return m_grilla; });
    m_cuenta = new QLabel(this);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(m_grilla, 1);
    disposicion->addWidget(m_cuenta);
    resize(900, 600);
}

VentanaMaestro::~VentanaMaestro() {
    // Members are destroyed before the QDialog base deletes the grid, so m_modelo is gone first.
    // Detaching it here keeps the grid from holding a deleted model.
    m_grilla->setModel(nullptr);
}

bool VentanaMaestro::Abrir() {
    DB_Dll& db = gDB();
    ado::Connection* conexion = nullptr;
    Rutina rutina(QStringLiteral("Maestros"));
    const bool abierta = rutina.Ejecutar({
        [&] {
            // The main connection is shared when it is open and the window's string is empty or
            // equal without regard to case. Otherwise the window opens its own, owned by m_propia
            // for the window's lifetime.
            if (db.gOpenFlag &&
                (m_connString.isEmpty() || m_connString.compare(db.gConnString, Qt::CaseInsensitive) == 0)) {
                conexion = &db.gCnn();
                return;
            }
            m_propia = std::make_unique<ado::Connection>();
            m_propia->Open(m_connString);
            conexion = m_propia.get();
        },
        [&] {
            // Without a connection no model is made, and Abrir then returns false.
            if (!conexion)
                return;
            m_modelo = std::make_unique<ModeloMaestro>(*conexion, m_tabla);
            m_modelo->Abrir();
        },
    });
    // On false the caller deletes the window, so nothing below may run without a model.
    if (!abierta || !m_modelo)
        return false;
    m_grilla->setModel(m_modelo.get());
    AnchoColumnas();
    // Each fetch that adds rows refreshes the count.
    connect(m_modelo.get(), &QAbstractItemModel::rowsInserted, this, [this] { MuestraCuenta(); });
    MuestraCuenta();
    return true;
}

void VentanaMaestro::AnchoColumnas() {
    // Sized to the first page's contents and headers, within bounds, so that descriptions and
    // headers are not cut and no column takes the whole window.
    const int minimo = fontMetrics().horizontalAdvance(QString(4, u'X'));
    const int maximo = fontMetrics().horizontalAdvance(QString(40, u'X'));
    m_grilla->resizeColumnsToContents();
    for (int columna = 0; columna < m_modelo->columnCount(); ++columna)
        m_grilla->setColumnWidth(columna, std::clamp(m_grilla->columnWidth(columna), minimo, maximo));
}

bool VentanaMaestro::eventFilter(QObject* objeto, QEvent* evento) {
    // Only key presses on the grid, once a model exists, are examined here.
    if (objeto != m_grilla || evento->type() != QEvent::KeyPress || !m_modelo)
        return QDialog::eventFilter(objeto, evento);
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->key() == Qt::Key_End && (tecla->modifiers() & Qt::ControlModifier)) {
        LeeHastaElFinal();
        // Returns false, so the grid still moves to the last row, which is now the real one.
        return false;
    }
    // What would start typing into a cell that may not change is answered, not swallowed.
    const bool escribe =
        tecla->key() == Qt::Key_F2 || (!(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
                                       !tecla->text().isEmpty() && tecla->text().at(0).isPrint());
    return escribe && RechazaEdicion(m_grilla->currentIndex());
}

void VentanaMaestro::LeeHastaElFinal() {
    // Ctrl+End goes to the table's real last row: the rows not read yet are read first.
    if (m_modelo->canFetchMore({})) {
        m_cuenta->setText(QStringLiteral("Leyendo las filas restantes..."));
        m_cuenta->repaint();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Reads until the model has nothing left, which on a large table may take long under the
        // wait cursor.
        while (m_modelo->canFetchMore({}))
            m_modelo->fetchMore({});
        QApplication::restoreOverrideCursor();
    }
    MuestraCuenta(); // the last read may add no row, and so no count
}

bool VentanaMaestro::RechazaEdicion(const QModelIndex& celda) {
    if (!celda.isValid())
        return false;
    // An empty reason means the column may be edited.
    const QString motivo = m_modelo->NoEditable(celda.column());
    if (motivo.isEmpty())
        return false;
    Operador().MsgBox(motivo, Estilo::Informacion, QStringLiteral("Aviso al operador"));
    return true;
}

void VentanaMaestro::hideEvent(QHideEvent* evento) {
    // Closed, it gives the keys back to the window that opened it, whatever window the window
    // manager would choose.
    const QWidget* activa = QApplication::activeWindow();
    // The parent is reactivated only when no window is active or this one still is.
    if (QWidget* padre = parentWidget(); padre && (!activa || activa == this))
        padre->activateWindow();
    QDialog::hideEvent(evento);
}

void VentanaMaestro::MuestraCuenta() {
    // Example: 250 rows read with more pending shows "250 filas leídas, hay más".
    m_cuenta->setText(QStringLiteral("%1 filas leídas%2")
                          .arg(m_modelo->rowCount())
                          .arg(m_modelo->canFetchMore({}) ? QStringLiteral(", hay más") : QString()));
}

namespace Maestros {

VentanaMaestro* Abrir(const QString& tabla, const QString& connString, const QString& titulo,
                      QWidget* padre) {
    auto* ventana = new VentanaMaestro(tabla, connString, titulo, padre);
    // On close the window deletes itself. On a failed open it is deleted at once and the caller
    // gets nullptr.
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    if (!ventana->Abrir()) {
        delete ventana;
        return nullptr;
    }
    ventana->show();
    return ventana;
}

} // namespace Maestros
