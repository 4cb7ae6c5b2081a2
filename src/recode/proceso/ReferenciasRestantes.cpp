#include "ReferenciasRestantes.h"

#include "Ado.h"
#include "DB_Dll.h"
#include "LexicoSql.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

// Codes per statement: one IN list each, well below every engine's limit on terms. (A row
// holding codes of two lists in two of its columns is counted once for each.)
constexpr qsizetype kCodigosPorConsulta = 200;

const QString kFamilia = QStringLiteral("IDARTICULO");

QString Texto(ado::Recordset& filas, const char* columna) {
    return filas.Fields(QString::fromLatin1(columna)).Value.toString();
}

// A name from the catalogue as the statement writes it: plain names as they are, any other
// bracketed (the embedded engine translates brackets as SQL Server reads them).
QString Nombre(const QString& nombre) {
    static const QRegularExpression simple(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (simple.match(nombre).hasMatch())
        return nombre;
    return QLatin1Char('[') + QString(nombre).replace(QLatin1Char(']'), QStringLiteral("]]")) +
           QLatin1Char(']');
}

} // namespace

ReferenciasRestantes ReferenciasRestantes::Leer(ado::Connection& conexion) {
    QSet<QString> tablas;
    auto filas = conexion.OpenSchema(ado::adSchemaTables,
                                     {QVariant(), QVariant(), QVariant(), QStringLiteral("TABLE")});
    for (; !filas->IsEOF(); filas->MoveNext())
        if (Texto(*filas, "TABLE_TYPE").compare(QLatin1String("TABLE"), Qt::CaseInsensitive) == 0)
            tablas.insert(Texto(*filas, "TABLE_NAME"));

    ReferenciasRestantes referencias;
    QHash<QString, qsizetype> indice;
    auto columnas =
        conexion.OpenSchema(ado::adSchemaColumns, {QVariant(), QVariant(), QVariant(), QVariant()});
    for (; !columnas->IsEOF(); columnas->MoveNext()) {
        const QString tabla = Texto(*columnas, "TABLE_NAME");
        const QString columna = Texto(*columnas, "COLUMN_NAME");
        if (!tablas.contains(tabla) || !columna.startsWith(kFamilia, Qt::CaseInsensitive))
            continue;
        auto it = indice.constFind(tabla);
        if (it == indice.cend()) {
            it = indice.insert(tabla, referencias.m_tablas.size());
            referencias.m_tablas.append({tabla, {}});
        }
        referencias.m_tablas[*it].columnas.append(columna);
    }
    return referencias;
}

FilasPorTabla ReferenciasRestantes::Contar(ado::Connection& conexion, const QStringList& codigos) const {
    FilasPorTabla filas;
    for (qsizetype desde = 0; desde < codigos.size(); desde += kCodigosPorConsulta) {
        QStringList literales;
        for (const QString& codigo : codigos.mid(desde, kCodigosPorConsulta))
            literales << ado::sql::Literal(codigo);
        const QString lista = QLatin1Char('(') + literales.join(QLatin1Char(',')) + QLatin1Char(')');
        for (const Tabla& tabla : m_tablas) {
            QStringList condiciones;
            for (const QString& columna : tabla.columnas)
                condiciones << Nombre(columna) + QStringLiteral(" IN ") + lista;
            auto cuenta =
                conexion.Execute(QStringLiteral("SELECT COUNT(*) FROM ") + Nombre(tabla.nombre) +
                                     QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" OR ")),
                                 nullptr, -1);
            const long n = cuenta && !cuenta->IsEOF() ? cuenta->Fields(0).Value.toLongLong() : 0;
            if (n > 0)
                filas[tabla.nombre.toUpper()] += n;
        }
    }
    return filas;
}

bool ReferenciasRestantes::BorraActual(ConjuntoSentencias::Conjunto conjunto) {
    return conjunto == ConjuntoSentencias::Conjunto::Copia ||
           conjunto == ConjuntoSentencias::Conjunto::Fusion;
}

QStringList ReferenciasRestantes::Borrados(const Plan& plan,
                                           const QList<Recodificacion::Resultado>& resultados) {
    QStringList codigos;
    for (const Recodificacion::Resultado& r : resultados)
        if (r.estado == Recodificacion::Estado::Recodificado && r.conjunto && BorraActual(*r.conjunto))
            if (const Plan::Fila* fila = plan.Buscar(r.fila))
                codigos << fila->almacenado;
    return codigos;
}

FilasPorTabla ReferenciasRestantes::TrasLaCorrida(const Plan& plan,
                                                  const QList<Recodificacion::Resultado>& resultados,
                                                  QStringList& fallas) {
    try {
        return Leer(gDB().gCnn()).Contar(gDB().gCnn(), Borrados(plan, resultados));
    } catch (const ErrorEjecucion& e) {
        fallas << QStringLiteral("No se pudieron contar las referencias restantes: ") + e.Description();
    }
    return {};
}
