#!/usr/bin/env bash
# The sanitizer pass: the whole suite built a second time with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in its own folder and run (the fuzzers' seed corpora included),
# then every fuzzer for a bounded time on a copy of its corpus.
#   RECODIFICA_BUILD_SANEADORES  the build folder (default ./build-saneadores)
#   RECODIFICA_FUZZ_SEGUNDOS     seconds for each fuzzer (default 30)
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${RECODIFICA_BUILD_SANEADORES:-$raiz/build-saneadores}"
segundos="${RECODIFICA_FUZZ_SEGUNDOS:-30}"
"$raiz/scripts/dependencias.sh"
cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DRECODIFICA_FUZZ=ON >/dev/null
RECODIFICA_BUILD="$build" "$raiz/test.sh"

source "$build/saneadores.env"
trabajo="$(mktemp -d)"
trap 'rm -rf "$trabajo"' EXIT
for programa in "$build"/fuzz/fuzz_*; do
  [ -f "$programa" ] && [ -x "$programa" ] || continue
  nombre="${programa##*/fuzz_}"
  echo "== fuzz $nombre (${segundos} s)"
  mkdir -p "$trabajo/$nombre"
  # New inputs go to the work folder; a finding is kept in the build folder and fails the run.
  "$programa" -max_total_time="$segundos" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz/$nombre-" "$trabajo/$nombre" "$raiz/fuzz/$nombre/corpus" 2>"$trabajo/$nombre.log" ||
    { tail -n 60 "$trabajo/$nombre.log"; exit 1; }
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$trabajo/$nombre.log" || true
done
