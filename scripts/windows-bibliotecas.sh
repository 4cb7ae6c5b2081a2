#!/usr/bin/env bash
# Builds Qt, SQLite and libsodium for 64-bit Windows from Debian's own sources, once per machine,
# into a cache outside the clone ($RECODIFICA_WINDOWS_CACHE, by default
# ~/.cache/recodifica-windows); a library already there is reused. Prints the prefix they are in.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="${RECODIFICA_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/recodifica-windows}"
prefijo="$cache/mingw"
fuentes="$cache/fuentes"
obras="$cache/obras"
cadena="$raiz/cmake/mingw-w64.cmake"
hilos="$(nproc)"
mkdir -p "$prefijo" "$fuentes" "$obras"

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# apt-get source needs deb-src entries: the same suites the machine installs from.
activar_fuentes() {
  apt-get source --print-uris -qq dpkg >/dev/null 2>&1 && return
  local lista=/etc/apt/sources.list.d/recodifica-fuentes
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$lista.sources" >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo tee "$lista.list" >/dev/null
  fi
  $sudo apt-get update -qq
}

# Unpacks Debian's source of a package, at the version the host has installed, and prints its folder.
fuente() {
  local paquete="$1" version="$2" carpeta
  carpeta="$(find "$fuentes" -maxdepth 1 -type d -name "$paquete-*" | head -n 1)"
  if [ -z "$carpeta" ]; then
    activar_fuentes
    (cd "$fuentes" && apt-get source -qq "$paquete=$version" >/dev/null)
    carpeta="$(find "$fuentes" -maxdepth 1 -type d -name "$paquete-*" | head -n 1)"
  fi
  echo "$carpeta"
}

version_instalada() { dpkg-query -W -f='${Version}' "$1"; }

# A library is rebuilt only when its stamp (the Debian version it came from) is missing.
hecho() { [ -f "$prefijo/.$1-$2" ]; }
marcar() { touch "$prefijo/.$1-$2"; }

qt() {
  local version
  version="$(version_instalada qt6-base-dev)"
  hecho qt "$version" && return
  local src
  src="$(fuente qt6-base "$version")"
  # Only what the programs use: no D-Bus, SQL, network, printing, XML or extra image formats.
  # Debian's source leaves out the tablet library, so tablet events go; the Windows platform
  # plugin does not compile without OpenGL, so that stays at its default. Without Direct2D, Qt
  # 6.4 leaves out the DirectWrite font database its Windows plugin links to: fonts go through
  # GDI, Qt 6.4's default anyway.
  cmake -G Ninja -S "$src" -B "$obras/qt" \
    -DCMAKE_TOOLCHAIN_FILE="$cadena" -DRECODIFICA_WINDOWS_PREFIX="$prefijo" \
    -DCMAKE_INSTALL_PREFIX="$prefijo" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_icu=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF \
    -DFEATURE_direct2d=OFF -DFEATURE_directwrite=OFF -DFEATURE_directwrite3=OFF -DFEATURE_vulkan=OFF -DFEATURE_system_zlib=OFF
  cmake --build "$obras/qt" -j "$hilos"
  cmake --install "$obras/qt" >/dev/null
  marcar qt "$version"
}

sqlite() {
  local version
  version="$(version_instalada libsqlite3-dev)"
  hecho sqlite "$version" && return
  local src
  src="$(fuente sqlite3 "$version")"
  # The one-file form of SQLite is made by the host's tools, then compiled for Windows with the
  # options Debian builds its own library with, so both programs see the same engine.
  mkdir -p "$obras/sqlite"
  (cd "$obras/sqlite" && "$src/configure" -q --disable-tcl >/dev/null && make -s sqlite3.c >/dev/null)
  local opciones
  opciones="$(sed -n '/^export CFLAGS += -O2/,/MAX_VARIABLE_NUMBER/p' "$src/debian/rules" | grep -o -- '-DSQLITE_[A-Z0-9_=]*')"
  # shellcheck disable=SC2086
  x86_64-w64-mingw32-gcc-posix -O2 -shared $opciones "$obras/sqlite/sqlite3.c" \
    -o "$obras/sqlite/libsqlite3-0.dll" -Wl,--out-implib,"$obras/sqlite/libsqlite3.dll.a"
  mkdir -p "$prefijo/bin" "$prefijo/lib" "$prefijo/include"
  cp "$obras/sqlite/libsqlite3-0.dll" "$prefijo/bin/"
  cp "$obras/sqlite/libsqlite3.dll.a" "$prefijo/lib/"
  cp "$obras/sqlite/sqlite3.h" "$obras/sqlite/sqlite3ext.h" "$prefijo/include/" 2>/dev/null ||
    cp "$obras/sqlite/sqlite3.h" "$prefijo/include/"
  marcar sqlite "$version"
}

sodium() {
  local version
  version="$(version_instalada libsodium-dev)"
  hecho sodium "$version" && return
  local src
  src="$(fuente libsodium "$version")"
  # Debian's source has no configure script; Debian's build makes it as this does.
  [ -x "$src/configure" ] || (cd "$src" && autoreconf -fi >/dev/null 2>&1)
  mkdir -p "$obras/sodium"
  (cd "$obras/sodium" && "$src/configure" -q --host=x86_64-w64-mingw32 --prefix="$prefijo" \
    --disable-static CC=x86_64-w64-mingw32-gcc-posix >/dev/null &&
    make -s -j "$hilos" >/dev/null && make -s install >/dev/null)
  marcar sodium "$version"
}

# The names given (qt, sqlite, sodium), else all three; their builds' output goes to stderr.
[ $# -gt 0 ] || set -- qt sqlite sodium
for biblioteca in "$@"; do
  desde=$SECONDS
  "$biblioteca" >&2
  echo "windows-bibliotecas: $biblioteca listo en $((SECONDS - desde)) s" >&2
done
echo "$prefijo"
