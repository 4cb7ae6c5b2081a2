#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class ModeloMaestro;
class QLabel;
class QModelIndex;
class QTableView;

namespace ado {
class Connection;
}

// The maintenance window of a master table: the table in an editable grid, read a page at a
// time as the operator scrolls (Ctrl+End reads to the last row), each edited cell saved at once.
class VentanaMaestro : public QDialog {
    Q_OBJECT

public:
    // Works on the program's connection when connString is empty or is the one it was opened
    // with, else on a connection of its own. Abrir tells the operator when it fails.
    VentanaMaestro(const QString& tabla, const QString& connString, const QString& titulo,
                   QWidget* padre = nullptr);
    ~VentanaMaestro() override;

    bool Abrir();

    ModeloMaestro* Modelo() const { return m_modelo.get(); }
    QTableView* Grilla() const { return m_grilla; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    void MuestraCuenta();
    void AnchoColumnas();
    void LeeHastaElFinal();
    // Tells the operator why the cell may not change; false when it may.
    bool RechazaEdicion(const QModelIndex& celda);

    QString m_tabla;
    QString m_connString;
    std::unique_ptr<ado::Connection> m_propia;
    std::unique_ptr<ModeloMaestro> m_modelo;
    QTableView* m_grilla;
    QLabel* m_cuenta;
};

namespace Maestros {

// Opens the maintenance window of a master table (deleted when closed); null when the table
// could not be read, after telling the operator.
VentanaMaestro* Abrir(const QString& tabla, const QString& connString, const QString& titulo,
                      QWidget* padre = nullptr);

} // namespace Maestros
