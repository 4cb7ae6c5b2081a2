#pragma once

#include "Ado.h"

#include <QAbstractTableModel>
#include <QString>
#include <QVector>

// The rows of a master table, read a page at a time in the order of its key so that a table
// of hundreds of thousands of rows opens at once; an edited cell is written with one UPDATE
// addressed by the key, its values bound. The key is the column "ID" when there is one, else the first column
// (whose values may repeat: its pages are then ordered by every column); it is shown but not
// edited, nor is an article code (IDARTICULO). Amounts show as money, bits as check boxes
// (ticked to change them), dates day first.
class ModeloMaestro : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int FilasPorPagina = 500;

    ModeloMaestro(ado::Connection& conexion, QString tabla, QObject* padre = nullptr);

    // Reads the columns and the first page. Raises ErrorEjecucion.
    void Abrir();

    QString ColumnaClave() const;
    // Why the operator may not change a column's cells; empty when they may.
    QString NoEditable(int columna) const;
    // What the operator wrote, as the value bound for a column of this type: Null for a blank
    // number, a number (the decimal comma read as a point), else as written. false when the
    // text is no number for a numeric column.
    static bool Valor(const QVariant& escrito, int tipo, QVariant& valor);

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol) override;
    bool canFetchMore(const QModelIndex& padre) const override;
    void fetchMore(const QModelIndex& padre) override;

private:
    QVector<QVector<QVariant>> LeePagina(const QString& condicion, int cuantas) const;
    QVector<int> Decimales() const;
    bool Graba(int fila, int columna, const QVariant& valor);

    ado::Connection& m_conexion;
    QString m_tabla;
    QVector<ado::Field> m_columnas;
    QVector<int> m_decimales; // per column: the decimals a number shows; -1 as it comes
    int m_clave = 0;
    bool m_claveUnica = false; // the key is "ID"; else its values may repeat
    QVector<QVector<QVariant>> m_filas;
    bool m_completo = false;
};
