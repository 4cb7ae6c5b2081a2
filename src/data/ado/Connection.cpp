/*
 * Connection keeps a Motor and runs everything through it. Before each operation MotorAbierto
 * checks that the engine is open and hands it the current command time-out. Each call then clears
 * the error list, so the list only ever tells of that call. Execute folds the engine's results
 * into a count of affected rows and per-statement counts, and builds one Recordset that also
 * queues the later row sets.
 */
#include "Ado.h"
#include "CadenaConexion.h"
#include "MensajesAdo.h"
#include "Motor.h"
#include "RegistroMotores.h"

namespace ado {

Connection::Connection() = default;
Connection::~Connection() = default;

Motor& Connection::MotorAbierto() {
    if (!m_motor || !m_motor->Abierto()) {
        // The list tells of this failure, never of an earlier one.
        m_errores.Clear();
        m_errores.Agregar({NumerosError::ConexionInvalida, mensajes::ConexionInvalida(), {}, 0, {}});
        throw ErrorEjecucion(NumerosError::ConexionInvalida, mensajes::ConexionInvalida());
    }
    // Passed on each call, so a change to CommandTimeout takes effect from the next statement.
    m_motor->PlazoComando(CommandTimeout);
    return *m_motor;
}

void Connection::Open(const QString& connectionString, const QString& user, const QString& password, long) {
    if (State() == adStateOpen)
        throw ErrorEjecucion(NumerosError::ObjetoAbierto, mensajes::ObjetoAbierto());
    m_errores.Clear();
    // Kept from the attempt on, as ADO does, so that a reopen uses the text last tried.
    m_cadena = connectionString;
    // m_motor is replaced only after Abrir returns; should Abrir raise, the previous engine is
    // kept.
    std::unique_ptr<Motor> motor = CrearMotor(connectionString);
    motor->Abrir(connectionString, user, password, ConnectionTimeout, m_errores);
    m_motor = std::move(motor);
    // Replaces any database set through SetDefaultDatabase while closed.
    m_base = BaseCadena(connectionString);
    // A new engine has no level applied, so the next BeginTrans sends IsolationLevel.
    m_nivelAplicado = -1;
}

void Connection::Close() {
    if (State() != adStateOpen)
        throw ErrorEjecucion(NumerosError::ObjetoCerrado, mensajes::ObjetoCerrado());
    m_motor->Cerrar();
    m_motor.reset();
}

int Connection::State() const {
    return m_motor && m_motor->Abierto() ? adStateOpen : adStateClosed;
}

QString Connection::ConnectionString() const {
    return m_cadena;
}

void Connection::SetDefaultDatabase(const QString& base) {
    if (State() == adStateOpen) {
        m_errores.Clear();
        m_motor->CambiarBase(base, m_errores);
    }
    // While closed the name is only stored, and Open then takes it again from the string.
    m_base = base;
}

std::shared_ptr<Recordset> Connection::Execute(const QString& sql, long* recordsAffected, long) {
    Motor& motor = MotorAbierto();
    m_errores.Clear();
    m_filasPorSentencia.clear();
    QVector<Resultado> resultados = motor.Ejecutar(sql, CommandTimeout, m_errores);
    // Stays -1 when no result reports a count. For counts 3, -1 and 2 the total is 5.
    long afectados = -1;
    qsizetype primeraFilas = -1;
    for (qsizetype i = 0; i < resultados.size(); ++i) {
        if (resultados[i].afectados >= 0)
            afectados = (afectados < 0 ? 0 : afectados) + resultados[i].afectados;
        if (resultados[i].afectados >= 0 && !resultados[i].tieneFilas)
            m_filasPorSentencia.append(resultados[i].afectados);
        if (primeraFilas < 0 && resultados[i].tieneFilas)
            primeraFilas = i;
    }
    if (recordsAffected)
        *recordsAffected = afectados;
    auto recordset = std::make_shared<Recordset>();
    // With no row set, the recordset stays closed. Results after the first row set that have no
    // rows are dropped from NextRecordset's queue.
    if (primeraFilas >= 0) {
        recordset->Cargar(std::move(resultados[primeraFilas]), this);
        for (qsizetype i = primeraFilas + 1; i < resultados.size(); ++i)
            if (resultados[i].tieneFilas)
                recordset->m_siguientes.append(std::move(resultados[i]));
    }
    return recordset;
}

long Connection::EjecutarConValores(const QString& sql, const QVariantList& valores) {
    Motor& motor = MotorAbierto();
    m_errores.Clear();
    return motor.EjecutarConValores(sql, valores, CommandTimeout, m_errores);
}

void Connection::BeginTrans() {
    Motor& motor = MotorAbierto();
    m_errores.Clear();
    // The level is only sent when it differs from the one last applied on this engine.
    if (IsolationLevel != m_nivelAplicado) {
        motor.NivelAislamiento(IsolationLevel, m_errores);
        m_nivelAplicado = IsolationLevel;
    }
    motor.IniciarTransaccion(m_errores);
}

void Connection::CommitTrans() {
    Motor& motor = MotorAbierto();
    m_errores.Clear();
    motor.ConfirmarTransaccion(m_errores);
}

void Connection::RollbackTrans() {
    Motor& motor = MotorAbierto();
    m_errores.Clear();
    motor.DeshacerTransaccion(m_errores);
}

std::shared_ptr<Recordset> Connection::OpenSchema(int esquema, const QVariantList& restricciones) {
    Motor& motor = MotorAbierto();
    m_errores.Clear();
    auto recordset = std::make_shared<Recordset>();
    recordset->Cargar(motor.Esquema(esquema, restricciones, m_errores), this);
    return recordset;
}

} // namespace ado
