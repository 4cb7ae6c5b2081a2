#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QVariantList>
#include <vector>

// The rows of the list lookup: texts per column, an optional check box and a stock colour.
// Kept in the list's current order, so that searching and choosing walk what the operator sees.
class ModeloLista : public QAbstractTableModel {
    Q_OBJECT

public:
    struct Fila {
        QVariantList celdas; // values as read; shown as text only when needed
        bool marcada = false;
        QColor color;         // invalid: the list's own colour
        bool negrita = false; // drawn bold in its colour

        QString Texto(int columna) const; // "" for Null or a missing cell
    };

    explicit ModeloLista(QObject* parent = nullptr);

    void Limpiar(); // rows and columns
    void LimpiarFilas();
    void AgregarColumna(const QString& titulo);
    QString Titulo(int columna) const;
    int Columnas() const { return int(m_titulos.size()); }

    // Rows added in bulk, then shown at once.
    void AgregarFilas(std::vector<Fila> filas);
    int Filas() const { return int(m_filas.size()); }
    const Fila& FilaEn(int fila) const { return m_filas[size_t(fila)]; }
    void PonerTexto(int fila, int columna, const QString& texto);
    void PonerMarca(int fila, bool marcada);

    void MostrarMarcas(bool mostrar);

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Text order ignoring case, stable; the selection follows its rows.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QStringList m_titulos;
    std::vector<Fila> m_filas;
    bool m_marcas = false;
};
