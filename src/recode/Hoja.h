#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QVector>

// The recode worksheet's rows, usable without a window: the window's grid shows this model,
// and the loaders, the validation, the run and the batch command all work on it.
//
// Rows and columns are numbered as on the grid: row 0 is the header row, data rows are
// 1..Rows()-1; column 0 the current code, 1 the description, 2 the new code. (The Qt model
// itself has no header row: model row r is worksheet row r + 1.)
class Hoja : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Columna { ColActual = 0, ColDescripcion = 1, ColNuevo = 2 };

    explicit Hoja(QObject* parent = nullptr);

    // Empties the worksheet: every cell cleared, two rows (header and one empty data row),
    // the three header texts.
    void Limpiar();

    int Rows() const { return int(m_filas.size()) + 1; }
    void SetRows(int filas); // adds empty rows or drops rows at the end
    QString TextMatrix(int fila, int columna) const;
    void SetTextMatrix(int fila, int columna, const QString& texto);

    // The code as stored in the article master, kept by validation for the current code
    // (may carry leading blanks). Empty when validation found none, or when the row's current
    // code has since become another code (trimmed texts compared ignoring case), so that a
    // stale stored code never addresses another article.
    QString Almacenado(int fila) const;
    // The article's identity (its ID), whether the prefix load filled the row and the rubro
    // the article had as that load read it (what undoing the run gives back): kept and
    // forgotten together with the stored code.
    QVariant IdArticulo(int fila) const;
    bool PorPrefijo(int fila) const;
    QString Rubro(int fila) const;
    void SetAlmacenado(int fila, const QString& codigo, const QVariant& id = {}, bool porPrefijo = false,
                       const QString& rubro = {});

    // The new code whose existence the operator accepted (a merge), as validation saw it;
    // empty when none was accepted or the new code has since changed.
    QString NuevoAprobado(int fila) const;
    void SetNuevoAprobado(int fila, const QString& codigo);
    // The new code that validation found under no article, while the row still holds it.
    QString NuevoLibre(int fila) const;
    void SetNuevoLibre(int fila, const QString& codigo);

    // The new code as a quoted field of a pairs file wrote it, blanks at its ends kept (an undo
    // file puts back a code stored with blanks), while the row still holds it; empty otherwise,
    // and the run takes the new code trimmed.
    QString NuevoLiteral(int fila) const;
    void SetNuevoLiteral(int fila, const QString& codigo);

    // The rubro an undo file's line gives the article back (its third column), while the row
    // still holds that line's codes (trimmed texts compared ignoring case); empty otherwise.
    QString RubroDevuelto(int fila) const;
    void SetRubroDevuelto(int fila, const QString& actual, const QString& nuevo, const QString& rubro);

    // Why a code of the row could not be looked up (the database's error), while the column
    // still holds that code. Such a row fails: an unanswered lookup is not an unknown article.
    QString ErrorConsulta(int fila) const;
    void SetErrorConsulta(int fila, int columna, const QString& codigo, const QString& error);

    // The line of the pairs file the row was loaded from (a workbook's: its row in the sheet);
    // 0 for a row that came from no file. It moves with its row.
    int LineaArchivo(int fila) const;
    void SetLineaArchivo(int fila, int linea);

    // true when any data row holds a code (current or new), whichever row it is in.
    bool TieneCodigos() const { return UltimaConCodigo() > 0; }
    // The last data row holding a code; 0 when none does. The rows after it are empty.
    int UltimaConCodigo() const;

    void InsertarFila(int fila); // an empty row at fila; the rows below move down
    void EliminarFila(int fila);

    // Window state that the loaders, validation and run share.
    bool CargadoPorPrefijo = false;
    bool CargandoArchivo = false;
    bool CodigoInvalido = false;

    static QString Encabezado(int columna);

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Fila {
        QString celdas[3];
        QString almacenado;
        QVariant id;
        bool porPrefijo = false;
        QString rubro;
        int linea = 0;
        QString nuevoAprobado;
        QString nuevoLibre;
        QString nuevoLiteral;
        struct {
            QString actual;
            QString nuevo;
            QString rubro;
        } devuelto;
        struct {
            int columna = ColActual;
            QString codigo;
            QString error;
        } consulta;
    };
    Fila& FilaDatos(int fila);
    const Fila* FilaDatos(int fila) const;
    const Fila* Validada(int fila) const; // the row while its stored code is its current one

    QVector<Fila> m_filas; // data rows only
};
