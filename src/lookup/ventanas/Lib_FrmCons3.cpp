/*
 * Runs a query and shows its rows in a table, with one editable search box over each column, then
 * hands back the values of the chosen or marked rows. Form_Load opens the statement. Encolumnar
 * builds one column and one box per field, and Leer copies every row into the model. Saved column
 * widths and the window width are applied after that. m_registro points at the open recordset only
 * while those steps run. Typing in a box selects the first row that starts with the text. F5 adds
 * a LIKE condition on that box's field to the current statement and reloads, and CmdNueva_Click
 * goes back to the first statement. Keys in the list mark rows, change a quantity column or go on
 * to the current box. PrepararOpciones fills the same window from a string list instead of a
 * statement.
 */
#include "Lib_FrmCons3.h"

#include "Ado.h"
#include "AnchosColumnas.h"
#include "CajaBusqueda.h"
#include "Configuracion.h"
#include "DB_Dll.h"
#include "Formatos.h"
#include "Funciones.h"
#include "FuncionesVentana.h"
#include "InterfazOperador.h"
#include "ModGlobalIF.h"
#include "ModeloLista.h"
#include "ReglasConsulta.h"
#include "Rutina.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>
#include <set>

using namespace ReglasConsulta;

namespace {

// Title that ColumnaCantidad() looks up before Insert and Delete change a row's quantity; a list
// without a column of this title makes those keys throw.
const QString ColumnaCantidad = QStringLiteral("**Cantidad**");
// Dynamic property on each search box holding the field name it searches; CajaEnfocada shows it in
// the label and F5 puts it in the condition.
const char* const PropiedadTag = "Tag";

// Windows colour numbers are blue-green-red.
QColor ColorDe(const QVariant& valor) {
    // The value goes through its text, so a number or a numeric string both work; for example
    // 65280 (0x00FF00) gives red 0, green 255, blue 0.
    const long numero = long(Funciones::ValorNumero(valor.toString()));
    return QColor(int(numero & 0xFF), int((numero >> 8) & 0xFF), int((numero >> 16) & 0xFF));
}

// A money value as the fixed-point number it is stored as.
double Moneda(const QVariant& valor) {
    // Four decimals, so a stock read as 2.00004999 becomes round(20000.4999)/10000 = 2.0 before
    // Leer compares it with the order point.
    return std::round(valor.toDouble() * 10000.0) / 10000.0;
}

// The word after the first "from", up to the next blank.
QString TablaDe(const QString& sentencia) {
    // The search is case-insensitive. For "select a from stk_ma_articulos where x", resto is "
    // stk_ma_articulos where x", inicio skips the blank, fin stops at the next blank, and the
    // result is "stk_ma_articulos"; a table name at the very end is taken whole.
    const qsizetype desde = sentencia.indexOf(QStringLiteral("from"), 0, Qt::CaseInsensitive);
    if (desde < 0)
        return {};
    const QString resto = sentencia.mid(desde + 4);
    qsizetype inicio = 0;
    while (inicio < resto.size() && resto.at(inicio) == u' ')
        ++inicio;
    const qsizetype fin = resto.indexOf(u' ', inicio);
    return (fin < 0 ? resto : resto.left(fin)).trimmed();
}

// Zero-based position of the field, compared with Igual, or -1 when the recordset lacks it; Leer
// takes -1 as the sign to skip stock colours or marks.
int IndiceCampo(ado::Recordset& registro, const QString& nombre) {
    for (int i = 0; i < registro.FieldCount(); ++i)
        if (Igual(registro.Fields(i).Name, nombre))
            return i;
    return -1;
}

// For example Cantidad(3, 2) gives "3.00" and Cantidad(4, 1) gives "4.0".
QString Cantidad(double valor, int decimales) {
    return QString::number(valor, 'f', decimales);
}

} // namespace

// Starts with a single search box; Encolumnar adds one per field later. The list's own horizontal
// bar is hidden so that HScroll1 can move the list and the box strip together.
Lib_FrmCons3::Lib_FrmCons3(QWidget* parent) : DialogoConsulta(QStringLiteral("Lib_FrmCons3"), parent) {
    m_modelo = new ModeloLista(this);

    // m_marcoCajas is a fixed-height clip; picFields inside it is as wide as all the columns and
    // is moved left by the scroll value.
    m_marcoCajas = new QWidget(this);
    picFields = new QWidget(m_marcoCajas);
    picFields->setObjectName(QStringLiteral("picFields"));
    CmbSearch.append(CrearCaja(0));
    CmbSearch[0]->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
    m_marcoCajas->setFixedHeight(CmbSearch[0]->sizeHint().height());

    ListView1 = new QTableView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setModel(m_modelo);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Per-pixel scrolling makes the scroll value a pixel offset, which is exactly how far
    // picFields is shifted in the HScroll1 handler.
    ListView1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    ListView1->setWordWrap(false);
    ListView1->setShowGrid(false);
    ListView1->verticalHeader()->hide();
    ListView1->horizontalHeader()->setSectionsClickable(true);
    ListView1->horizontalHeader()->setHighlightSections(false);
    // List key presses go through eventFilter first, which passes them to ListView1_KeyDown.
    ListView1->installEventFilter(this);
    QWidget::setTabOrder(CmbSearch[0], ListView1);

    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));

    // MNU_Llena only exists once CrearBotones has run, so the menu connection has to follow it.
    CrearBotones();
    connect(MNU_Llena, &QAction::triggered, this, [this] { LlenarPosiblesValores(); });

    auto* columna = new QVBoxLayout(this);
    columna->addWidget(lblFieldName);
    columna->addWidget(m_marcoCajas);
    columna->addWidget(ListView1, 1);
    columna->addWidget(HScroll1);
    columna->addWidget(Frame1);

    connect(ListView1, &QTableView::doubleClicked, this, [this] { CmdAceptar_Click(); });
    connect(ListView1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { ListView1_ColumnClick(c); });
    // Dragging a column border re-places the boxes so each keeps its column's width.
    connect(ListView1->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { UbicarCajas(); });

    // The scroll bar shifts the list and the search strip together, so each box stays over its
    // column; the list's own (hidden) bar follows keyboard moves back into it.
    QScrollBar* propia = ListView1->horizontalScrollBar();
    // The outside bar copies the hidden bar's range and value, so keyboard moves in the list also
    // move HScroll1, and through its handler, the box strip.
    connect(propia, &QScrollBar::rangeChanged, HScroll1, &QScrollBar::setRange);
    connect(propia, &QScrollBar::valueChanged, HScroll1, &QScrollBar::setValue);
    connect(HScroll1, &QScrollBar::valueChanged, this, [this, propia](int valor) {
        propia->setValue(valor);
        picFields->move(-valor, 0);
    });

    // Only a starting size; CalcularAncho and PrepararOpciones set the width once the columns are
    // known.
    resize(640, 440);
}

Lib_FrmCons3::~Lib_FrmCons3() = default;

// Each box is a child of picFields, so it scrolls with the strip. The tab order step reads
// CmbSearch[indice - 1], so boxes have to be created in index order; Encolumnar appends box g only
// when g equals the current count.
QComboBox* Lib_FrmCons3::CrearCaja(int indice) {
    auto* caja = new QComboBox(picFields);
    caja->setObjectName(QStringLiteral("CmbSearch%1").arg(indice));
    caja->setEditable(true);
    caja->setInsertPolicy(QComboBox::NoInsert);
    // The box holds the focus and receives the keys (its text field is only its proxy); the
    // text field gets the context menu.
    for (QWidget* parte : std::initializer_list<QWidget*>{caja, caja->lineEdit()}) {
        parte->installEventFilter(this);
        // Both the box and its text field carry the index, so eventFilter can map events from
        // either of them to the right box.
        parte->setProperty("indiceCaja", indice);
    }
    if (indice > 0)
        QWidget::setTabOrder(CmbSearch[indice - 1], caja);
    // Every edit and every pick from the drop-down runs a search on that box's column.
    connect(caja, &QComboBox::editTextChanged, this, [this, indice] { CajaCambiada(indice); });
    connect(caja, &QComboBox::activated, this, [this, indice] { CajaCambiada(indice); });
    return caja;
}

// With an empty SQL this only clears the rows and prepares the window, which PrepararOpciones
// relies on. Otherwise the statement is opened read-only and forward-only. The loading steps run
// only when the first batch reports success and the recordset is not closed.
void Lib_FrmCons3::Form_Load() {
    // Marks article lists: these get the stock colours in Leer and the F12 report.
    m_articulo = Contiene(SQL, QStringLiteral("articulos"));
    // Valores is set to an empty list, not left absent, so TomarElegidos can append to it.
    Valores = QVariantList{};
    Cantidades = QVariantList{};
    m_modelo->LimpiarFilas();
    // The bold 10-point font is set before Encolumnar, because AnchoDe measures widths in it.
    QFont letra = ListView1->font();
    letra.setBold(true);
    letra.setPointSize(10);
    ListView1->setFont(letra);
    if (SQL.trimmed().isEmpty()) {
        Funciones::PrepararVentana(this, 0);
        return;
    }

    ado::Recordset registro;
    Rutina rutina(QStringLiteral("FORM_LOAD"));
    const bool abierto = rutina.Ejecutar({
        [&] {
            // Every loaded statement gets a trailing blank, which m_sentencia keeps when F5 later
            // builds on it.
            SQL += u' ';
            m_tabla = TablaDe(SQL);
        },
        [&] {
            // The first statement is kept for CmdNueva_Click; m_sentencia follows each reload, so
            // F5 conditions add up.
            if (m_sentenciaInicial.isEmpty())
                m_sentenciaInicial = SQL;
            m_sentencia = SQL;
        },
        [&] {
            // UsarUDBC selects the statistics connection. Form_Unload sets it back to false, so it
            // lasts one showing.
            DB_Dll& datos = UsarUDBC ? ModGlobalIF::gCnEstadisticas() : gDB();
            QString sentencia = SQL;
            datos.AbrirRecordset(sentencia, registro, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly,
                                 -1, true);
        },
    });
    // A statement that did not open has been shown to the operator by the data access.
    if (abierto && registro.State() != ado::adStateClosed) {
        // Encolumnar and Leer dereference m_registro, which points at the local recordset. It is
        // cleared before that closes and again on leaving, so no pointer to it outlives the
        // function.
        m_registro = &registro;
        rutina.Ejecutar({
            [&] { m_modelo->MostrarMarcas(CheckBoxes); },
            [&] { Encolumnar(); },
            [&] { Leer(1, 0); },
            [&] {
                // The rows come in the statement's order unless sorted here: no arrow of an
                // earlier sort stays on the header.
                m_descendente = false;
                // The list is sorted by its first column ascending only when OrdenarPorLwv is set;
                // otherwise the header shows no arrow.
                ListView1->horizontalHeader()->setSortIndicatorShown(OrdenarPorLwv);
                if (OrdenarPorLwv) {
                    m_modelo->sort(0, Qt::AscendingOrder);
                    ListView1->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
                }
            },
            [&] {
                // Writing the initial filter fires editTextChanged, so the first matching row is
                // selected at once.
                if (!FiltroInicial.trimmed().isEmpty())
                    CmbSearch[0]->setEditText(FiltroInicial);
            },
            [&] {
                m_registro = nullptr;
                // The model already holds copies of the rows, so the recordset is closed before
                // the widths are set.
                gDB().CierraRecordset(registro);
            },
            [&] { CargarAnchos(); },
            [&] { CalcularAncho(); },
            [&] { Funciones::PrepararVentana(this, 0); },
        });
    }
    m_registro = nullptr;
}

// Widths are counted in characters: the field's DefinedSize, 12 for currency and numeric, capped
// at 60, plus 10 outside price views when ValoresDefault is "@10". For example, a text field of
// size 100 gives min(100, 60) = 60, then 70. Boxes beyond the field count stay in place but
// hidden.
void Lib_FrmCons3::Encolumnar() {
    m_modelo->Limpiar();
    const bool conPrecios = Contiene(m_sentencia, QStringLiteral("V_MA_ARTICULOS")) ||
                            Contiene(m_sentencia, QStringLiteral("STK_MA_ARTICULOS"));
    const int campos = m_registro->FieldCount();
    for (int g = 0; g < campos; ++g) {
        const ado::Field& campo = m_registro->Fields(g);
        long ancho = campo.DefinedSize;
        if (campo.Type == ado::adCurrency || campo.Type == ado::adNumeric)
            ancho = 12;
        if (g >= CmbSearch.size())
            CmbSearch.append(CrearCaja(g));
        CmbSearch[g]->setProperty(PropiedadTag, campo.Name);
        CmbSearch[g]->setVisible(true);
        ancho = std::min(ancho, 60L);
        QString titulo = campo.Name;
        // In price views PRECIO1 to PRECIO8 take the configured class name, for example PRECIO3
        // reads Cfg("NOM_PCLASE3"); a blank setting keeps the field name.
        static const QRegularExpression precio(QStringLiteral("^PRECIO([1-8])$"),
                                               QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch lista = precio.match(campo.Name);
        if (conPrecios) {
            if (lista.hasMatch()) {
                const QString nombre =
                    ModGlobalIF::Cfg(QStringLiteral("NOM_PCLASE") + lista.captured(1)).trimmed();
                if (!nombre.isEmpty())
                    titulo = nombre;
            }
        } else if (ValoresDefault == QLatin1String("@10")) {
            ancho += 10;
        }
        m_modelo->AgregarColumna(titulo);
        ListView1->setColumnWidth(g, AnchoDe(ancho));
    }
    for (int g = campos; g < CmbSearch.size(); ++g)
        CmbSearch[g]->setVisible(false);
    // At least one box stays placed even when the statement has no fields.
    m_cajasVisibles = std::max(campos, 1);
    UbicarCajas();
}

int Lib_FrmCons3::AnchoDe(long caracteres) const {
    // Measured in the list's own (bold) font, with the margins a cell leaves around its text, so
    // that a value of the field's full size is not cut.
    const int margen =
        2 * (ListView1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ListView1) + 1);
    // Width of n capital X characters plus twice the focus margin plus one per side; a negative
    // count is treated as zero.
    return ListView1->fontMetrics().horizontalAdvance(QString(int(std::max(caracteres, 0L)), u'X')) + margen;
}

// Both parameters are ignored and every remaining row is read. Column 0 is kept as trimmed text
// and the others as raw values. Stock level, for example: point 0 with stock 5 gives StkNivel1,
// point 10 with stock 15 gives StkNivel2, point 10 with stock 5 gives StkNivel3, and point 10 with
// stock 10 gives StkNivel4.
void Lib_FrmCons3::Leer(long, long) {
    m_filasLeidas = 0;
    ado::Recordset& registro = *m_registro;
    if (registro.IsEOF())
        return;
    const int campos = registro.FieldCount();
    const int puntoPedido = IndiceCampo(registro, QStringLiteral("PUNTOPEDIDO"));
    const int stock = IndiceCampo(registro, QStringLiteral("Stock"));
    const int devuelto = IndiceCampo(registro, CampoDevuelto);
    // The level is worked out for any article list that has both fields, but it colours and bolds
    // a row only when MuestraStock says yes.
    const bool colores = EsSi(MuestraStock) && m_articulo;
    std::vector<ModeloLista::Fila> filas;
    while (!registro.IsEOF()) {
        ++m_filasLeidas;
        QVariant nivel;
        if (m_articulo && puntoPedido >= 0 && stock >= 0) {
            const double punto = Moneda(registro.Fields(puntoPedido).Value);
            const double existencia = Moneda(registro.Fields(stock).Value);
            if (punto == 0 && existencia > 0)
                nivel = StkNivel1;
            else if (punto > 0 && existencia > punto)
                nivel = StkNivel2;
            else if (punto > 0 && existencia < punto)
                nivel = StkNivel3;
            else
                nivel = StkNivel4;
        }
        ModeloLista::Fila fila;
        fila.celdas.reserve(campos);
        fila.celdas.append(Funciones::TextoCampo(registro.Fields(0).Value).trimmed());
        if (CheckBoxes && devuelto >= 0) {
            const QString valor = Funciones::TextoCampo(registro.Fields(devuelto).Value).trimmed();
            // With check boxes, a row starts marked when its trimmed returned value is non-empty
            // and occurs in the text of ValoresDefault.
            fila.marcada = !valor.isEmpty() && Contiene(ValoresDefault, valor);
        }
        for (int i = 1; i < campos; ++i)
            fila.celdas.append(registro.Fields(i).Value);
        if (colores && nivel.isValid()) {
            fila.color = ColorDe(nivel);
            fila.negrita = true;
        }
        filas.push_back(std::move(fila));
        registro.MoveNext();
    }
    // All rows go to the model in one batch, after the loop.
    m_modelo->AgregarFilas(std::move(filas));
}

namespace {
double TwipsPorPixel(const QWidget* ventana) {
    // 1440 twips per inch over the screen's logical DPI: at 96 DPI one pixel is 15 twips. Saved
    // widths and the window constants are in twips.
    return 1440.0 / ventana->logicalDpiX();
}
} // namespace

void Lib_FrmCons3::CargarAnchos() {
    const QString tabla =
        Igual(m_tabla, QStringLiteral("Stk_ma_articulos")) ? QStringLiteral("VT_MA_ARTICULOS") : m_tabla;
    for (const QList<long>& anchos : AnchosColumnas::Leer(tabla))
        for (int i = 0; i < anchos.size() && i < m_modelo->Columnas(); ++i)
            ListView1->setColumnWidth(i, int(std::lround(anchos[i] / TwipsPorPixel(this))));
    UbicarCajas();
}

// Box i goes at its column's header position, which does not depend on scrolling (picFields' own
// offset covers that), and is made 50 twips narrower, about 3 px at 96 DPI, to leave a gap. With
// no columns, a box spans the viewport. The strip gets 360 extra twips so the last box can scroll
// fully into view.
void Lib_FrmCons3::UbicarCajas() {
    const QHeaderView* cabecera = ListView1->horizontalHeader();
    const int alto = m_marcoCajas->height();
    const int margen = int(std::lround(50 / TwipsPorPixel(this)));
    int total = 0;
    for (int i = 0; i < m_cajasVisibles && i < CmbSearch.size(); ++i) {
        const int ancho =
            m_modelo->Columnas() > i ? cabecera->sectionSize(i) : ListView1->viewport()->width();
        CmbSearch[i]->setGeometry(m_modelo->Columnas() > i ? cabecera->sectionPosition(i) : 0, 0,
                                  std::max(ancho - margen, 0), alto);
        total += ancho;
    }
    picFields->resize(total + int(std::lround(360 / TwipsPorPixel(this))), alto);
}

// At 96 DPI with 500 px of columns: anchoLista = 500 + 24 = 524, and 524 + 24 is below a 1920 px
// screen, so the width is 524 + 19 = 543. With 1900 px of columns, 1924 + 24 reaches the screen,
// so the width is 1920 - 32 = 1888. Without a screen, 1024 is assumed.
void Lib_FrmCons3::CalcularAncho() {
    int total = 0;
    for (int i = 0; i < m_modelo->Columnas(); ++i)
        total += ListView1->columnWidth(i);
    UbicarCajas();
    const double tpp = TwipsPorPixel(this);
    const int anchoLista = total + int(std::lround(360 / tpp));
    const QScreen* pantalla = screen();
    const int anchoPantalla = pantalla ? pantalla->availableGeometry().width() : 1024;
    const int ancho = anchoLista + int(std::lround(360 / tpp)) >= anchoPantalla
                          ? anchoPantalla - int(std::lround(480 / tpp))
                          : anchoLista + int(std::lround(280 / tpp));
    resize(ancho, height());
}

// F12 reaches the window from whichever control has the focus: none of them uses it.
void Lib_FrmCons3::keyPressEvent(QKeyEvent* evento) {
    // F12 is taken only in article lists; other lists pass it on as usual.
    if (evento->key() == Qt::Key_F12 && m_articulo) {
        InformarFaltante();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void Lib_FrmCons3::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    // Boxes are re-placed on every resize, because a box over no column takes the viewport width.
    UbicarCajas();
}

void Lib_FrmCons3::GrabarAnchos() {
    // Nothing is stored unless GrabarCfg is set. Pixels go back to twips, for example 100 px at 96
    // DPI is stored as 1500.
    if (!GrabarCfg)
        return;
    QList<long> anchos;
    for (int i = 0; i < m_modelo->Columnas(); ++i)
        anchos.append(std::lround(ListView1->columnWidth(i) * TwipsPorPixel(this)));
    AnchosColumnas::Grabar(m_tabla, anchos);
}

// UsarUDBC is reset before anything else, so it is cleared even if saving fails. An ErrorEjecucion
// from saving or clearing is shown to the operator and not passed on.
void Lib_FrmCons3::Form_Unload() {
    UsarUDBC = false;
    try {
        GrabarAnchos();
        m_modelo->LimpiarFilas();
    } catch (const ErrorEjecucion& error) {
        Operador().MsgBox(error.Description(), Estilo::Critico, QStringLiteral("Aviso al Operador"));
    }
}

// Clave is a zero-based column. The result is one-based, with 0 for no match: the first row whose
// trimmed text starts with the trimmed value, ignoring case. For example, with rows "AB12" and
// "ab3", "ab" gives 1; an empty value matches row 1.
int Lib_FrmCons3::Busqueda(int Clave, const QString& QueValor) const {
    const QString buscado = QueValor.trimmed();
    for (int fila = 0; fila < m_modelo->Filas(); ++fila)
        if (m_modelo->FilaEn(fila).Texto(Clave).trimmed().startsWith(buscado, Qt::CaseInsensitive))
            return fila + 1;
    return 0;
}

// One-based, with 0 when no title matches, so it can go straight into ValorCelda, where 0 gives
// "".
int Lib_FrmCons3::IndiceColumna(const QString& Columna) const {
    const QString buscada = Columna.trimmed();
    for (int i = 0; i < m_modelo->Columnas(); ++i)
        if (Igual(m_modelo->Titulo(i).trimmed(), buscada))
            return i + 1;
    return 0;
}

// A box's index is also its column's index; with no match the selection stays as it was.
void Lib_FrmCons3::CajaCambiada(int indice) {
    const int fila = Busqueda(indice, CmbSearch[indice]->currentText());
    if (fila > 0)
        SeleccionarFila(fila - 1);
}

void Lib_FrmCons3::SeleccionarFila(int fila) {
    const QModelIndex celda = m_modelo->index(fila, 0);
    // Sets both the current row and the selection, so Enter and TomarElegidos see the same row.
    ListView1->selectionModel()->setCurrentIndex(celda, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
    ListView1->scrollTo(celda);
}

int Lib_FrmCons3::FilaSeleccionada() const {
    const QModelIndexList filas = ListView1->selectionModel()->selectedRows();
    // -1 when no row is selected; in single-selection mode there is at most one.
    return filas.isEmpty() ? -1 : filas.first().row();
}

// The row text for column 1, the sub-item for the others; "" for no column.
QString Lib_FrmCons3::ValorCelda(int fila, int n) const {
    return n >= 1 ? m_modelo->FilaEn(fila).Texto(n - 1) : QString();
}

void Lib_FrmCons3::CajaEnfocada(int indice, bool enfocada) {
    // Focus sets m_cajaActual, which list typing and the pop-up menu use; losing focus only
    // repaints the box, so m_cajaActual keeps the last box.
    CajaBusqueda::Pintar(CmbSearch[indice], enfocada);
    if (enfocada) {
        m_cajaActual = indice;
        lblFieldName->setText(CmbSearch[indice]->property(PropiedadTag).toString());
    }
}

// List keys that ListView1_KeyDown handles are consumed unless Ctrl or Alt is held; arrows and
// other keys keep their usual behaviour. For boxes, only the box itself changes focus state. A
// context menu first sets m_cajaActual, so MNU_Llena fills the box that was right-clicked.
bool Lib_FrmCons3::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == ListView1 && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        const int codigo = tecla->key();
        const bool propia =
            codigo == Qt::Key_Space || codigo == Qt::Key_Return || codigo == Qt::Key_Enter ||
            codigo == Qt::Key_Insert || codigo == Qt::Key_Delete ||
            ((codigo >= Qt::Key_0 && codigo <= Qt::Key_9) || (codigo >= Qt::Key_A && codigo <= Qt::Key_Z));
        if (!propia || (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return QDialog::eventFilter(objeto, evento);
        ListView1_KeyDown(codigo, tecla->modifiers());
        return true;
    }
    const QVariant indice = objeto->property("indiceCaja");
    if (!indice.isValid())
        return QDialog::eventFilter(objeto, evento);
    const int caja = indice.toInt();
    switch (evento->type()) {
    case QEvent::FocusIn:
        // The text field gets focus events too; they are ignored here.
        if (objeto == CmbSearch[caja])
            CajaEnfocada(caja, true);
        break;
    case QEvent::FocusOut:
        if (objeto == CmbSearch[caja])
            CajaEnfocada(caja, false);
        break;
    case QEvent::ContextMenu:
        m_cajaActual = caja;
        MNU_Emergente->popup(static_cast<QContextMenuEvent*>(evento)->globalPos());
        return true;
    case QEvent::KeyPress: {
        const int codigo = static_cast<QKeyEvent*>(evento)->key();
        if (codigo == Qt::Key_F5 || CajaBusqueda::EsTeclaDeLista(codigo)) {
            CmbSearch_KeyDown(caja, codigo);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(objeto, evento);
}

// F5 cuts off "order by" and then "group by", inserts the condition and puts the cut part back.
// For example, "select * from t order by a " with field nombre and text "ju" gives "select * from
// t  where nombre like 'ju%' order by a ", or "like '%ju%'" when CfgUsaConsultaLIKE is set.
void Lib_FrmCons3::CmbSearch_KeyDown(int indice, int tecla) {
    if (CajaBusqueda::EsTeclaDeLista(tecla)) {
        ListView1->setFocus();
        return;
    }
    if (tecla != Qt::Key_F5)
        return;
    QComboBox* caja = CmbSearch[indice];
    Rutina(QStringLiteral("CmbSearch_KeyDown"), {.silencio = Rutina::Manejo::Silencio::SaltarPaso})
        .Ejecutar({[&] {
            QString orden;
            QString base = m_sentencia;
            const qsizetype porOrden = base.indexOf(QStringLiteral("order by"), 0, Qt::CaseInsensitive);
            if (porOrden >= 0) {
                orden = base.mid(porOrden);
                base = base.left(porOrden);
            }
            // A grouped statement takes the condition before its GROUP BY, which stays with the order.
            const qsizetype porGrupo = base.indexOf(QStringLiteral("group by"), 0, Qt::CaseInsensitive);
            if (porGrupo >= 0 && !base.mid(porGrupo).trimmed().isEmpty()) {
                orden = base.mid(porGrupo) + orden;
                base = base.left(porGrupo);
            }
            QString prefijo;
            if (Contiene(base, QStringLiteral("stk_ma_articulos.")))
                prefijo = QStringLiteral("stk_ma_articulos.");
            else if (Contiene(base, QStringLiteral("v_ma_articulos.")))
                prefijo = QStringLiteral("v_ma_articulos.");
            // The choice between " and " and " where " checks the whole current statement, so a
            // condition added by an earlier F5 leads to " and ".
            const QString union_ = Contiene(m_sentencia, QStringLiteral("where")) ? QStringLiteral(" and ")
                                                                                  : QStringLiteral(" where ");
            const QString campo = prefijo + caja->property(PropiedadTag).toString();
            QString texto = caja->currentText();
            QString condicion;
            if (CfgUsaConsultaLIKE) {
                condicion =
                    campo + QStringLiteral(" like '%") + ModGlobalIF::Comillas(texto) + QStringLiteral("%' ");
            } else {
                // Without the LIKE setting, "*" works as a wildcard and the box shows the
                // converted text.
                texto = Funciones::Sustituir(texto, QStringLiteral("*"), QStringLiteral("%"));
                caja->setEditText(texto);
                condicion =
                    campo + QStringLiteral(" like '") + ModGlobalIF::Comillas(texto) + QStringLiteral("%' ");
            }
            SQL = base + union_ + condicion + orden;
            // The box is emptied with signals blocked so that no search runs; Form_Load then
            // reloads with the new SQL.
            const QSignalBlocker silencio(caja);
            caja->setEditText(QString());
        }});
    Form_Load();
}

// One direction flag is shared by all columns and Form_Load resets it to false, so the first click
// after a load sorts descending and each later click, on any column, flips the direction.
void Lib_FrmCons3::ListView1_ColumnClick(int columna) {
    m_descendente = !m_descendente;
    const Qt::SortOrder orden = m_descendente ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_modelo->sort(columna, orden);
    ListView1->horizontalHeader()->setSortIndicatorShown(true);
    ListView1->horizontalHeader()->setSortIndicator(columna, orden);
    const int fila = FilaSeleccionada();
    if (fila >= 0)
        ListView1->scrollTo(m_modelo->index(fila, 0));
}

// Zero-based index of the quantity column; throws error 380 when the list lacks it.
int Lib_FrmCons3::ColumnaCantidad() const {
    const int n = IndiceColumna(::ColumnaCantidad);
    if (n == 0)
        throw ErrorEjecucion(380, QStringLiteral("La lista no tiene la columna ") + ::ColumnaCantidad);
    return n - 1;
}

// Space toggles the mark. Enter accepts. Shift+Insert asks for a quantity, stores it with two
// decimals and marks the row. Insert adds 1, for example "2.00" becomes "3.0". Delete subtracts 1,
// and at zero or below it unmarks the row and writes "0.00". Letters and digits go to the current
// box; Qt's codes for A to Z are the upper-case characters.
void Lib_FrmCons3::ListView1_KeyDown(int tecla, Qt::KeyboardModifiers modificadores) {
    const bool mayuscula = modificadores & Qt::ShiftModifier;
    const int fila = FilaSeleccionada();
    const auto agregaACaja = [&](QChar caracter) {
        // Falls back to the first box when m_cajaActual is out of range.
        QComboBox* caja = CmbSearch.value(m_cajaActual, CmbSearch[0]);
        caja->setFocus();
        caja->setEditText(caja->currentText() + caracter);
    };
    Rutina(QStringLiteral("ListView1_KeyDown")).Ejecutar({[&] {
        if (tecla == Qt::Key_Space && CheckBoxes) {
            if (fila >= 0)
                m_modelo->PonerMarca(fila, !m_modelo->FilaEn(fila).marcada);
        } else if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // The row with the focus is the one taken, selected or not.
            if (const QModelIndex actual = ListView1->currentIndex(); actual.isValid() && !CheckBoxes)
                SeleccionarFila(actual.row());
            CmdAceptar_Click();
        } else if (tecla == Qt::Key_Insert && mayuscula && UsaCantidades) {
            const int columna = ColumnaCantidad();
            if (fila < 0)
                return;
            const QString cantidad =
                Operador().InputBox(QStringLiteral("Ingrese la Cantidad del Articulo..."),
                                    QStringLiteral("Carga de Datos"), m_modelo->FilaEn(fila).Texto(columna));
            // A blank answer leaves the row unchanged; otherwise, for example, "5" is stored as
            // "5.00".
            if (cantidad.trimmed().isEmpty())
                return; // cancelled
            m_modelo->PonerTexto(fila, columna, Cantidad(Funciones::ValorNumero(cantidad), 2));
            m_modelo->PonerMarca(fila, true);
        } else if (tecla == Qt::Key_Insert && !mayuscula && UsaCantidades) {
            const int columna = ColumnaCantidad();
            if (fila < 0)
                return;
            const double valor = Funciones::ValorNumero(m_modelo->FilaEn(fila).Texto(columna)) + 1;
            m_modelo->PonerTexto(fila, columna, Cantidad(valor, 1));
            m_modelo->PonerMarca(fila, true);
        } else if (tecla == Qt::Key_Delete && !mayuscula && UsaCantidades) {
            const int columna = ColumnaCantidad();
            if (fila < 0)
                return;
            const double valor = Funciones::ValorNumero(m_modelo->FilaEn(fila).Texto(columna)) - 1;
            // For example, "3.0" becomes "2.0", while "1.0" reaches 0 and unmarks the row.
            if (valor > 0) {
                m_modelo->PonerTexto(fila, columna, Cantidad(valor, 1));
            } else {
                m_modelo->PonerMarca(fila, false);
                m_modelo->PonerTexto(fila, columna, QStringLiteral("0.00"));
            }
        } else if ((tecla >= Qt::Key_0 && tecla <= Qt::Key_9) || (tecla >= Qt::Key_A && tecla <= Qt::Key_Z)) {
            agregaACaja(QChar(tecla));
        } else if (tecla == Qt::Key_Space && !CheckBoxes) {
            agregaACaja(u' ');
        }
    }});
}

// Needs an article list and a selected row; a missing idarticulo or Descripcion column gives an
// empty value. Only after a yes, one row is inserted with the system short date plus time, the
// code as TextoCampo(codigo, 25), the description and the user, each passed through Comillas.
void Lib_FrmCons3::InformarFaltante() {
    if (!m_articulo)
        return;
    const int fila = FilaSeleccionada();
    if (fila < 0)
        return;
    const QString codigo = ValorCelda(fila, IndiceColumna(QStringLiteral("idarticulo")));
    const QString descripcion = ValorCelda(fila, IndiceColumna(QStringLiteral("Descripcion")));
    if (Operador().MsgBox(QStringLiteral("Desea informar el articulo ") + codigo.trimmed() + u' ' +
                              descripcion.trimmed() + u'\n' + QStringLiteral("como un faltante de stock?"),
                          Estilo::SiNo | Estilo::Pregunta, QStringLiteral("Atención!")) != Respuesta::Si)
        return;
    const QDateTime ahora = QDateTime::currentDateTime();
    const QLocale local = QLocale::system();
    const QString fecha = local.toString(ahora.date(), QLocale::ShortFormat) + u' ' +
                          ahora.time().toString(QStringLiteral("HH:mm:ss"));
    using ModGlobalIF::Comillas;
    gDB().EjecutaConsultaSQL(
        QStringLiteral("INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) "
                       "values('") +
        Comillas(fecha) + QStringLiteral("','") + Comillas(Funciones::TextoCampo(codigo, 25)) +
        QStringLiteral("','") + Comillas(descripcion.trimmed()) + QStringLiteral("','") +
        Comillas(gDB().gUsuario) + QStringLiteral("')"));
}

// With check boxes, each marked row in row order adds its CampoDevuelto value, defaulting to the
// first column's title, and ValorDevuelto is left unchanged. Otherwise the selected row adds each
// CmpsDevueltos field and then CampoDevuelto, and ValorDevuelto is the last value taken. For
// example, CmpsDevueltos {"idarticulo","Descripcion"} plus CampoDevuelto "Precio1" gives three
// values and ValorDevuelto holds Precio1's. With no selection nothing is added.
void Lib_FrmCons3::TomarElegidos() {
    if (CheckBoxes) {
        if (CampoDevuelto.trimmed().isEmpty())
            CampoDevuelto = m_modelo->Titulo(0);
        const int n = IndiceColumna(CampoDevuelto);
        for (int fila = 0; fila < m_modelo->Filas(); ++fila)
            if (m_modelo->FilaEn(fila).marcada)
                Valores->append(ValorCelda(fila, n));
        return;
    }
    const int fila = FilaSeleccionada();
    if (fila < 0)
        return;
    QString ultimo;
    const auto toma = [&](const QString& nombre) {
        ultimo = ValorCelda(fila, IndiceColumna(nombre));
        Valores->append(ultimo);
    };
    if (CmpsDevueltos)
        for (const QString& nombre : *CmpsDevueltos)
            toma(nombre);
    if (!CampoDevuelto.trimmed().isEmpty())
        toma(CampoDevuelto);
    ValorDevuelto = ultimo;
}

void Lib_FrmCons3::CmdNueva_Click() {
    // Drops every F5 condition by reloading the first statement.
    SQL = m_sentenciaInicial;
    Form_Load();
    CmbSearch[0]->setFocus();
}

// The distinct trimmed texts of the current box's column go into its drop-down, sorted by
// std::set. Signals are blocked so that refilling runs no search, and the typed text is put back.
void Lib_FrmCons3::LlenarPosiblesValores() {
    QComboBox* caja = CmbSearch.value(m_cajaActual);
    if (!caja)
        return;
    std::set<QString> valores;
    for (int fila = 0; fila < m_modelo->Filas(); ++fila)
        valores.insert(m_modelo->FilaEn(fila).Texto(m_cajaActual).trimmed());
    const QSignalBlocker silencio(caja);
    const QString texto = caja->currentText();
    caja->clear();
    for (const QString& valor : valores)
        caja->addItem(valor);
    caja->setEditText(texto);
}

// Clearing SQL makes Form_Load only reset the window. The single column is titled titulo and
// CampoDevuelto is titulo, so TomarElegidos reads it. With marcas, the first character of each
// option is a flag: "1Rojo" shows "Rojo" marked and "0Verde" shows "Verde" unmarked.
void Lib_FrmCons3::PrepararOpciones(const QString& titulo, const QStringList& opciones, bool marcas) {
    setWindowTitle(titulo);
    CmdNueva->hide();
    OrdenarPorLwv = true;
    SQL.clear();
    gConnString.clear();
    CampoDevuelto = titulo;
    CheckBoxes = marcas;
    Form_Load();
    m_modelo->MostrarMarcas(marcas);
    m_modelo->Limpiar();
    m_modelo->AgregarColumna(titulo);
    m_cajasVisibles = 1;

    // The width is the longest of the title and the options times 120 twips. For example, 20
    // characters at 96 DPI gives 160 px, capped at the screen width; with marcas the count
    // includes the flag character.
    qsizetype caracteres = titulo.size();
    std::vector<ModeloLista::Fila> filas;
    for (const QString& opcion : opciones) {
        ModeloLista::Fila fila;
        fila.celdas.append(marcas ? opcion.mid(1) : opcion);
        fila.marcada = marcas && opcion.startsWith(u'1');
        filas.push_back(std::move(fila));
        caracteres = std::max(caracteres, opcion.size());
    }
    m_modelo->AgregarFilas(std::move(filas));

    const QScreen* pantalla = screen();
    const int anchoPantalla = pantalla ? pantalla->availableGeometry().width() : 1024;
    const int ancho = std::min(int(std::lround(caracteres * 120 / TwipsPorPixel(this))), anchoPantalla);
    resize(ancho, height());
    // The one column fills the list whatever width the layout gives it.
    ListView1->horizontalHeader()->setStretchLastSection(true);
    UbicarCajas();
}

void Lib_FrmCons3::MostrarModal(PropiedadesLista& p) {
    // The window lives on the stack only for the modal showing, as a child of the active window;
    // Mostrar runs Form_Load as its preparation.
    Lib_FrmCons3 ventana(QApplication::activeWindow());
    ventana.Mostrar(p, [&] { ventana.Form_Load(); });
}

void Lib_FrmCons3::MostrarOpciones(PropiedadesLista& p, const QString& titulo, const QStringList& opciones,
                                   bool marcas) {
    // Same showing, but PrepararOpciones fills the window from the option list instead of a
    // statement.
    Lib_FrmCons3 ventana(QApplication::activeWindow());
    ventana.Mostrar(p, [&] { ventana.PrepararOpciones(titulo, opciones, marcas); });
}
