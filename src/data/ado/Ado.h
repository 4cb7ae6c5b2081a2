#pragma once

// The ADO-like data layer: connection, recordset, provider error list and schema rowsets,
// with the members the program uses. Failures raise ErrorEjecucion with the ADO number
// callers test; the provider's own records stay in Connection::Errors().

#include "ErrorEjecucion.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

namespace ado {

// ADO data type codes (Field.Type).
enum TipoDato {
    adEmpty = 0,
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adCurrency = 6,
    adDate = 7,
    adBoolean = 11,
    adDecimal = 14,
    adTinyInt = 16,
    adBigInt = 20,
    adChar = 129,
    adWChar = 130,
    adNumeric = 131,
    adDBDate = 133,
    adDBTimeStamp = 135,
    adVarChar = 200,
    adLongVarChar = 201,
    adVarWChar = 202,
    adLongVarWChar = 203,
    adVarBinary = 204,
};

enum Esquema { adSchemaColumns = 4, adSchemaTables = 20 };
enum Cursor { adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
enum Bloqueo { adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3 };
enum UbicacionCursor { adUseServer = 2, adUseClient = 3 };
enum Estado { adStateClosed = 0, adStateOpen = 1 };

// One record of the provider's error list.
struct Error {
    long Number = 0;
    QString Description;
    QString SQLState;
    long NativeError = 0;
    QString Source;
};

class Errors {
public:
    int Count() const { return int(m_errores.size()); }
    const Error& Item(int indice) const { return m_errores.at(indice); }
    void Clear() {
        m_errores.clear();
        m_avisos.clear();
    }
    void Agregar(Error error) { m_errores.append(std::move(error)); }

    // The server's notices that report no fault (connected, database or language changed):
    // kept apart, so that a caller judging by the list never takes one for an error.
    void AgregarAviso(Error aviso) { m_avisos.append(std::move(aviso)); }
    const QList<Error>& Avisos() const { return m_avisos; }

private:
    QList<Error> m_errores;
    QList<Error> m_avisos;
};

// Column description and current value.
struct Field {
    QString Name;
    int Type = adVarChar;
    long DefinedSize = 0;
    QVariant Value; // null QVariant = database Null
};

// One result of a batch, as an engine gives it: a row set (columns and rows) or a count of
// affected rows.
struct Resultado {
    bool tieneFilas = false;
    QVector<Field> columnas; // name, type and size; Value unused
    QVector<QVector<QVariant>> filas;
    long afectados = -1; // -1 when the statement reports no count
    // For editing: the columns that identify a row (primary key, else identity), when the
    // engine knows them and all of them were read.
    QStringList claves;
};

class Motor;
class Recordset;

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int CursorLocation = adUseClient;
    int CommandTimeout = 30;    // seconds
    int ConnectionTimeout = 15; // seconds, login time-out
    int IsolationLevel = 4096;  // adXactReadCommitted

    // Opens on a connection string of the program ("PROVIDER=SQLOLEDB;Server=...", or with
    // the server written "sqlite" for the embedded engine). Raises 3705 when already open.
    void Open(const QString& connectionString, const QString& user = {}, const QString& password = {},
              long options = -1);
    // Raises 3704 when already closed.
    void Close();
    int State() const;
    QString ConnectionString() const;
    // Switches the connection to another database (on the embedded engine, another file).
    void SetDefaultDatabase(const QString& base);
    QString DefaultDatabase() const { return m_base; }

    // Runs a statement or a whole batch; a failing statement records its error and the rest
    // of the batch runs, then ErrorEjecucion carries the first failure. Gives the first row set
    // (a closed recordset when the batch returns none; NextRecordset gives the others) and,
    // in recordsAffected, the rows affected by all its statements. Raises 3709 when closed.
    std::shared_ptr<Recordset> Execute(const QString& sql, long* recordsAffected = nullptr,
                                       long options = -1);
    // The rows each statement of the last Execute changed, in order, for the statements that
    // report a count and return no rows; empty when it raised.
    const QVector<long>& FilasPorSentencia() const { return m_filasPorSentencia; }

    // Runs one statement of the program's own whose ? markers take valores in order, bound by
    // the engine and never written into the text; gives the rows affected. Raises 3709 when
    // closed.
    long EjecutarConValores(const QString& sql, const QVariantList& valores);

    // IsolationLevel applies from the next BeginTrans.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();

    Errors& GetErrors() { return m_errores; }

    // adSchemaTables / adSchemaColumns with restrictions as ADO orders them
    // (catalog, schema, table[, column|type]).
    std::shared_ptr<Recordset> OpenSchema(int esquema, const QVariantList& restricciones = {});

    // The engine behind the connection (null while closed).
    Motor* GetMotor() const { return m_motor.get(); }

private:
    friend class Recordset;
    Motor& MotorAbierto(); // raises 3709 when closed

    std::unique_ptr<Motor> m_motor;
    Errors m_errores;
    QVector<long> m_filasPorSentencia;
    QString m_cadena;
    QString m_base;
    int m_nivelAplicado = -1;
};

class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // source is a statement or a table name. Raises 3705 when already open, 3709 when the
    // connection is missing or closed. With a lock type other than read-only, a one-table
    // SELECT can be edited (AddNew/Update).
    void Open(const QString& source, Connection* activeConnection, int cursorType = adOpenForwardOnly,
              int lockType = adLockReadOnly, long options = -1);
    // Raises 3704 when already closed, 3219 while an edit is pending.
    void Close();
    int State() const;

    bool IsEOF() const;
    bool IsBOF() const;
    void MoveNext(); // a pending edit is saved first, as Update does
    void MoveFirst();
    long RecordCount() const;

    int FieldCount() const;
    // At EOF or BOF the fields hold Null. Raise 3265 when missing, 3704 when closed.
    Field& Fields(int indice);
    Field& Fields(const QString& nombre); // case-insensitive

    // Editing (dynamic/optimistic recordsets on one table). Update writes the new row with the
    // columns given a value (INSERT), or the changed columns of the current row (UPDATE); a text
    // given to a date column is read as a date on the client. The row updated must be found
    // (by its key, else by all its values naming one row), or -2147217864 is raised.
    // Raise 3251 on a recordset that cannot be edited.
    void AddNew();
    void Update();
    void CancelUpdate();

    // The next result of the batch that produced this recordset (null when there is none).
    std::shared_ptr<Recordset> NextRecordset();

private:
    friend class Connection;
    void Cargar(Resultado resultado, Connection* conexion);
    void ExigirAbierto() const;
    void CargarFila();
    bool HayCambios() const;
    bool Editable() const { return !m_tabla.isEmpty(); }
    void ReleerFila(const QVariant& clave);

    Connection* m_conexion = nullptr;
    bool m_abierto = false;
    QVector<Field> m_campos;
    QVector<QVector<QVariant>> m_filas;
    int m_posicion = 0;
    bool m_agregando = false;
    QString m_tabla;        // the table edited (empty when read-only)
    QString m_columnaClave; // the engine's row key, kept as the hidden last value of each row
    QStringList m_claves;   // else the columns of the table's key or identity, when known
    QVector<Resultado> m_siguientes;
};

} // namespace ado
