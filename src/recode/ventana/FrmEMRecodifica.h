#pragma once

#include "Hoja.h"
#include "ModGlobalIF.h"
#include "Planilla.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QWidget>

class Recodificacion;

class CmdBar;
class MotivosFila;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The recode worksheet: the grid of code pairs, the option boxes and buttons that fill it,
// the cell editor laid over the grid and the toolbar that starts the run. The worksheet's
// logic (current cell, editor state, validation, loaders) lives in Planilla; this window
// shows it and turns keys, clicks and focus into its calls.
//
// Key codes are Qt::Key values; the toolbar and FiltroTeclas take them as they are.
class FrmEMRecodifica : public QWidget {
    Q_OBJECT

public:
    explicit FrmEMRecodifica(QWidget* padre = nullptr);
    ~FrmEMRecodifica() override;

    Hoja& Grilla() { return m_hoja; }
    Planilla& Trabajo() { return m_planilla; }

    // Controls, named as the program names them.
    QCheckBox* ChkEstadisticas;
    QCheckBox* ChkPermiteExistente;
    QCheckBox* chkCargarBlancos;
    QCheckBox* chkBlancos;
    QLineEdit* TxtRubro;
    QLineEdit* TxtPrefijoAnt;
    QLineEdit* TxtPrefijoNvo;
    QPushButton* CmdPrefijo;
    QPushButton* CmdControlar;
    QPushButton* CmdBuscar;
    QTableView* MSFlexGrid1;
    QLineEdit* txtedit;
    QLabel* LblCodigo;
    CmdBar* CmdBar1;
    QWidget* EditorActivo = nullptr; // the control that edits the current cell: txtedit

    void InicializaGrid2();
    void inicializa();

    // Load handler: start-up, window services and the empty worksheet. Anything but Listo
    // means the program must end (non-zero status); the operator has been told. The program
    // passes no parameters: start-up then reads its command line.
    ModGlobalIF::Inicio Form_Load(const QString& parametros = {});
    // Unload handler, run once when the window closes: the exit is stamped, the shared
    // objects released and the program ends.
    void Form_Unload();
    void Form_KeyDown(int& keyCode, Qt::KeyboardModifiers shift);
    void CmdBar1_click(QString& boton);

    // "GRABAR": the worksheet's plan checked, shown and confirmed, then run. A run ended early
    // keeps the rows it did not recode.
    void Grabar();
    // Article lookup into the editor; the chosen code is validated as Enter would.
    void CmdConsultar();
    // Runs a SQL script file on the program's connection (no control calls it).
    void Vervistas(const QString& archivo);

    // The cell editor. keyAscii and keyCode as the grid events give them (Enter 13, Esc 27).
    void MsflexGridEdt(int keyAscii);
    void textpropiedades(int columna);
    void EditKeyCode(int keyCode);
    void MsflexKey(int keyCode);

    // Event handlers.
    void MSFlexGrid1_KeyPress(int keyAscii);
    void MSFlexGrid1_DblClick();
    void MSFlexGrid1_Click();
    void MSFlexGrid1_KeyDown(int& keyCode);
    void MSFlexGrid1_GotFocus();
    void txtedit_GotFocus();
    void txtedit_KeyDown(int& keyCode);
    void txtedit_KeyPress(int& keyAscii);
    void TxtPrefijoAnt_KeyPress(int keyAscii);
    void TxtPrefijoNvo_KeyPress(int keyAscii);
    void CmdBuscar_Click();
    void CmdPrefijo_Click();
    void CmdControlar_Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void ArmaControles();
    bool Abandonar();                      // the operator confirms that the worksheet's rows may be dropped
    void Prepara(Recodificacion& proceso); // the run's options from the window's controls
    void ConectaOpciones();
    void AnchoColumnas();
    bool TeclaGrilla(QKeyEvent* evento);
    bool TeclaEditor(QKeyEvent* evento);
    bool SaleEditor(); // the worksheet's, once per leaving; false when the value was refused
    void CeldaDeLaVista(const QModelIndex& actual);
    // Shows the worksheet's current cell and editor state on the grid and the text box.
    void Sincroniza();
    void MuestraEditor();
    void MuestraMotivo(); // the current row's reason not to run, on the status line
    // Runs a loader, showing the worksheet when it ends rather than after every pair.
    void Carga(void (Planilla::*cargador)());

    Hoja m_hoja;
    Planilla m_planilla;
    bool m_sincronizando = false;
    bool m_validando = false; // SaleEditor is validating (its messages move the focus)
    bool m_descargada = false;
    bool m_enCarga = false;      // a loader of this window's buttons is filling the worksheet
    QElapsedTimer m_seguimiento; // when the grid last followed the loader's current cell
    QPointer<QWidget> m_maestro;
    MotivosFila* m_motivos = nullptr;
};
