#pragma once

#include "DialogoConsulta.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <vector>

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

// The tree lookup window ("Consulta...") for codes that grow longer with each level, such as
// article families: one root, each code under its parent, a search box, check boxes that check
// a whole branch, and the chosen code validated against its table.
class Lib_FrmCons3Tree : public DialogoConsulta<PropiedadesArbol> {
    Q_OBJECT

public:
    explicit Lib_FrmCons3Tree(QWidget* parent = nullptr);
    ~Lib_FrmCons3Tree() override;

    QTreeWidget* TreeV = nullptr;
    QList<QComboBox*> CmbSearch;
    QWidget* picFields = nullptr;

    void Form_Load();
    void Form_Unload() override;
    void ArmarTreeVFamilias();
    void ArmarTreeVAutomatico();

    void CmdNueva_Click() override;
    void CmbSearch_Change();
    void CmbSearch_KeyDown(int tecla);

    // The node keyed "A" + code (the root is "A"); null when there is none.
    QTreeWidgetItem* Nodo(const QString& clave) const { return m_nodos.value(clave); }
    static QString Codigo(const QTreeWidgetItem* nodo); // its key without the "A"

    static void MostrarModal(PropiedadesArbol& p);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void TomarElegidos() override;

private:
    void Limpiar();
    QTreeWidgetItem* Agregar(QTreeWidgetItem* padre, const QString& codigo, const QString& texto);
    void MarcarRama(QTreeWidgetItem* nodo, Qt::CheckState estado, int nivel);
    bool EsDeFamilias() const;

    QTreeWidgetItem* m_raiz = nullptr;
    QHash<QString, QTreeWidgetItem*> m_nodos;
    std::vector<QTreeWidgetItem*> m_orden; // nodes in the order they were added
    QString m_sentencia;                   // the statement as first given
    QStringList m_condiciones;             // narrowing conditions of F5, in order
    bool m_marcando = false;
};
