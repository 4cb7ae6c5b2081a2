#include "DialogoProgreso.h"

#include "FuncionesVentana.h"
#include "InterfazOperador.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

DialogoProgreso::DialogoProgreso(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_texto(new QLabel(this)),
      m_barra(new QProgressBar(this)), m_detener(new QPushButton(QStringLiteral("&Detener"), this)) {
    setWindowModality(Qt::ApplicationModal);
    setMinimumWidth(560);
    m_texto->setWordWrap(true);
    // Room for a step text of two lines from the start: the window does not jump as it runs.
    m_texto->setMinimumHeight(2 * m_texto->fontMetrics().lineSpacing());
    m_texto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_barra->setTextVisible(false);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(m_detener);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(m_texto);
    disposicion->addWidget(m_barra);
    disposicion->addLayout(botones);
    connect(m_detener, &QPushButton::clicked, this, [this] { Detener(); });
}

void DialogoProgreso::Abrir(const QString& titulo) {
    setWindowTitle(titulo);
    m_texto->clear();
    m_barra->setRange(0, 0); // busy until a step gives the total
    m_detenido = false;
    m_detener->hide();
    m_detener->setEnabled(true);
    // Centred on the window that started the work, wherever that window stands now.
    adjustSize();
    Equipo::AjustarVentana(this);
    show();
    raise();
    // Shown before the work's first step, without letting the operator's clicks in.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void DialogoProgreso::PermiteDetener() {
    m_detener->show();
    m_detener->setFocus();
}

void DialogoProgreso::Paso(const QString& texto, long actual, long total) {
    if (!m_detenido && texto != m_texto->text()) {
        m_texto->setText(texto);
        // A longer text wraps onto more lines: the window grows (never shrinks) to show it whole.
        if (const int alto = layout()->totalHeightForWidth(width()); alto > height())
            resize(width(), alto);
    }
    if (total > 0) {
        const long tope = std::min<long>(total, INT_MAX);
        m_barra->setRange(0, static_cast<int>(tope));
        m_barra->setValue(static_cast<int>(std::clamp<long>(actual, 0, tope)));
    } else {
        m_barra->setRange(0, 0);
    }
}

void DialogoProgreso::closeEvent(QCloseEvent* evento) {
    evento->ignore();
    Detener();
}

void DialogoProgreso::Detener() {
    if (m_detener->isHidden() || m_detenido)
        return;
    if (Operador().MsgBox(QStringLiteral("¿Realmente desea detener el trabajo? Termina el par en curso; "
                                         "los pares siguientes no se tocan."),
                          Estilo::SiNo + Estilo::Pregunta + Estilo::SegundoBoton,
                          QStringLiteral("Aviso al Operador")) != Respuesta::Si)
        return;
    m_detenido = true;
    m_detener->setEnabled(false);
    m_texto->setText(QStringLiteral("Deteniendo: termina el par en curso..."));
}

QString DialogoProgreso::Texto() const {
    return m_texto->text();
}

bool DialogoProgreso::BarraVisible() const {
    return m_barra->isVisibleTo(this);
}

bool DialogoProgreso::Ocupada() const {
    return m_barra->maximum() == 0;
}

int DialogoProgreso::Valor() const {
    return m_barra->value();
}
