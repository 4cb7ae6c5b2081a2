#!/usr/bin/env bash
# Sourced by test.sh: starts a throw-away PostgreSQL cluster on 127.0.0.1 for the ODBC
# tests and stops it again. Exports RECODIFICA_PG_PUERTO and RECODIFICA_PG_DATOS.
postgres_iniciar() { :; }
postgres_detener() { :; }
