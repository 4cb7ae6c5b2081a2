#include "MotorOdbc.h"

#include "AislamientoOdbc.h"
#include "CadenaOdbc.h"
#include "DiagnosticoOdbc.h"
#include "EsquemaOdbc.h"
#include "IdentidadOdbc.h"
#include "LecturaOdbc.h"
#include "LexicoSql.h"
#include "MensajesAdo.h"
#include "ParametrosOdbc.h"
#include "Traductor.h"

#include <QMap>
#include <optional>

using namespace Qt::StringLiterals;

namespace odbc {

namespace {

constexpr long TransaccionYaIniciada = -2147168237; // 0x8004D013

bool ConexionPerdida(const QList<ado::Error>& registros) {
    for (const ado::Error& registro : registros)
        if (registro.SQLState.startsWith(u"08") || registro.SQLState.startsWith(u"57P"))
            return true;
    return false;
}

class MotorOdbc final : public ado::Motor {
public:
    ~MotorOdbc() override { Cerrar(); }

    void Abrir(const QString& cadenaConexion, const QString& usuario, const QString& clave,
               int tiempoConexion, ado::Errors& errores) override {
        if (Abierto())
            throw ErrorEjecucion(NumerosError::ObjetoAbierto, ado::mensajes::ObjetoAbierto());
        CadenaTraducida cadena;
        try {
            cadena = Traducir(cadenaConexion, usuario, clave);
        } catch (const ErrorEjecucion& e) {
            errores.Agregar({e.Number(), e.Description(), {}, 0, u"ODBC"_s});
            throw;
        }
        m_fuente = cadena.controlador.isEmpty() ? u"ODBC"_s : cadena.controlador;

        Manejador entorno(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
        if (!entorno)
            throw Falla({}, Contexto::Conexion, errores, m_fuente);
        SQLSetEnvAttr(entorno.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        Manejador conexion(SQL_HANDLE_DBC, entorno.get());
        if (!conexion)
            throw Falla(Diagnosticos(SQL_HANDLE_ENV, entorno.get(), true, Contexto::Conexion, m_fuente),
                        Contexto::Conexion, errores, m_fuente);
        // Without a login time-out some drivers wait for ever on a server that does not answer.
        SQLSetConnectAttrW(conexion.get(), SQL_ATTR_LOGIN_TIMEOUT,
                           reinterpret_cast<SQLPOINTER>(SQLULEN(qMax(0, tiempoConexion))), 0);
        const SQLRETURN rc = SQLDriverConnectW(conexion.get(), nullptr, Ancho(cadena.odbc), SQL_NTS, nullptr,
                                               0, nullptr, SQL_DRIVER_NOPROMPT);
        if (!SQL_SUCCEEDED(rc))
            throw Falla(Diagnosticos(SQL_HANDLE_DBC, conexion.get(), true, Contexto::Conexion, m_fuente),
                        Contexto::Conexion, errores, m_fuente);
        if (rc == SQL_SUCCESS_WITH_INFO)
            AgregarInformacion(
                Diagnosticos(SQL_HANDLE_DBC, conexion.get(), false, Contexto::Conexion, m_fuente), true,
                errores);
        m_entorno = std::move(entorno);
        m_conexion = std::move(conexion);
        m_dbms = TextoDeInformacion(SQL_DBMS_NAME);
        // The server reached decides the dialect: SQL Server takes the program's statements as
        // they are, PostgreSQL through the translator.
        m_traductor.reset();
        if (m_dbms.contains(u"PostgreSQL", Qt::CaseInsensitive) ||
            TextoDeInformacion(SQL_DRIVER_NAME).contains(u"psqlodbc", Qt::CaseInsensitive))
            m_traductor.emplace(traductor::Destino::Postgres);
        if (m_aislamiento != 0)
            AplicarAislamiento(errores);
    }

    void Cerrar() override {
        if (!m_conexion)
            return;
        // An unfinished transaction is never committed by closing.
        if (m_enTransaccion)
            SQLEndTran(SQL_HANDLE_DBC, m_conexion.get(), SQL_ROLLBACK);
        SQLDisconnect(m_conexion.get());
        m_conexion.Liberar();
        m_entorno.Liberar();
        m_enTransaccion = false;
    }

    bool Abierto() const override { return bool(m_conexion); }

    QVector<ado::Resultado> Ejecutar(const QString& sql, int tiempoComando, ado::Errors& errores) override {
        ExigirAbierta();
        m_tiempoComando = tiempoComando;
        QVector<traductor::Sentencia> sentencias;
        const QString texto = ParaElServidor(sql, errores, &sentencias);
        if (texto.isEmpty() && !sql.isEmpty())
            return {}; // nothing the server needs (SET options, comments)
        Manejador sentencia = NuevaSentencia(errores);
        const SQLHSTMT stmt = sentencia.get();

        QVector<ado::Resultado> resultados;
        std::optional<ErrorEjecucion> primera;
        QList<ado::Error> anteriores;
        int repetidas = 0;
        // Records a failure; true when the batch cannot go on: the connection is gone, or the
        // driver keeps reporting the same failure without moving on. Several statements of a
        // batch may well fail alike, so only a long run of the same failure stops the walk.
        auto registrarFalla = [&] {
            bool perdida = false;
            const QList<ado::Error> registros = RegistrosDeFalla(SQL_HANDLE_STMT, stmt, perdida);
            // A run of the same failure is recorded once.
            const bool repetida = Iguales(registros, anteriores);
            ado::Errors sinUso;
            ErrorEjecucion error = Falla(registros, Contexto::Comando, repetida ? sinUso : errores, m_fuente);
            if (!primera)
                primera = error;
            repetidas = repetida ? repetidas + 1 : 0;
            anteriores = registros;
            return perdida || repetidas >= 1000;
        };

        SQLRETURN rc = SQLExecDirectW(stmt, Ancho(texto), SQL_NTS);
        for (;;) {
            if (rc == SQL_ERROR) {
                if (registrarFalla())
                    break;
            } else if (rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO || rc == SQL_NO_DATA) {
                anteriores.clear();
                if (rc == SQL_SUCCESS_WITH_INFO)
                    AgregarInformacion(
                        Diagnosticos(SQL_HANDLE_STMT, stmt, false, Contexto::Comando, m_fuente), false,
                        errores);
                ado::Resultado resultado;
                SQLSMALLINT columnas = 0;
                if (rc != SQL_NO_DATA)
                    SQLNumResultCols(stmt, &columnas);
                if (columnas > 0) {
                    QList<ado::Error> avisos;
                    const SQLRETURN lectura = LeerFilas(stmt, resultado, avisos, m_fuente);
                    AgregarInformacion(avisos, false, errores);
                    if (!SQL_SUCCEEDED(lectura) && registrarFalla()) {
                        resultados.append(std::move(resultado));
                        break;
                    }
                } else {
                    SQLLEN afectados = -1;
                    if (!SQL_SUCCEEDED(SQLRowCount(stmt, &afectados)))
                        afectados = rc == SQL_NO_DATA ? 0 : -1;
                    resultado.afectados = long(afectados);
                }
                resultados.append(std::move(resultado));
            } else {
                registrarFalla();
                break;
            }
            rc = SQLMoreResults(stmt);
            if (rc == SQL_NO_DATA)
                break;
        }
        if (primera)
            throw *primera;
        // Only the statements that change rows report a count, as on SQL Server.
        if (m_traductor && resultados.size() == sentencias.size())
            for (qsizetype i = 0; i < resultados.size(); ++i)
                if (!resultados[i].tieneFilas && !traductor::CuentaFilas(sentencias[i].texto))
                    resultados[i].afectados = -1;
        return resultados;
    }

    // One statement with its ? markers bound to valores; the rows it affected, counting those
    // of any further results (triggers) too.
    long EjecutarConValores(const QString& sql, const QVariantList& valores, int tiempoComando,
                            ado::Errors& errores) override {
        ExigirAbierta();
        m_tiempoComando = tiempoComando;
        Manejador sentencia = NuevaSentencia(errores);
        const SQLHSTMT stmt = sentencia.get();
        Parametros parametros(valores);
        if (!SQL_SUCCEEDED(parametros.Enlazar(stmt)))
            throw FallaEn(SQL_HANDLE_STMT, stmt, errores);
        const QString texto = ParaElServidor(sql, errores);
        long afectados = 0;
        for (SQLRETURN rc = SQLExecDirectW(stmt, Ancho(texto), SQL_NTS); rc != SQL_NO_DATA;
             rc = SQLMoreResults(stmt)) {
            if (!SQL_SUCCEEDED(rc))
                throw FallaEn(SQL_HANDLE_STMT, stmt, errores);
            if (rc == SQL_SUCCESS_WITH_INFO)
                AgregarInformacion(Diagnosticos(SQL_HANDLE_STMT, stmt, false, Contexto::Comando, m_fuente),
                                   false, errores);
            SQLLEN filas = 0;
            if (SQL_SUCCEEDED(SQLRowCount(stmt, &filas)) && filas > 0)
                afectados += long(filas);
        }
        return afectados;
    }

    // The rows of a one-table query, with the columns that identify a row: the table's primary
    // key, else the identity column the result reports.
    ado::Resultado LeerParaEditar(const QString& sql, int tiempoComando, ado::Errors& errores,
                                  QString& columnaClave) override {
        columnaClave.clear();
        ExigirAbierta();
        m_tiempoComando = tiempoComando;
        Manejador sentencia = NuevaSentencia(errores);
        const SQLHSTMT stmt = sentencia.get();
        const SQLRETURN rc = SQLExecDirectW(stmt, Ancho(ParaElServidor(sql, errores)), SQL_NTS);
        if (!SQL_SUCCEEDED(rc))
            throw FallaEn(SQL_HANDLE_STMT, stmt, errores);
        SQLSMALLINT columnas = 0;
        SQLNumResultCols(stmt, &columnas);
        QList<SQLUSMALLINT> identidades;
        for (SQLUSMALLINT i = 1; i <= columnas; ++i) {
            SQLLEN automatica = SQL_FALSE;
            if (SQL_SUCCEEDED(SQLColAttributeW(stmt, i, SQL_DESC_AUTO_UNIQUE_VALUE, nullptr, 0, nullptr,
                                               &automatica)) &&
                automatica == SQL_TRUE)
                identidades.append(i);
        }
        ado::Resultado resultado;
        QList<ado::Error> avisos;
        if (columnas > 0 && !SQL_SUCCEEDED(LeerFilas(stmt, resultado, avisos, m_fuente)))
            throw FallaEn(SQL_HANDLE_STMT, stmt, errores);
        AgregarInformacion(avisos, false, errores);
        QStringList leidas;
        for (const ado::Field& campo : std::as_const(resultado.columnas))
            leidas << campo.Name;
        resultado.claves = ClavePrimaria(ado::sql::TablaUnica(sql), errores);
        for (const QString& clave : std::as_const(resultado.claves))
            if (!leidas.contains(clave, Qt::CaseInsensitive))
                resultado.claves.clear();
        if (resultado.claves.isEmpty() && identidades.size() == 1)
            resultado.claves << leidas.value(identidades.first() - 1);
        return resultado;
    }

    LecturaIdentidad ConsultaIdentidad(const QString& tabla, const QString& columna) const override {
        return odbc::LecturaIdentidad(m_dbms, tabla, columna);
    }

    void IniciarTransaccion(ado::Errors& errores) override {
        ExigirAbierta();
        if (m_enTransaccion)
            throw Propia(TransaccionYaIniciada, u"Sólo puede haber una transacción activa en esta sesión."_s,
                         errores);
        Comprobar(SQLSetConnectAttrW(m_conexion.get(), SQL_ATTR_AUTOCOMMIT,
                                     reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER),
                  errores);
        m_enTransaccion = true;
    }

    void ConfirmarTransaccion(ado::Errors& errores) override { Terminar(SQL_COMMIT, errores); }
    void DeshacerTransaccion(ado::Errors& errores) override { Terminar(SQL_ROLLBACK, errores); }

    ado::Resultado Esquema(int esquema, const QVariantList& restricciones, ado::Errors& errores) override {
        if (esquema != ado::adSchemaTables && esquema != ado::adSchemaColumns)
            throw Propia(OperacionNoAdmitida, u"El proveedor no admite esta operación."_s, errores);
        ExigirAbierta();
        // The program names tables as SQL Server's names, ignoring case; PostgreSQL's catalogue
        // holds the plain names folded to lower case.
        QVariantList nombres = restricciones;
        for (qsizetype i = 0; m_traductor && i < nombres.size(); ++i)
            if (!nombres[i].isNull() && (i < 3 || esquema == ado::adSchemaColumns))
                nombres[i] = nombres[i].toString().toLower();
        Manejador sentencia = NuevaSentencia(errores);
        if (!SQL_SUCCEEDED(ConsultarEsquema(m_conexion.get(), sentencia.get(), esquema, nombres)))
            throw FallaEn(SQL_HANDLE_STMT, sentencia.get(), errores);
        ado::Resultado catalogo;
        QList<ado::Error> avisos;
        const SQLRETURN rc = LeerFilas(sentencia.get(), catalogo, avisos, m_fuente);
        AgregarInformacion(avisos, false, errores);
        if (!SQL_SUCCEEDED(rc))
            throw FallaEn(SQL_HANDLE_STMT, sentencia.get(), errores);
        return ComoEsquemaAdo(esquema, catalogo);
    }

    void CambiarBase(const QString& base, ado::Errors& errores) override {
        ExigirAbierta();
        Comprobar(SQLSetConnectAttrW(m_conexion.get(), SQL_ATTR_CURRENT_CATALOG, Ancho(base), SQL_NTS),
                  errores);
    }

    void NivelAislamiento(int nivel, ado::Errors& errores) override {
        m_aislamiento = AislamientoOdbc(nivel);
        // Applied now when possible, else on opening; a running transaction keeps its level.
        if (m_aislamiento != 0 && Abierto() && !m_enTransaccion)
            AplicarAislamiento(errores);
    }

private:
    void ExigirAbierta() const {
        if (!Abierto())
            throw ErrorEjecucion(NumerosError::ConexionInvalida, ado::mensajes::ConexionInvalida());
    }

    // The statements in the dialect of the server reached, and them one by one in sentencias
    // when translated. A batch the translator refuses fails whole, before any of it is sent.
    QString ParaElServidor(const QString& sql, ado::Errors& errores,
                           QVector<traductor::Sentencia>* sentencias = nullptr) {
        if (!m_traductor)
            return sql;
        QVector<traductor::Sentencia> propias;
        QVector<traductor::Sentencia>& salida = sentencias ? *sentencias : propias;
        m_traductor->Traducir(sql, salida);
        if (salida.size() == 1 && salida.first().clase == traductor::Clase::Rechazo) {
            const QString estado = u"42000"_s;
            const ado::Error error{NumeroAdo(estado, Contexto::Comando), salida.first().texto, estado,
                                   salida.first().nativo, m_fuente};
            throw Falla({error}, Contexto::Comando, errores, m_fuente);
        }
        return traductor::Unir(salida);
    }

    Manejador NuevaSentencia(ado::Errors& errores) {
        Manejador sentencia(SQL_HANDLE_STMT, m_conexion.get());
        if (!sentencia)
            throw FallaEn(SQL_HANDLE_DBC, m_conexion.get(), errores);
        SQLSetStmtAttrW(sentencia.get(), SQL_ATTR_QUERY_TIMEOUT,
                        reinterpret_cast<SQLPOINTER>(SQLULEN(qMax(0, m_tiempoComando))), SQL_IS_UINTEGER);
        return sentencia;
    }

    // The columns of the table's primary key, as the catalog names them; none when the
    // driver cannot tell.
    QStringList ClavePrimaria(const QString& tabla, ado::Errors& errores) {
        QStringList claves;
        if (tabla.isEmpty())
            return claves;
        QString nombre = tabla, esquema;
        if (nombre.startsWith(u'[') && nombre.endsWith(u']'))
            nombre = nombre.mid(1, nombre.size() - 2);
        if (const qsizetype punto = nombre.lastIndexOf(u'.'); punto >= 0) {
            esquema = nombre.left(punto).remove(u'[').remove(u']');
            nombre = nombre.mid(punto + 1).remove(u'[').remove(u']');
        }
        Manejador sentencia = NuevaSentencia(errores);
        const SQLRETURN rc =
            SQLPrimaryKeysW(sentencia.get(), nullptr, 0, esquema.isEmpty() ? nullptr : Ancho(esquema),
                            esquema.isEmpty() ? 0 : SQL_NTS, Ancho(nombre), SQL_NTS);
        ado::Resultado catalogo;
        QList<ado::Error> avisos;
        if (!SQL_SUCCEEDED(rc) || !SQL_SUCCEEDED(LeerFilas(sentencia.get(), catalogo, avisos, m_fuente)))
            return claves;
        // COLUMN_NAME is the fourth column, KEY_SEQ the fifth.
        QMap<int, QString> enOrden;
        for (const auto& fila : std::as_const(catalogo.filas))
            enOrden.insert(fila.value(4).toInt(), fila.value(3).toString());
        return enOrden.values();
    }

    QString TextoDeInformacion(SQLUSMALLINT tipo) const {
        SQLWCHAR texto[256] = {};
        SQLSMALLINT largo = 0;
        if (!SQL_SUCCEEDED(SQLGetInfoW(m_conexion.get(), tipo, texto, sizeof(texto), &largo)))
            return {};
        return DeAncho(texto, qMin<qsizetype>(largo / qsizetype(sizeof(SQLWCHAR)), 255));
    }

    // A level the driver refuses gives way, once, to the nearest one it supports, which is
    // remembered; when none can be set the driver's own level stays. Neither is a failure of
    // the caller's transaction: the refusals are kept as notices.
    void AplicarAislamiento(ado::Errors& errores) {
        if (FijarAislamiento(m_aislamiento, errores))
            return;
        SQLUINTEGER admitidos = 0;
        if (!SQL_SUCCEEDED(SQLGetInfoW(m_conexion.get(), SQL_TXN_ISOLATION_OPTION, &admitidos,
                                       sizeof(admitidos), nullptr)))
            admitidos = 0;
        m_aislamiento = AislamientoCercano(m_aislamiento, admitidos);
        if (m_aislamiento != 0 && !FijarAislamiento(m_aislamiento, errores))
            m_aislamiento = 0;
    }

    bool FijarAislamiento(SQLULEN nivel, ado::Errors& errores) {
        const SQLRETURN rc = SQLSetConnectAttrW(m_conexion.get(), SQL_ATTR_TXN_ISOLATION,
                                                reinterpret_cast<SQLPOINTER>(nivel), SQL_IS_UINTEGER);
        if (rc != SQL_SUCCESS)
            AgregarInformacion(
                Diagnosticos(SQL_HANDLE_DBC, m_conexion.get(), false, Contexto::Comando, m_fuente), true,
                errores);
        return SQL_SUCCEEDED(rc);
    }

    // Commit or rollback, then back to one transaction per statement. A failed end leaves the
    // transaction open, so that the caller can still roll it back.
    void Terminar(SQLSMALLINT como, ado::Errors& errores) {
        ExigirAbierta();
        if (!m_enTransaccion)
            throw Propia(ado::numeros::SinTransaccion, ado::mensajes::SinTransaccion(), errores);
        Comprobar(SQLEndTran(SQL_HANDLE_DBC, m_conexion.get(), como), errores);
        m_enTransaccion = false;
        Comprobar(SQLSetConnectAttrW(m_conexion.get(), SQL_ATTR_AUTOCOMMIT,
                                     reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER),
                  errores);
    }

    // A call on the connection handle: its warnings are kept, its failure raised.
    void Comprobar(SQLRETURN rc, ado::Errors& errores) {
        if (!SQL_SUCCEEDED(rc))
            throw FallaEn(SQL_HANDLE_DBC, m_conexion.get(), errores);
        if (rc == SQL_SUCCESS_WITH_INFO)
            AgregarInformacion(
                Diagnosticos(SQL_HANDLE_DBC, m_conexion.get(), false, Contexto::Comando, m_fuente), true,
                errores);
    }

    // The failure's records. A lost connection (as the SQLSTATE says, or as the driver answers
    // when asked, since some report it under a stale SQLSTATE) is the generic provider failure.
    QList<ado::Error> RegistrosDeFalla(SQLSMALLINT tipo, SQLHANDLE handle, bool& perdida) const {
        QList<ado::Error> registros = Diagnosticos(tipo, handle, true, Contexto::Comando, m_fuente);
        perdida = ConexionPerdida(registros) || Muerta();
        if (perdida)
            for (ado::Error& registro : registros)
                registro.Number = NumerosError::FallaGenericaProveedor;
        return registros;
    }

    ErrorEjecucion FallaEn(SQLSMALLINT tipo, SQLHANDLE handle, ado::Errors& errores) const {
        bool perdida = false;
        return Falla(RegistrosDeFalla(tipo, handle, perdida), Contexto::Comando, errores, m_fuente);
    }

    bool Muerta() const {
        SQLUINTEGER muerta = SQL_CD_FALSE;
        return SQL_SUCCEEDED(SQLGetConnectAttrW(m_conexion.get(), SQL_ATTR_CONNECTION_DEAD, &muerta,
                                                SQL_IS_UINTEGER, nullptr)) &&
               muerta == SQL_CD_TRUE;
    }

    // A failure this layer detects itself, recorded like the driver's.
    ErrorEjecucion Propia(long numero, const QString& texto, ado::Errors& errores) const {
        errores.Agregar({numero, texto, {}, 0, m_fuente});
        return ErrorEjecucion(numero, texto, m_fuente);
    }

    static bool Iguales(const QList<ado::Error>& a, const QList<ado::Error>& b) {
        if (a.size() != b.size() || a.isEmpty())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (a[i].SQLState != b[i].SQLState || a[i].NativeError != b[i].NativeError ||
                a[i].Description != b[i].Description)
                return false;
        return true;
    }

    Manejador m_entorno;
    Manejador m_conexion;
    QString m_fuente = u"ODBC"_s;
    bool m_enTransaccion = false;
    int m_tiempoComando = 30;
    SQLULEN m_aislamiento = 0;
    QString m_dbms;                                  // the server's product name, as the driver reports it
    std::optional<traductor::Traductor> m_traductor; // for a server that does not speak T-SQL
};

} // namespace

namespace {
FabricaMotorOdbc& Sustituto() {
    static FabricaMotorOdbc fabrica;
    return fabrica;
}
} // namespace

std::unique_ptr<ado::Motor> CrearMotorOdbc() {
    if (Sustituto())
        return Sustituto()();
    return std::make_unique<MotorOdbc>();
}

void SustituyeMotorOdbc(FabricaMotorOdbc fabrica) {
    Sustituto() = std::move(fabrica);
}

} // namespace odbc
