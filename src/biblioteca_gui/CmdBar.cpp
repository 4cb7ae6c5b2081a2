/*
 * Builds a toolbar of eight tool buttons, named as in Botones, that raise click with their name
 * when pressed. It maps the function keys and Escape in kTeclas to those names, so a window can
 * pass its keys through ManejarTecla. Buttons are found again by object name, which is the
 * uppercase button name.
 */
#include "CmdBar.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QToolButton>
#include <array>
#include <utility>

namespace {

// The keys an operator expects of a maintenance window's toolbar.
constexpr std::array<std::pair<int, const char*>, 8> kTeclas = {{
    {Qt::Key_F2, "NUEVO"},
    {Qt::Key_F3, "CONSULTAR"},
    {Qt::Key_F4, "PLANILLA"},
    {Qt::Key_F5, "REPORTE"},
    {Qt::Key_F8, "BORRAR"},
    {Qt::Key_F10, "GRABAR"},
    {Qt::Key_F12, "CERRAR"},
    {Qt::Key_Escape, "CANCELAR"},
}};

// A name missing from kTeclas gives key 0, and its tooltip then shows an empty key text.
int TeclaDeBoton(const QString& nombre) {
    for (const auto& [tecla, boton] : kTeclas)
        if (nombre == QLatin1String(boton))
            return tecla;
    return 0;
}

} // namespace

// This order is the toolbar's order from left to right; it differs from kTeclas.
const QStringList& CmdBar::Botones() {
    static const QStringList botones = {
        QStringLiteral("NUEVO"),    QStringLiteral("BORRAR"),    QStringLiteral("GRABAR"),
        QStringLiteral("PLANILLA"), QStringLiteral("CONSULTAR"), QStringLiteral("REPORTE"),
        QStringLiteral("CERRAR"),   QStringLiteral("CANCELAR"),
    };
    return botones;
}

QString CmdBar::BotonDeTecla(int tecla) {
    for (const auto& [clave, boton] : kTeclas)
        if (clave == tecla)
            return QLatin1String(boton);
    return {};
}

CmdBar::CmdBar(QWidget* padre) : QWidget(padre) {
    auto* disposicion = new QHBoxLayout(this);
    disposicion->setContentsMargins(2, 2, 2, 2);
    disposicion->setSpacing(2);
    for (const QString& nombre : Botones()) {
        auto* boton = new QToolButton(this);
        boton->setObjectName(nombre);
        // "CONSULTAR" shows as "Consultar".
        boton->setText(nombre.left(1) + nombre.mid(1).toLower());
        boton->setFocusPolicy(Qt::NoFocus); // the grid keeps the focus
        boton->setToolTip(
            QStringLiteral("%1 (%2)").arg(boton->text(), QKeySequence(TeclaDeBoton(nombre)).toString()));
        // The name is captured by value, so each button keeps its own.
        connect(boton, &QToolButton::clicked, this, [this, nombre] { Pulsar(nombre); });
        disposicion->addWidget(boton);
    }
    disposicion->addStretch();
}

QToolButton* CmdBar::Boton(const QString& nombre) const {
    // The name is uppercased first, so "grabar" finds "GRABAR"; only direct children are searched.
    return findChild<QToolButton*>(nombre.toUpper(), Qt::FindDirectChildrenOnly);
}

void CmdBar::setStyleBar(bool plana) {
    m_plana = plana;
    // Applies to the buttons already built; autoRaise shows a frame only under the mouse.
    for (QToolButton* boton : findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
        boton->setAutoRaise(plana);
}

void CmdBar::ManejarTecla(int& keyCode) {
    const QString nombre = BotonDeTecla(keyCode);
    // A key with no button, or whose button is missing or disabled, is left unchanged for the
    // caller to handle.
    if (nombre.isEmpty())
        return;
    const QToolButton* boton = Boton(nombre);
    if (!boton || !boton->isEnabled())
        return;
    // Zeroed before the signal, so the key is already spent whatever the handler does.
    keyCode = 0;
    Pulsar(nombre);
}

void CmdBar::Pulsar(const QString& nombre) {
    // click takes a non-const reference, so the name is copied into a local that the handler may
    // change; nothing reads it afterwards.
    QString boton = nombre;
    Q_EMIT click(boton);
}
