#include "DiagnosticoOdbc.h"

#include <QVarLengthArray>

namespace odbc {

long NumeroAdo(const QString& sqlState, Contexto contexto) {
    // Whatever stops a connection from opening (a login time-out too) is the generic failure.
    if (contexto == Contexto::Conexion)
        return NumerosError::FallaGenericaProveedor;
    // PostgreSQL reports an undefined table as 42P01 where others use 42S02.
    if (sqlState == u"42S02" || sqlState == u"42P01")
        return NumerosError::ObjetoInexistente;
    if (sqlState.startsWith(u"23"))
        return NumerosError::ViolacionIntegridad;
    if (sqlState.startsWith(u"42") || sqlState.startsWith(u"37"))
        return NumerosError::ErrorEnComando;
    // Data exceptions are no error in the command text: the provider reports a value that
    // does not fit (truncation 22001, overflow 22003, division by zero 22012) apart from one
    // that cannot be converted (the rest of class 22).
    if (sqlState == u"22001" || sqlState == u"22003" || sqlState == u"22012")
        return NumerosError::DesbordeDatos;
    if (sqlState.startsWith(u"22"))
        return NumerosError::ConversionDatos;
    // A deadlock victim or a serialization failure: the provider's generic failure.
    if (sqlState.startsWith(u"40"))
        return NumerosError::FallaGenericaProveedor;
    // PostgreSQL reports its statement time-out as a cancelled query (57014).
    if (sqlState == u"HYT00" || sqlState == u"HYT01" || sqlState == u"57014")
        return TiempoAgotado;
    // Connection exceptions, and the server shutting the session down (57P01..57P03).
    if (sqlState.startsWith(u"08") || sqlState.startsWith(u"57P"))
        return NumerosError::FallaGenericaProveedor;
    return contexto == Contexto::Conexion ? NumerosError::FallaGenericaProveedor
                                          : NumerosError::ErrorEnComando;
}

QList<ado::Error> Diagnosticos(SQLSMALLINT tipo, SQLHANDLE handle, bool esFalla, Contexto contexto,
                               const QString& fuente) {
    QList<ado::Error> registros;
    if (handle == SQL_NULL_HANDLE)
        return registros;
    for (SQLSMALLINT numero = 1;; ++numero) {
        SQLWCHAR estado[6] = {};
        SQLINTEGER nativo = 0;
        QVarLengthArray<SQLWCHAR, 512> mensaje(512);
        SQLSMALLINT largo = 0;
        SQLRETURN rc = SQLGetDiagRecW(tipo, handle, numero, estado, &nativo, mensaje.data(),
                                      SQLSMALLINT(mensaje.size()), &largo);
        if (rc == SQL_SUCCESS_WITH_INFO && largo >= mensaje.size()) {
            mensaje.resize(largo + 1);
            rc = SQLGetDiagRecW(tipo, handle, numero, estado, &nativo, mensaje.data(),
                                SQLSMALLINT(mensaje.size()), &largo);
        }
        if (!SQL_SUCCEEDED(rc))
            break;
        ado::Error error;
        error.SQLState = DeAncho(estado, 5);
        error.NativeError = nativo;
        error.Description = DeAncho(mensaje.data(), qMin<qsizetype>(largo, mensaje.size() - 1));
        error.Number = esFalla ? NumeroAdo(error.SQLState, contexto) : 0;
        error.Source = fuente;
        registros.append(std::move(error));
    }
    return registros;
}

bool EsAvisoDeContexto(const ado::Error& registro) {
    return registro.Number == 0 && (registro.NativeError == 5701 || registro.NativeError == 5703);
}

void AgregarInformacion(const QList<ado::Error>& registros, bool deConexion, ado::Errors& errores) {
    for (const ado::Error& registro : registros) {
        if (deConexion || EsAvisoDeContexto(registro))
            errores.AgregarAviso(registro);
        else
            errores.Agregar(registro);
    }
}

ErrorEjecucion Falla(const QList<ado::Error>& registros, Contexto contexto, ado::Errors& errores,
                     const QString& fuente) {
    for (const ado::Error& registro : registros)
        errores.Agregar(registro);
    if (registros.isEmpty()) {
        const long numero = NumeroAdo({}, contexto);
        QString texto = QStringLiteral("El controlador ODBC informó una falla sin detalle.");
        errores.Agregar({numero, texto, {}, 0, fuente});
        return ErrorEjecucion(numero, texto, fuente);
    }
    return ErrorEjecucion(registros.first().Number, registros.first().Description, fuente);
}

} // namespace odbc
