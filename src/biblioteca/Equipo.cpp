/*
 * Answers questions about the workstation through Qt and the system-specific Equipo::Sistema
 * functions. LineaDeComandos rebuilds the raw parameter text. Trozos splits the system command
 * line into decoded arguments with their positions. ParametrosDeLinea then matches them in order
 * against the arguments the toolkit left, copying the original text around each match.
 */
#include "Equipo.h"

#include "Carpetas.h"
#include "EquipoSistema.h"
#include "InterfazOperador.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

namespace Equipo {

namespace {

struct Trozo {
    QString valor;
    qsizetype inicio = 0;
    qsizetype fin = 0;
};

bool EsBlanco(QChar c) {
    return c == u' ' || c == u'\t';
}

// The arguments of a Windows command line with where each stands, split as Windows' C runtime
// splits them: blanks separate, quotes group ("" inside quotes is one quote), and backslashes
// escape only a quote. The program's name goes first and is left out.
QList<Trozo> Trozos(const QString& linea) {
    const qsizetype largo = linea.size();
    qsizetype i = 0;
    // A quoted program name runs to the next quote with no escapes, and any non-blank characters
    // after that quote still belong to the name.
    if (i < largo && linea[i] == u'"') {
        const qsizetype cierre = linea.indexOf(u'"', 1);
        i = cierre < 0 ? largo : cierre + 1;
    }
    while (i < largo && !EsBlanco(linea[i]))
        ++i;
    QList<Trozo> trozos;
    for (;;) {
        while (i < largo && EsBlanco(linea[i]))
            ++i;
        if (i >= largo)
            return trozos;
        Trozo trozo{{}, i, i};
        bool entreComillas = false;
        while (i < largo && (entreComillas || !EsBlanco(linea[i]))) {
            // Backslashes matter only before a quote: 2n of them give n, and an odd last one
            // escapes the quote, so three backslashes and a quote give one backslash and a literal
            // quote.
            if (linea[i] == u'\\') {
                qsizetype barras = 0;
                for (; i < largo && linea[i] == u'\\'; ++i)
                    ++barras;
                const bool anteComilla = i < largo && linea[i] == u'"';
                trozo.valor += QString(anteComilla ? barras / 2 : barras, u'\\');
                if (anteComilla && barras % 2 == 1) {
                    trozo.valor += u'"';
                    ++i;
                }
            } else if (linea[i] == u'"') {
                // Inside quotes, a doubled quote adds one literal quote and keeps the group open;
                // any other quote toggles grouping and is not kept.
                if (entreComillas && i + 1 < largo && linea[i + 1] == u'"') {
                    trozo.valor += u'"';
                    ++i;
                } else {
                    entreComillas = !entreComillas;
                }
                ++i;
            } else {
                trozo.valor += linea[i++];
            }
        }
        // inicio and fin bound the raw text, quotes and escapes included, so the caller can copy
        // it unchanged.
        trozo.fin = i;
        trozos.append(trozo);
    }
}

} // namespace

QString ParametrosDeLinea(const QString& linea, const QStringList& argumentos) {
    QString texto;
    qsizetype siguiente = 0;
    qsizetype finAnterior = -1;
    bool saltado = false;
    for (const Trozo& trozo : Trozos(linea)) {
        // Matching is by decoded value and in order; a token that differs from the next expected
        // argument is dropped.
        if (siguiente >= argumentos.size() || trozo.valor != argumentos[siguiente]) {
            saltado = true; // an option the toolkit took for itself
            continue;
        }
        ++siguiente;
        if (finAnterior >= 0)
            texto += saltado ? QStringLiteral(" ") : linea.mid(finAnterior, trozo.inicio - finAnterior);
        texto += linea.mid(trozo.inicio, trozo.fin - trozo.inicio);
        finAnterior = trozo.fin;
        saltado = false;
    }
    // Unmatched arguments mean the line does not hold them, so the plain join is given back.
    if (siguiente < argumentos.size())
        return argumentos.join(u' ');
    // Only one pair of quotes wrapping the whole text is removed: "a b" becomes a b, while "a" "b"
    // has four quotes and stays as it is.
    if (texto.size() >= 2 && texto.front() == u'"' && texto.back() == u'"' && texto.count(u'"') == 2)
        return texto.mid(1, texto.size() - 2);
    return texto;
}

QString LineaDeComandos() {
    if (!QCoreApplication::instance())
        return {};
    const QStringList argumentos = QCoreApplication::arguments().mid(1);
    const QString linea = Sistema::LineaDeOrdenes();
    return linea.isEmpty() ? argumentos.join(u' ') : ParametrosDeLinea(linea, argumentos);
}

QString NombreEquipo() {
    // Everything from the first dot on is dropped, so pc1.oficina.local gives pc1.
    return QSysInfo::machineHostName().section(u'.', 0, 0);
}

QString UsuarioEquipo() {
    for (const char* variable : {"USER", "USERNAME", "LOGNAME"}) {
        const QString usuario = qEnvironmentVariable(variable).trimmed();
        if (!usuario.isEmpty())
            return usuario;
    }
    return Sistema::CuentaSesion();
}

QString CarpetaEquipo(CarpetaSistema tipo) {
    switch (tipo) {
    case CarpetaSistema::Usuario:
        return QDir::homePath();
    case CarpetaSistema::Configuracion:
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    case CarpetaSistema::Documentos:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case CarpetaSistema::Temporal:
        break;
    }
    return QDir::tempPath();
}

bool AbrirConPrograma(long long /*ventana*/, const QString& /*verbo*/, const QString& archivo,
                      const QString& /*parametros*/, const QString& carpeta, int /*modo*/) {
    QString ruta = archivo.trimmed();
    if (ruta.size() >= 2 && ruta.front() == u'"' && ruta.back() == u'"')
        ruta = ruta.mid(1, ruta.size() - 2);
    if (ruta.isEmpty())
        return false;
    if (QDir::isRelativePath(ruta))
        ruta = QDir(carpeta.isEmpty() ? CarpetaAplicacion() : carpeta).filePath(ruta);
    if (!QFileInfo::exists(ruta))
        return false;
    Operador().AbrirDocumento(QFileInfo(ruta).absoluteFilePath());
    return true;
}

bool HayEscritorio() {
    // A console-only application has no GUI application object, so no desktop is reported.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    const QString plataforma = QGuiApplication::platformName();
    if (plataforma == QLatin1String("offscreen") || plataforma.startsWith(QLatin1String("minimal")))
        return false;
    return Sistema::HayPantalla();
}

bool AbrirEnEscritorio(const QString& ruta) {
    return HayEscritorio() && QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
}

} // namespace Equipo
