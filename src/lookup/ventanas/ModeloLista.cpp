/*
 * Holds the column titles and rows of the list lookup for a view. Cells are kept as read and
 * turned into text by TextoCampo only when shown, compared or sorted. Column 0 offers check boxes
 * only while marks are shown. A row drawn bold gets its colour, when it has one. Sorting reorders
 * the stored rows, so row indexes always follow the order on screen, and it moves persistent
 * indexes with them.
 */
#include "ModeloLista.h"

#include "Funciones.h"

#include <QCollator>
#include <QFont>
#include <QLocale>
#include <algorithm>
#include <numeric>

QString ModeloLista::Fila::Texto(int columna) const {
    // A column beyond the row's cells yields a null value, which TextoCampo renders.
    return Funciones::TextoCampo(celdas.value(columna));
}

ModeloLista::ModeloLista(QObject* parent) : QAbstractTableModel(parent) {}

void ModeloLista::Limpiar() {
    beginResetModel();
    m_titulos.clear();
    m_filas.clear();
    endResetModel();
}

// Keeps the titles, so the columns survive a new search.
void ModeloLista::LimpiarFilas() {
    beginResetModel();
    m_filas.clear();
    endResetModel();
}

void ModeloLista::AgregarColumna(const QString& titulo) {
    const int columna = Columnas();
    beginInsertColumns({}, columna, columna);
    m_titulos.append(titulo);
    endInsertColumns();
}

QString ModeloLista::Titulo(int columna) const {
    return m_titulos.value(columna);
}

// An empty batch returns early, because an insert with last below first is not allowed. With 3
// rows and 2 new ones, rows 3 to 4 are announced.
void ModeloLista::AgregarFilas(std::vector<Fila> filas) {
    if (filas.empty())
        return;
    const int primera = Filas();
    beginInsertRows({}, primera, primera + int(filas.size()) - 1);
    std::move(filas.begin(), filas.end(), std::back_inserter(m_filas));
    endInsertRows();
}

void ModeloLista::PonerTexto(int fila, int columna, const QString& texto) {
    Fila& f = m_filas[size_t(fila)];
    // Pads the row with null cells up to the column. The row itself must already exist.
    while (f.celdas.size() <= columna)
        f.celdas.append(QVariant());
    f.celdas[columna] = texto;
    const QModelIndex celda = index(fila, columna);
    Q_EMIT dataChanged(celda, celda, {Qt::DisplayRole});
}

void ModeloLista::PonerMarca(int fila, bool marcada) {
    // The flag is stored even while marks are hidden; data reports it only when they are shown.
    m_filas[size_t(fila)].marcada = marcada;
    const QModelIndex celda = index(fila, 0);
    Q_EMIT dataChanged(celda, celda, {Qt::CheckStateRole});
}

void ModeloLista::MostrarMarcas(bool mostrar) {
    if (m_marcas == mostrar)
        return;
    m_marcas = mostrar;
    if (!m_filas.empty())
        Q_EMIT dataChanged(index(0, 0), index(Filas() - 1, 0), {Qt::CheckStateRole});
}

int ModeloLista::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Filas();
}

int ModeloLista::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columnas();
}

QVariant ModeloLista::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Filas())
        return {};
    const Fila& fila = m_filas[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return fila.Texto(index.column());
    case Qt::CheckStateRole:
        if (m_marcas && index.column() == 0)
            return fila.marcada ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ForegroundRole:
        // A colour on a row that is not bold is ignored.
        return fila.negrita && fila.color.isValid() ? QVariant(fila.color) : QVariant();
    case Qt::FontRole:
        if (fila.negrita) {
            QFont letra;
            letra.setBold(true);
            return letra;
        }
        return {};
    default:
        return {};
    }
}

bool ModeloLista::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only column 0's check state can be edited, and only while marks are shown.
    if (!index.isValid() || role != Qt::CheckStateRole || !m_marcas || index.column() != 0)
        return false;
    PonerMarca(index.row(), value.toInt() == Qt::Checked);
    return true;
}

QVariant ModeloLista::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_titulos.value(section);
    return {};
}

Qt::ItemFlags ModeloLista::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags banderas = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (m_marcas && index.column() == 0)
        banderas |= Qt::ItemIsUserCheckable;
    return banderas;
}

void ModeloLista::sort(int column, Qt::SortOrder order) {
    // A column outside the titles leaves the order untouched.
    if (column < 0 || column >= Columnas())
        return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Spanish collation, ignoring case: "Ácido" with the a's and "Ñandú" after the n's. Each
    // row's key is made once, so that each comparison is a plain one.
    QCollator cotejo{QLocale(QLocale::Spanish)};
    cotejo.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> claves;
    claves.reserve(m_filas.size());
    for (const Fila& fila : m_filas)
        claves.push_back(cotejo.sortKey(fila.Texto(column)));
    std::vector<int> orden(m_filas.size());
    std::iota(orden.begin(), orden.end(), 0);
    // Sorts row numbers rather than rows. The stable sort keeps tied rows in their current order:
    // with texts b, A, a ascending, A and a tie, giving order 1, 2, 0. Descending swaps the
    // operands, so ties keep their order there too.
    std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
        return order == Qt::AscendingOrder ? claves[size_t(a)].compare(claves[size_t(b)]) < 0
                                           : claves[size_t(b)].compare(claves[size_t(a)]) < 0;
    });
    std::vector<Fila> ordenadas;
    ordenadas.reserve(m_filas.size());
    std::vector<int> nuevaPosicion(m_filas.size());
    for (size_t i = 0; i < orden.size(); ++i) {
        // Maps each old row to its new row; for order 1, 2, 0 this gives old 1 to 0, old 2 to 1
        // and old 0 to 2. The persistent indexes are then moved with this map.
        nuevaPosicion[size_t(orden[i])] = int(i);
        ordenadas.push_back(std::move(m_filas[size_t(orden[i])]));
    }
    m_filas = std::move(ordenadas);
    const QModelIndexList antes = persistentIndexList();
    QModelIndexList despues;
    despues.reserve(antes.size());
    for (const QModelIndex& i : antes)
        despues.append(index(nuevaPosicion[size_t(i.row())], i.column()));
    changePersistentIndexList(antes, despues);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
