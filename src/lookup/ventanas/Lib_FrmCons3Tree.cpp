/*
 * Builds the tree lookup window: a search box, a tree whose root is labelled "Consulta..." and the
 * shared buttons. Form_Load clears the results and the tree, remembers the first statement, then
 * builds the tree. Family statements use their own query with a parent-code column; any other
 * statement places each code under its longest present prefix. Nodes are keyed "A" + code in
 * m_nodos and listed in load order in m_orden, which the search walks. F5 adds a description
 * condition and reloads, and CmdNueva drops every condition. TomarElegidos returns either the
 * checked codes or the current node's code, looked up in a table chosen by CampoDevuelto.
 */
#include "Lib_FrmCons3Tree.h"

#include "Ado.h"
#include "CajaBusqueda.h"
#include "DB_Dll.h"
#include "Formatos.h"
#include "Funciones.h"
#include "InterfazOperador.h"
#include "ReglasConsulta.h"
#include "Rutina.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace ReglasConsulta;

namespace {

// Each node keeps its key, "A" + code, in this role; the root's key is just "A".
constexpr int RolClave = Qt::UserRole;

// The third column, relative, is the greatest IdFamilia that sorts before the row's and has a
// shorter trimmed code. With families 01, 0101, 02 and 0201, the relative of 0201 is 02.
// ArmarTreeVFamilias appends its conditions with the alias b and its own ORDER BY.
const QString SentenciaFamilias =
    QStringLiteral("SELECT     TOP 100 PERCENT IdFamilia, Descripcion, ") +
    QStringLiteral("(SELECT     TOP 1 idfamilia FROM @Admin_v_ta_familias a  ") +
    QStringLiteral(" Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < "
                   "Len(LTrim(RTrim(b.IdFamilia)))) ") +
    QStringLiteral(" ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b");

// Every row of a statement on the main connection, each as its values.
QList<QVariantList> Filas(QString sentencia) {
    // Values are taken in field order. A recordset that stays closed after the open gives an empty
    // list.
    QList<QVariantList> filas;
    ado::Recordset registro;
    gDB().AbrirRecordset(sentencia, registro, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    if (registro.State() == ado::adStateClosed)
        return filas;
    for (; !registro.IsEOF(); registro.MoveNext()) {
        QVariantList fila;
        for (int i = 0; i < registro.FieldCount(); ++i)
            fila.append(registro.Fields(i).Value);
        filas.append(fila);
    }
    gDB().CierraRecordset(registro);
    return filas;
}

// The statement with an F5 condition added before its ORDER BY (or GROUP BY).
QString Estrechar(const QString& sentencia, const QString& condicion) {
    QString base = sentencia;
    QString orden;
    for (const QString& parte : {QStringLiteral("order by"), QStringLiteral("group by")}) {
        // Only the first occurrence counts. "order by" is cut first and "group by" is then cut
        // from what remains, so for "... where x group by a order by b" the tail becomes "group by
        // a order by b".
        const qsizetype p = base.indexOf(parte, 0, Qt::CaseInsensitive);
        if (p >= 0) {
            orden = base.mid(p) + orden;
            base = base.left(p);
        }
    }
    // The test runs on the whole statement, so any "where" already present, as Contiene finds it,
    // makes the condition an extra "and".
    const QString union_ =
        Contiene(sentencia, QStringLiteral("where")) ? QStringLiteral(" and ") : QStringLiteral(" where ");
    return base + union_ + condicion + orden;
}

} // namespace

Lib_FrmCons3Tree::Lib_FrmCons3Tree(QWidget* parent)
    : DialogoConsulta(QStringLiteral("Lib_FrmCons3Tree"), parent) {
    picFields = new QWidget(this);
    auto* tira = new QHBoxLayout(picFields);
    tira->setContentsMargins(0, 0, 0, 0);
    auto* caja = new QComboBox(picFields);
    caja->setObjectName(QStringLiteral("CmbSearch0"));
    caja->setEditable(true);
    caja->setInsertPolicy(QComboBox::NoInsert);
    caja->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
    // The codes and descriptions it searches; F5 narrows by the description.
    caja->setProperty("Tag", QStringLiteral("Descripcion"));
    caja->installEventFilter(this); // the box, not its text field, holds the focus and gets the keys
    tira->addWidget(caja);
    CmbSearch.append(caja);
    // Typing and picking from the list both rerun the search.
    connect(caja, &QComboBox::editTextChanged, this, [this] { CmbSearch_Change(); });
    connect(caja, &QComboBox::activated, this, [this] { CmbSearch_Change(); });

    TreeV = new QTreeWidget(this);
    TreeV->setObjectName(QStringLiteral("TreeV"));
    TreeV->setHeaderHidden(true);
    TreeV->setRootIsDecorated(true);
    // Checking a node checks its whole branch. m_marcando is set while MarcarRama changes the
    // children, so their own itemChanged signals don't start it again.
    connect(TreeV, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* nodo, int) {
        if (!m_marcando && CheckBoxes)
            MarcarRama(nodo, nodo->checkState(0), 0);
    });
    // A double-click accepts the node, as the accept button does.
    connect(TreeV, &QTreeWidget::itemDoubleClicked, this, [this] { CmdAceptar_Click(); });

    CrearBotones();

    auto* columna = new QVBoxLayout(this);
    columna->addWidget(lblFieldName);
    columna->addWidget(picFields);
    columna->addWidget(TreeV, 1);
    columna->addWidget(Frame1);
    resize(480, 520);
}

Lib_FrmCons3Tree::~Lib_FrmCons3Tree() = default;

QString Lib_FrmCons3Tree::Codigo(const QTreeWidgetItem* nodo) {
    // Strips the leading "A", so the root and a null node both give an empty code.
    return nodo ? nodo->data(0, RolClave).toString().mid(1) : QString();
}

bool Lib_FrmCons3Tree::EsDeFamilias() const {
    return Contiene(m_sentencia, QStringLiteral("v_ta_familias"));
}

void Lib_FrmCons3Tree::Form_Load() {
    Rutina(QStringLiteral("FORM_LOAD"))
        .Ejecutar({
            [&] {
                // The results are reset before every load, including the reloads caused by F5.
                Valores = QVariantList{};
                Limpiar();
                // m_sentencia is only set while empty, so reloads after F5 rebuild from the first
                // statement plus the conditions, not from the narrowed SQL.
                if (m_sentencia.isEmpty())
                    m_sentencia = SQL;
            },
            [&] {
                if (EsDeFamilias())
                    ArmarTreeVFamilias();
                else
                    ArmarTreeVAutomatico();
            },
        });
}

void Lib_FrmCons3Tree::Limpiar() {
    // Signals are blocked so that clearing the tree and setting the root's check state never reach
    // the itemChanged handler.
    const QSignalBlocker silencio(TreeV);
    TreeV->clear();
    m_nodos.clear();
    m_orden.clear();
    // The root goes into m_nodos but not into m_orden, so the search never selects it and parent
    // lookups can fall back to it.
    m_raiz = new QTreeWidgetItem(TreeV, {QStringLiteral("Consulta...")});
    m_raiz->setData(0, RolClave, QStringLiteral("A"));
    if (CheckBoxes)
        m_raiz->setCheckState(0, Qt::Unchecked);
    m_nodos.insert(QStringLiteral("A"), m_raiz);
    m_raiz->setExpanded(true);
}

// Returns null and adds nothing when the code is already present. A new node copies its parent's
// check state, so a branch added under a checked node starts checked. Signals are blocked so this
// copy doesn't start MarcarRama.
QTreeWidgetItem* Lib_FrmCons3Tree::Agregar(QTreeWidgetItem* padre, const QString& codigo,
                                           const QString& texto) {
    const QString clave = u'A' + codigo;
    if (m_nodos.contains(clave))
        return nullptr; // a repeated code is shown once
    const QSignalBlocker silencio(TreeV);
    auto* nodo = new QTreeWidgetItem(padre, {texto});
    nodo->setData(0, RolClave, clave);
    if (CheckBoxes)
        nodo->setCheckState(0, padre->checkState(0));
    m_nodos.insert(clave, nodo);
    m_orden.push_back(nodo);
    return nodo;
}

void Lib_FrmCons3Tree::ArmarTreeVFamilias() {
    Rutina(QStringLiteral("ArmarTreeVFamilias"))
        .Ejecutar({
            [&] {
                Limpiar();
                SQL = SentenciaFamilias;
                // The first condition opens with WHERE, detected by SQL still equalling the bare
                // statement, and each later one with "and". Both are qualified with the alias b,
                // for example "WHERE b.Descripcion like '%x%' ".
                for (const QString& condicion : m_condiciones)
                    SQL +=
                        (SQL == SentenciaFamilias ? QStringLiteral(" WHERE b.") : QStringLiteral(" and b.")) +
                        condicion;
                SQL += QStringLiteral(" ORDER BY IdFamilia");
            },
            [&] {
                // Each family hangs from the greatest shorter code that sorts before it.
                for (const QVariantList& fila : Filas(SQL)) {
                    const QString codigo = Funciones::TextoCampo(fila.value(0));
                    // A null relative, or a relative not yet in the tree, puts the family under
                    // the root. Rows sorted by IdFamilia bring each relative before its children,
                    // because a relative always sorts before the family.
                    QTreeWidgetItem* padre = fila.value(2).isNull()
                                                 ? m_raiz
                                                 : m_nodos.value(u'A' + fila.value(2).toString(), m_raiz);
                    Agregar(padre, codigo,
                            codigo + QStringLiteral(" - ") + Funciones::TextoCampo(fila.value(1)));
                }
            },
        });
}

void Lib_FrmCons3Tree::ArmarTreeVAutomatico() {
    Rutina(QStringLiteral("ArmarTreeVAutomatico"))
        .Ejecutar({
            [&] {
                Limpiar();
                SQL = m_sentencia;
                for (const QString& condicion : m_condiciones)
                    SQL = Estrechar(SQL, condicion);
            },
            [&] {
                // Each code hangs from its longest present prefix (rows should come sorted by code).
                for (const QVariantList& fila : Filas(SQL)) {
                    const QString codigo = Funciones::TextoCampo(fila.value(0));
                    const QString clave = u'A' + codigo;
                    QTreeWidgetItem* padre = m_raiz;
                    // Tries ever shorter keys down to "A" plus one character. For code 01023 it
                    // tries A0102, A010, A01, then A0, and the first one present becomes the
                    // parent. A one-character code skips the loop and stays under the root.
                    for (qsizetype largo = clave.size() - 1; largo > 1; --largo)
                        if (QTreeWidgetItem* prefijo = m_nodos.value(clave.left(largo))) {
                            padre = prefijo;
                            break;
                        }
                    Agregar(padre, codigo,
                            codigo + QStringLiteral(" - ") + Funciones::TextoCampo(fila.value(1)));
                }
            },
        });
}

void Lib_FrmCons3Tree::MarcarRama(QTreeWidgetItem* nodo, Qt::CheckState estado, int nivel) {
    // Stops six levels below the node where the change began.
    if (nivel >= 6)
        return;
    m_marcando = true;
    for (int i = 0; i < nodo->childCount(); ++i) {
        nodo->child(i)->setCheckState(0, estado);
        MarcarRama(nodo->child(i), estado, nivel + 1);
    }
    // Only the outermost call (nivel 0) clears m_marcando. Nested calls leave it set, so their
    // siblings' signals are still ignored.
    m_marcando = nivel > 0;
}

void Lib_FrmCons3Tree::CmbSearch_Change() {
    const QString buscado = CmbSearch[0]->currentText().trimmed();
    for (QTreeWidgetItem* nodo : m_orden) {
        const QString texto = nodo->text(0);
        const qsizetype guion = texto.indexOf(u'-');
        // The shown text is "code - description", split at the first hyphen. Without a hyphen the
        // whole text is taken as the code.
        const QString codigo = (guion < 0 ? texto : texto.left(guion)).trimmed();
        const QString descripcion = guion < 0 ? QString() : texto.mid(guion + 1).trimmed();
        // The first node in load order whose code or description starts with the text, ignoring
        // case, wins. An empty search matches the first node added.
        if (codigo.startsWith(buscado, Qt::CaseInsensitive) ||
            descripcion.startsWith(buscado, Qt::CaseInsensitive)) {
            TreeV->setCurrentItem(nodo);
            TreeV->scrollToItem(nodo);
            return;
        }
    }
}

void Lib_FrmCons3Tree::CmbSearch_KeyDown(int tecla) {
    if (CajaBusqueda::EsTeclaDeLista(tecla)) {
        TreeV->setFocus();
        return;
    }
    if (tecla != Qt::Key_F5)
        return;
    QComboBox* caja = CmbSearch[0];
    caja->setProperty("Tag", QStringLiteral("Descripcion"));
    // Conditions pile up across F5 presses until CmdNueva clears them.
    m_condiciones.append(QStringLiteral("Descripcion like '%") + ModGlobalIF::Comillas(caja->currentText()) +
                         QStringLiteral("%' "));
    {
        // The box is cleared with its signals blocked so that emptying it doesn't run the search.
        const QSignalBlocker silencio(caja);
        caja->setEditText(QString());
    }
    Form_Load();
}

bool Lib_FrmCons3Tree::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto != CmbSearch[0])
        return QDialog::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::FocusIn:
        CajaBusqueda::Pintar(CmbSearch[0], true);
        lblFieldName->setText(CmbSearch[0]->property("Tag").toString());
        break;
    case QEvent::FocusOut:
        CajaBusqueda::Pintar(CmbSearch[0], false);
        break;
    case QEvent::KeyPress: {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // F5 and the list keys are consumed so that the combo box itself never acts on them.
        if (tecla == Qt::Key_F5 || CajaBusqueda::EsTeclaDeLista(tecla)) {
            CmbSearch_KeyDown(tecla);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(objeto, evento);
}

void Lib_FrmCons3Tree::TomarElegidos() {
    // Looks the code up with ExisteEnTabla. When found, it takes that row's CampoDevuelto value as
    // text. It reports whether the code was found.
    const auto busca = [&](const QString& tabla, const QString& codigo, QVariant& valor) {
        ado::Recordset registro;
        const bool hallado = gDB().ExisteEnTabla(tabla, codigo, CampoDevuelto, &registro);
        if (hallado)
            valor = Funciones::TextoCampo(registro.Fields(CampoDevuelto).Value);
        gDB().CierraRecordset(registro);
        return hallado;
    };
    const bool familia = Igual(CampoDevuelto, QStringLiteral("IDFAMILIA"));
    const bool posicion = Igual(CampoDevuelto, QStringLiteral("IDPOSICION"));
    const bool cuenta = Igual(CampoDevuelto, QStringLiteral("CODIGO"));
    if (CheckBoxes) {
        // Walks every node in tree order. Only fully checked nodes count, and the root never does.
        // Family and account codes are returned as they are; position codes only when found in
        // MA_POSICIONES. Any other column adds nothing, and ValorDevuelto is left alone.
        for (QTreeWidgetItemIterator it(TreeV); *it; ++it) {
            if (*it == m_raiz || (*it)->checkState(0) != Qt::Checked)
                continue;
            QVariant valor;
            if (familia || cuenta)
                Valores->append(Codigo(*it));
            else if (posicion && busca(QStringLiteral("MA_POSICIONES"), Codigo(*it), valor))
                Valores->append(valor);
        }
        return;
    }
    QTreeWidgetItem* nodo = TreeV->currentItem();
    // No current node, or the root, leaves ValorDevuelto unchanged.
    if (!nodo || nodo == m_raiz)
        return;
    const QString codigo = Codigo(nodo);
    QVariant valor = QString();
    if (familia)
        busca(QStringLiteral("@admin_V_TA_FAMILIAS"), codigo, valor);
    else if (posicion)
        busca(QStringLiteral("MA_POSICIONES"), codigo, valor);
    else if (cuenta)
        busca(QStringLiteral("TA_CCOSTO"), codigo, valor) ||
            busca(QStringLiteral("MA_CUENTAS"), codigo, valor);
    else
        valor = codigo; // a column of no known table: the code as shown
    ValorDevuelto = valor;
}

void Lib_FrmCons3Tree::CmdNueva_Click() {
    // Rebuilds straight from m_sentencia without going through Form_Load, so Valores is not reset
    // here.
    m_condiciones.clear();
    if (EsDeFamilias())
        ArmarTreeVFamilias();
    else
        ArmarTreeVAutomatico();
}

void Lib_FrmCons3Tree::Form_Unload() {
    // An error while clearing is shown to the operator instead of being passed on to the caller.
    try {
        Limpiar();
    } catch (const ErrorEjecucion& error) {
        Operador().MsgBox(error.Description(), Estilo::Ok, QStringLiteral("Aviso al Operador"));
    }
}

void Lib_FrmCons3Tree::MostrarModal(PropiedadesArbol& p) {
    // The window lives on the stack, so it is destroyed when this call returns. Form_Load is
    // handed to Mostrar as the step that fills it.
    Lib_FrmCons3Tree ventana(QApplication::activeWindow());
    ventana.Mostrar(p, [&] { ventana.Form_Load(); });
}
