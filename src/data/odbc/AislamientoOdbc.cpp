/*
 * Maps ADO isolation levels to ODBC ones and picks a substitute from a driver's bitmask of
 * admitted levels; Niveles runs from weakest to strictest.
 */
#include "AislamientoOdbc.h"

namespace odbc {

namespace {
constexpr SQLULEN Niveles[] = {SQL_TXN_READ_UNCOMMITTED, SQL_TXN_READ_COMMITTED, SQL_TXN_REPEATABLE_READ,
                               SQL_TXN_SERIALIZABLE};
constexpr int CantidadNiveles = 4;
} // namespace

SQLULEN AislamientoOdbc(int nivel) {
    switch (nivel) {
    case 256:
        return SQL_TXN_READ_UNCOMMITTED;
    case 4096:
        return SQL_TXN_READ_COMMITTED;
    case 65536:
        return SQL_TXN_REPEATABLE_READ;
    case 1048576:
        return SQL_TXN_SERIALIZABLE;
    default:
        return 0;
    }
}

// The requested level itself is never tested. For example, REPEATABLE_READ with only
// READ_COMMITTED and SERIALIZABLE admitted gives SERIALIZABLE. A value not in Niveles leaves
// indice at 4, so only the downward loop runs and the strictest admitted level is returned.
SQLULEN AislamientoCercano(SQLULEN pedido, SQLUINTEGER admitidos) {
    int indice = 0;
    while (indice < CantidadNiveles && Niveles[indice] != pedido)
        ++indice;
    for (int i = indice + 1; i < CantidadNiveles; ++i)
        if (admitidos & Niveles[i])
            return Niveles[i];
    for (int i = indice - 1; i >= 0; --i)
        if (admitidos & Niveles[i])
            return Niveles[i];
    return 0;
}

} // namespace odbc
