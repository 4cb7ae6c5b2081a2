#!/usr/bin/env bash
# Sourced by test.sh: starts a throw-away PostgreSQL cluster on 127.0.0.1 for the ODBC
# tests and stops it again. Nothing is left running and the cluster's folder is removed.
#
# Exports, once the server answers:
#   RECODIFICA_PG_PUERTO   port on 127.0.0.1
#   RECODIFICA_PG_DATOS    the cluster's data folder
#   RECODIFICA_PG_BIN      the folder of the server's programs
#   RECODIFICA_PG_USUARIO, RECODIFICA_PG_CLAVE, RECODIFICA_PG_BASE   login and database for the tests
#   RECODIFICA_PG_CTL      a command that runs pg_ctl on the cluster as its owner
#                          ("$RECODIFICA_PG_CTL stop" / "$RECODIFICA_PG_CTL start")
#   ODBCSYSINI             the cluster's folder, holding the system's ODBC driver list with
#                          the drivers' own logs off
# and always RECODIFICA_PG_EXIGIDO=1, so that the ODBC tests fail (rather than skip) when
# the server could not be started; RECODIFICA_PG_FALLO then says why.

postgres_iniciar() {
    export RECODIFICA_PG_EXIGIDO=1
    unset RECODIFICA_PG_FALLO RECODIFICA_PG_PUERTO
    local bin
    bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)"
    if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
        _postgres_fallo "no PostgreSQL server programs under /usr/lib/postgresql"
        return 0
    fi

    # The server refuses to run as root: the cluster then belongs to the postgres account.
    local como=()
    if [ "$(id -u)" -eq 0 ]; then
        if ! id postgres >/dev/null 2>&1; then
            _postgres_fallo "running as root and there is no postgres account to own the cluster"
            return 0
        fi
        como=(runuser -u postgres --)
    fi

    local carpeta
    carpeta="$(mktemp -d "${TMPDIR:-/tmp}/recodifica-pg.XXXXXX")"
    chmod 755 "$carpeta"
    [ ${#como[@]} -eq 0 ] || chown postgres: "$carpeta"
    export RECODIFICA_PG_CARPETA="$carpeta"
    export RECODIFICA_PG_BIN="$bin"
    export RECODIFICA_PG_DATOS="$carpeta/datos"
    export RECODIFICA_PG_USUARIO="recodifica"
    export RECODIFICA_PG_BASE="recodifica"
    # A fresh password for every cluster; it only lives as long as the cluster does.
    RECODIFICA_PG_CLAVE="$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')"
    export RECODIFICA_PG_CLAVE

    local clave="$carpeta/clave"
    (umask 077 && printf '%s\n' "$RECODIFICA_PG_CLAVE" >"$clave")
    [ ${#como[@]} -eq 0 ] || chown postgres: "$clave"
    if ! "${como[@]}" "$bin/initdb" -D "$RECODIFICA_PG_DATOS" -U "$RECODIFICA_PG_USUARIO" \
        --pwfile="$clave" --auth-local=scram-sha-256 --auth-host=scram-sha-256 \
        -E UTF8 --locale=C.UTF-8 >"$carpeta/initdb.log" 2>&1; then
        rm -f "$clave"
        _postgres_fallo "initdb failed" "$carpeta/initdb.log"
        return 0
    fi
    rm -f "$clave"

    cat >"$carpeta/pgctl" <<EOF
#!/usr/bin/env bash
exec ${como[*]} "$bin/pg_ctl" -D "$RECODIFICA_PG_DATOS" -l "$carpeta/servidor.log" -w -t 30 "\$@"
EOF
    chmod 755 "$carpeta/pgctl"
    export RECODIFICA_PG_CTL="$carpeta/pgctl"

    # A port that nobody listens on; retried when another process takes it meanwhile.
    local intento puerto
    for intento in 1 2 3 4 5; do
        puerto=$((20000 + RANDOM % 30000))
        (exec 3<>"/dev/tcp/127.0.0.1/$puerto") 2>/dev/null && continue
        {
            echo "listen_addresses = '127.0.0.1'"
            echo "port = $puerto"
            echo "unix_socket_directories = '$carpeta'"
            echo "fsync = off"
            echo "synchronous_commit = off"
            echo "full_page_writes = off"
        } >>"$RECODIFICA_PG_DATOS/postgresql.conf"
        if "$RECODIFICA_PG_CTL" start >/dev/null 2>&1; then
            export RECODIFICA_PG_PUERTO="$puerto"
            break
        fi
    done
    if [ -z "${RECODIFICA_PG_PUERTO:-}" ]; then
        _postgres_fallo "the server did not start" "$carpeta/servidor.log"
        return 0
    fi
    if ! PGPASSWORD="$RECODIFICA_PG_CLAVE" "$bin/createdb" -h 127.0.0.1 -p "$RECODIFICA_PG_PUERTO" \
        -U "$RECODIFICA_PG_USUARIO" "$RECODIFICA_PG_BASE" >"$carpeta/createdb.log" 2>&1; then
        unset RECODIFICA_PG_PUERTO
        _postgres_fallo "createdb failed" "$carpeta/createdb.log"
        return 0
    fi
    # The system's ODBC drivers without their communication logs, which would leave a file in
    # /tmp for every connection the tests make.
    local drivers
    drivers="$(odbcinst -j 2>/dev/null | sed -n 's/^DRIVERS\.*: //p' || true)"
    if [ -f "$drivers" ]; then
        sed -E 's/^(CommLog|Debug)[[:space:]]*=.*/\1=0/' "$drivers" >"$carpeta/odbcinst.ini"
        export ODBCSYSINI="$carpeta"
    fi
    echo "PostgreSQL for the ODBC tests on 127.0.0.1:$RECODIFICA_PG_PUERTO"
}

postgres_detener() {
    local carpeta="${RECODIFICA_PG_CARPETA:-}"
    [ -n "$carpeta" ] || return 0
    if [ -x "$carpeta/pgctl" ] && [ -f "${RECODIFICA_PG_DATOS:-}/postmaster.pid" ]; then
        "$carpeta/pgctl" stop -m immediate >/dev/null 2>&1 || true
    fi
    # Only the folder this cluster was made in.
    case "$carpeta" in
    */recodifica-pg.*) rm -rf -- "$carpeta" ;;
    esac
    unset RECODIFICA_PG_CARPETA RECODIFICA_PG_PUERTO RECODIFICA_PG_DATOS RECODIFICA_PG_CTL \
        RECODIFICA_PG_CLAVE ODBCSYSINI
}

# Records why the server is missing and shows the log that tells, before the folder goes.
_postgres_fallo() {
    export RECODIFICA_PG_FALLO="$1"
    echo "PostgreSQL for the ODBC tests: $1" >&2
    [ -z "${2:-}" ] || tail -n 20 "$2" >&2 2>/dev/null || true
}
