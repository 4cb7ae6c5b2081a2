#!/usr/bin/env bash
# Mutation sampling: puts each small fault of tests/mutantes/ into the source, one at a time,
# rebuilds incrementally in a build folder of its own, runs the whole suite and tells whether
# the suite caught it. Takes minutes; not part of CI (see docs/mutantes.md).
#   scripts/mutantes.sh [NOMBRE...]   only these mutants (their file names without .mutante)
#   RECODIFICA_BUILD_MUTANTES          the build folder (default ./build-mutantes)
# Each mutant ends as "muerto" (a test failed; the tests are named), "SOBREVIVE", "NO APLICA"
# (its source text is no longer found exactly once: the code moved on, renew or remove it)
# or "NO COMPILA". Exit status: 0 when every mutant was killed, 1 otherwise, 2 when the suite
# fails without any mutant. The source is put back however the script ends; a run killed
# outright is put right by the next one.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${RECODIFICA_BUILD_MUTANTES:-$raiz/build-mutantes}"
lista="$raiz/tests/mutantes"
nucleos="$(nproc)"

mkdir -p "$build"
# The file under mutation and its original, kept in the build folder until it is put back.
en_curso="$build/mutante-en-curso"
restaurar() {
    [ -f "$en_curso/ruta" ] || return 0
    local archivo
    archivo="$(cat "$en_curso/ruta")"
    # A fresh time stamp: whatever was built from the mutant is built again.
    cp "$en_curso/original" "$raiz/$archivo" && touch "$raiz/$archivo"
    rm -rf "$en_curso"
}
if [ -f "$en_curso/ruta" ]; then
    echo "Una corrida anterior quedo a medias: se restaura $(cat "$en_curso/ruta")."
    restaurar
fi

source "$raiz/scripts/postgres.sh"
terminar() {
    restaurar
    postgres_detener
}
trap terminar EXIT
trap 'exit 130' INT TERM HUP

# Applies a mutant file: "archivo: RUTA", then the exact text between the lines "<<<<" and
# "====" and its replacement between "====" and ">>>>" (the line end before a marker is the
# marker's). Exit 3 when the text is not found exactly once.
aplicar() {
    perl -e '
        my ($mutante, $raiz) = @ARGV;
        local $/;
        open(my $m, "<", $mutante) or exit 4;
        my $t = <$m>;
        my ($archivo) = $t =~ /^archivo:\s*(\S+)\s*$/m or exit 4;
        my ($antes, $despues) = $t =~ /^<<<<\n(.*?)^====\n(.*?)^>>>>\s*$/ms or exit 4;
        $antes =~ s/\n\z//;
        $despues =~ s/\n\z//;
        exit 4 if $antes eq "";
        open(my $f, "<", "$raiz/$archivo") or do { print "no existe $archivo"; exit 3 };
        my $fuente = <$f>;
        close $f;
        my $veces = () = $fuente =~ /\Q$antes\E/g;
        if ($veces != 1) { print "el texto esta $veces veces en $archivo"; exit 3 }
        substr($fuente, index($fuente, $antes), length $antes) = $despues;
        open($f, ">", "$raiz/$archivo") or exit 4;
        print $f $fuente;
    ' "$1" "$raiz"
}

"$raiz/scripts/dependencias.sh"
cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
postgres_iniciar
suite() {
    (cd "$build" && ctest -j "$nucleos" --timeout 300 "$@")
}

echo "== sin mutantes"
if ! cmake --build "$build" -j "$nucleos" >"$build/mutantes-compilacion.log" 2>&1; then
    tail -n 30 "$build/mutantes-compilacion.log"
    exit 2
fi
if ! suite >"$build/mutantes-suite.log" 2>&1; then
    grep -A 30 "tests FAILED" "$build/mutantes-suite.log" || tail -n 30 "$build/mutantes-suite.log"
    echo "La suite falla sin mutantes: no se puede juzgar ninguno."
    exit 2
fi

mutantes=()
if [ $# -gt 0 ]; then
    for nombre in "$@"; do mutantes+=("$lista/$nombre.mutante"); done
else
    mutantes=("$lista"/*.mutante)
fi

muertos=0
vivos=()
sin_aplicar=()
sin_compilar=()
for mutante in "${mutantes[@]}"; do
    nombre="$(basename "$mutante" .mutante)"
    descripcion="$(sed -n 's/^# \{0,1\}//p' "$mutante" | head -n 1)"
    archivo="$(sed -n 's/^archivo:[[:space:]]*//p' "$mutante" | head -n 1)"
    echo "== $nombre: $descripcion"
    if [ ! -f "$mutante" ] || [ -z "$archivo" ]; then
        echo "   NO APLICA: no hay tal mutante o no nombra su archivo"
        sin_aplicar+=("$nombre")
        continue
    fi
    if [ -f "$raiz/$archivo" ]; then
        mkdir -p "$en_curso"
        cp "$raiz/$archivo" "$en_curso/original"
        echo "$archivo" >"$en_curso/ruta"
    fi
    set +e
    motivo="$(aplicar "$mutante")"
    aplicado=$?
    set -e
    if [ $aplicado -ne 0 ]; then
        echo "   NO APLICA: ${motivo:-el archivo del mutante no se entiende}"
        sin_aplicar+=("$nombre")
        restaurar
        continue
    fi
    if ! cmake --build "$build" -j "$nucleos" >"$build/mutante-$nombre.log" 2>&1; then
        echo "   NO COMPILA (vea $build/mutante-$nombre.log)"
        sin_compilar+=("$nombre")
        restaurar
        continue
    fi
    if suite --stop-on-failure >"$build/mutante-$nombre.log" 2>&1; then
        echo "   SOBREVIVE"
        vivos+=("$nombre")
    else
        pruebas="$(sed -n 's/^[[:space:]]*[0-9]* - \([a-z0-9_]*\) .*/\1/p' "$build/mutante-$nombre.log" | sort -u |
            paste -sd ' ' -)"
        echo "   muerto por: ${pruebas:-la suite}"
        muertos=$((muertos + 1))
    fi
    restaurar
done

echo
echo "Mutantes: ${#mutantes[@]}; muertos $muertos, sobreviven ${#vivos[@]}, no aplican ${#sin_aplicar[@]}," \
    "no compilan ${#sin_compilar[@]}."
[ ${#vivos[@]} -eq 0 ] || echo "Sobreviven: ${vivos[*]}"
[ ${#sin_aplicar[@]} -eq 0 ] || echo "No aplican: ${sin_aplicar[*]}"
[ ${#sin_compilar[@]} -eq 0 ] || echo "No compilan: ${sin_compilar[*]}"
[ $muertos -eq ${#mutantes[@]} ]
