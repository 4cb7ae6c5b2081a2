#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// The progress window of long work: a step text and, when the total is known, a bar. It is
// modal so that the operator cannot start other work while the window's handler runs; it
// cannot be closed by the operator, only by the work that opened it. It opens centred on the
// window that started the work.
class DialogoProgreso : public QDialog {
    Q_OBJECT

public:
    explicit DialogoProgreso(QWidget* padre = nullptr);

    void Abrir(const QString& titulo);
    void Paso(const QString& texto, long actual, long total);

    QString Texto() const;
    bool BarraVisible() const;
    int Valor() const;

    void reject() override {}

private:
    QLabel* m_texto;
    QProgressBar* m_barra;
};
