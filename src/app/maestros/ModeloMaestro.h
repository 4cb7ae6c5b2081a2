#pragma once

#include "Ado.h"

#include <QAbstractTableModel>
#include <QString>
#include <QVector>

// The rows of a master table, read a page at a time in the order of its key so that a table
// of hundreds of thousands of rows opens at once; an edited cell is written with one UPDATE
// addressed by the key. The key is the column "ID" when there is one, else the first column
// (whose values may repeat: its pages are then ordered by every column); it is shown but not
// edited, nor is an article code (IDARTICULO). Bits show as 1 and 0, dates day first.
class ModeloMaestro : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int FilasPorPagina = 500;

    ModeloMaestro(ado::Connection& conexion, QString tabla, QObject* padre = nullptr);

    // Reads the columns and the first page. Raises ErrorEjecucion.
    void Abrir();

    QString ColumnaClave() const;
    // A value as a SQL literal for a column of this type: Null, a number, or quoted text with
    // every quote doubled. false when the text is no number for a numeric column.
    static bool Literal(const QVariant& valor, int tipo, QString& literal);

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
    bool EsEditable(int columna) const;
    void Graba(int fila, int columna, const QVariant& valor);

    ado::Connection& m_conexion;
    QString m_tabla;
    QVector<ado::Field> m_columnas;
    int m_clave = 0;
    bool m_claveUnica = false; // the key is "ID"; else its values may repeat
    QVector<QVector<QVariant>> m_filas;
    bool m_completo = false;
};
