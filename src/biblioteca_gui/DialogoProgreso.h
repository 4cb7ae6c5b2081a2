#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress window of long work: a step text and a bar, busy while the total is unknown. It
// is modal so that the operator cannot start other work while the window's handler runs, and
// it opens centred on the window that started the work. Only the work closes it; work that can
// stop offers "Detener" (Esc and the title bar's close too), which asks before it stops.
class DialogoProgreso : public QDialog {
    Q_OBJECT

public:
    explicit DialogoProgreso(QWidget* padre = nullptr);

    void Abrir(const QString& titulo);
    void Paso(const QString& texto, long actual, long total);
    void PermiteDetener();
    bool Detenido() const { return m_detenido; }

    QString Texto() const;
    bool BarraVisible() const;
    bool Ocupada() const; // the bar shows work under way, its total unknown
    int Valor() const;
    QPushButton* BotonDetener() const { return m_detener; }

    void reject() override { Detener(); }

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void Detener();

    QLabel* m_texto;
    QProgressBar* m_barra;
    QPushButton* m_detener;
    bool m_detenido = false;
};
