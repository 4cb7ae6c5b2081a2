#!/usr/bin/env bash
# Installs the built programs outside the source tree twice, with `cmake --install` into a
# scratch prefix and from the Debian package (`cpack -G DEB`, unpacked with dpkg-deb -x into a
# scratch root), and in each tree runs recodifica-lote --help, recodifica-demo, the demo job,
# the window (offscreen, closed at once) and man recodifica-lote.
#
# The prefix tree's programs may write in their own folder, which is then the application
# folder; the package's run as a user who may not (as /usr/bin), so their files must go to
# that user's ~/.local/share/recodifica.
#
# RECODIFICA_BUILD names the build folder (default ./build), built beforehand (./test.sh).
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${RECODIFICA_BUILD:-$raiz/build}"

escena="$(mktemp -d "${TMPDIR:-/tmp}/recodifica-instalacion.XXXXXX")"
trap 'chmod -R u+w "$escena"; rm -rf -- "$escena"' EXIT
chmod 755 "$escena"

falla() {
    echo "prueba-instalacion: $*" >&2
    exit 1
}

# contiene ARCHIVO TEXTO...: every text is a line, or part of one, of the file.
contiene() {
    local archivo="$1" texto
    shift
    for texto in "$@"; do
        grep -qF -- "$texto" "$archivo" || { cat "$archivo" >&2; falla "falta \"$texto\" en $archivo"; }
    done
}

# probar ARBOL COMO CARPETA_ESPERADA: the programs under ARBOL (bin/, share/), run as COMO
# ("" for this user) from a work folder outside the source tree.
probar() {
    local arbol="$1" usuario="$2" esperada="$3"
    local trabajo="$escena/trabajo-$(basename "$arbol")"
    local casa="$trabajo/casa"
    mkdir -p "$casa"
    local como=(env)
    if [ -n "$usuario" ]; then
        chown -R "$usuario" "$trabajo"
        como=(runuser -u "$usuario" -- env)
    fi
    local base="$trabajo/demo.sqlite"
    # No display either: --help must answer without opening a window.
    como+=(-u RECODIFICA_CARPETA -u RECODIFICA_DATOS -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u DISPLAY
        -u WAYLAND_DISPLAY HOME="$casa"
        RECODIFICA_PARAMETROS="@Server=sqlite;@DbName=$base;@Usuario=OPERADOR;@Password=;")
    esperada="${esperada//@CASA@/$casa}"
    echo "== $arbol (carpeta de la aplicacion: $esperada)"

    cd "$trabajo"
    "${como[@]}" "$arbol/bin/recodifica-lote" --help >ayuda.txt
    contiene ayuda.txt "Uso: recodifica-lote" "man recodifica-lote"
    # --help answers in Spanish and opens no window.
    "${como[@]}" "$arbol/bin/recodifica" --help >ayuda.txt
    contiene ayuda.txt "Uso: recodifica" "man recodifica"
    "${como[@]}" "$arbol/bin/recodifica-demo" --help >ayuda.txt
    contiene ayuda.txt "Uso: recodifica-demo" "man recodifica-demo"
    "${como[@]}" "$arbol/bin/recodifica-demo" "$base" >demo.txt
    contiene demo.txt "Base escrita: $base"

    local estado=0
    "${como[@]}" "$arbol/bin/recodifica-lote" --archivo "$arbol/share/recodifica/pares-ejemplo.csv" \
        --permite-existentes --informe "$trabajo/informe.htm" >lote.txt 2>&1 || estado=$?
    [ "$estado" -eq 0 ] || { cat lote.txt >&2; falla "recodifica-lote termino con $estado"; }
    contiene lote.txt "Fila 1 (línea 1): 1001 -> TOR-1001: recodificado (copia)" \
        "Fila 3 (línea 3): PIN-04 -> PIN-10: recodificado (fusion)" \
        "Informe: $trabajo/informe.htm" \
        "Registro acumulado: $esperada/Recodificado.txt"
    "${como[@]}" "$arbol/bin/recodifica-lote" --archivo "$arbol/share/recodifica/pares-estadisticas.csv" \
        --solo-estadisticas >>lote.txt 2>&1 || { cat lote.txt >&2; falla "la corrida de estadisticas fallo"; }
    contiene lote.txt "Fila 1 (línea 1): 3001 -> ARA-3001: recodificado (estadisticas)"
    # An answer is shown by its button's name, never by its number.
    if grep -E -- '-> [0-9]+$' lote.txt >&2; then falla "una respuesta aparece como numero"; fi
    [ -s "$esperada/Recodificado.txt" ] || falla "falta $esperada/Recodificado.txt"
    [ -s "$trabajo/informe.htm" ] || falla "falta el informe"

    QT_QPA_PLATFORM=offscreen RECODIFICA_CERRAR_AL_INICIAR=1 RECODIFICA_OPERADOR=consola \
        "${como[@]}" "$arbol/bin/recodifica" >ventana.txt 2>&1 || { cat ventana.txt >&2; falla "la ventana no abrio"; }

    LC_ALL=C.UTF-8 MANPATH="$arbol/share/man" MANWIDTH=80 MAN_DISABLE_SECCOMP=1 man recodifica-lote >man.txt 2>&1 ||
        { cat man.txt >&2; falla "man recodifica-lote"; }
    contiene man.txt "recodifica-lote - recodifica artículos sin ventana" "ESTADO DE SALIDA"
    for pagina in recodifica recodifica-lote recodifica-demo; do
        LC_ALL=C.UTF-8 MANWIDTH=60 MAN_DISABLE_SECCOMP=1 man -l "$arbol/share/man/man1/$pagina.1.gz" >man.txt 2>&1 ||
            { cat man.txt >&2; falla "man -l $pagina.1.gz"; }
        contiene man.txt "$pagina - "
        # No word split by hyphenation (groff marks the split with U+2010, not the plain hyphen).
        if grep -F -- '‐' man.txt >&2; then falla "$pagina.1 parte palabras"; fi
    done
    [ -f "$arbol/share/applications/recodifica.desktop" ] || falla "falta la entrada de escritorio"
    contiene "$arbol/share/applications/recodifica.desktop" "Icon=recodifica"
    [ -f "$arbol/share/icons/hicolor/scalable/apps/recodifica.svg" ] || falla "falta el icono"
    [ -f "$arbol/share/recodifica/parametros.ejemplo" ] || falla "falta parametros.ejemplo"
    cd "$escena"
}

inicio=$SECONDS

# 1. cmake --install into a scratch prefix, writable by whoever runs this.
cmake --install "$build" --prefix "$escena/prefijo" >"$escena/instalar.txt"
probar "$escena/prefijo" "" "$escena/prefijo/bin"

# 2. The Debian package: its declared dependencies, then unpacked under a scratch root with
#    a bin/ its user may not write in.
(cd "$build" && cpack -G DEB -B "$escena/paquete" >"$escena/cpack.txt") ||
    { cat "$escena/cpack.txt" >&2; falla "cpack -G DEB"; }
paquete="$(ls "$escena"/paquete/recodifica_*.deb)"
dpkg-deb -f "$paquete" Package Version Depends Recommends
depende="$(dpkg-deb -f "$paquete" Depends)"
for biblioteca in libqt6core6 libqt6widgets6 libsqlite3-0 libodbc2 libsodium23 qt6-qpa-plugins libqt6svg6 \
    qt6-translations-l10n; do
    [[ "$depende" == *"$biblioteca"* ]] || falla "el paquete no depende de $biblioteca"
done
[[ "$(dpkg-deb -f "$paquete" Recommends)" == *tdsodbc* ]] || falla "el paquete no recomienda tdsodbc"
dpkg-deb -x "$paquete" "$escena/raiz"
chmod a-w "$escena/raiz/usr/bin"
usuario=""
[ "$(id -u)" -ne 0 ] || usuario=nobody
probar "$escena/raiz/usr" "$usuario" "@CASA@/.local/share/recodifica"

echo "Instalacion probada en $((SECONDS - inicio)) s"
