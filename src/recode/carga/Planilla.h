#pragma once

#include "ArchivoPares.h"
#include "ConsultaPorCodigo.h"
#include "DialogoArchivo.h"
#include "Hoja.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace ado {
class Recordset;
}

// The worksheet's option boxes and text boxes that the loaders and validation read. The
// window keeps them in step with its controls; the batch command fills them from its flags.
struct OpcionesPlanilla {
    bool PermiteExistente = false; // ChkPermiteExistente: an existing new code needs no question
    bool CargarBlancos = false;    // chkCargarBlancos: prefix load keeps only codes with a blank
    bool Blancos = false;          // chkBlancos: prefix load removes blanks from the new codes
    QString Rubro;                 // TxtRubro
    QString PrefijoAnt;            // TxtPrefijoAnt
    QString PrefijoNvo;            // TxtPrefijoNvo (the run also writes it as the rubro)
};

// The cell editor (txtedit) as the worksheet sees it. While Visible the window lays its text
// box over the current cell and keeps Texto in step with what the operator types.
struct EditorCelda {
    QString Texto;
    QString DataField; // "IdArticulo" (column 0), "IdArticuloNVO" (column 2), "" (column 1)
    QString Tag;       // table the lookup searches
    int MaxLength = 0; // applies to typing only, as on a text box
    bool Visible = false;
};

// The worksheet without its window: current cell, cell editor, validation and the loaders.
// The window and the batch command drive this same object, so a file line, a prefix row or
// a typed code go through one path.
//
// For the window:
//  - grid events: SaleEditor before the operator moves to another cell or the grid gets the
//    focus back (the editor's text is validated there, as Enter does, and a refused value keeps
//    the editor on its cell), then SetRow/SetCol (enter-cell set-up), MsflexGridEdt (key press
//    or double click on a cell), MsflexKey (Delete, Insert; End is the window's own),
//    textpropiedades (click, key down);
//  - editor key down: when FiltroTeclas::TeclaDeSalida accepts the key, TeclaEditor(key);
//    key press: TeclaDecimal; keep Editor.Texto in step with the text box, and redraw it on
//    EditorCambiado;
//  - buttons: CmdBuscar_Click, CmdPrefijo_Click (disable the button while PrefijoOcupado is
//    true), CmdControlar_Click; the toolbar's "NUEVO": InicializaGrid2.
// Key codes are the Windows ones: 13 Enter, 27 Esc, 38 Up, 40 Down, 45 Insert, 46 Delete.
// Scrolling, colours, focus and key filtering stay in the window.
class Planilla : public QObject {
    Q_OBJECT

public:
    explicit Planilla(Hoja& hoja, QObject* parent = nullptr);
    ~Planilla() override;

    Hoja& Grilla() { return m_hoja; }
    OpcionesPlanilla Opciones;
    EditorCelda Editor;
    DialogoArchivo Dialogo; // the window's file dialog; the file load shows it

    // Current cell. Changing it commits a visible editor's text to the cell left and hides
    // the editor; entering a cell empties a hidden editor and sets it up for the column.
    int Row() const { return m_fila; }
    int Col() const { return m_columna; }
    void SetRow(int fila);
    void SetCol(int columna);
    void FocoGrilla(); // the commit without validation, for values already validated
    // The operator leaves an open editor other than by its keys (a click on another cell, the
    // grid getting the focus back): its text is validated as Enter validates it, unless that
    // same text was just validated, and committed. false when the value was refused: the editor
    // stays open on its cell.
    bool SaleEditor();

    void InicializaGrid2(); // empty worksheet, current cell (1, 0)

    void MsflexGridEdt(int keyAscii); // opens the editor over the current cell
    void textpropiedades(int columna);
    void CampoValida();            // validates Editor.Texto; sets the worksheet's CodigoInvalido
    void EditKeyCode(int keyCode); // Enter, Esc, Up, Down after an entry
    void TeclaEditor(int keyCode); // an entry-ending key in the editor: validate, then move
    void MsflexKey(int keyCode);   // Delete, Insert on the grid
    // A character typed in the editor as it is to be taken: "," and "." become the decimal
    // separator outside column 0, and 0 (dropped) when the text already holds one.
    int TeclaDecimal(int keyAscii) const;

    // What typing does: open the editor on (fila, columna), write texto, press Enter. True when
    // the value was accepted (the editor then moved on).
    bool Teclear(int fila, int columna, const QString& texto);

    // Loaders. The _Click forms ask first (and the file load shows the open dialog); the
    // others are the same loads without a question, for the batch command.
    void CmdBuscar_Click();
    void CargaArchivo(const QString& ruta);
    // A pairs file (ArchivoPares) is a regular file of at most LimiteArchivo bytes that gives
    // at least one pair. CompruebaArchivo throws ErrorEjecucion (53, 75) with the reason for any
    // other, so that a job can refuse it before it starts; the loads show the same failure and
    // load nothing. A load names, in one message at its end, every line that gave no pair (and
    // a first line of column titles, skipped), and how the file was read when it matters.
    static constexpr qint64 LimiteArchivo = 64 * 1024 * 1024;
    static void CompruebaArchivo(const QString& ruta);
    // What the last file load did with the file's lines (blank lines are counted in lineas only).
    struct ResumenCarga {
        int lineas = 0;
        int pares = 0;      // loaded into the worksheet
        int rechazadas = 0; // lines that gave no pair
    };
    const ResumenCarga& UltimaCarga() const { return m_carga; }
    void CmdPrefijo_Click();
    void CargaPrefijo();
    void CmdControlar_Click();

Q_SIGNALS:
    void CeldaActual(int fila, int columna);
    void EditorCambiado();
    void PrefijoOcupado(bool ocupado);

private:
    void MoverA(int fila, int columna);
    void Juzga(); // CampoValida, remembering the entry and its outcome
    void ValidaActual(const QString& codigo);
    void ValidaNuevo(const QString& codigo);
    // Whether the article exists; nothing when the lookup itself failed (the database's error
    // is then the row's ErrorConsulta for that column).
    std::optional<bool> Existe(const QString& codigo, int columna);
    // The articles of the codes of lineas[desde, desde + n), read ahead in a few statements, for
    // Existe to answer from while those lines load.
    void Anticipa(const QList<ArchivoPares::Linea>& lineas, long desde, long n);
    void CargaLineas(const QString& ruta);
    void CargaPar(const LineaCsv::Par& par, int linea);
    bool Encabezado(const LineaCsv::Par& par) const;
    QString Resumen(const QStringList& avisos, const QStringList& omitidas) const;
    static QString SinPares(const QString& ruta, const ArchivoPares::Contenido& contenido);
    void CargaFilaPrefijo(ado::Recordset& articulo);
    void AlineaCodigo(const QString& almacenado, const QVariant& id);
    void ProximaFila(); // next row, added when the current one is the last; column 0

    Hoja& m_hoja;
    int m_fila = 1;
    int m_columna = 0;
    std::unique_ptr<ado::Recordset> m_articulo; // the row a lookup of one code found
    // The article validation found, as it reads it; when a lookup of one code found it, it is
    // read from m_articulo.
    struct Hallado {
        QString almacenado; // the code as stored
        QVariant id;
        QString descripcion;
        QString barra;
    };
    std::optional<Hallado> m_hallado;
    QHash<QString, ConsultaPorCodigo::Filas> m_anticipados; // trimmed code -> its article, if any
    QString m_carpetaPares;                                 // folder of the last pairs file opened
    ResumenCarga m_carga;
    // The editor's last validated entry and its outcome, so that leaving after Enter or Tab, or
    // the focus and the click of one mouse press, do not validate (and ask) twice.
    struct Juzgado {
        int fila = -1;
        int columna = -1;
        QString texto;
        bool aceptado = false;
    } m_juzgado;
};
