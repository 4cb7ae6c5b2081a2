#include "Funciones.h"

#include "InterfazOperador.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace Funciones {

QString OcultaClaves(const QString& texto) {
    // Groups 1 and 2 keep the key name and the equals sign, and everything up to the next
    // semicolon is replaced: "Pwd = abc;Uid=x" becomes "Pwd =****;Uid=x".
    static const QRegularExpression clave(QStringLiteral(R"(\b(pwd|password)(\s*=)[^;]*)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString resultado = texto;
    return resultado.replace(clave, QStringLiteral("\\1\\2****"));
}

QString TextoError(const ErrorEjecucion& error, const QString& rutina) {
    // A driver's message may quote the connection string it was given.
    QString texto = QStringLiteral("Error %1: %2")
                        .arg(QString::number(error.Number()), OcultaClaves(error.Description()));
    if (!rutina.isEmpty())
        texto += QStringLiteral("\rRutina: ") + rutina;
    return texto;
}

int MostrarError(const ErrorEjecucion& error, const QString& rutina) {
    return Operador().MsgBox(TextoError(error, rutina), Estilo::AbortarReintentarIgnorar + Estilo::Critico,
                             QStringLiteral("Aviso al Operador"));
}

// Qt's own separator, which Windows takes too: a path built here compares equal to the same
// path as Qt gives it back.
QString BarraFinal(const QString& carpeta) {
    // An empty folder stays empty rather than becoming "/", the root.
    if (carpeta.isEmpty() || carpeta.endsWith(u'/') || carpeta.endsWith(u'\\'))
        return carpeta;
    return carpeta + u'/';
}

QString Reemplazar(const QString& texto, const QString& buscar, const QString& reemplazo,
                   bool compararTexto) {
    if (buscar.isEmpty())
        return texto;
    QString resultado = texto;
    return resultado.replace(buscar, reemplazo, compararTexto ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

QString Sustituir(const QString& texto, const QString& buscar, const QString& reemplazo) {
    return Reemplazar(texto, buscar, reemplazo);
}

QString TextoCampo(const QVariant& valor, int longitud) {
    if (valor.isNull())
        return {};
    const QString texto = valor.toString();
    return longitud > 0 ? texto.left(longitud) : texto;
}

namespace {

int Cifra(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    // 99 is above any base used, so a non-digit stops the loop in LeerEntero.
    return 99;
}

// The digits of base from texto at i (eight at most), as the ERP reads such a number: a value
// that fits in 16 bits is a 16-bit integer ("&HFFFF" is -1), a larger one a 32-bit integer
// ("&HFFFFFFFF" is -1 too, "&H10000" 65536); 0 when there are none.
double LeerEntero(const QString& texto, qsizetype i, int base) {
    quint32 acumulado = 0;
    // At most eight digits are read, so an octal value stays under 2^24 and a hex value fits
    // quint32 without overflow.
    for (int cifras = 0; i < texto.size() && cifras < 8 && Cifra(texto[i]) < base; ++i, ++cifras)
        acumulado = acumulado * base + Cifra(texto[i]);
    // Values up to FFFF are reinterpreted as signed 16-bit, so FFFF gives -1 and 8000 gives
    // -32768; larger values are reinterpreted as a 32-bit pattern.
    if (acumulado <= 0xFFFFu)
        return static_cast<qint16>(acumulado);
    return static_cast<qint32>(acumulado);
}

} // namespace

double ValorNumero(const QString& texto) {
    QString limpio;
    limpio.reserve(texto.size());
    for (const QChar c : texto)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            limpio.append(c);

    if (limpio.startsWith(u'&')) {
        const QChar tipo = limpio.size() > 1 ? limpio[1].toUpper() : QChar();
        if (tipo == u'H')
            return LeerEntero(limpio, 2, 16);
        // Without an O after the ampersand, octal digits start right after it, so "&17" reads as
        // octal 17, that is 15.
        return LeerEntero(limpio, tipo == u'O' ? 2 : 1, 8);
    }

    // sign, digits, ".", digits, then an exponent only when digits follow it
    qsizetype i = 0;
    const auto digitos = [&] {
        const qsizetype desde = i;
        while (i < limpio.size() && limpio[i].isDigit() && limpio[i].unicode() < 0x80)
            ++i;
        return i - desde;
    };
    if (i < limpio.size() && (limpio[i] == u'+' || limpio[i] == u'-'))
        ++i;
    qsizetype cifras = digitos();
    if (i < limpio.size() && limpio[i] == u'.') {
        ++i;
        cifras += digitos();
    }
    // A sign or a point with no digit, as in "-." or "abc", gives 0.
    if (cifras == 0)
        return 0;
    QString numero = limpio.left(i);
    // D is an exponent mark too and is rewritten as e, so "1.5D3" gives 1500. A mark with no
    // digits after it, as in "2e", is ignored and 2 is read.
    if (i < limpio.size() && QStringLiteral("eEdD").contains(limpio[i])) {
        const qsizetype marca = i++;
        if (i < limpio.size() && (limpio[i] == u'+' || limpio[i] == u'-'))
            ++i;
        if (digitos() > 0)
            numero = limpio.left(marca) + u'e' + limpio.mid(marca + 1, i - marca - 1);
    }
    return numero.toDouble();
}

namespace {
bool EsControl(QChar c) {
    return c.category() == QChar::Other_Control;
}
} // namespace

bool TieneControl(const QString& texto) {
    return std::any_of(texto.cbegin(), texto.cend(), EsControl);
}

QString Visible(const QString& texto) {
    QString visible;
    visible.reserve(texto.size());
    for (const QChar c : texto) {
        if (EsControl(c))
            visible += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            visible += c;
    }
    return visible;
}

long Redondear(double numero) {
    return long(RedondearA(numero, 0));
}

double RedondearA(double numero, int decimales) {
    const double escala = std::pow(10.0, decimales);
    const double escalado = numero * escala;
    double redondeado = std::round(escalado);
    // Exactly half way: the even neighbour.
    if (std::fabs(escalado - std::trunc(escalado)) == 0.5)
        redondeado = 2.0 * std::round(escalado / 2.0);
    return redondeado / escala;
}

QString Recortar(const QString& texto, int maximo) {
    return texto.left(std::max(maximo, 0));
}

QString AjustarTexto(const QString& texto, int ancho) {
    qsizetype fin = texto.size();
    // Only trailing whitespace is dropped before cutting; a negative ancho counts as 0 and gives
    // "".
    while (fin > 0 && texto[fin - 1].isSpace())
        --fin;
    return texto.left(std::min<qsizetype>(fin, std::max(ancho, 0))).leftJustified(std::max(ancho, 0), u' ');
}

int CuentaPalabras(const QString& texto) {
    // SkipEmptyParts keeps leading or trailing blanks from counting as words, so "" and "  " give
    // 0.
    return static_cast<int>(
        texto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size());
}

QString Cuantos(long n, QStringView uno, QStringView varios) {
    // Only exactly 1 takes the singular; 0 and negatives take the plural.
    return QString::number(n) + u' ' + (n == 1 ? uno : varios).toString();
}

} // namespace Funciones
