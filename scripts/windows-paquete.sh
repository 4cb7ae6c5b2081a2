#!/usr/bin/env bash
# windows-paquete.sh BUILD PREFIJO: puts the Windows programs built in BUILD together with every
# DLL they load (from PREFIJO, where Qt, SQLite and libsodium for Windows are, and MinGW's
# runtime), Qt's window and style plugins, its Spanish translations, the manual pages as text and
# the sample pairs into BUILD/recodifica-<version>-windows-x64.zip; makes the installer
# BUILD/recodifica-<version>-setup.exe; then runs the demo job under Wine from the unpacked zip.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "$1" && pwd)"
prefijo="$2"
version="$(sed -n 's/^set(CPACK_PACKAGE_VERSION \(.*\))$/\1/p' "$raiz/instalacion/CMakeLists.txt")"
nombre="recodifica-$version-windows-x64"
carpeta="$build/$nombre"
WINE="${WINE:-/usr/lib/wine/wine64}"

falla() {
  echo "windows-paquete: $*" >&2
  exit 1
}

rm -rf "$carpeta"
mkdir -p "$carpeta/platforms" "$carpeta/styles" "$carpeta/translations" "$carpeta/doc" "$carpeta/demo"
cp "$build/src/recode/ventana/recodifica.exe" "$build/src/recode/proceso/recodifica-lote.exe" \
  "$build/demo/generador/recodifica-demo.exe" "$carpeta/"
cp "$prefijo/plugins/platforms/qwindows.dll" "$prefijo/plugins/platforms/qoffscreen.dll" "$carpeta/platforms/"
cp "$prefijo"/plugins/styles/*.dll "$carpeta/styles/"
cp /usr/share/qt6/translations/qtbase_es.qm "$carpeta/translations/"
# Qt looks for its plugins and translations beside the programs, not where it was built.
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' >"$carpeta/qt.conf"

# Every DLL the programs and plugins load, found by following their import tables.
buscar=("$prefijo/bin" "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
  /usr/x86_64-w64-mingw32/lib)
pendientes=("$carpeta"/*.exe "$carpeta"/platforms/*.dll "$carpeta"/styles/*.dll)
while [ ${#pendientes[@]} -gt 0 ]; do
  archivo="${pendientes[0]}"
  pendientes=("${pendientes[@]:1}")
  for dll in $(x86_64-w64-mingw32-objdump -p "$archivo" | sed -n 's/^\s*DLL Name: //p'); do
    [ -f "$carpeta/$dll" ] && continue
    for dir in "${buscar[@]}"; do
      if [ -f "$dir/$dll" ]; then
        cp "$dir/$dll" "$carpeta/"
        pendientes+=("$carpeta/$dll")
        break
      fi
    done
  done
done
x86_64-w64-mingw32-strip "$carpeta"/*.exe "$carpeta"/*.dll "$carpeta"/*/*.dll

for pagina in "$build"/instalacion/man/*.1.gz; do
  zcat "$pagina" | groff -mandoc -Tutf8 -P-cbou | sed 's/$/\r/' >"$carpeta/doc/$(basename "$pagina" .1.gz).txt"
done
for pares in pares-ejemplo.csv pares-estadisticas.csv pares.csv; do
  cp "$raiz/demo/$pares" "$carpeta/demo/"
done

rm -f "$build/$nombre.zip"
(cd "$build" && cmake -E tar cf "$nombre.zip" --format=zip "$nombre")
makensis -V2 -DVERSION="$version" -DCARPETA="$carpeta" -DSALIDA="$build/recodifica-$version-setup.exe" \
  "$raiz/instalacion/windows/recodifica.nsi"
echo "Zip: $build/$nombre.zip ($(du -h "$build/$nombre.zip" | cut -f1))"
echo "Instalador: $build/recodifica-$version-setup.exe ($(du -h "$build/recodifica-$version-setup.exe" | cut -f1))"

# The demo job from the unpacked zip, as an operator would run it: in a Windows of its own, with
# nothing but the zip's DLLs and plugins to find.
escena="$(mktemp -d "${TMPDIR:-/tmp}/recodifica-windows.XXXXXX")"
trap '/usr/lib/wine/wineserver64 -k 2>/dev/null || true; rm -rf -- "$escena"' EXIT
export WINEPREFIX="$escena/wine"
unset WINEPATH
(cd "$escena" && cmake -E tar xf "$build/$nombre.zip")
cd "$escena/$nombre"
"$WINE" recodifica-demo.exe demo.sqlite >demo.txt 2>&1 || { cat demo.txt >&2; falla "recodifica-demo.exe"; }
grep -q "Base escrita" demo.txt || { cat demo.txt >&2; falla "recodifica-demo.exe no escribio la base"; }
estado=0
RECODIFICA_PARAMETROS="@Server=sqlite;@DbName=demo.sqlite;@Usuario=OPERADOR;@Password=;" \
  "$WINE" recodifica-lote.exe --archivo 'demo\pares-ejemplo.csv' --permite-existentes \
  --informe informe.htm >lote.txt 2>&1 || estado=$?
[ "$estado" -eq 0 ] || { cat lote.txt >&2; falla "recodifica-lote.exe termino con $estado"; }
grep -q "Fila 1 (línea 1): 1001 -> TOR-1001: recodificado (copia)" lote.txt || { cat lote.txt >&2; falla "la corrida"; }
[ -s informe.htm ] || falla "falta el informe"
RECODIFICA_CERRAR_AL_INICIAR=1 RECODIFICA_OPERADOR=consola "$WINE" recodifica.exe -platform offscreen \
  "@Server=sqlite; @DbName=demo.sqlite; @Usuario=OPERADOR; @Password=;" >ventana.txt 2>&1 ||
  { cat ventana.txt >&2; falla "la ventana no abrio"; }
echo "Demostracion bajo Wine: base, corrida por lotes y ventana, desde el zip"

# The installer, silent: Program Files and the Start menu, then the uninstaller takes them away.
programa="$WINEPREFIX/drive_c/Program Files/recodifica"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/recodifica"
"$WINE" "$build/recodifica-$version-setup.exe" /S
[ -f "$programa/recodifica.exe" ] && [ -f "$programa/platforms/qwindows.dll" ] && [ -f "$menu/recodifica.lnk" ] ||
  falla "el instalador no dejo el programa y su entrada de menu"
"$WINE" "$programa/desinstalar.exe" /S
# The uninstaller runs from a copy of itself and returns at once.
/usr/lib/wine/wineserver64 -w
[ ! -e "$programa" ] && [ ! -e "$menu" ] || falla "el desinstalador dejo archivos"
echo "Instalador probado bajo Wine: instala y desinstala"
