#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QToolButton;

// The window's toolbar: eight named buttons. A pressed button, or its key handed to
// ManejarTecla, raises click with the button's name; the handler may change that text, so
// connect it directly (the default for a receiver in the same thread).
class CmdBar : public QWidget {
    Q_OBJECT
    // Flat buttons that show their frame only under the mouse.
    Q_PROPERTY(bool StyleBar READ StyleBar WRITE setStyleBar)

public:
    explicit CmdBar(QWidget* padre = nullptr);

    // "NUEVO", "BORRAR", "GRABAR", "PLANILLA", "CONSULTAR", "REPORTE", "CERRAR", "CANCELAR".
    static const QStringList& Botones();
    // The button of a key (Qt::Key), "" when the key has none.
    static QString BotonDeTecla(int tecla);

    // A key of an enabled button clicks it and becomes 0, so the caller does not act on it
    // again; other keys pass unchanged.
    void ManejarTecla(int& keyCode);

    QToolButton* Boton(const QString& nombre) const;
    bool StyleBar() const { return m_plana; }
    void setStyleBar(bool plana);

Q_SIGNALS:
    void click(QString& boton);

private:
    void Pulsar(const QString& nombre);

    bool m_plana = false;
};
