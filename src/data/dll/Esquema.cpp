// The database's catalogue: tables, columns, adding a column.

#include "DB_Dll.h"

#include "Funciones.h"
#include "InterfazOperador.h"
#include "Interno.h"
#include "Rutina.h"

using namespace DB_DllInterno;

namespace {

// Failures are reported through the global object's error file; Retry repeats the failed
// step, Ignore goes on, anything else leaves.
Rutina::Manejo InformaError(const QString& rutina) {
    Rutina::Manejo manejo;
    manejo.especial = [rutina](const ErrorEjecucion& e) -> std::optional<Rutina::Decision> {
        // The failure is shown with style 18 through the global object, so it is always recorded
        // in gDB()'s error file.
        return Rutina::SegunRespuesta(gDB().TratamientoErrores(e, 18, rutina));
    };
    return manejo;
}

// Walks a schema rowset for a row whose column, trimmed, equals the name, ignoring case.
bool BuscaEnEsquema(ado::Connection& conexion, int esquema, const QVariantList& restricciones,
                    const QString& columna, const QString& nombre) {
    // This stays false when opening the rowset fails and the operator ignores or leaves, so a
    // failure reads as "not found".
    bool encontrado = false;
    std::shared_ptr<ado::Recordset> filas;
    // Opening and walking are separate steps, so Retry repeats only the one that failed. If the
    // open is ignored, filas stays null and the walk returns at once.
    Rutina(QStringLiteral("VerificaCampos"), InformaError(QStringLiteral("VerificaCampos")))
        .Ejecutar({
            [&] { filas = conexion.OpenSchema(esquema, restricciones); },
            [&] {
                if (!filas)
                    return;
                // The walk stops at the first match. Both sides are trimmed and compared without
                // case, so "CLIENTES " matches "clientes".
                for (; !filas->IsEOF(); filas->MoveNext()) {
                    const QString valor = Funciones::TextoCampo(filas->Fields(columna).Value).trimmed();
                    if (valor.compare(nombre.trimmed(), Qt::CaseInsensitive) == 0) {
                        encontrado = true;
                        return;
                    }
                }
            },
        });
    return encontrado;
}

} // namespace

bool DB_Dll::ExisteTablaDB(const QString& Tabla) {
    // With no restrictions, every table the catalogue lists is searched, and only the bare
    // TABLE_NAME is compared.
    return BuscaEnEsquema(gCnn(), ado::adSchemaTables, {}, QStringLiteral("TABLE_NAME"), Tabla);
}

bool DB_Dll::ExisteCampoDB(const QString& Tabla, const QString& Campo) {
    // This reads the global object's provider. On Oracle every column counts as present, so
    // VerCampoDB never adds one there.
    if (Contiene(gDB().gProveedor, QStringLiteral("ORACLE")))
        return true;
    // The restrictions follow the column rowset's order (catalogue, schema, table, column):
    // catalogue gDBName and table Tabla, with schema and column left open.
    return BuscaEnEsquema(gCnn(), ado::adSchemaColumns, {gDBName, QVariant(), Tabla, QVariant()},
                          QStringLiteral("COLUMN_NAME"), Campo);
}

void DB_Dll::AddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos,
                      const QVariant& ValorDefault) {
    const QString nulos = PermiteNulos ? QStringLiteral(" Null ") : QStringLiteral(" Not Null ");
    // The default is inserted as given, so a text default must carry its own quotes.
    const QString predeterminado =
        ValorDefault.isValid()
            ? QStringLiteral(" CONSTRAINT DF_") + Tabla.trimmed() + QStringLiteral("_") + Campo.trimmed() +
                  QStringLiteral(" DEFAULT (") + ValorDefault.toString() + QStringLiteral(")")
            : QString();
    // For example, Tabla "Clientes", Campo "Saldo", Tipo "money", not nullable, default 0 gives
    // "ALTER TABLE dbo.Clientes ADD Saldo money Not Null  CONSTRAINT DF_Clientes_Saldo DEFAULT
    // (0)".
    QString sentencia = QStringLiteral("ALTER TABLE dbo.") + Tabla + QStringLiteral(" ADD ") + Campo +
                        QStringLiteral(" ") + Tipo + nulos + predeterminado;
    long filas = 0;
    Rutina(QStringLiteral("errAddField"), InformaError(QStringLiteral("errAddField"))).Ejecutar({[&] {
        EjecutaConsultaSQL(sentencia, filas);
    }});
}

bool DB_Dll::VerCampoDB(const QString& Tabla, const QString& Campo, bool Agregar, const QString& Tipo,
                        bool PermiteNulos, const QVariant& ValorDefault) {
    // The column is added only when the table exists, the column is missing and Agregar is set.
    // The result is true in every case, so it says nothing about the column.
    if (ExisteTablaDB(Tabla) && !ExisteCampoDB(Tabla, Campo) && Agregar)
        AddField(Tabla, Campo, Tipo, PermiteNulos, ValorDefault);
    return true;
}
