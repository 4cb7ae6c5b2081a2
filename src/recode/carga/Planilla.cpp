/*
 * Drives the worksheet grid of code pairs as a keyboard would: a current cell (m_fila, m_columna),
 * an editor that floats over it, and m_juzgado, the last validation made. MoverA, behind SetRow
 * and SetCol, moves the cell and first writes any visible editor back through FocoGrilla.
 * MsflexGridEdt opens the editor, and TeclaEditor validates the entry before EditKeyCode commits
 * it and moves on. Teclear chains these steps for one typed entry. CeldaActual and EditorCambiado
 * tell the view when the cell or the editor changes.
 */
#include "Planilla.h"

#include "Ado.h"
#include "FiltroTeclas.h"
#include "InterfazOperador.h"
#include "Sentencias.h"

namespace {
// These are Windows virtual key codes; Enter and Esc are also their ASCII values.
constexpr int TeclaEnter = 13;
constexpr int TeclaEsc = 27;
constexpr int TeclaArriba = 38;
constexpr int TeclaAbajo = 40;
constexpr int TeclaInsertar = 45;
constexpr int TeclaSuprimir = 46;
} // namespace

Planilla::Planilla(Hoja& hoja, QObject* parent)
    : QObject(parent), m_hoja(hoja), m_articulo(std::make_unique<ado::Recordset>()) {}

// The destructor is defined here, where ado::Recordset is a complete type, so the unique_ptr
// holding m_articulo can delete it.
Planilla::~Planilla() = default;

void Planilla::SetRow(int fila) {
    MoverA(fila, m_columna);
}

void Planilla::SetCol(int columna) {
    MoverA(m_fila, columna);
}

void Planilla::MoverA(int fila, int columna) {
    // Moving to the same cell does nothing and emits no signal.
    if (fila == m_fila && columna == m_columna)
        return;
    // This runs before m_fila changes, so the editor's text lands in the cell the editor was
    // opened on.
    FocoGrilla();
    m_fila = fila;
    m_columna = columna;
    textpropiedades(m_columna);
    if (!Editor.Visible)
        Editor.Texto.clear();
    Q_EMIT CeldaActual(m_fila, m_columna);
}

void Planilla::FocoGrilla() {
    if (!Editor.Visible)
        return;
    m_hoja.SetTextMatrix(m_fila, m_columna, Editor.Texto);
    Editor.Visible = false;
    Q_EMIT EditorCambiado();
}

bool Planilla::SaleEditor() {
    if (!Editor.Visible)
        return true;
    // Validation is repeated only when the cell or the text differ from the last judgment. A
    // refused text keeps the editor open, and false tells the caller to stay.
    if (m_juzgado.fila != m_fila || m_juzgado.columna != m_columna || m_juzgado.texto != Editor.Texto) {
        textpropiedades(m_columna);
        Juzga();
    }
    if (!m_juzgado.aceptado) {
        Q_EMIT EditorCambiado();
        return false;
    }
    FocoGrilla();
    return true;
}

void Planilla::Juzga() {
    // CampoValida sets m_hoja.CodigoInvalido, which is then read into the record.
    CampoValida();
    m_juzgado = {m_fila, m_columna, Editor.Texto, !m_hoja.CodigoInvalido};
}

void Planilla::InicializaGrid2() {
    Editor.Visible = false;
    Editor.Texto.clear();
    m_hoja.Limpiar();
    // The prefix's rubro belongs to the rows its load fills, never to a later worksheet.
    m_hoja.CargadoPorPrefijo = false;
    m_fila = 1;
    m_columna = 0;
    Q_EMIT EditorCambiado();
    Q_EMIT CeldaActual(m_fila, m_columna);
}

void Planilla::textpropiedades(int columna) {
    // Sets the field and table the editor's entry is validated against. The description column
    // clears only DataField, and other columns keep whatever was set before.
    switch (columna) {
    case Hoja::ColActual:
        Editor.DataField = QStringLiteral("IdArticulo");
        Editor.Tag = QStringLiteral("V_MA_ARTICULOS");
        Editor.MaxLength = 25;
        break;
    case Hoja::ColDescripcion:
        Editor.DataField.clear();
        break;
    case Hoja::ColNuevo:
        Editor.DataField = QStringLiteral("IdArticuloNVO");
        Editor.Tag = QStringLiteral("V_MA_ARTICULOS");
        Editor.MaxLength = 25;
        break;
    default:
        break;
    }
}

void Planilla::MsflexGridEdt(int keyAscii) {
    if (m_columna == Hoja::ColDescripcion)
        return; // the description is written by validation only
    // A key above 32 starts the entry with that character in place of the cell's text; Enter and
    // other codes from 0 to 32 open the editor on the cell's current text.
    if (keyAscii < 0 || keyAscii > 32)
        Editor.Texto = QString(QChar(keyAscii));
    else
        Editor.Texto = m_hoja.TextMatrix(m_fila, m_columna);
    Editor.Visible = true;
    // Clearing the record makes the next SaleEditor validate afresh.
    m_juzgado = {};
    textpropiedades(m_columna);
    Q_EMIT EditorCambiado();
}

void Planilla::ProximaFila() {
    if (m_fila < m_hoja.Rows() - 1) {
        SetRow(m_fila + 1);
    } else {
        // At the last row a new row is added: with Rows() 5 and m_fila 4, the grid grows to 6 rows
        // and moves to row 5.
        m_hoja.SetRows(m_hoja.Rows() + 1);
        SetRow(m_hoja.Rows() - 1);
    }
    SetCol(Hoja::ColActual);
}

void Planilla::EditKeyCode(int keyCode) {
    switch (keyCode) {
    case TeclaEnter:
        FocoGrilla();
        Operador().ProcesarEventos();
        // Enter on the new code goes on to the next row's current code; Enter on the current code
        // goes to the new code; on any other column it only commits.
        if (m_columna == Hoja::ColNuevo)
            ProximaFila();
        else if (m_columna == Hoja::ColActual)
            SetCol(Hoja::ColNuevo);
        break;
    case TeclaEsc:
        Editor.Visible = false;
        Q_EMIT EditorCambiado();
        break;
    case TeclaArriba:
        FocoGrilla();
        Operador().ProcesarEventos();
        // The keys never move above row 1.
        if (m_fila > 1)
            SetRow(m_fila - 1);
        break;
    case TeclaAbajo:
        FocoGrilla();
        Operador().ProcesarEventos();
        if (m_fila < m_hoja.Rows() - 1) {
            SetRow(m_fila + 1);
            SetCol(Hoja::ColActual);
        }
        break;
    default:
        break;
    }
}

void Planilla::TeclaEditor(int keyCode) {
    // Esc abandons the entry: validating the abandoned text would write its description and
    // bar code into a row that keeps its former code.
    if (keyCode != TeclaEsc) {
        Juzga();
        // A refused code keeps the editor open, and the key is not passed on.
        if (m_hoja.CodigoInvalido)
            return;
    }
    EditKeyCode(keyCode);
}

void Planilla::MsflexKey(int keyCode) {
    if (keyCode == TeclaSuprimir) {
        // With two rows or fewer the row is only cleared, so the grid never drops below two rows;
        // after a removal the cell is pulled back inside the grid.
        if (m_hoja.Rows() > 2) {
            m_hoja.EliminarFila(m_fila);
            if (m_fila > m_hoja.Rows() - 1) {
                m_fila = m_hoja.Rows() - 1;
                Q_EMIT CeldaActual(m_fila, m_columna);
            }
        } else {
            ModGlobalIF::LimpiaFila(m_hoja, m_fila, Hoja::ColActual);
        }
    } else if (keyCode == TeclaInsertar) {
        m_hoja.InsertarFila(m_fila);
    }
}

bool Planilla::Teclear(int fila, int columna, const QString& texto) {
    SetRow(fila);
    SetCol(columna);
    MsflexGridEdt(TeclaEnter);
    Editor.Texto = texto;
    TeclaEditor(TeclaEnter);
    // True when the typed code was accepted.
    return !m_hoja.CodigoInvalido;
}

int Planilla::TeclaDecimal(int keyAscii) const {
    // Keys for the current code pass unchanged. Elsewhere ',' or '.' becomes the configured
    // decimal separator, or 0 (no key) when the text already holds one: with '.', text "1.5" and
    // key ',' give 0.
    if (m_columna == Hoja::ColActual || (keyAscii != ',' && keyAscii != '.'))
        return keyAscii;
    const QChar separador = FiltroTeclas::SeparadorDecimal();
    return Editor.Texto.trimmed().contains(separador) ? 0 : separador.unicode();
}
