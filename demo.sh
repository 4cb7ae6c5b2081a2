#!/usr/bin/env bash
# The main job on a fresh demo database: installs what is missing, builds, writes the demo
# ERP database into ./trabajo and runs recodifica-lote on the sample pairs file (a copy to a
# new code, a change of case, a merge into an existing article and an unknown code), then a
# statistics-only run.
#
#   ./demo.sh             the batch job
#   ./demo.sh --ventana   the worksheet window on the same database (needs a display)
#   ./demo.sh --servidor  the batch job over ODBC, on the demo written into a throw-away
#                         PostgreSQL server (scripts/postgres.sh), stopped and removed at the end
#
# RECODIFICA_BUILD (build folder, default ./build) and RECODIFICA_TRABAJO (work folder,
# default ./trabajo) move them elsewhere.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${RECODIFICA_BUILD:-$raiz/build}"
trabajo="${RECODIFICA_TRABAJO:-$raiz/trabajo}"

ventana=0
servidor=0
case "${1:-}" in
  "") ;;
  --ventana) ventana=1 ;;
  --servidor) servidor=1 ;;
  -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) echo "Opcion desconocida: $1 (vea ./demo.sh --help)" >&2; exit 2 ;;
esac

if [ "$ventana" -eq 1 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No hay pantalla (DISPLAY o WAYLAND_DISPLAY): la ventana no puede abrirse." >&2
  echo "Sin ventana, ./demo.sh corre el trabajo por lotes." >&2
  exit 1
fi

"$raiz/scripts/dependencias.sh"
objetivos=(recodifica-demo recodifica-lote)
[ "$ventana" -eq 1 ] && objetivos+=(recodifica)
"$raiz/scripts/compilar.sh" --target "${objetivos[@]}"

programa() {
  local ruta
  ruta="$(find "$build" -type f -name "$1" -perm -u+x -not -path '*/CMakeFiles/*' | head -n 1)"
  [ -n "$ruta" ] || { echo "No se encontro $1 en $build" >&2; exit 1; }
  echo "$ruta"
}

mkdir -p "$trabajo"
base="$trabajo/demo.sqlite"
# The programs write their files (error file, cumulative log, KTERR.LOG) in the work folder.
export RECODIFICA_CARPETA="$trabajo"
export RECODIFICA_PARAMETROS="@Server=sqlite;@DbName=$base;@Usuario=OPERADOR;@Password=;"
if [ "$servidor" -eq 1 ]; then
  # The cluster's own login, named as its database: the ERP lets that user run every process.
  source "$raiz/scripts/postgres.sh"
  postgres_iniciar
  trap postgres_detener EXIT
  if [ -z "${RECODIFICA_PG_PUERTO:-}" ]; then
    echo "No se pudo iniciar PostgreSQL: ${RECODIFICA_PG_FALLO:-}" >&2
    exit 1
  fi
  export RECODIFICA_ODBC_SQLOLEDB="${RECODIFICA_ODBC_SQLOLEDB:-PostgreSQL Unicode}"
  base="base $RECODIFICA_PG_BASE en 127.0.0.1:$RECODIFICA_PG_PUERTO (PostgreSQL, se borra al terminar)"
  export RECODIFICA_PARAMETROS="@Server=127.0.0.1,$RECODIFICA_PG_PUERTO;@DbName=$RECODIFICA_PG_BASE;@Usuario=$RECODIFICA_PG_USUARIO;@Password=$RECODIFICA_PG_CLAVE;"
fi

if [ "$ventana" -eq 1 ]; then
  [ -f "$base" ] || "$(programa recodifica-demo)" "$base"
  echo "Abriendo la planilla sobre $base (archivo de pares de ejemplo: $raiz/demo/pares-ejemplo.csv)"
  exec "$(programa recodifica)" "$RECODIFICA_PARAMETROS"
fi

lote="$(programa recodifica-lote)"
if [ "$servidor" -eq 1 ]; then
  "$(programa recodifica-demo)" --parametros "$RECODIFICA_PARAMETROS"
else
  "$(programa recodifica-demo)" "$base"
fi
rm -f "$trabajo/Recodificado.txt" "$trabajo"/ErrCod*.txt "$trabajo/informe.htm"

echo
echo "== 1. Recodificacion de $raiz/demo/pares-ejemplo.csv"
cat "$raiz/demo/pares-ejemplo.csv"
echo
estado=0
"$lote" --archivo "$raiz/demo/pares-ejemplo.csv" --permite-existentes --informe "$trabajo/informe.htm" || estado=$?

echo
echo "== 2. Solo estadisticas: $raiz/demo/pares-estadisticas.csv"
cat "$raiz/demo/pares-estadisticas.csv"
echo
estado2=0
"$lote" --archivo "$raiz/demo/pares-estadisticas.csv" --solo-estadisticas || estado2=$?

echo
echo "== Resultado"
echo "Estado de salida: $estado (recodificacion), $estado2 (estadisticas)"
echo "Base de datos:        $base"
echo "Informe HTML:         $trabajo/informe.htm"
echo "Registro acumulado:   $trabajo/Recodificado.txt"
echo "Archivo de errores:   $(ls "$trabajo"/ErrCod*.txt 2>/dev/null | head -n 1)"
[ "$servidor" -eq 1 ] || echo "Ventana sobre la misma base: ./demo.sh --ventana"
[ "$estado" -le 1 ] && [ "$estado2" -le 1 ]
