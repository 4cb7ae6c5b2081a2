#include "FilasPorTabla.h"

#include "ConjuntoSentencias.h"
#include "DB_Dll.h"

#include <QRegularExpression>

namespace FilasCambiadas {

namespace {

// The words that open a statement in the sets' texts.
const QRegularExpression kApertura(QStringLiteral("^\\s*(ALTER|BEGIN|COMMIT|ROLLBACK|SAVE|UPDATE|DELETE|"
                                                  "INSERT|SELECT)\\b"),
                                   QRegularExpression::CaseInsensitiveOption);

const QRegularExpression kDestino(QStringLiteral("^\\s*(?:UPDATE|DELETE(?:\\s+FROM)?|INSERT(?:\\s+INTO)?)"
                                                 "\\s+\\[?([A-Za-z_][A-Za-z0-9_.]*)"),
                                  QRegularExpression::CaseInsensitiveOption);

} // namespace

QStringList Sentencias(const QStringList& lista) {
    QStringList sentencias;
    for (const QString& linea : lista) {
        if (sentencias.isEmpty() || kApertura.match(linea).hasMatch())
            sentencias << linea;
        else
            sentencias.last() += QStringLiteral("\r\n") + linea;
    }
    return sentencias;
}

QString Tabla(const QString& sentencia) {
    const QRegularExpressionMatch m = kDestino.match(sentencia);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

FilasPorTabla Ejecutar(const QStringList& lista, const QString& lectura,
                       std::shared_ptr<ado::Recordset>* leido) {
    ado::Connection& conexion = gDB().gCnn();
    auto recordset = conexion.Execute(lectura.isEmpty() ? ConjuntoSentencias::Lote(lista)
                                                        : ConjuntoSentencias::Lote(lista) +
                                                              QStringLiteral("\r\n") + lectura,
                                      nullptr, -1);
    if (leido)
        *leido = std::move(recordset);
    const QVector<long>& cuentas = conexion.FilasPorSentencia();
    FilasPorTabla filas;
    qsizetype siguiente = 0;
    for (const QString& sentencia : Sentencias(lista)) {
        const QString tabla = Tabla(sentencia);
        if (tabla.isEmpty())
            continue;
        if (siguiente >= cuentas.size())
            return {};
        filas[tabla] += cuentas.at(siguiente++);
    }
    return siguiente == cuentas.size() ? filas : FilasPorTabla{};
}

QString Texto(const FilasPorTabla& filas) {
    QStringList partes;
    for (auto it = filas.cbegin(); it != filas.cend(); ++it)
        partes << it.key() + QLatin1Char(' ') + QString::number(it.value());
    return partes.join(QStringLiteral(", "));
}

void Sumar(FilasPorTabla& hacia, const FilasPorTabla& desde) {
    for (auto it = desde.cbegin(); it != desde.cend(); ++it)
        hacia[it.key()] += it.value();
}

long Total(const FilasPorTabla& filas) {
    long total = 0;
    for (const long n : filas)
        total += n;
    return total;
}

} // namespace FilasCambiadas
