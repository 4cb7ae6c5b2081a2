#!/usr/bin/env bash
# Cross-builds the three programs for 64-bit Windows into ./build-windows (or
# $RECODIFICA_BUILD_WINDOWS), runs their tests and the demo job under Wine, and makes
# recodifica-<version>-windows-x64.zip and recodifica-<version>-setup.exe there.
# Qt, SQLite and libsodium for Windows are built once per machine (scripts/windows-bibliotecas.sh).
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${RECODIFICA_BUILD_WINDOWS:-$raiz/build-windows}"
inicio=$SECONDS

"$raiz/scripts/dependencias.sh" --windows
prefijo="$("$raiz/scripts/windows-bibliotecas.sh" | tail -n 1)"
echo "Bibliotecas para Windows en $prefijo ($((SECONDS - inicio)) s)"

export PKG_CONFIG_LIBDIR="$prefijo/lib/pkgconfig"
# Wine keeps its own Windows under the build folder; its diagnostics would bury the tests' output.
export WINE=/usr/lib/wine/wine64 WINEPREFIX="$build/wine" WINEDEBUG=-all
mkdir -p "$build"
# Wine hands a program no QT_ variable of the shell; its own environment (the registry's) does.
"$WINE" reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f >/dev/null
"$WINE" reg add 'HKCU\Environment' /v QT_PLUGIN_PATH /d "Z:$prefijo/plugins" /f >/dev/null
# Qt's test library sends its report to the debugger, not to the output, unless told so.
"$WINE" reg add 'HKCU\Environment' /v QT_FORCE_STDERR_LOGGING /d 1 /f >/dev/null
# The tests find the DLLs where they were built (the zip carries them beside the programs).
export WINEPATH="Z:$prefijo/bin;Z:$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)");Z:/usr/x86_64-w64-mingw32/lib"
"$prefijo/bin/qt-cmake" -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$raiz/cmake/mingw-w64.cmake" -DRECODIFICA_WINDOWS_PREFIX="$prefijo" \
  -DRECODIFICA_BENCH=OFF \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$WINE" >/dev/null
cmake --build "$build" -j "$(nproc)"
echo "Programas para Windows compilados ($((SECONDS - inicio)) s)"

# Qt's Spanish texts where the Qt built for Windows looks for them.
mkdir -p "$prefijo/translations"
cp /usr/share/qt6/translations/qtbase_es.qm "$prefijo/translations/"

# The tests, under Wine; the ODBC ones against a throw-away server, as on Linux. A failure is
# reported at the end: the zip and the installer are made and tried all the same.
pruebas=0
(
  source "$raiz/scripts/postgres.sh"
  postgres_iniciar
  trap postgres_detener EXIT
  cd "$build"
  ctest --output-on-failure -j "$(nproc)"
) || pruebas=$?
echo "Pruebas bajo Wine ($((SECONDS - inicio)) s)"

"$raiz/scripts/windows-paquete.sh" "$build" "$prefijo"
echo "Windows: $((SECONDS - inicio)) s en total"
[ "$pruebas" -eq 0 ] || { echo "Windows: fallaron pruebas bajo Wine" >&2; exit 1; }
