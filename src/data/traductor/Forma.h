#pragma once

#include "Traductor.h"

namespace traductor {

// A batch's translation never depends on what its text literals hold, so batches that differ
// only there (the run sends one per pair) share one translation: the shape is the batch with
// every literal's content replaced by a numbered mark, and the literals go back afterwards.
class Forma {
public:
    // Fills the shape of sql; sql must outlive the shape.
    void De(QStringView sql);
    const QString& Clave() const { return m_clave; }
    // The shape's translation with this batch's literals put back.
    QVector<Sentencia> ConLiterales(const QVector<Sentencia>& traduccion) const;
    Sentencia ConLiterales(const Sentencia& traducida) const;
    // Whether the literals were marked (not when the batch itself holds the marks): only then do
    // Parametrizar's numbers name this batch's literals.
    bool Marcas() const { return m_marcas; }
    // A statement of a shape's translation with each literal as a numbered parameter (?1, ?2,
    // ... in order), and the number of the batch's literal each parameter takes: the same for
    // every batch of the shape. False when a literal is not a whole quoted text there.
    static bool Parametrizar(const Sentencia& traducida, QString& texto, QVector<int>& literales);
    // This batch's literal n as the database reads it (its doubled quotes single).
    QString Valor(int n) const;

private:
    QString m_clave;
    QVector<QStringView> m_literales;
    bool m_marcas = false; // false when the batch itself holds the mark characters
    std::vector<ado::sql::Token> m_piezas;
};

} // namespace traductor
