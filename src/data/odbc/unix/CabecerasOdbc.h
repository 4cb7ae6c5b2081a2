#pragma once

// The ODBC API's headers, as this system needs them included.
#include <sql.h>
#include <sqlext.h>
