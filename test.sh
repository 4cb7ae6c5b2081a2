#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite through ctest.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$raiz/scripts/dependencias.sh"
"$raiz/scripts/compilar.sh"
build="${RECODIFICA_BUILD:-$raiz/build}"
# The ODBC tests need a real server: a throw-away PostgreSQL cluster on loopback.
source "$raiz/scripts/postgres.sh"
postgres_iniciar
trap postgres_detener EXIT
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
