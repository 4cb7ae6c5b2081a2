#pragma once

#include <QString>

// bench_proceso --servidor: the job of recodifica-lote against the throw-away PostgreSQL that
// scripts/postgres.sh starts (its RECODIFICA_PG_* variables), through a relay of its own that
// adds a set delay each way (Relevo). The demo ERP of ARTICULOS articles is written there once;
// every run then works on a fresh copy of it: one transaction per pair, grouped by agrupar, and
// the dry run, each at 0 and 1 ms each way. Prints, per mode and delay, the seconds per pair of
// the recode phase and the exchanges per pair (the program's own and the driver's), counted
// against the same job on one pair so that what a run does once is left out.
int MideServidor(const QString& archivoPares, int pares, int articulos, int agrupar);
