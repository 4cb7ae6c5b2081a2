/*
 * Splits one line of a pairs file into a current code and a new code, guesses a file's separator
 * from its lines, and splits the run's own files into fields. Entrecomillado reads a quoted field
 * for every path. Busca reports the separators a line holds outside quotes, and Separador weighs
 * those reports across the lines. Lee, helped by Partir and ConRubro for an undo line, and Armar
 * return a Par whose motivo or blanca says why a line gives no pair.
 */
#include "LineaCsv.h"

namespace {

constexpr QChar Comilla = u'"';

// The quoted field that opens at linea[pos]: its text, and pos past its closing quote. False
// when the line ends before the quote closes.
bool Entrecomillado(const QString& linea, qsizetype& pos, QString& texto) {
    // pos must be on the opening quote. For `"a""b",x` from pos 0, texto becomes `a"b` and pos
    // ends at 6, on the comma. On false, pos ends at the line's end and texto holds the text read
    // so far.
    texto.clear();
    for (++pos; pos < linea.size(); ++pos) {
        if (linea[pos] != Comilla) {
            texto += linea[pos];
        } else if (pos + 1 < linea.size() && linea[pos + 1] == Comilla) {
            texto += Comilla;
            ++pos;
        } else {
            ++pos;
            return true;
        }
    }
    return false;
}

// True for an empty line, or for one made only of separators and white space, such as " ;; " with
// ';'.
bool Blanca(const QString& linea, QChar separador) {
    for (const QChar c : linea)
        if (c != separador && !c.isSpace())
            return false;
    return true;
}

struct Campo {
    QString texto;
    bool entrecomillado = false;
};

QList<Campo> Partir(const QString& linea, QChar separador) {
    // The list starts with one empty field and each separator adds one, so "" gives one field and
    // "a,b," gives three.
    QList<Campo> campos{Campo{}};
    for (qsizetype pos = 0; pos < linea.size();) {
        if (linea[pos] == separador) {
            campos.append(Campo{});
            ++pos;
        } else if (linea[pos] == Comilla && campos.last().texto.isEmpty() && !campos.last().entrecomillado) {
            QString texto;
            Entrecomillado(linea, pos, texto);
            campos.last() = {texto, true};
        } else {
            campos.last().texto += linea[pos++];
        }
    }
    return campos;
}

// An undo line's: its codes from its first two fields, the rubro from its third.
LineaCsv::Par ConRubro(const QList<Campo>& campos) {
    // Lee calls this only with at least three fields, so campos[2] exists.
    if (campos.size() > 3)
        return LineaCsv::Par{{}, {}, QStringLiteral("más de tres columnas"), false};
    LineaCsv::Par par = LineaCsv::Armar(campos[0].texto, campos[1].texto);
    par.nuevoEntrecomillado = campos[1].entrecomillado;
    // The rubro is taken only when the codes form a usable pair.
    if (!par.blanca && par.motivo.isEmpty())
        par.rubro = campos[2].texto;
    return par;
}

QString NombreSeparador(QChar separador) {
    return separador == u';' ? QStringLiteral("punto y coma") : QStringLiteral("coma");
}

} // namespace

namespace LineaCsv {

// inicioDeCampo treats either ',' or ';' as ending a field, since the file's separator is not
// known yet. After a quoted field, --pos offsets the loop's ++, because Entrecomillado leaves pos
// past the closing quote. For `"1,5";x` only puntoYComa is set. An unclosed quote stops the scan,
// keeping what was found before it.
Separadores Busca(const QString& linea) {
    Separadores hallados;
    bool inicioDeCampo = true;
    for (qsizetype pos = 0; pos < linea.size(); ++pos) {
        const QChar c = linea[pos];
        if (inicioDeCampo && c == Comilla) {
            QString texto;
            if (!Entrecomillado(linea, pos, texto))
                break;
            --pos;
            inicioDeCampo = false;
            continue;
        }
        inicioDeCampo = c == u',' || c == u';';
        hallados.coma |= c == u',';
        hallados.puntoYComa |= c == u';';
    }
    return hallados;
}

// A line holding both separators or neither decides nothing, though its semicolons still count
// toward ';'. For lines {only ';'} and {both}, the result is ';'. For lines that each hold
// neither, it is ','. primero is the separator of the first line that holds only one of them.
Separacion Separador(const QList<Separadores>& lineas) {
    bool soloComas = false;
    bool soloPuntosYComas = false;
    bool puntoYComa = false;
    QChar primero;
    for (const Separadores& linea : lineas) {
        puntoYComa |= linea.puntoYComa;
        if (linea.coma == linea.puntoYComa)
            continue;
        soloComas |= linea.coma;
        soloPuntosYComas |= linea.puntoYComa;
        if (primero.isNull())
            primero = linea.coma ? u',' : u';';
    }
    if (soloComas && soloPuntosYComas)
        return {primero, true};
    return {puntoYComa && !soloComas ? u';' : u',', false};
}

Par Lee(const QString& linea, QChar separador, bool conRubro) {
    if (Blanca(linea, separador))
        return Par{{}, {}, {}, true};
    // The undo form is tried only when the third field, as Partir splits the line, has something
    // in it.
    if (conRubro) {
        const QList<Campo> campos = Partir(linea, separador);
        if (campos.size() >= 3 && !campos[2].texto.trimmed().isEmpty())
            return ConRubro(campos);
    }
    qsizetype pos = 0;
    QString actual;
    // A quoted current code must be followed by the separator or by the line's end; anything else
    // is refused before the separator is looked for.
    if (linea.startsWith(Comilla)) {
        if (!Entrecomillado(linea, pos, actual))
            return Par{{}, {}, QStringLiteral("comillas sin cerrar en el código actual"), false};
        if (pos < linea.size() && linea[pos] != separador)
            return Par{
                {}, {}, QStringLiteral("texto después de las comillas que cierran el código actual"), false};
    } else {
        pos = linea.indexOf(separador);
        if (pos < 0)
            pos = linea.size();
        actual = linea.left(pos);
    }
    // For "A1;B2" with ';', pos stops at 2, so actual is "A1" and nuevo is "B2"; "A1" alone
    // reaches this refusal.
    if (pos >= linea.size())
        return Par{{}, {}, QStringLiteral("sin %1 entre los códigos").arg(NombreSeparador(separador)), false};
    ++pos;
    QString nuevo;
    const bool entrecomillado = pos < linea.size() && linea[pos] == Comilla;
    if (entrecomillado) {
        if (!Entrecomillado(linea, pos, nuevo))
            return Par{{}, {}, QStringLiteral("comillas sin cerrar en el código nuevo"), false};
        // After a quoted new code, only blanks and separators may follow: `A;"B";;` is accepted,
        // but `A;"B";x` is refused as more than two columns.
        if (!Blanca(linea.mid(pos), separador))
            return Par{{},
                       {},
                       linea[pos] == separador
                           ? QStringLiteral("más de dos columnas")
                           : QStringLiteral("texto después de las comillas que cierran el código nuevo"),
                       false};
    } else {
        // An unquoted new code keeps the rest of the line: "A1;B2;C3" gives nuevo "B2;C3".
        nuevo = linea.mid(pos);
    }
    Par par = Armar(actual, nuevo);
    par.nuevoEntrecomillado = entrecomillado;
    return par;
}

QStringList Campos(const QString& linea, QChar separador) {
    QStringList textos;
    for (const Campo& campo : Partir(linea, separador))
        textos << campo.texto;
    return textos;
}

Par Armar(const QString& actual, const QString& nuevo) {
    Par par{actual, nuevo, {}, false};
    // Blankness is judged on the trimmed codes, but the codes stored in the Par keep their blanks.
    const bool sinActual = actual.trimmed().isEmpty();
    const bool sinNuevo = nuevo.trimmed().isEmpty();
    if (sinActual && sinNuevo)
        par.blanca = true;
    else if (sinActual)
        par.motivo = QStringLiteral("código actual vacío");
    else if (sinNuevo)
        par.motivo = QStringLiteral("código nuevo vacío");
    return par;
}

} // namespace LineaCsv
