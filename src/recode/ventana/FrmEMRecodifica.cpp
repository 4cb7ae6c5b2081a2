/*
 * Builds the recode window, connects its controls to the worksheet (m_planilla over m_hoja) and
 * turns toolbar names into actions. The constructor creates the controls, copies each option box
 * into the worksheet's options as it changes and filters the keys of every focusable control.
 * Worksheet signals for the current cell, the editor and the busy prefix load redraw the grid, the
 * editor and the status line. "GRABAR" builds a Recodificacion, records its plan in the row
 * delegate so rows show why they will not run, and then confirms and runs it. Closing goes through
 * closeEvent, which asks first when the worksheet holds codes, and then calls Form_Unload once.
 */
#include "FrmEMRecodifica.h"

#include "AsignaIconoMDI.h"
#include "CmdBar.h"
#include "ConsultaPlanilla.h"
#include "CorridaConfirmada.h"
#include "DB_Dll.h"
#include "Funciones.h"
#include "FuncionesVentana.h"
#include "InterfazOperador.h"
#include "Maestros.h"
#include "MotivosFila.h"
#include "Recodificacion.h"
#include "RegresoFoco.h"
#include "Rutina.h"
#include "Vervistas.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QLineEdit* CajaDeTexto(QWidget* padre, const char* nombre) {
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(QLatin1String(nombre));
    return caja;
}

QCheckBox* Casilla(QWidget* padre, const char* nombre, const QString& texto) {
    auto* casilla = new QCheckBox(texto, padre);
    casilla->setObjectName(QLatin1String(nombre));
    return casilla;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* boton = new QPushButton(texto, padre);
    boton->setObjectName(QLatin1String(nombre));
    return boton;
}

} // namespace

// m_hoja is declared before m_planilla in the class, so the model already exists when the Planilla
// is built on it.
FrmEMRecodifica::FrmEMRecodifica(QWidget* padre) : QWidget(padre), m_planilla(m_hoja) {
    setObjectName(QStringLiteral("FrmEMRecodifica"));
    setWindowTitle(QStringLiteral("Recodifica Códigos de Articulos"));
    Funciones::MarcoDeFocoSiempre();
    ArmaControles();
    ConectaOpciones();
    EditorActivo = txtedit;

    // Key preview: the window sees every key of its controls before they do.
    for (QWidget* control : findChildren<QWidget*>())
        if (control->focusPolicy() != Qt::NoFocus)
            control->installEventFilter(this);
    // The viewport is filtered whatever its focus policy, which the loop above checks for each
    // child.
    MSFlexGrid1->viewport()->installEventFilter(this);
    // After any question, message or dialog the keys go back to the cell: to its editor while
    // it is open, else to the grid.
    new RegresoFoco(this, [this]() -> QWidget* {
        return txtedit->isVisible() ? static_cast<QWidget*>(txtedit) : MSFlexGrid1;
    });

    // The button name is passed by reference so that CmdBar1_click can rewrite it, as it does when
    // it turns "CANCELAR" into "CERRAR".
    connect(CmdBar1, &CmdBar::click, this, [this](QString& boton) { CmdBar1_click(boton); });
    connect(CmdBuscar, &QPushButton::clicked, this, [this] { CmdBuscar_Click(); });
    connect(CmdPrefijo, &QPushButton::clicked, this, [this] { CmdPrefijo_Click(); });
    connect(CmdControlar, &QPushButton::clicked, this, [this] { CmdControlar_Click(); });
    // The button is the connection's context, so the connection ends with the button; while a
    // prefix load is busy the button stays disabled.
    connect(&m_planilla, &Planilla::PrefijoOcupado, CmdPrefijo,
            [this](bool ocupado) { CmdPrefijo->setEnabled(!ocupado); });
    // The grid and editor are updated before the status line, so the status line describes the row
    // that is now shown.
    connect(&m_planilla, &Planilla::CeldaActual, this, [this] {
        Sincroniza();
        MuestraMotivo();
    });
    connect(&m_planilla, &Planilla::EditorCambiado, this, [this] { Sincroniza(); });
    // Every keystroke in the editor is copied into the worksheet's editor state, so the worksheet
    // validates the text as typed rather than as last synchronised.
    connect(txtedit, &QLineEdit::textChanged, this,
            [this](const QString& texto) { m_planilla.Editor.Texto = texto; });
    // A cell chosen with the mouse or the view's own keys is passed back to the worksheet, which
    // stays the one that owns the current cell.
    connect(MSFlexGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& actual) { CeldaDeLaVista(actual); });
    connect(MSFlexGrid1, &QTableView::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1, &QTableView::doubleClicked, this, [this] { MSFlexGrid1_DblClick(); });
}

FrmEMRecodifica::~FrmEMRecodifica() = default;

void FrmEMRecodifica::ArmaControles() {
    ChkEstadisticas = Casilla(this, "ChkEstadisticas", QStringLiteral("Solo estadisticas"));
    ChkPermiteExistente =
        Casilla(this, "ChkPermiteExistente", QStringLiteral("Permite utilizar codigos Existentes"));
    chkCargarBlancos =
        Casilla(this, "chkCargarBlancos", QStringLiteral("Cargar SOLO los que tienen un espacio en Blanco"));
    chkBlancos = Casilla(this, "chkBlancos", QStringLiteral("Eliminar Espacios en Blanco"));
    TxtRubro = CajaDeTexto(this, "TxtRubro");
    TxtPrefijoAnt = CajaDeTexto(this, "TxtPrefijoAnt");
    TxtPrefijoNvo = CajaDeTexto(this, "TxtPrefijoNvo");
    // Each control gets an object name, so that code can find it with findChildren by the name the
    // program uses.
    CmdPrefijo = Boton(this, "CmdPrefijo", QStringLiteral("Cargar &Prefijo /maximo 1000"));
    CmdControlar =
        Boton(this, "CmdControlar",
              QStringLiteral("Controlar codificación de &Artículos  (Ajusta Alineacion articulos con "
                             "un punto en el codigo)"));
    // Two texts padded with blanks so that the caption wraps onto two lines.
    CmdBuscar =
        Boton(this, "CmdBuscar",
              QStringLiteral("&Cargar Archivo               \nTexto separado por comas (Codigo, CodigoNvo)"));
    CmdBuscar->setToolTip(QStringLiteral("Texto separado por comas (Codigo, CodigoNvo)"));
    LblCodigo = new QLabel(QStringLiteral("..."), this);
    LblCodigo->setObjectName(QStringLiteral("LblCodigo"));
    CmdBar1 = new CmdBar(this);
    CmdBar1->setObjectName(QStringLiteral("CmdBar1"));

    MSFlexGrid1 = new QTableView(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setModel(&m_hoja);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers); // txtedit edits the cells
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    MSFlexGrid1->setTabKeyNavigation(false); // Tab leaves the grid, as End does
    MSFlexGrid1->setWordWrap(false);
    MSFlexGrid1->verticalHeader()->hide();
    // Fixed row heights and no sizing to contents: a large worksheet is never measured whole.
    MSFlexGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row has the same fixed height, for example 20 pixels for a 14-pixel font, so the view
    // never has to measure its rows.
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    MSFlexGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    MSFlexGrid1->horizontalHeader()->setHighlightSections(false);
    // The new code's column takes the room left, so that a code of the longest kind shows whole.
    MSFlexGrid1->horizontalHeader()->setStretchLastSection(true);
    // The current cell without the focus is drawn grey, with it in the selection colour: the
    // operator sees whether the keys go to the grid.
    QPalette colores = MSFlexGrid1->palette();
    colores.setColor(QPalette::Inactive, QPalette::Highlight,
                     colores.color(QPalette::Inactive, QPalette::Mid));
    colores.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colores.color(QPalette::Inactive, QPalette::Text));
    MSFlexGrid1->setPalette(colores);

    // The delegate reads m_hoja for each painted cell. Parented to the grid, it is deleted along
    // with it.
    m_motivos = new MotivosFila(m_hoja, MSFlexGrid1);
    MSFlexGrid1->setItemDelegate(m_motivos);
    // A row's tint depends on all its cells: a change to one repaints the others too.
    connect(&m_hoja, &QAbstractItemModel::dataChanged, MSFlexGrid1->viewport(),
            qOverload<>(&QWidget::update));

    txtedit = CajaDeTexto(this, "txtedit");
    // The editor stays hidden until the worksheet's editor state makes it visible through
    // Sincroniza.
    txtedit->hide();

    auto* opciones = new QGridLayout;
    const auto etiqueta = [this](const QString& texto) {
        auto* rotulo = new QLabel(texto, this);
        rotulo->setObjectName(QStringLiteral("Label1"));
        return rotulo;
    };
    opciones->addWidget(ChkEstadisticas, 0, 0);
    opciones->addWidget(ChkPermiteExistente, 0, 1);
    opciones->addWidget(chkCargarBlancos, 1, 0);
    opciones->addWidget(chkBlancos, 1, 1);
    opciones->addWidget(etiqueta(QStringLiteral("Filtrar Rubro")), 2, 0);
    opciones->addWidget(TxtRubro, 2, 1);
    opciones->addWidget(etiqueta(QStringLiteral("Prefijo Actual")), 3, 0);
    opciones->addWidget(TxtPrefijoAnt, 3, 1);
    opciones->addWidget(etiqueta(QStringLiteral("Prefijo Nuevo")), 4, 0);
    opciones->addWidget(TxtPrefijoNvo, 4, 1);
    // The prefix button spans both columns of row 5, below the two prefix boxes.
    opciones->addWidget(CmdPrefijo, 5, 0, 1, 2);

    auto* botones = new QHBoxLayout;
    botones->addWidget(CmdBuscar);
    botones->addWidget(CmdControlar);
    // Tab follows the buttons as they stand: "Cargar Archivo" before "Controlar...".
    setTabOrder(CmdPrefijo, CmdBuscar);
    setTabOrder(CmdBuscar, CmdControlar);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(CmdBar1);
    disposicion->addLayout(opciones);
    disposicion->addLayout(botones);
    // Stretch factor 1 gives the grid all extra height; the toolbar, the options and the status
    // line keep their natural size.
    disposicion->addWidget(MSFlexGrid1, 1);
    disposicion->addWidget(LblCodigo);
    resize(760, 600);
}

// Only changes are copied, so Opciones keeps its own starting values until a box is changed. The
// lambdas hold a reference to a member, and their context is this window, so the reference never
// outlives the window. ChkEstadisticas is not bound here; Prepara reads it when saving.
void FrmEMRecodifica::ConectaOpciones() {
    OpcionesPlanilla& opciones = m_planilla.Opciones;
    connect(ChkPermiteExistente, &QCheckBox::toggled, this,
            [&opciones](bool si) { opciones.PermiteExistente = si; });
    connect(chkCargarBlancos, &QCheckBox::toggled, this,
            [&opciones](bool si) { opciones.CargarBlancos = si; });
    connect(chkBlancos, &QCheckBox::toggled, this, [&opciones](bool si) { opciones.Blancos = si; });
    connect(TxtRubro, &QLineEdit::textChanged, this,
            [&opciones](const QString& texto) { opciones.Rubro = texto; });
    connect(TxtPrefijoAnt, &QLineEdit::textChanged, this,
            [&opciones](const QString& texto) { opciones.PrefijoAnt = texto; });
    connect(TxtPrefijoNvo, &QLineEdit::textChanged, this,
            [&opciones](const QString& texto) { opciones.PrefijoNvo = texto; });
}

// The plan's reasons are dropped before the reset, so a new row that holds the same codes at the
// same row number does not inherit an old reason.
void FrmEMRecodifica::InicializaGrid2() {
    m_motivos->Olvidar();
    m_planilla.InicializaGrid2();
    AnchoColumnas();
    Sincroniza();
}

void FrmEMRecodifica::AnchoColumnas() {
    const QFontMetrics medida = fontMetrics();
    // Widths are counted in 'X' characters: with an 8-pixel X the columns are 184, 240 and 160
    // pixels wide.
    const int letras[] = {23, 30, 20};
    for (int columna = 0; columna < 3; ++columna)
        MSFlexGrid1->horizontalHeader()->resizeSection(
            columna, medida.horizontalAdvance(QString(letras[columna], u'X')));
}

// Only the prefix-load flag is cleared; the grid's contents are left alone.
void FrmEMRecodifica::inicializa() {
    m_hoja.CargadoPorPrefijo = false;
}

// When start-up does not return Listo, the window is left unprepared and the result is passed on
// to the caller.
ModGlobalIF::Inicio FrmEMRecodifica::Form_Load(const QString& parametros) {
    QString cadena;
    const ModGlobalIF::Inicio inicio = ModGlobalIF::IniciaAplicacion(false, parametros, cadena, 3);
    if (inicio != ModGlobalIF::Inicio::Listo)
        return inicio;
    Funciones::PrepararVentana(this, 0);
    ModGlobalIF::AsignaIconoMDI(this);
    InicializaGrid2();
    // The grid starts with the focus, so the first keys move through the cells.
    MSFlexGrid1->setFocus();
    return inicio;
}

// m_descargada makes this run once: a close that follows the unload neither asks again nor
// releases the objects twice.
void FrmEMRecodifica::Form_Unload() {
    if (m_descargada)
        return;
    m_descargada = true;
    // The master-table window works on the connection that is about to close.
    if (m_maestro)
        m_maestro->close();
    ModGlobalIF::LiberaObjetos();
    // Ends the application's event loop with status 0.
    QCoreApplication::exit(0);
}

void FrmEMRecodifica::closeEvent(QCloseEvent* evento) {
    // F12 and the title bar's close lose typed work as Esc would: they ask as Esc asks.
    if (!m_descargada && m_hoja.TieneCodigos() && !Abandonar()) {
        // An ignored close event leaves the window open with its rows intact.
        evento->ignore();
        return;
    }
    Form_Unload();
    evento->accept();
}

// True only for the Si answer; any other answer keeps the worksheet.
bool FrmEMRecodifica::Abandonar() {
    return Operador().MsgBox(QStringLiteral("¿Realmente desea abandonar la carga de datos?"),
                             Estilo::SiNo + Estilo::Pregunta + Estilo::SegundoBoton,
                             QStringLiteral("Aviso al Operador")) == Respuesta::Si;
}

void FrmEMRecodifica::Form_KeyDown(int& keyCode, Qt::KeyboardModifiers) {
    CmdBar1->ManejarTecla(keyCode);
}

void FrmEMRecodifica::keyPressEvent(QKeyEvent* evento) {
    int tecla = evento->key();
    Form_KeyDown(tecla, evento->modifiers());
    // The toolbar zeroes the key code when a key is one of its shortcuts. The key is then
    // accepted; any other key goes on to QWidget, which passes it to the parent.
    if (tecla == 0)
        evento->accept();
    else
        QWidget::keyPressEvent(evento);
}

void FrmEMRecodifica::CmdBar1_click(QString& boton) {
    Rutina rutina(QStringLiteral("CmdBar1_click"), {.saltaError5 = true});
    // When this first step fails, the name is not dispatched at all.
    if (!rutina.Ejecutar({[&] {
            // Only a worksheet without any code closes without the question.
            if (boton.compare(QLatin1String("CANCELAR"), Qt::CaseInsensitive) == 0 && !m_hoja.TieneCodigos())
                boton = QStringLiteral("CERRAR");
        }}))
        return;

    // Names are compared in upper case, so "grabar" and "Grabar" both save.
    const QString nombre = boton.toUpper();
    std::vector<Rutina::Paso> pasos;
    if (nombre == QLatin1String("NUEVO")) {
        pasos = {[this] { InicializaGrid2(); }};
    } else if (nombre == QLatin1String("GRABAR")) {
        // The focus returns to the grid after saving, whatever messages the save has shown.
        pasos = {[this] { Grabar(); }, [this] { MSFlexGrid1->setFocus(); }};
    } else if (nombre == QLatin1String("PLANILLA")) {
        // An open master window is closed before a new one opens, so only one stays open.
        // m_maestro is a QPointer, so it is null once that window has been deleted.
        pasos = {[this] {
            if (m_maestro)
                m_maestro->close();
            m_maestro = Maestros::Abrir(QStringLiteral("V_MA_ARTICULOS"), gDB().gConnString,
                                        QStringLiteral("Maestro de Articulos"), this);
        }};
    } else if (nombre == QLatin1String("CONSULTAR")) {
        pasos = {[this] { CmdConsultar(); }};
    } else if (nombre == QLatin1String("CERRAR")) {
        // close() goes through closeEvent, which asks before dropping codes.
        pasos = {[this] { close(); }};
    } else if (nombre == QLatin1String("CANCELAR")) {
        // The worksheet is emptied only when the operator confirms leaving it.
        pasos = {[this] {
            if (Abandonar())
                InicializaGrid2();
        }};
    }
    // "BORRAR", "REPORTE" and any other name do nothing here.
    rutina.Ejecutar(pasos);
}

void FrmEMRecodifica::Grabar() {
    Recodificacion proceso(m_hoja);
    Prepara(proceso);
    const Plan plan = proceso.ArmarPlan();
    // The reasons are recorded and shown before any conflict message, so the rows that stop the
    // run are already tinted when the operator reads it.
    m_motivos->Recordar(plan);
    MSFlexGrid1->viewport()->update();
    MuestraMotivo();
    // Conflicts end the save before any confirmation, so nothing runs.
    if (const QString conflictos = plan.TextoConflictos(); !conflictos.isEmpty()) {
        Operador().MsgBox(conflictos, Estilo::Critico, QStringLiteral("Aviso al Operador"));
        return;
    }
    CorridaConfirmada corrida(proceso, m_hoja, plan);
    // Volver returns with nothing run and the worksheet unchanged.
    if (corrida.Confirmar() == CorridaConfirmada::Eleccion::Volver)
        return;
    const bool completo = corrida.Correr();
    MuestraMotivo(); // the run's last pair is no longer under way
    if (corrida.Elegida() == CorridaConfirmada::Eleccion::Simular)
        return; // the worksheet stays as it was, to be run
    // A complete run empties the worksheet. After an early end, the results are walked from last
    // to first, so that, with results in row order, removing a row never shifts a row still to be
    // removed.
    if (completo) {
        InicializaGrid2();
        inicializa();
        return;
    }
    // Ended early: the rows already recoded leave the worksheet, the rest stay to be run again.
    for (auto r = proceso.Resultados().crbegin(); r != proceso.Resultados().crend(); ++r)
        if (r->estado == Recodificacion::Estado::Recodificado)
            m_hoja.EliminarFila(r->fila);
    Sincroniza();
}

void FrmEMRecodifica::MuestraMotivo() {
    if (m_enCarga)
        return;
    // Worksheet rows are numbered from 1: current row 5 with a missing new code shows "Fila 5: no
    // se recodifica: falta el código nuevo".
    const QString motivo = m_motivos->Motivo(m_planilla.Row());
    LblCodigo->setText(
        motivo.isEmpty() ? QStringLiteral("...")
                         : QStringLiteral("Fila %1: no se recodifica: %2").arg(m_planilla.Row()).arg(motivo));
}

// Options are read from the controls when the save starts, so a box changed during the run does
// not affect it.
void FrmEMRecodifica::Prepara(Recodificacion& proceso) {
    proceso.opciones.soloEstadisticas = ChkEstadisticas->isChecked();
    proceso.opciones.permiteExistentes = ChkPermiteExistente->isChecked();
    proceso.opciones.agrupar = ModGlobalIF::gAgruparPares;
    proceso.opciones.prefijoNuevo = TxtPrefijoNvo->text();
    proceso.opciones.titulo = windowTitle();
    proceso.opciones.dialogo = &m_planilla.Dialogo;
    // proceso lives on Grabar's stack, so this connection ends when the run is destroyed. repaint
    // rather than update draws the label at once, not when control next returns to the event loop.
    connect(&proceso, &Recodificacion::LeyendaCambiada, LblCodigo, [this](const QString& texto) {
        LblCodigo->setText(texto);
        LblCodigo->repaint();
    });
}

// Looks up articles for the editor's Tag, starting from the text being typed. A chosen code is put
// into a visible editor and then passed through the Return path, so it is validated like a typed
// code.
void FrmEMRecodifica::CmdConsultar() {
    ::CmdConsultar(m_planilla.Editor.Tag, txtedit->text(), [this](const QString& codigo) {
        m_planilla.Editor.Texto = codigo;
        m_planilla.Editor.Visible = true;
        Sincroniza();
        int tecla = Qt::Key_Return;
        txtedit_KeyDown(tecla);
    });
    // Back from the lookup window the keys go to the editor when a refused code keeps it open,
    // else to the grid.
    if (txtedit->isVisible())
        txtedit->setFocus();
    else
        MSFlexGrid1->setFocus();
}

void FrmEMRecodifica::Vervistas(const QString& archivo) {
    ::Vervistas(archivo);
}

// The loader is a Planilla member function. The rollback sets m_enCarga and restores its previous
// value when the inner block ends, even if the loader throws, so that Sincroniza and MuestraMotivo
// below run with the flag cleared.
void FrmEMRecodifica::Carga(void (Planilla::*cargador)()) {
    {
        QScopedValueRollback<bool> enCarga(m_enCarga, true);
        (m_planilla.*cargador)();
    }
    Sincroniza();
    MuestraMotivo();
    MSFlexGrid1->setFocus();
}

void FrmEMRecodifica::CmdBuscar_Click() {
    Carga(&Planilla::CmdBuscar_Click);
}

void FrmEMRecodifica::CmdPrefijo_Click() {
    Carga(&Planilla::CmdPrefijo_Click);
}

void FrmEMRecodifica::CmdControlar_Click() {
    Carga(&Planilla::CmdControlar_Click);
}
