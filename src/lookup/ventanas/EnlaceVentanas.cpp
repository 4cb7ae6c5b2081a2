// Compiled into every program that links the lookup windows, so that the lookup object shows
// them without each program having to install them.

#include "VentanasQt.h"

namespace {
[[maybe_unused]] const bool instaladas = [] {
    InstalaVentanasConsulta();
    return true;
}();
} // namespace
