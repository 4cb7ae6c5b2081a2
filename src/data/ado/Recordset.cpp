/*
 * A client-side recordset: a whole result is held in memory and edited by writing SQL back through
 * the connection's engine. Open loads either every result read-only, or a one-table SELECT for
 * editing, keeping the table, the engine's hidden key column and the table's key columns.
 * CargarFila mirrors the current row into the Field values. Edits stay there until Update compares
 * them with the stored row and issues an INSERT or UPDATE. MoveNext, MoveFirst and AddNew save
 * pending changes first, and extra results wait for NextRecordset.
 */
#include "Ado.h"
#include "LexicoSql.h"
#include "MensajesAdo.h"
#include "Motor.h"
#include "ValorColumna.h"

#include <QStringList>

namespace ado {

namespace {

bool MismoValor(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

// text, ntext and image: SQL Server cannot compare them with "=".
bool EsLargo(int tipo) {
    constexpr int adLongVarBinary = 205;
    // Columns of these types are left out of the WHERE that finds a row to update.
    return tipo == adLongVarChar || tipo == adLongVarWChar || tipo == adLongVarBinary;
}

QString NombreCitado(const QString& nombre) {
    QString n = nombre;
    // Doubling inner double quotes keeps the name one identifier.
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

// A bare table name opens the whole table.
bool EsNombreTabla(const QString& fuente, long opciones) {
    constexpr long adCmdTable = 2;
    constexpr long adCmdTableDirect = 512;
    if (opciones == adCmdTable || opciones == adCmdTableDirect)
        return true;
    std::vector<sql::Token> piezas;
    sql::Tokenizar(fuente, piezas);
    int significativas = 0;
    for (const sql::Token& t : piezas) {
        if (!sql::Significativo(t))
            continue;
        // A second significant piece, or one that is neither a plain nor a bracketed name, marks a
        // query; so dbo.t and "t" are not table names.
        if (++significativas > 1 || (t.tipo != sql::Pieza::Palabra && t.tipo != sql::Pieza::NombreCorchetes))
            return false;
    }
    // An empty or blank source gives false.
    return significativas == 1;
}

} // namespace

Recordset::Recordset() = default;
Recordset::~Recordset() = default;

void Recordset::ExigirAbierto() const {
    if (!m_abierto)
        throw ErrorEjecucion(NumerosError::ObjetoCerrado, mensajes::ObjetoCerrado());
}

void Recordset::Cargar(Resultado resultado, Connection* conexion) {
    m_conexion = conexion;
    // A result without rows, such as that of an INSERT, leaves the recordset closed.
    m_abierto = resultado.tieneFilas;
    m_campos = std::move(resultado.columnas);
    m_filas = std::move(resultado.filas);
    m_posicion = 0;
    m_agregando = false;
    CargarFila();
}

void Recordset::Open(const QString& source, Connection* activeConnection, int, int lockType, long options) {
    if (m_abierto)
        throw ErrorEjecucion(NumerosError::ObjetoAbierto, mensajes::ObjetoAbierto());
    if (!activeConnection)
        throw ErrorEjecucion(NumerosError::ConexionInvalida, mensajes::ConexionInvalida());
    Motor& motor = activeConnection->MotorAbierto();
    Errors& errores = activeConnection->GetErrors();
    errores.Clear();
    const QString sql =
        EsNombreTabla(source, options) ? QStringLiteral("SELECT * FROM ") + source.trimmed() : source;
    // Only a lock other than read-only, on a one-table SELECT, takes the editable path.
    const QString tabla = lockType == adLockReadOnly ? QString() : sql::TablaUnica(sql);
    m_siguientes.clear();
    if (tabla.isEmpty()) {
        QVector<Resultado> resultados = motor.Ejecutar(sql, activeConnection->CommandTimeout, errores);
        qsizetype primera = 0;
        while (primera < resultados.size() && !resultados[primera].tieneFilas)
            ++primera;
        Cargar(primera < resultados.size() ? std::move(resultados[primera]) : Resultado{}, activeConnection);
        for (qsizetype i = primera + 1; i < resultados.size(); ++i)
            if (resultados[i].tieneFilas)
                m_siguientes.append(std::move(resultados[i]));
        m_tabla.clear();
        m_columnaClave.clear();
        m_claves.clear();
        return;
    }
    QString clave;
    Resultado resultado = motor.LeerParaEditar(sql, activeConnection->CommandTimeout, errores, clave);
    if (!clave.isEmpty() && !resultado.columnas.isEmpty())
        resultado.columnas.removeLast(); // the key stays as the hidden last value of each row
    m_tabla = tabla;
    m_columnaClave = clave;
    // The table's key columns, used by Update to build the WHERE.
    m_claves = resultado.claves;
    Cargar(std::move(resultado), activeConnection);
}

void Recordset::Close() {
    ExigirAbierto();
    // A pending addition or edit is refused rather than discarded; CancelUpdate drops either.
    if (m_agregando || HayCambios())
        throw ErrorEjecucion(NumerosError::OperacionNoPermitida, mensajes::NoPermitida());
    m_abierto = false;
    m_campos.clear();
    m_filas.clear();
    m_siguientes.clear();
    m_tabla.clear();
    m_columnaClave.clear();
    m_claves.clear();
    m_posicion = 0;
}

int Recordset::State() const {
    return m_abierto ? adStateOpen : adStateClosed;
}

bool Recordset::IsEOF() const {
    ExigirAbierto();
    // EOF is one past the last row, so an empty recordset starts at EOF.
    return m_posicion >= m_filas.size();
}

bool Recordset::IsBOF() const {
    ExigirAbierto();
    // True only when there are no rows; moving never sets it.
    return m_filas.isEmpty();
}

void Recordset::CargarFila() {
    // During an addition, or past the last row, every field reads null, so AddNew starts from a
    // blank row.
    const bool hayFila = m_posicion < m_filas.size() && !m_agregando;
    for (int i = 0; i < m_campos.size(); ++i)
        m_campos[i].Value = hayFila ? m_filas[m_posicion].value(i) : QVariant();
}

bool Recordset::HayCambios() const {
    // A recordset that cannot be edited never reports changes, so moving through it never writes.
    if (!Editable() || m_posicion >= m_filas.size())
        return false;
    const QVector<QVariant>& fila = m_filas[m_posicion];
    for (int i = 0; i < m_campos.size(); ++i)
        if (!MismoValor(m_campos[i].Value, fila.value(i)))
            return true;
    return false;
}

void Recordset::MoveNext() {
    ExigirAbierto();
    // Changes are saved before leaving the row. If Update throws, the position stays where it was.
    if (m_agregando || HayCambios())
        Update();
    // Moving from the last row reaches EOF; moving from EOF throws.
    if (m_posicion >= m_filas.size())
        throw ErrorEjecucion(numeros::FueraDeFilas, mensajes::FueraDeFilas());
    ++m_posicion;
    CargarFila();
}

void Recordset::MoveFirst() {
    ExigirAbierto();
    if (m_agregando || HayCambios())
        Update();
    m_posicion = 0;
    CargarFila();
}

long Recordset::RecordCount() const {
    ExigirAbierto();
    return long(m_filas.size());
}

int Recordset::FieldCount() const {
    ExigirAbierto();
    return int(m_campos.size());
}

Field& Recordset::Fields(int indice) {
    ExigirAbierto();
    if (indice < 0 || indice >= m_campos.size())
        throw ErrorEjecucion(NumerosError::ElementoNoEncontrado, mensajes::ElementoNoEncontrado());
    return m_campos[indice];
}

Field& Recordset::Fields(const QString& nombre) {
    ExigirAbierto();
    for (Field& campo : m_campos)
        if (campo.Name.compare(nombre, Qt::CaseInsensitive) == 0)
            return campo;
    throw ErrorEjecucion(NumerosError::ElementoNoEncontrado, mensajes::ElementoNoEncontrado());
}

void Recordset::AddNew() {
    ExigirAbierto();
    if (!Editable())
        throw ErrorEjecucion(numeros::SinActualizacion, mensajes::SinActualizacion());
    // An edit on the current row is saved before the blank row replaces it in the fields.
    if (m_agregando || HayCambios())
        Update();
    m_agregando = true;
    CargarFila();
}

void Recordset::Update() {
    ExigirAbierto();
    if (!Editable())
        throw ErrorEjecucion(numeros::SinActualizacion, mensajes::SinActualizacion());
    Motor& motor = m_conexion->MotorAbierto();
    Errors& errores = m_conexion->GetErrors();
    errores.Clear();
    QStringList columnas;
    QVariantList valores;
    if (m_agregando) {
        for (const Field& campo : std::as_const(m_campos)) {
            // Null fields are left out so the database applies its defaults. With no field set,
            // the INSERT uses DEFAULT VALUES.
            if (campo.Value.isNull())
                continue;
            columnas << NombreCitado(campo.Name);
            valores << ValorDeColumna(campo.Value, campo.Type);
        }
        const QString sql = columnas.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_tabla)
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(m_tabla, columnas.join(u','),
                                           QStringList(columnas.size(), QStringLiteral("?")).join(u','));
        motor.EjecutarConValores(sql, valores, m_conexion->CommandTimeout, errores);
        QVector<QVariant> fila;
        for (const Field& campo : std::as_const(m_campos))
            fila.append(campo.Value);
        // The engine is asked for the new row's key only when it has a row key. The key is kept as
        // the hidden last value, as loaded rows keep theirs.
        const QVariant clave = m_columnaClave.isEmpty() ? QVariant() : motor.ClaveInsertada();
        if (!m_columnaClave.isEmpty())
            fila.append(clave);
        m_filas.append(fila);
        // The new row is appended and becomes current, whatever row was current before.
        m_posicion = int(m_filas.size()) - 1;
        m_agregando = false;
        if (!clave.isNull())
            ReleerFila(clave);
        return;
    }
    if (m_posicion >= m_filas.size())
        throw ErrorEjecucion(numeros::FueraDeFilas, mensajes::FueraDeFilas());
    QVector<QVariant>& fila = m_filas[m_posicion];
    // Only fields that differ from the stored row go into SET; with none, no statement runs.
    for (int i = 0; i < m_campos.size(); ++i) {
        if (MismoValor(m_campos[i].Value, fila.value(i)))
            continue;
        columnas << NombreCitado(m_campos[i].Name) + QStringLiteral(" = ?");
        valores << ValorDeColumna(m_campos[i].Value, m_campos[i].Type);
    }
    if (columnas.isEmpty())
        return;
    // The row is found by the engine's own key; else, as ADO does, by the table's key together
    // with the values the changed columns had when read, so that a change made meanwhile is not
    // overwritten; a table without a key by the values of all its columns, and only when they
    // name one row.
    QStringList condicion;
    QVariantList valoresCondicion;
    if (!m_columnaClave.isEmpty()) {
        condicion << m_columnaClave + QStringLiteral(" = ?");
        // The hidden key sits just after the last visible column.
        valoresCondicion << fila.value(m_campos.size());
    } else {
        for (int i = 0; i < m_campos.size(); ++i) {
            const bool cambiada = !MismoValor(m_campos[i].Value, fila.value(i));
            const bool clave = m_claves.contains(m_campos[i].Name, Qt::CaseInsensitive);
            // Long columns are always left out. With table keys, only key and changed columns go
            // in; without them, every column does. Example: keys {id} and a changed name give
            // WHERE "id" = ? AND "name" = ?, bound to the old name.
            if (EsLargo(m_campos[i].Type) || (!m_claves.isEmpty() && !clave && !cambiada))
                continue;
            // A null stored value needs IS NULL, since = never matches a null.
            if (fila.value(i).isNull()) {
                condicion << NombreCitado(m_campos[i].Name) + QStringLiteral(" IS NULL");
            } else {
                condicion << NombreCitado(m_campos[i].Name) + QStringLiteral(" = ?");
                valoresCondicion << ValorDeColumna(fila.value(i), m_campos[i].Type);
            }
        }
    }
    if (condicion.isEmpty())
        condicion << QStringLiteral("1 = 1");
    QString donde = condicion.join(QStringLiteral(" AND "));
    // Values follow the markers: SET values first, then the condition's.
    valores << valoresCondicion;
    if (m_columnaClave.isEmpty() && m_claves.isEmpty()) {
        // With no key at all, the subquery repeats the condition, so the update runs only when
        // exactly one row matches. Its markers take the condition values a second time.
        donde += QStringLiteral(" AND (SELECT COUNT(*) FROM %1 WHERE %2) = 1").arg(m_tabla, donde);
        valores << valoresCondicion;
    }
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m_tabla, columnas.join(u','), donde);
    // Zero rows affected means the row is gone or a checked value changed since it was read.
    if (motor.EjecutarConValores(sql, valores, m_conexion->CommandTimeout, errores) < 1)
        throw ErrorEjecucion(numeros::FilaNoEncontrada, mensajes::FilaNoEncontrada());
    for (int i = 0; i < m_campos.size(); ++i)
        fila[i] = m_campos[i].Value;
}

// Reads the stored row back, so that values the database gave it (identity, defaults) show.
void Recordset::ReleerFila(const QVariant& clave) {
    Motor& motor = m_conexion->MotorAbierto();
    QString sinUso;
    const Resultado leido = motor.LeerParaEditar(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = %3").arg(m_tabla, m_columnaClave, sql::Literal(clave)),
        m_conexion->CommandTimeout, m_conexion->GetErrors(), sinUso);
    if (leido.filas.isEmpty())
        return;
    QVector<QVariant>& fila = m_filas[m_posicion];
    // Columns are matched by name, since the reread also carries the key column. A field with no
    // matching column keeps its value.
    for (int i = 0; i < m_campos.size(); ++i)
        for (int j = 0; j < leido.columnas.size(); ++j)
            if (leido.columnas[j].Name.compare(m_campos[i].Name, Qt::CaseInsensitive) == 0) {
                fila[i] = leido.filas.first().value(j);
                break;
            }
    CargarFila();
}

void Recordset::CancelUpdate() {
    ExigirAbierto();
    // Ends an addition; reloading the fields from the stored row also discards an edit.
    m_agregando = false;
    CargarFila();
}

std::shared_ptr<Recordset> Recordset::NextRecordset() {
    if (m_siguientes.isEmpty())
        return nullptr;
    auto siguiente = std::make_shared<Recordset>();
    siguiente->Cargar(m_siguientes.takeFirst(), m_conexion);
    // The remaining results pass to the new recordset, so each is handed out once and the chain
    // continues from there.
    siguiente->m_siguientes = std::move(m_siguientes);
    m_siguientes.clear();
    return siguiente;
}

} // namespace ado
