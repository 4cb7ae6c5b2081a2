#pragma once

#include "BaseDePrueba.h"
#include "Formatos.h"
#include "FrmEMRecodifica.h"
#include "ModGlobalIF.h"
#include "OperadorGuion.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <memory>

// The worksheet window on a fresh demo database, loaded as the program loads it, shown
// offscreen and active, with a scripted operator. The test program is checked for access as
// the process "recodifica", whose task the demo user OPERADOR has. The parameters are given
// to the load handler, so that the test program's own command line is never read as them.
class BaseVentana : public QObject {
protected:
    QString m_base;
    std::unique_ptr<GuionActivo> m_guion;
    std::unique_ptr<FrmEMRecodifica> m_ventana;

    QString m_parametros;

    void Usuario(const QString& usuario) { m_parametros = BaseDePrueba::Parametros(m_base, usuario); }

    void CreaBase() {
        m_base = BaseDePrueba::Crear();
        ModGlobalIF::gMapeoProcesos = {{{ModGlobalIF::NombreEjecutable()}, QStringLiteral("recodifica")}};
        Usuario(QStringLiteral("OPERADOR"));
    }

    FrmEMRecodifica& V() { return *m_ventana; }
    Hoja& H() { return m_ventana->Grilla(); }
    QTableView* Grid() { return m_ventana->MSFlexGrid1; }
    QLineEdit* Editor() { return m_ventana->txtedit; }
    OperadorGuion& Guion() { return **m_guion; }

    // Keys go where a keyboard sends them: to the widget that holds the focus.
    static QWidget* Foco() { return QApplication::focusWidget(); }
    static void Tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier) {
        QWidget* foco = Foco();
        QVERIFY2(foco, "no widget has the focus");
        QTest::keyClick(foco, tecla, modificadores);
    }
    static void Teclea(const QString& texto) {
        for (const QChar caracter : texto) {
            QWidget* foco = Foco();
            QVERIFY2(foco, "no widget has the focus");
            QTest::keyClicks(foco, QString(caracter));
        }
    }

    // The grid's current cell as the worksheet numbers it.
    QPoint Celda() { return {m_ventana->Trabajo().Row(), m_ventana->Trabajo().Col()}; }

    void Clic(int fila, int columna) {
        const QRect celda = Grid()->visualRect(H().index(fila - 1, columna));
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, celda.center());
    }

    // What the operator does to enter a value: click the cell, type it over, press Enter.
    void Escribe(int fila, int columna, const QString& texto) {
        Clic(fila, columna);
        QTest::keyClicks(Grid(), texto.left(1));
        QTest::keyClicks(Editor(), texto.mid(1));
        QTest::keyClick(Editor(), Qt::Key_Return);
    }

    void Abre() {
        m_guion = std::make_unique<GuionActivo>();
        m_ventana = std::make_unique<FrmEMRecodifica>();
        QCOMPARE(m_ventana->Form_Load(m_parametros), ModGlobalIF::Inicio::Listo);
        m_ventana->show();
        m_ventana->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_ventana.get()));
    }

    void Cierra() {
        // Without the question a worksheet with rows asks before it closes.
        if (m_ventana) {
            m_ventana->Form_Unload();
            m_ventana->close();
        }
        m_ventana.reset();
        m_guion.reset();
    }
};
