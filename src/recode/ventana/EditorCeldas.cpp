// The grid's cell editor: txtedit laid over the current cell, the grid's and the editor's
// key, mouse and focus events, and the scrolling that keeps the current cell in view.
#include "FrmEMRecodifica.h"

#include "CmdBar.h"
#include "FiltroTeclas.h"
#include "InterfazOperador.h"
#include "ModGlobalIF.h"
#include "Rutina.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>

namespace {

constexpr int AsciiEnter = 13;
constexpr int AsciiEsc = 27;
constexpr int AsciiRetroceso = 8;

// The worksheet's key numbers for the Qt keys it acts on; 0 for any other key.
int CodigoTecla(int tecla) {
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        return 0;
    }
}

// The character a key types, as a key-press event gives it: Enter, Esc and Backspace give
// their control codes, printable characters their code; 0 when the key types nothing.
int AsciiDeTecla(const QKeyEvent* evento) {
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return AsciiEnter;
    case Qt::Key_Escape:
        return AsciiEsc;
    case Qt::Key_Backspace:
        return AsciiRetroceso;
    default:
        break;
    }
    if (evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    const QString texto = evento->text();
    if (texto.isEmpty())
        return 0;
    const char16_t codigo = texto.front().unicode();
    return (codigo < 32 || codigo == 127) ? 0 : codigo;
}

// A Windows colour number (0xBBGGRR) as a colour.
QColor ColorWindows(long numero) {
    return QColor(int(numero & 0xFF), int((numero >> 8) & 0xFF), int((numero >> 16) & 0xFF));
}

} // namespace

// ---- Keeping the grid and the text box in step with the worksheet ------------------------

void FrmEMRecodifica::Sincroniza() {
    QScopedValueRollback<bool> guarda(m_sincronizando, true);
    // A loader drives the current cell and the editor through every pair: the grid follows it
    // a few times a second, and the text box stays hidden until the loader's handler ends.
    if (m_enCarga && txtedit->isVisible()) {
        MSFlexGrid1->setFocus();
        txtedit->hide();
    }
    if (m_enCarga && m_seguimiento.isValid() && m_seguimiento.elapsed() < 100)
        return;
    m_seguimiento.start();
    const QModelIndex celda = m_hoja.index(m_planilla.Row() - 1, m_planilla.Col());
    if (celda.isValid()) {
        if (MSFlexGrid1->currentIndex() != celda)
            MSFlexGrid1->setCurrentIndex(celda);
        // Only a cell that left the visible area scrolls the grid; nothing is laid out again.
        MSFlexGrid1->scrollTo(celda);
    }
    if (m_enCarga)
        return;
    const EditorCelda& editor = m_planilla.Editor;
    if (txtedit->text() != editor.Texto) {
        // A text box cuts its text to its length; the cell's text must come in whole.
        txtedit->setMaxLength(
            qMax(editor.MaxLength > 0 ? editor.MaxLength : 32767, int(editor.Texto.size())));
        txtedit->setText(editor.Texto);
    }
    if (editor.Visible) {
        MuestraEditor();
    } else if (txtedit->isVisible()) {
        // The grid takes the focus before the editor goes, so that it does not pass on to the
        // next control; also while a question's box still holds the keyboard.
        const bool teniaFoco = focusWidget() == txtedit;
        if (teniaFoco)
            MSFlexGrid1->setFocus();
        txtedit->hide();
    }
}

void FrmEMRecodifica::MuestraEditor() {
    const QModelIndex celda = m_hoja.index(m_planilla.Row() - 1, m_planilla.Col());
    if (!celda.isValid())
        return;
    MSFlexGrid1->scrollTo(celda);
    const QRect rect = MSFlexGrid1->visualRect(celda);
    txtedit->setGeometry(QRect(MSFlexGrid1->viewport()->mapTo(this, rect.topLeft()), rect.size()));
    const EditorCelda& editor = m_planilla.Editor;
    if (editor.MaxLength > 0)
        txtedit->setMaxLength(qMax(editor.MaxLength, int(txtedit->text().size())));
    if (!txtedit->isVisible()) {
        txtedit->show();
        txtedit->raise();
        txtedit->end(false);
    }
    if (!txtedit->hasFocus())
        txtedit->setFocus();
}

void FrmEMRecodifica::CeldaDeLaVista(const QModelIndex& actual) {
    if (m_sincronizando || !actual.isValid())
        return;
    // Leave cell (the commit rule, with validation) and enter cell, as the worksheet does them.
    // A refused value keeps the editor on its cell.
    if (!SaleEditor()) {
        Sincroniza();
        return;
    }
    {
        QScopedValueRollback<bool> guarda(m_sincronizando, true);
        m_planilla.SetRow(actual.row() + 1);
        m_planilla.SetCol(actual.column());
    }
    Sincroniza();
}

// ---- The editor's methods ----------------------------------------------------------------

void FrmEMRecodifica::MsflexGridEdt(int keyAscii) {
    m_planilla.MsflexGridEdt(keyAscii);
    Sincroniza();
}

void FrmEMRecodifica::textpropiedades(int columna) {
    m_planilla.textpropiedades(columna);
}

void FrmEMRecodifica::EditKeyCode(int keyCode) {
    Rutina rutina(QStringLiteral("EditKeyCode"), {.saltaError5 = true});
    rutina.Ejecutar({[&] { m_planilla.EditKeyCode(CodigoTecla(keyCode)); }});
    Sincroniza();
}

void FrmEMRecodifica::MsflexKey(int keyCode) {
    Rutina rutina(QStringLiteral("MSFlexGrid1_KeyDown"));
    rutina.Ejecutar({[&] {
        if (keyCode == Qt::Key_End) {
            focusNextChild(); // as a Tab keystroke would
            return;
        }
        // A row inserted or removed under the current one moves the grid's own current
        // index; the worksheet's current row number is what stays.
        QScopedValueRollback<bool> guarda(m_sincronizando, true);
        m_planilla.MsflexKey(CodigoTecla(keyCode));
    }});
    Sincroniza();
}

// ---- Grid events -------------------------------------------------------------------------

void FrmEMRecodifica::MSFlexGrid1_KeyPress(int keyAscii) {
    MsflexGridEdt(keyAscii);
}

void FrmEMRecodifica::MSFlexGrid1_DblClick() {
    MsflexGridEdt(32);
}

void FrmEMRecodifica::MSFlexGrid1_Click() {
    EditorActivo = txtedit;
    textpropiedades(m_planilla.Col());
}

void FrmEMRecodifica::MSFlexGrid1_KeyDown(int& keyCode) {
    EditorActivo = txtedit;
    textpropiedades(m_planilla.Col());
    if (keyCode == Qt::Key_Delete || keyCode == Qt::Key_Insert || keyCode == Qt::Key_End) {
        MsflexKey(keyCode);
        keyCode = 0;
    }
}

void FrmEMRecodifica::MSFlexGrid1_GotFocus() {
    EditorActivo = txtedit;
    textpropiedades(m_planilla.Col());
    SaleEditor();
}

bool FrmEMRecodifica::SaleEditor() {
    // A message of the validation takes the focus and gives it back to the grid: that return is
    // no new leaving of the editor.
    if (m_validando)
        return false;
    QScopedValueRollback<bool> validando(m_validando, true);
    return m_planilla.SaleEditor();
}

// ---- Editor events -----------------------------------------------------------------------

void FrmEMRecodifica::txtedit_GotFocus() {
    EditorActivo = txtedit;
    textpropiedades(m_planilla.Col());
    QPalette colores = txtedit->palette();
    colores.setColor(QPalette::Base, ColorWindows(ModGlobalIF::gColorFondo));
    colores.setColor(QPalette::Text, ColorWindows(ModGlobalIF::gColorLetra));
    txtedit->setPalette(colores);
}

void FrmEMRecodifica::txtedit_KeyDown(int& keyCode) {
    EditorActivo = txtedit;
    if (!FiltroTeclas::TeclaDeSalida(keyCode))
        return;
    m_planilla.Editor.Texto = txtedit->text();
    // Validation, then the move when the value was accepted.
    Rutina rutina(QStringLiteral("EditKeyCode"), {.saltaError5 = true});
    rutina.Ejecutar({[&] { m_planilla.TeclaEditor(CodigoTecla(keyCode)); }});
    Sincroniza();
}

void FrmEMRecodifica::txtedit_KeyPress(int& keyAscii) {
    if (m_planilla.Col() <= 0 || (keyAscii != u',' && keyAscii != u'.'))
        return;
    const QChar separador = FiltroTeclas::SeparadorDecimal();
    keyAscii = txtedit->text().trimmed().contains(separador) ? 0 : separador.unicode();
}

void FrmEMRecodifica::TxtPrefijoAnt_KeyPress(int keyAscii) {
    if (keyAscii == AsciiEnter)
        TxtPrefijoNvo->setFocus();
}

void FrmEMRecodifica::TxtPrefijoNvo_KeyPress(int keyAscii) {
    if (keyAscii == AsciiEnter)
        CmdPrefijo->setFocus();
}

// ---- Routing of the Qt events to the handlers ---------------------------------------------

bool FrmEMRecodifica::TeclaGrilla(QKeyEvent* evento) {
    int tecla = evento->key();
    MSFlexGrid1_KeyDown(tecla);
    if (tecla == 0)
        return true;
    const int ascii = AsciiDeTecla(evento);
    if (ascii == 0)
        return false; // arrows and the like move the current cell as the grid does
    MSFlexGrid1_KeyPress(ascii);
    return true;
}

bool FrmEMRecodifica::TeclaEditor(QKeyEvent* evento) {
    const int tecla = evento->key();
    if (FiltroTeclas::TeclaDeSalida(tecla)) {
        int codigo = tecla;
        txtedit_KeyDown(codigo);
        // Tab and the page keys go on to move the focus or the page as usual.
        return tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Escape ||
               tecla == Qt::Key_Up || tecla == Qt::Key_Down;
    }
    int ascii = AsciiDeTecla(evento);
    if (ascii != u',' && ascii != u'.')
        return false;
    txtedit_KeyPress(ascii);
    if (ascii != 0)
        txtedit->insert(QString(QChar(char16_t(ascii))));
    return true;
}

bool FrmEMRecodifica::eventFilter(QObject* objeto, QEvent* evento) {
    switch (evento->type()) {
    case QEvent::KeyPress: {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        int codigo = tecla->key();
        // Esc in an open editor abandons the entry; it is not the toolbar's "CANCELAR" then.
        if (!(objeto == txtedit && codigo == Qt::Key_Escape))
            Form_KeyDown(codigo, tecla->modifiers());
        if (codigo == 0)
            return true;
        if (objeto == MSFlexGrid1)
            return TeclaGrilla(tecla);
        // Enter presses the focused button, as Space does.
        if (auto* boton = qobject_cast<QPushButton*>(objeto);
            boton && (codigo == Qt::Key_Return || codigo == Qt::Key_Enter) &&
            !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
            boton->click();
            return true;
        }
        if (objeto == txtedit)
            return TeclaEditor(tecla);
        if (objeto == TxtPrefijoAnt)
            TxtPrefijoAnt_KeyPress(AsciiDeTecla(tecla));
        else if (objeto == TxtPrefijoNvo)
            TxtPrefijoNvo_KeyPress(AsciiDeTecla(tecla));
        return false;
    }
    case QEvent::FocusIn:
        if (objeto == MSFlexGrid1)
            MSFlexGrid1_GotFocus();
        else if (objeto == txtedit)
            txtedit_GotFocus();
        return false;
    default:
        return false;
    }
}
