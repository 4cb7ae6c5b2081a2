/*
 * Runs a routine's steps in order and turns each failure into a decision. The special handler is
 * consulted first, then the error-5 skip, then the silence setting, and only then an error box
 * whose answer SegunRespuesta maps. Retry reruns the same step with no limit, Continuar moves on,
 * and Salir makes Ejecutar return false.
 */
#include "Rutina.h"

#include "Funciones.h"
#include "InterfazOperador.h"

Rutina::Rutina(QString nombre) : Rutina(std::move(nombre), Manejo{}) {}

Rutina::Rutina(QString nombre, Manejo manejo) : m_nombre(std::move(nombre)), m_manejo(std::move(manejo)) {}

Rutina::Decision Rutina::Decidir(const ErrorEjecucion& error) const {
    if (m_manejo.especial) {
        // No decision, or Mostrar, falls through to the rules below.
        if (const auto decision = m_manejo.especial(error); decision && *decision != Decision::Mostrar)
            return *decision;
    }
    if (m_manejo.saltaError5 && error.Number() == NumerosError::ArgumentoInvalido)
        return Decision::Continuar;
    switch (m_manejo.silencio) {
    case Manejo::Silencio::SaltarPaso:
        return Decision::Continuar;
    case Manejo::Silencio::SalirRutina:
        return Decision::Salir;
    case Manejo::Silencio::No:
        break;
    }
    // Only here is the operator asked.
    return SegunRespuesta(Funciones::MostrarError(error, m_nombre));
}

Rutina::Decision Rutina::SegunRespuesta(int respuesta) {
    switch (respuesta) {
    case Respuesta::Reintentar:
        return Decision::Reintentar;
    case Respuesta::Ignorar:
        return Decision::Continuar;
    // Abort, Cancel, Ok and any other number leave the routine.
    default:
        return Decision::Salir;
    }
}

bool Rutina::Ejecutar(const std::vector<Paso>& pasos) {
    for (const Paso& paso : pasos) {
        // Each pass is one attempt at the step; a retry starts again with a fresh error.
        for (;;) {
            std::optional<ErrorEjecucion> error;
            try {
                paso();
            } catch (const ErrorEjecucion& e) {
                error = e;
            } catch (const std::exception& e) {
                // A fault outside the data layer is still the routine's own failure.
                error = ErrorEjecucion(51, QString::fromUtf8(e.what()));
            }
            if (!error)
                break;
            // Kept even when the failure is skipped or a later step succeeds; Ejecutar never
            // clears it.
            m_ultimo = error;
            const Decision decision = Decidir(*error);
            if (decision == Decision::Reintentar)
                continue;
            if (decision == Decision::Salir)
                return false;
            break; // Continuar: next step
        }
    }
    return true;
}
