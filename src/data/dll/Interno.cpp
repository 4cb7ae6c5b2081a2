#include "Interno.h"

#include "Rutina.h"

#include <QRegularExpression>

namespace DB_DllInterno {

QString OcultaClaves(const QString& texto) {
    static const QRegularExpression clave(QStringLiteral(R"(\b(pwd|password)(\s*=)[^;]*)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString resultado = texto;
    return resultado.replace(clave, QStringLiteral("\\1\\2****"));
}

void SinAviso(const QString& rutina, const std::function<void()>& paso) {
    Rutina::Manejo manejo;
    manejo.silencio = Rutina::Manejo::Silencio::SaltarPaso;
    Rutina(rutina, manejo).Ejecutar({paso});
}

QString NumeroSql(double valor) {
    QString texto = QString::number(valor, 'f', 10);
    if (texto.contains(QLatin1Char('.'))) {
        while (texto.endsWith(QLatin1Char('0')))
            texto.chop(1);
        if (texto.endsWith(QLatin1Char('.')))
            texto.chop(1);
    }
    if (texto == QLatin1String("-0"))
        texto = QStringLiteral("0");
    return texto;
}

} // namespace DB_DllInterno
