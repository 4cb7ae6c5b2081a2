#pragma once

// What the harnesses share: the doors read files, so the input goes into one; and a property
// that does not hold stops the fuzzer, which keeps the input as a crash.

#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzz {

// The path of a file in a temporary folder now holding exactly the input (the same path on
// every call).
QString Archivo(const uint8_t* datos, size_t largo);

// Aborts with propiedad on standard error when cumple is false.
void Exigir(bool cumple, const char* propiedad);

} // namespace fuzz
