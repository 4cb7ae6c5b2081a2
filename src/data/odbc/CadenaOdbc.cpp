#include "CadenaOdbc.h"

#include "ErrorEjecucion.h"

#include <QHash>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace odbc {

namespace {

constexpr long ProveedorInexistente = 3706;

enum class Familia { SqlServer, Oracle, Jet, Odbc };

QString Ajuste(const char* nombre, const QString& omision = {}) {
    const QString valor = qEnvironmentVariable(nombre);
    return valor.isEmpty() ? omision : valor;
}

Familia FamiliaDe(const QString& proveedor) {
    const QString p = proveedor.trimmed().toUpper();
    if (p.isEmpty() || p.startsWith(u"MSDASQL"))
        return Familia::Odbc;
    if (p.startsWith(u"SQLOLEDB") || p.startsWith(u"SQLNCLI") || p.startsWith(u"MSOLEDBSQL"))
        return Familia::SqlServer;
    if (p.startsWith(u"ORAOLEDB") || p.startsWith(u"MSDAORA"))
        return Familia::Oracle;
    if (p.startsWith(u"MICROSOFT.JET.OLEDB") || p.startsWith(u"MICROSOFT.ACE.OLEDB"))
        return Familia::Jet;
    throw ErrorEjecucion(ProveedorInexistente,
                         QStringLiteral("No se encuentra el proveedor \"%1\".").arg(proveedor.trimmed()));
}

// The value of the first of the keys (lower case) that the string names; the last
// occurrence of a key wins.
QString Valor(const QHash<QString, QString>& valores, std::initializer_list<const char16_t*> claves) {
    for (const char16_t* clave : claves) {
        const auto it = valores.constFind(QString::fromUtf16(clave));
        if (it != valores.constEnd())
            return *it;
    }
    return {};
}

bool ControladorMicrosoft(const QString& controlador) {
    return controlador.contains(u"SQL Server", Qt::CaseInsensitive) &&
           !controlador.contains(u"FreeTDS", Qt::CaseInsensitive);
}

// Whether Traducir reads the SQL Server key (lower case) itself, or it is an OLE DB setting
// that no ODBC driver knows.
bool ClaveLeida(const QString& clave) {
    static const QStringList leidas = {u"provider"_s,    u"server"_s,
                                       u"data source"_s, u"address"_s,
                                       u"addr"_s,        u"network address"_s,
                                       u"database"_s,    u"initial catalog"_s,
                                       u"uid"_s,         u"user id"_s,
                                       u"user"_s,        u"pwd"_s,
                                       u"password"_s,    u"persist security info"_s};
    return leidas.contains(clave);
}

// A quoted value from j on, up to its closing character (doubled, it stands for itself); the
// position after the closing one.
qsizetype HastaCierre(const QString& cadena, qsizetype j, QChar cierre, QString& valor) {
    const qsizetype n = cadena.size();
    while (j < n) {
        if (cadena.at(j) == cierre) {
            if (j + 1 < n && cadena.at(j + 1) == cierre) {
                valor += cierre;
                j += 2;
                continue;
            }
            return j + 1;
        }
        valor += cadena.at(j++);
    }
    return j;
}

} // namespace

Pares LeerCadena(const QString& cadena) {
    Pares pares;
    qsizetype i = 0;
    const qsizetype n = cadena.size();
    while (i < n) {
        const qsizetype igual = cadena.indexOf(u'=', i);
        const qsizetype puntoYComa = cadena.indexOf(u';', i);
        if (igual < 0 || (puntoYComa >= 0 && puntoYComa < igual)) {
            // A piece without "=": nothing to read in it.
            i = puntoYComa < 0 ? n : puntoYComa + 1;
            continue;
        }
        const QString clave = cadena.mid(i, igual - i).trimmed();
        qsizetype j = igual + 1;
        while (j < n && cadena.at(j).isSpace())
            ++j;
        QString valor;
        if (j < n && (cadena.at(j) == u'"' || cadena.at(j) == u'\'')) {
            const QChar comilla = cadena.at(j);
            j = HastaCierre(cadena, j + 1, comilla, valor);
            const qsizetype fin = cadena.indexOf(u';', j);
            i = fin < 0 ? n : fin + 1;
        } else if (j < n && cadena.at(j) == u'{') {
            // ODBC's own quoting: braces, with "}}" standing for "}".
            j = HastaCierre(cadena, j + 1, u'}', valor);
            const qsizetype fin = cadena.indexOf(u';', j);
            i = fin < 0 ? n : fin + 1;
        } else {
            const qsizetype fin = cadena.indexOf(u';', j);
            valor = cadena.mid(j, fin < 0 ? -1 : fin - j).trimmed();
            i = fin < 0 ? n : fin + 1;
        }
        if (!clave.isEmpty())
            pares.append({clave, valor});
    }
    return pares;
}

QString Atributo(const QString& clave, const QString& valor) {
    const bool llaves =
        valor.contains(u';') || valor.contains(u'{') || valor.contains(u'}') || valor.trimmed() != valor;
    if (!llaves)
        return clave + u'=' + valor + u';';
    QString escapado = valor;
    escapado.replace(u"}"_s, u"}}"_s);
    return clave + u"={"_s + escapado + u"};"_s;
}

CadenaTraducida Traducir(const QString& cadena, const QString& usuario, const QString& clave) {
    const Pares pares = LeerCadena(cadena);
    QHash<QString, QString> valores;
    for (const auto& [k, v] : pares)
        valores.insert(k.toLower(), v);

    const Familia familia = FamiliaDe(valores.value(u"provider"_s));
    if (familia == Familia::Odbc) {
        QString odbc;
        for (const auto& [k, v] : pares) {
            const QString nombre = k.toLower();
            const bool reemplazado =
                (nombre == u"uid" && !usuario.isEmpty()) || (nombre == u"pwd" && !clave.isEmpty());
            if (nombre != u"provider" && !reemplazado)
                odbc += Atributo(k, v);
        }
        if (!usuario.isEmpty())
            odbc += Atributo(u"UID"_s, usuario);
        if (!clave.isEmpty())
            odbc += Atributo(u"PWD"_s, clave);
        return {odbc, {}};
    }

    QString servidor, base, controlador;
    if (familia == Familia::SqlServer) {
        controlador = Ajuste("RECODIFICA_ODBC_SQLOLEDB", u"FreeTDS"_s);
        servidor = Valor(valores, {u"server", u"data source", u"address", u"addr", u"network address"});
        base = Valor(valores, {u"database", u"initial catalog"});
    } else if (familia == Familia::Oracle) {
        controlador = Ajuste("RECODIFICA_ODBC_ORACLE", u"Oracle"_s);
        base = Valor(valores, {u"data source"});
    } else {
        controlador = Ajuste("RECODIFICA_ODBC_JET", u"Microsoft Access Driver (*.mdb, *.accdb)"_s);
        base = Valor(valores, {u"data source"});
    }
    const QString uid = usuario.isEmpty() ? Valor(valores, {u"uid", u"user id", u"user"}) : usuario;
    QString pwd = clave.isEmpty() ? Valor(valores, {u"pwd", u"password"}) : clave;
    if (familia == Familia::Jet) {
        const QString claveBase = Valor(valores, {u"jet oledb:database password"});
        if (!claveBase.isEmpty())
            pwd = claveBase;
    }

    QString odbc = u"Driver={"_s + controlador + u"};"_s;
    if (familia == Familia::SqlServer) {
        // "host,port" is how SQL Server clients name a port. Microsoft's drivers take it so and
        // know no Port key; the others want the port on its own.
        const qsizetype coma = servidor.lastIndexOf(u',');
        if (coma >= 0 && !ControladorMicrosoft(controlador)) {
            odbc += Atributo(u"Server"_s, servidor.left(coma).trimmed());
            odbc += Atributo(u"Port"_s, servidor.mid(coma + 1).trimmed());
        } else if (coma >= 0) {
            odbc += Atributo(u"Server"_s,
                             servidor.left(coma).trimmed() + u',' + servidor.mid(coma + 1).trimmed());
        } else {
            odbc += Atributo(u"Server"_s, servidor);
        }
        if (!base.isEmpty())
            odbc += Atributo(u"Database"_s, base);
        // A fixed protocol version: left to negotiate, the driver falls back to another
        // protocol after a login time-out and then waits without limit.
        QString tds = Ajuste("RECODIFICA_ODBC_TDS_VERSION");
        if (tds.isEmpty() && controlador.contains(u"FreeTDS", Qt::CaseInsensitive))
            tds = u"7.4"_s;
        if (!tds.isEmpty())
            odbc += Atributo(u"TDS_Version"_s, tds);
    } else {
        odbc += Atributo(u"DBQ"_s, base);
    }
    odbc += Atributo(u"UID"_s, uid);
    odbc += Atributo(u"PWD"_s, pwd);
    // Keys the program adds to a SQL Server string beyond those read above (gExtended) go on
    // to the driver as written.
    if (familia == Familia::SqlServer)
        for (const auto& [k, v] : pares)
            if (!ClaveLeida(k.toLower()))
                odbc += Atributo(k, v);
    QString extra = Ajuste("RECODIFICA_ODBC_ATRIBUTOS").trimmed();
    if (!extra.isEmpty() && !extra.endsWith(u';'))
        extra += u';';
    return {odbc + extra, controlador};
}

} // namespace odbc
