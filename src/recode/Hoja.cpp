/*
 * A three-column grid model of current code, description and new code. TextMatrix addresses it
 * from 1 with a fixed header row 0, while model row r is data row r + 1. Each data row also keeps
 * remembered results: the stored article, approved and free new codes, a returned rubro and a
 * lookup error. Each result counts only while the cell it was recorded for still holds the same
 * code, trimmed and ignoring case. Bad columns and most bad rows throw error 381.
 */
#include "Hoja.h"

#include "ErrorEjecucion.h"

namespace {
// The grid's answer to a row or column that does not exist.
[[noreturn]] void FueraDeRango() {
    throw ErrorEjecucion(381, QStringLiteral("Subscript out of range"));
}
} // namespace

Hoja::Hoja(QObject* parent) : QAbstractTableModel(parent) {
    // A new grid starts with one blank data row, as if Rows were 2.
    m_filas.resize(1);
}

QString Hoja::Encabezado(int columna) {
    // Any column other than the first two, including ColNuevo, gets the new-article caption.
    switch (columna) {
    case ColActual:
        return QStringLiteral("IdArticulo");
    case ColDescripcion:
        return QStringLiteral("Descripcion");
    default:
        return QStringLiteral("Articulo Nuevo");
    }
}

void Hoja::Limpiar() {
    beginResetModel();
    m_filas.clear();
    m_filas.resize(1);
    endResetModel();
}

void Hoja::SetRows(int filas) {
    // The count includes the header row: SetRows(5) keeps 4 data rows, and 0 or 1 leaves none.
    const int datos = qMax(0, filas - 1);
    const int actuales = int(m_filas.size());
    if (datos > actuales) {
        beginInsertRows({}, actuales, datos - 1);
        m_filas.resize(datos);
        endInsertRows();
    } else if (datos < actuales) {
        beginRemoveRows({}, datos, actuales - 1);
        m_filas.resize(datos);
        endRemoveRows();
    }
}

Hoja::Fila& Hoja::FilaDatos(int fila) {
    // The writable accessor throws for a missing row; the const one below returns null instead.
    if (fila < 1 || fila > m_filas.size())
        FueraDeRango();
    return m_filas[fila - 1];
}

const Hoja::Fila* Hoja::FilaDatos(int fila) const {
    return (fila < 1 || fila > m_filas.size()) ? nullptr : &m_filas[fila - 1];
}

int Hoja::UltimaConCodigo() const {
    // Scans upward from the last row. It returns the 1-based row of the last one with a current or
    // new code, or 0 when every code cell is blank.
    for (auto fila = m_filas.size(); fila > 0; --fila) {
        const auto& celdas = m_filas.at(fila - 1).celdas;
        if (!celdas[ColActual].trimmed().isEmpty() || !celdas[ColNuevo].trimmed().isEmpty())
            return int(fila);
    }
    return 0;
}

QString Hoja::TextMatrix(int fila, int columna) const {
    // The column is checked first, so a bad column throws even on the header row.
    if (columna < 0 || columna > 2)
        FueraDeRango();
    if (fila == 0)
        return Encabezado(columna);
    const Fila* datos = FilaDatos(fila);
    if (!datos)
        FueraDeRango();
    return datos->celdas[columna];
}

void Hoja::SetTextMatrix(int fila, int columna, const QString& texto) {
    if (columna < 0 || columna > 2)
        FueraDeRango();
    // Writes to the header row are ignored. Writing the same text emits no change.
    if (fila == 0)
        return; // the header texts are fixed
    Fila& datos = FilaDatos(fila);
    if (datos.celdas[columna] == texto)
        return;
    datos.celdas[columna] = texto;
    const QModelIndex celda = index(fila - 1, columna);
    Q_EMIT dataChanged(celda, celda, {Qt::DisplayRole});
}

const Hoja::Fila* Hoja::Validada(int fila) const {
    const Fila* datos = FilaDatos(fila);
    // Stored data stays valid while the stored code matches the current-code cell. Stored "ab1 "
    // still matches a cell showing "AB1", but any other code voids it.
    if (!datos ||
        datos->almacenado.trimmed().compare(datos->celdas[ColActual].trimmed(), Qt::CaseInsensitive) != 0)
        return nullptr;
    return datos;
}

QString Hoja::Almacenado(int fila) const {
    const Fila* datos = Validada(fila);
    return datos ? datos->almacenado : QString();
}

QVariant Hoja::IdArticulo(int fila) const {
    const Fila* datos = Validada(fila);
    return datos ? datos->id : QVariant();
}

bool Hoja::PorPrefijo(int fila) const {
    const Fila* datos = Validada(fila);
    return datos && datos->porPrefijo;
}

QString Hoja::Rubro(int fila) const {
    const Fila* datos = Validada(fila);
    return datos ? datos->rubro : QString();
}

void Hoja::SetAlmacenado(int fila, const QString& codigo, const QVariant& id, bool porPrefijo,
                         const QString& rubro) {
    Fila& datos = FilaDatos(fila);
    datos.almacenado = codigo;
    datos.id = id;
    datos.porPrefijo = porPrefijo;
    datos.rubro = rubro;
}

int Hoja::LineaArchivo(int fila) const {
    const Fila* datos = FilaDatos(fila);
    return datos ? datos->linea : 0;
}

void Hoja::SetLineaArchivo(int fila, int linea) {
    FilaDatos(fila).linea = linea;
}

namespace {
// A remembered new code counts only while the row's new code is still that one.
QString SiSigue(const QString& recordado, const QString& celda) {
    return recordado.compare(celda.trimmed(), Qt::CaseInsensitive) == 0 ? recordado : QString();
}
} // namespace

QString Hoja::NuevoAprobado(int fila) const {
    const Fila* datos = FilaDatos(fila);
    return datos ? SiSigue(datos->nuevoAprobado, datos->celdas[ColNuevo]) : QString();
}

void Hoja::SetNuevoAprobado(int fila, const QString& codigo) {
    // Stored trimmed, so SiSigue compares like with like.
    FilaDatos(fila).nuevoAprobado = codigo.trimmed();
}

QString Hoja::NuevoLibre(int fila) const {
    const Fila* datos = FilaDatos(fila);
    return datos ? SiSigue(datos->nuevoLibre, datos->celdas[ColNuevo]) : QString();
}

void Hoja::SetNuevoLibre(int fila, const QString& codigo) {
    FilaDatos(fila).nuevoLibre = codigo.trimmed();
}

QString Hoja::NuevoLiteral(int fila) const {
    const Fila* datos = FilaDatos(fila);
    // The literal is kept with its spaces and compared trimmed, so " X1" counts while the cell
    // shows X1 and comes back as " X1".
    return datos && !SiSigue(datos->nuevoLiteral.trimmed(), datos->celdas[ColNuevo]).isEmpty()
               ? datos->nuevoLiteral
               : QString();
}

void Hoja::SetNuevoLiteral(int fila, const QString& codigo) {
    FilaDatos(fila).nuevoLiteral = codigo;
}

QString Hoja::RubroDevuelto(int fila) const {
    const Fila* datos = FilaDatos(fila);
    if (!datos)
        return {};
    const auto sigue = [](const QString& codigo, const QString& celda) {
        return codigo.compare(celda.trimmed(), Qt::CaseInsensitive) == 0;
    };
    // The returned rubro counts only while both codes it was returned for are still in their
    // cells.
    return sigue(datos->devuelto.actual, datos->celdas[ColActual]) &&
                   sigue(datos->devuelto.nuevo, datos->celdas[ColNuevo])
               ? datos->devuelto.rubro
               : QString();
}

void Hoja::SetRubroDevuelto(int fila, const QString& actual, const QString& nuevo, const QString& rubro) {
    FilaDatos(fila).devuelto = {actual.trimmed(), nuevo.trimmed(), rubro};
}

QString Hoja::ErrorConsulta(int fila) const {
    const Fila* datos = FilaDatos(fila);
    // The error belongs to the column and code it was recorded for, and is dropped once that cell
    // shows another code.
    if (!datos || datos->consulta.error.isEmpty() ||
        datos->consulta.codigo.compare(datos->celdas[datos->consulta.columna].trimmed(),
                                       Qt::CaseInsensitive) != 0)
        return {};
    return datos->consulta.error;
}

void Hoja::SetErrorConsulta(int fila, int columna, const QString& codigo, const QString& error) {
    Fila& datos = FilaDatos(fila);
    datos.consulta.columna = columna;
    datos.consulta.codigo = codigo.trimmed();
    datos.consulta.error = error;
}

void Hoja::InsertarFila(int fila) {
    // fila may be one past the last row, which appends.
    if (fila < 1 || fila > m_filas.size() + 1)
        FueraDeRango();
    beginInsertRows({}, fila - 1, fila - 1);
    m_filas.insert(fila - 1, Fila{});
    endInsertRows();
}

void Hoja::EliminarFila(int fila) {
    // Called only to throw when the row doesn't exist.
    FilaDatos(fila);
    beginRemoveRows({}, fila - 1, fila - 1);
    m_filas.remove(fila - 1);
    endRemoveRows();
}

int Hoja::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_filas.size());
}

int Hoja::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant Hoja::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_filas.at(index.row()).celdas[index.column()];
}

QVariant Hoja::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    // Row numbers start at 1 to match the data rows of TextMatrix.
    return orientation == Qt::Horizontal ? QVariant(Encabezado(section)) : QVariant(section + 1);
}
