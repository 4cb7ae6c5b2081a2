#pragma once

// The ADO-like data layer: connection, recordset, provider error list and schema rowsets,
// with the members the program uses. Failures raise ErrorEjecucion with the ADO number
// callers test; the provider's own records stay in Connection::Errors().

#include "ErrorEjecucion.h"

#include <QList>
#include <QString>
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
    void Clear() { m_errores.clear(); }
    void Agregar(Error error) { m_errores.append(std::move(error)); }

private:
    QList<Error> m_errores;
};

// Column description and current value.
struct Field {
    QString Name;
    int Type = adVarChar;
    long DefinedSize = 0;
    QVariant Value;  // null QVariant = database Null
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
    int CommandTimeout = 30;      // seconds
    int ConnectionTimeout = 15;   // seconds, login time-out
    int IsolationLevel = 4096;    // adXactReadCommitted

    // Opens on a connection string of the program ("PROVIDER=SQLOLEDB;Server=...", or with
    // the server written "sqlite" for the embedded engine). Raises 3705 when already open.
    void Open(const QString& connectionString, const QString& user = {}, const QString& password = {},
              long options = -1);
    // Raises 3704 when already closed.
    void Close();
    int State() const;
    QString ConnectionString() const;
    void SetDefaultDatabase(const QString& base);

    // Runs a statement or a whole batch; a failing statement records its error and the rest
    // of the batch runs. Gives the first result set (possibly closed) and the rows affected.
    std::shared_ptr<Recordset> Execute(const QString& sql, long* recordsAffected = nullptr, long options = -1);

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
    std::unique_ptr<Motor> m_motor;
    Errors m_errores;
    QString m_cadena;
};

class Recordset {
public:
    Recordset();
    ~Recordset();

    void Open(const QString& source, Connection* activeConnection, int cursorType = adOpenForwardOnly,
              int lockType = adLockReadOnly, long options = -1);
    void Close();  // raises 3704 when already closed
    int State() const;

    bool IsEOF() const;
    bool IsBOF() const;
    void MoveNext();
    void MoveFirst();
    long RecordCount() const;

    int FieldCount() const;
    Field& Fields(int indice);          // raises 3265 when out of range
    Field& Fields(const QString& nombre);  // case-insensitive; raises 3265 when missing

    // Editing (dynamic/optimistic recordsets on one table).
    void AddNew();
    void Update();
    void CancelUpdate();
};

} // namespace ado
