#include "DialogoProgreso.h"

#include "FuncionesVentana.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

DialogoProgreso::DialogoProgreso(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_texto(new QLabel(this)),
      m_barra(new QProgressBar(this)) {
    setWindowModality(Qt::ApplicationModal);
    setMinimumWidth(420);
    m_texto->setWordWrap(true);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(m_texto);
    disposicion->addWidget(m_barra);
    m_barra->hide();
}

void DialogoProgreso::Abrir(const QString& titulo) {
    setWindowTitle(titulo);
    m_texto->clear();
    m_barra->hide();
    // Centred on the window that started the work, wherever that window stands now.
    adjustSize();
    Equipo::AjustarVentana(this);
    show();
    raise();
    // Shown before the work's first step, without letting the operator's clicks in.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void DialogoProgreso::Paso(const QString& texto, long actual, long total) {
    m_texto->setText(texto);
    m_barra->setVisible(total > 0);
    if (total > 0) {
        const long tope = std::min<long>(total, INT_MAX);
        m_barra->setRange(0, static_cast<int>(tope));
        m_barra->setValue(static_cast<int>(std::clamp<long>(actual, 0, tope)));
    }
}

QString DialogoProgreso::Texto() const {
    return m_texto->text();
}

bool DialogoProgreso::BarraVisible() const {
    return m_barra->isVisibleTo(this);
}

int DialogoProgreso::Valor() const {
    return m_barra->value();
}
