#pragma once

// Values bound to a statement's ? markers, so that texts, dates and numbers reach the driver
// as data, never as SQL text (no quoting, and no date format that depends on the login's
// language).

#include "ManejadorOdbc.h"

#include <QVariantList>
#include <vector>

namespace odbc {

class Parametros {
public:
    explicit Parametros(const QVariantList& valores);
    Parametros(const Parametros&) = delete;
    Parametros& operator=(const Parametros&) = delete;

    // Binds every value in order; the buffers stay owned here until the object goes.
    SQLRETURN Enlazar(SQLHSTMT stmt);

private:
    struct Parametro {
        SQLSMALLINT tipoC = SQL_C_WCHAR;
        SQLSMALLINT tipoSql = SQL_WVARCHAR;
        SQLULEN tamano = 1;
        SQLSMALLINT decimales = 0;
        std::vector<char> datos;
        SQLLEN indicador = 0;
    };
    std::vector<Parametro> m_parametros;
};

} // namespace odbc
