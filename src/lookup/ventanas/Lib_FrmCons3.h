#pragma once

#include "DialogoConsulta.h"

#include <QList>
#include <QVector>

class ModeloLista;
class QComboBox;
class QScrollBar;
class QTableView;
class QWidget;
namespace ado {
class Recordset;
}

// The list lookup window ("Consulta..."): runs its statement, shows one column per field with
// a search box above each, lets the operator find, narrow, sort and check rows, and hands the
// chosen values back in its properties.
class Lib_FrmCons3 : public DialogoConsulta<PropiedadesLista> {
    Q_OBJECT

public:
    explicit Lib_FrmCons3(QWidget* parent = nullptr);
    ~Lib_FrmCons3() override;

    // Controls, named as in the window.
    QTableView* ListView1 = nullptr;
    QList<QComboBox*> CmbSearch; // one per column; element 0 always exists
    QWidget* picFields = nullptr;
    QScrollBar* HScroll1 = nullptr;

    ModeloLista& Modelo() { return *m_modelo; }

    // Load: runs the statement and fills the window (also every new search).
    void Form_Load();
    // Close: saves the widths (when asked to) and clears the list.
    void Form_Unload() override;

    void Encolumnar();
    void Leer(long Cdesde, long Cuantas);
    void CargarAnchos();
    void CalcularAncho();
    void GrabarAnchos();

    // 1-based row of the first row (current order) whose cell in column Clave (0 = first)
    // begins with QueValor, trimmed and ignoring case; 0 when none.
    int Busqueda(int Clave, const QString& QueValor) const;
    // 1-based position of the first column captioned Columna (ignoring case); 0 when none.
    int IndiceColumna(const QString& Columna) const;

    // Handlers.
    void CmdNueva_Click() override;
    void CmbSearch_KeyDown(int indice, int tecla);
    void ListView1_ColumnClick(int columna);
    void ListView1_KeyDown(int tecla, Qt::KeyboardModifiers modificadores);
    void InformarFaltante(); // F12 in article lists

    // The window's state, as tests and the lookup object read it.
    QString SentenciaActual() const { return m_sentencia; }
    QString Tabla() const { return m_tabla; }
    bool EsArticulo() const { return m_articulo; }
    long FilasLeidas() const { return m_filasLeidas; }

    // The picker over texts of the lookup object: one column titulo, one row per option.
    void PrepararOpciones(const QString& titulo, const QStringList& opciones, bool marcas);

    // Shows the window modally on the properties p and copies the results back.
    static void MostrarModal(PropiedadesLista& p);
    // The same for the picker over texts.
    static void MostrarOpciones(PropiedadesLista& p, const QString& titulo, const QStringList& opciones,
                                bool marcas);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void TomarElegidos() override;

private:
    QComboBox* CrearCaja(int indice);
    void CajaCambiada(int indice);
    void CajaEnfocada(int indice, bool enfocada);
    void UbicarCajas();
    void SeleccionarFila(int fila);
    int FilaSeleccionada() const; // -1 when none
    QString ValorCelda(int fila, int n) const;
    int ColumnaCantidad() const;
    int AnchoDe(long caracteres) const; // a column for values of that many characters
    void LlenarPosiblesValores();

    ModeloLista* m_modelo = nullptr;
    QWidget* m_marcoCajas = nullptr; // clips the search strip
    ado::Recordset* m_registro = nullptr;
    QString m_sentenciaInicial;
    QString m_sentencia;
    QString m_tabla;
    bool m_articulo = false;
    long m_filasLeidas = 0;
    int m_cajaActual = 0;
    int m_cajasVisibles = 1;
    bool m_descendente = false; // the order the next header click reverses
};
