#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, only when one is missing;
# with --windows, also those of the Windows build.
set -euo pipefail
paquetes=(
  cmake g++ make pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6sql6 qt6-translations-l10n libqt6svg6
  libsqlite3-dev sqlite3 zlib1g-dev
  unixodbc unixodbc-dev odbc-postgresql tdsodbc libsqliteodbc
  postgresql
  libsodium-dev
  xdg-utils
  clang libclang-rt-14-dev llvm
  scdoc man-db dpkg-dev file
)
# scripts/windows.sh: MinGW-w64, Wine and NSIS, and what builds Qt, SQLite and libsodium for
# Windows from Debian's sources.
if [ "${1:-}" = "--windows" ]; then
  paquetes+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine64 nsis ninja-build tcl groff-base
    autoconf automake libtool libz-mingw-w64-dev)
fi
faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltan+=("$p")
done
[ ${#faltan[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${faltan[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${faltan[@]}"
