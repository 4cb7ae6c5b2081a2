/*
 * Shows a database table as a Qt table model that loads its rows lazily and writes each edit
 * straight back. Abrir reads the column list from a query that returns no rows, takes each
 * column's decimals from the schema catalog, picks the key column and loads the first page. The
 * view then calls canFetchMore and fetchMore, which read the next page by comparing against the
 * last key already cached. setData turns the operator's input into a bound value with Valor and
 * passes it to Graba, which runs a one-row UPDATE inside a transaction. The model holds the
 * connection by reference, so the connection must outlive it.
 */
#include "ModeloMaestro.h"

#include "ErrorEjecucion.h"
#include "InterfazOperador.h"
#include "LexicoSql.h"
#include "Rutina.h"
#include "Transaccion.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>

namespace {

// These are the types whose text Valor parses as a number and that data right-aligns. adBoolean is
// included, so Valor also parses a bit's value, and data has to leave it out of alignment
// explicitly.
bool EsNumerico(int tipo) {
    switch (tipo) {
    case ado::adSmallInt:
    case ado::adInteger:
    case ado::adSingle:
    case ado::adDouble:
    case ado::adCurrency:
    case ado::adBoolean:
    case ado::adDecimal:
    case ado::adTinyInt:
    case ado::adBigInt:
    case ado::adNumeric:
        return true;
    default:
        return false;
    }
}

// Wraps the name in brackets so that a column name with blanks or a reserved word still works in
// ORDER BY and UPDATE.
QString Columna(const QString& nombre) {
    return u'[' + nombre + u']';
}

// These are the types that may carry decimals. Currency is tested apart from them in Decimales and
// data.
bool EsReal(int tipo) {
    switch (tipo) {
    case ado::adSingle:
    case ado::adDouble:
    case ado::adDecimal:
    case ado::adNumeric:
        return true;
    default:
        return false;
    }
}

} // namespace

ModeloMaestro::ModeloMaestro(ado::Connection& conexion, QString tabla, QObject* padre)
    : QAbstractTableModel(padre), m_conexion(conexion), m_tabla(std::move(tabla)) {}

// Null values, date-times and every non-numeric type pass through unchanged and succeed. Only
// numeric columns are parsed.
bool ModeloMaestro::Valor(const QVariant& escrito, int tipo, QVariant& valor) {
    valor = escrito;
    if (escrito.isNull() || escrito.typeId() == QMetaType::QDateTime || !EsNumerico(tipo))
        return true;
    QString texto = escrito.toString().trimmed();
    // Blank text in a numeric column binds as Null instead of failing the conversion.
    if (texto.isEmpty()) {
        valor = QVariant();
        return true;
    }
    // The operator may type the decimal comma.
    texto.replace(u',', u'.');
    bool numero = false;
    // Integers are tried first, so "12" binds as the exact integer 12. "1,5" has become "1.5",
    // fails here and is read as a double below.
    if (const qlonglong entero = texto.toLongLong(&numero); numero) {
        valor = entero;
        return true;
    }
    // The C locale makes the point the only decimal separator, whatever the system locale. For
    // "abc" valor is left at 0.0, but the false result makes Graba refuse the value.
    const double real = QLocale::c().toDouble(texto, &numero);
    valor = real;
    return numero;
}

// condicion is raw SQL appended as it stands; fetchMore builds it with Literal. Each returned row
// holds one value per recordset field, in field order.
QVector<QVector<QVariant>> ModeloMaestro::LeePagina(const QString& condicion, int cuantas) const {
    QString sql = QStringLiteral("SELECT TOP %1 * FROM %2").arg(cuantas).arg(m_tabla);
    if (!condicion.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicion;
    // A key that may repeat is ordered by every column after it, so that rows of one key value
    // always come in the same order and a page can start inside them.
    QStringList orden{Columna(m_columnas.at(m_clave).Name)};
    if (!m_claveUnica)
        for (int campo = 0; campo < m_columnas.size(); ++campo)
            if (campo != m_clave)
                orden << Columna(m_columnas.at(campo).Name);
    sql += QStringLiteral(" ORDER BY ") + orden.join(QStringLiteral(", "));
    QVector<QVector<QVariant>> filas;
    auto registros = m_conexion.Execute(sql);
    // A null or closed recordset yields no rows instead of an error.
    if (!registros || registros->State() == ado::adStateClosed)
        return filas;
    const int campos = registros->FieldCount();
    while (!registros->IsEOF()) {
        QVector<QVariant> fila(campos);
        for (int campo = 0; campo < campos; ++campo)
            fila[campo] = registros->Fields(campo).Value;
        filas.append(fila);
        registros->MoveNext();
    }
    return filas;
}

void ModeloMaestro::Abrir() {
    // The reset wraps the whole reload, so views drop their old rows and columns before the
    // vectors are replaced.
    beginResetModel();
    m_columnas.clear();
    m_filas.clear();
    m_completo = false;
    // The WHERE 1 = 0 condition returns no rows but still gives every field's name and type.
    auto estructura = m_conexion.Execute(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(m_tabla));
    if (estructura && estructura->State() != ado::adStateClosed)
        for (int campo = 0; campo < estructura->FieldCount(); ++campo)
            m_columnas.append(estructura->Fields(campo));
    m_decimales = Decimales();
    m_clave = 0;
    m_claveUnica = false;
    // A column named ID, in any letter case, becomes the unique key. Without one the key stays at
    // column 0 and is treated as possibly repeating.
    for (int campo = 0; campo < m_columnas.size(); ++campo)
        if (m_columnas.at(campo).Name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0) {
            m_clave = campo;
            m_claveUnica = true; // the ERP's identity column
        }
    if (!m_columnas.isEmpty()) {
        m_filas = LeePagina({}, FilasPorPagina);
        // A short first page means the whole table is read. For example, 120 rows is less than
        // 500, so fetchMore is never asked for.
        m_completo = m_filas.size() < FilasPorPagina;
    } else {
        // A table with no columns has nothing to page through.
        m_completo = true;
    }
    endResetModel();
}

QVector<int> ModeloMaestro::Decimales() const {
    // Amounts show as money, with two decimals: MONEY columns, which the engines give either as
    // currency or as numbers of scale 4; other scaled numbers with their own decimals. A scale
    // the catalog does not give (-1) shows the number as it is.
    QVector<int> decimales(m_columnas.size(), -1);
    // Scales are keyed by upper-cased column name, so catalog names and recordset names match
    // without regard to letter case.
    QHash<QString, int> escalas;
    try {
        auto columnas =
            m_conexion.OpenSchema(ado::adSchemaColumns, {QVariant(), QVariant(), m_tabla, QVariant()});
        // A Null scale is skipped, so that column keeps -1.
        for (; columnas && !columnas->IsEOF(); columnas->MoveNext()) {
            const QVariant escala = columnas->Fields(QStringLiteral("NUMERIC_SCALE")).Value;
            if (!escala.isNull())
                escalas.insert(columnas->Fields(QStringLiteral("COLUMN_NAME")).Value.toString().toUpper(),
                               escala.toInt());
        }
    } catch (const ErrorEjecucion&) {
        // Without the catalog numbers show as they are.
    }
    for (int campo = 0; campo < m_columnas.size(); ++campo) {
        const int tipo = m_columnas.at(campo).Type;
        const int escala = escalas.value(m_columnas.at(campo).Name.toUpper(), -1);
        // For example, a double column with catalog scale 4 shows 2 decimals, numeric(10,3) shows
        // 3, and an integer column keeps -1.
        if (tipo == ado::adCurrency || (EsReal(tipo) && escala == 4))
            decimales[campo] = 2;
        else if (tipo == ado::adNumeric || tipo == ado::adDecimal)
            decimales[campo] = escala;
    }
    return decimales;
}

QString ModeloMaestro::ColumnaClave() const {
    // m_clave would index nothing in a table without columns.
    return m_columnas.isEmpty() ? QString() : m_columnas.at(m_clave).Name;
}

int ModeloMaestro::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : int(m_filas.size());
}

int ModeloMaestro::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : int(m_columnas.size());
}

QVariant ModeloMaestro::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid())
        return {};
    // value() gives Null for a column that a row lacks, instead of indexing past its end.
    const QVariant& valor = m_filas.at(indice.row()).value(indice.column());
    const int tipo = m_columnas.at(indice.column()).Type;
    switch (rol) {
    case Qt::EditRole:
        // A Null value edits as an empty string, so the editor opens blank.
        return valor.isNull() ? QString() : valor;
    case Qt::CheckStateRole:
        // A Null bit shows neither ticked nor clear; ticking it sets it.
        if (tipo != ado::adBoolean)
            return {};
        return valor.isNull() ? Qt::PartiallyChecked : valor.toBool() ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        if (EsNumerico(tipo) && tipo != ado::adBoolean)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::DisplayRole:
        break;
    default:
        return {};
    }
    // Bits show only their check box and no text.
    if (valor.isNull() || tipo == ado::adBoolean)
        return QString();
    // Numbers with the locale's separators and their column's decimals, dates day first.
    bool numero = false;
    // Only currency and real types are read as doubles. Integers and every other type fall through
    // and show as they are stored.
    const double real = tipo == ado::adCurrency || EsReal(tipo) ? valor.toDouble(&numero) : 0.0;
    if (numero) {
        const int decimales = m_decimales.value(indice.column(), -1);
        // A currency value of 1234.5 shows two decimals, with the system locale's decimal and
        // group separators. A column at -1 uses the shortest text that reads back as the same
        // double.
        return QLocale().toString(real, 'f', decimales >= 0 ? decimales : QLocale::FloatingPointShortest);
    }
    switch (valor.typeId()) {
    case QMetaType::QDateTime:
        return valor.toDateTime().toString(QStringLiteral("dd/MM/yy HH:mm"));
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("dd/MM/yy"));
    default:
        return valor;
    }
}

QVariant ModeloMaestro::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (rol != Qt::DisplayRole)
        return {};
    if (orientacion == Qt::Vertical)
        return seccion + 1;
    return seccion < m_columnas.size() ? m_columnas.at(seccion).Name : QVariant();
}

Qt::ItemFlags ModeloMaestro::flags(const QModelIndex& indice) const {
    Qt::ItemFlags banderas = QAbstractTableModel::flags(indice);
    // Columns refused by NoEditable keep only the default flags, so the view never opens an editor
    // on them.
    if (!indice.isValid() || !NoEditable(indice.column()).isEmpty())
        return banderas;
    // A bit is ticked, not typed.
    return banderas | (m_columnas.at(indice.column()).Type == ado::adBoolean ? Qt::ItemIsUserCheckable
                                                                             : Qt::ItemIsEditable);
}

QString ModeloMaestro::NoEditable(int columna) const {
    const QString& nombre = m_columnas.at(columna).Name;
    // An article's code changes only through the recode, which changes every table that refers
    // to it; here it would rename the article alone.
    if (nombre.compare(QLatin1String("IDARTICULO"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("El código del artículo no se cambia aquí: se cambia recodificándolo, "
                              "que lo cambia también en todas las tablas que lo usan.");
    if (columna == m_clave)
        return QStringLiteral("%1 identifica la fila y no se cambia.").arg(nombre);
    return {};
}

bool ModeloMaestro::canFetchMore(const QModelIndex& padre) const {
    // Only the root has children, and m_completo stops any further requests.
    return !padre.isValid() && !m_completo;
}

void ModeloMaestro::fetchMore(const QModelIndex& padre) {
    if (!canFetchMore(padre))
        return;
    QVector<QVector<QVariant>> pagina;
    Rutina rutina(QStringLiteral("Maestros"));
    // Ejecutar's result tells whether the read finished; it feeds m_completo below.
    const bool leida = rutina.Ejecutar({[&] {
        if (m_filas.isEmpty()) {
            pagina = LeePagina({}, FilasPorPagina);
            return;
        }
        const QVariant ultimaClave = m_filas.constLast().value(m_clave);
        const QString ultima = ado::sql::Literal(ultimaClave);
        const QString clave = Columna(m_columnas.at(m_clave).Name);
        if (m_claveUnica) {
            // A unique key lets the next page start strictly after the last cached key.
            pagina = LeePagina(clave + QStringLiteral(" > ") + ultima, FilasPorPagina);
            return;
        }
        // The rows of the last key value already read come first again: they are skipped.
        int leidas = 0;
        for (auto fila = m_filas.crbegin(); fila != m_filas.crend() && fila->value(m_clave) == ultimaClave;
             ++fila)
            ++leidas;
        pagina = LeePagina(clave + QStringLiteral(" >= ") + ultima, FilasPorPagina + leidas);
        // The min guards against a result shorter than the number of rows to skip.
        pagina.remove(0, std::min<qsizetype>(leidas, pagina.size()));
    }});
    // A page that cannot be read ends the reading rather than asking again on every scroll.
    m_completo = !leida || pagina.size() < FilasPorPagina;
    if (pagina.isEmpty())
        return;
    const int primera = int(m_filas.size());
    beginInsertRows({}, primera, primera + int(pagina.size()) - 1);
    m_filas += pagina;
    endInsertRows();
}

bool ModeloMaestro::Graba(int fila, int columna, const QVariant& valor) {
    QVariant nuevo;
    // A non-numeric entry in a numeric column is refused before any SQL runs.
    if (!Valor(valor, m_columnas.at(columna).Type, nuevo)) {
        Operador().MsgBox(QStringLiteral("El valor informado no es un número"), Estilo::Critico,
                          QStringLiteral("Aviso al operador"));
        return false;
    }
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
            .arg(m_tabla, Columna(m_columnas.at(columna).Name), Columna(m_columnas.at(m_clave).Name));
    // Clearing first leaves the connection's error list holding only what this update reports.
    m_conexion.GetErrors().Clear();
    // A key that does not single out the row (a table without "ID" whose first column repeats)
    // must not change other rows: the update stands only when it touched exactly one.
    ado::Transaccion transaccion(m_conexion);
    // The new value and the row's cached key value are bound as parameters, not pasted into the
    // SQL.
    const long afectados = m_conexion.EjecutarConValores(sql, {nuevo, m_filas.at(fila).value(m_clave)});
    // A count of 0 means no row had that key any more. More than 1 means the key repeats, and the
    // whole update is rolled back.
    if (afectados != 1) {
        transaccion.Deshacer();
        Operador().MsgBox(afectados == 0
                              ? QStringLiteral("La fila ya no existe en la tabla")
                              : QStringLiteral("La fila no se distingue de otras por su clave; no se "
                                               "modificó nada"),
                          Estilo::Critico, QStringLiteral("Aviso al operador"));
        return false;
    }
    transaccion.Confirmar();
    // The cache changes only after the commit, so the grid shows only saved values. dataChanged
    // repaints that single cell.
    m_filas[fila][columna] = nuevo;
    const QModelIndex celda = index(fila, columna);
    Q_EMIT dataChanged(celda, celda);
    return true;
}

bool ModeloMaestro::setData(const QModelIndex& indice, const QVariant& valor, int rol) {
    // Testing flags here refuses columns that NoEditable blocks, even if setData is called
    // directly.
    if (!indice.isValid() || !(flags(indice) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    QVariant escrito = valor;
    if (m_columnas.at(indice.column()).Type == ado::adBoolean) {
        if (rol != Qt::CheckStateRole)
            return false;
        // For example, ticking a Null bit (PartiallyChecked) sends Checked, which writes 1. Any
        // other state writes 0.
        escrito = valor.toInt() == Qt::Checked ? 1 : 0;
    } else if (rol != Qt::EditRole) {
        return false;
    }
    // An unchanged value sends no UPDATE and still counts as success.
    if (data(indice, Qt::EditRole) == escrito)
        return true;
    bool grabado = false;
    Rutina rutina(QStringLiteral("Maestros"));
    // grabado stays false unless Graba finishes and reports success.
    rutina.Ejecutar({[&] { grabado = Graba(indice.row(), indice.column(), escrito); }});
    return grabado;
}
