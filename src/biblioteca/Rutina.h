#pragma once

#include "ErrorEjecucion.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The one failure handler of the program's routines. A routine hands its steps to Ejecutar;
// a failing step is shown with the routine's name through Funciones::MostrarError and the
// answer decides: Retry (4) runs the step again, Ignore (5) goes on with the next one,
// anything else leaves the routine. Routines that pass over failures say so in Manejo.
class Rutina {
public:
    enum class Decision { Mostrar, Reintentar, Continuar, Salir };

    struct Manejo {
        bool saltaError5 = false; // error 5 (invalid argument) skips the step silently
        // Without a message: every failure skips its step, or every failure leaves the routine.
        enum class Silencio { No, SaltarPaso, SalirRutina } silencio = Silencio::No;
        // Consulted first for each failure; nothing (or Mostrar) falls back to the rules above.
        std::function<std::optional<Decision>(const ErrorEjecucion&)> especial;
    };

    using Paso = std::function<void()>;

    // The operator's answer to an error box: Retry (4) runs the step again, Ignore (5) goes on,
    // anything else leaves.
    static Decision SegunRespuesta(int respuesta);

    explicit Rutina(QString nombre);
    Rutina(QString nombre, Manejo manejo);

    // Runs the steps in order; false when a failure left the routine early.
    bool Ejecutar(const std::vector<Paso>& pasos);

    // The last failure seen, if any.
    const std::optional<ErrorEjecucion>& UltimoError() const { return m_ultimo; }

private:
    Decision Decidir(const ErrorEjecucion& error) const;

    QString m_nombre;
    Manejo m_manejo;
    std::optional<ErrorEjecucion> m_ultimo;
};
