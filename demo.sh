#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job on a fresh demo database.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$raiz/scripts/dependencias.sh"
"$raiz/scripts/compilar.sh"
echo "Built in ${RECODIFICA_BUILD:-$raiz/build}"
