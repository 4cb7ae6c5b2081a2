#pragma once

#include <QElapsedTimer>
#include <QString>

// Progress of a long load through the operator: the window repaints and the step text
// changes a few times a second, not once per row.
class Avance {
public:
    explicit Avance(const QString& titulo);
    ~Avance();
    Avance(const Avance&) = delete;
    Avance& operator=(const Avance&) = delete;

    // total 0 when unknown; the last step (actual == total) is always shown.
    void Paso(const QString& texto, long actual, long total = 0);

private:
    QElapsedTimer m_reloj;
    bool m_primero = true;
};
