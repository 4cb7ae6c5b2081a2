#!/usr/bin/env bash
# Makes the exports of pares.ods (a two-column sheet with a title row) with LibreOffice Calc headless (Debian: libreoffice-calc-nogui),
# one per export setting. Only to remake the fixtures: neither the build nor the tests run it.
# CSV filter options: separator, text delimiter (34 = "), character set (76 UTF-8, 1 Windows-1252),
# first line, cell formats, language, quote all text cells.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
perfil="$(mktemp -d)"
trap 'rm -rf "$perfil"' EXIT
exporta() { # name, filter
    soffice -env:UserInstallation="file://$perfil" --headless --convert-to "$2" --outdir "$perfil/salida" pares.ods >/dev/null
    mv "$perfil/salida/pares.${2%%:*}" "$1"
}
exporta pares-simple.csv 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false'
exporta pares-comillas.csv 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true'
exporta pares-punto-y-coma.csv 'csv:Text - txt - csv (StarCalc):59,34,76,1,,0,false'
exporta pares-1252.csv 'csv:Text - txt - csv (StarCalc):44,34,1,1,,0,false'
exporta pares.xlsx 'xlsx:Calc MS Excel 2007 XML'
