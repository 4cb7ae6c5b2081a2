// recodifica-demo RUTA [--articulos N]: writes the demo ERP database at RUTA and the
// statistics database beside it.
// recodifica-demo --parametros TEXTO [--articulos N]: writes it into the server's database that
// the parameter string names.

#include "BaseDemo.h"
#include "BaseServidor.h"
#include "SalidaConsola.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {

// Qt's own help and errors are English; the operator reads these.
const char* const kAyuda = R"(Uso: recodifica-demo RUTA [--articulos N]
     recodifica-demo --parametros TEXTO [--articulos N]

Escribe la base de demostración del ERP (SQLite) en RUTA, reemplazando el archivo que haya
allí, y KT_ESTADISTICAS.sqlite a su lado; o, con --parametros, en la base del servidor que
nombra la cadena de parámetros (PostgreSQL, por el controlador ODBC que nombra
RECODIFICA_ODBC_SQLOLEDB).

  --parametros TEXTO  escribe en el servidor: @Server=host,puerto;@DbName=base;@Usuario=u;@Password=c;
  --articulos N       genera N artículos con sus referencias en lugar de los datos de ejemplo
  --help, -h          esta ayuda

Estado de salida: 0 la base quedó escrita, 1 no se pudo escribir, 2 argumentos inválidos.
Más en: man recodifica-demo
)";

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("recodifica-demo"));

    QCommandLineParser parser;
    // Accepts the Spanish "ayuda" as well as "help" and "h". No option has a description, because
    // kAyuda is printed instead of Qt's generated help.
    const QCommandLineOption ayuda(
        QStringList{QStringLiteral("help"), QStringLiteral("h"), QStringLiteral("ayuda")});
    const QCommandLineOption parametros(QStringLiteral("parametros"), QString(), QStringLiteral("TEXTO"));
    const QCommandLineOption articulos(QStringLiteral("articulos"), QString(), QStringLiteral("N"));
    parser.addOptions({ayuda, parametros, articulos});

    QTextStream& err = ErrorEstandar();
    const bool leido = parser.parse(app.arguments());
    // Help takes precedence over every other argument, but only when the command line parsed.
    if (leido && parser.isSet(ayuda)) {
        SalidaEstandar() << kAyuda << Qt::flush;
        return 0;
    }
    const QStringList posicionales = parser.positionalArguments();
    // With --parametros there must be no path, and without it exactly one. A wrong count, an
    // unknown option or a missing value prints the help and exits with 2.
    if (!leido || posicionales.size() != (parser.isSet(parametros) ? 0 : 1)) {
        if (!parser.unknownOptionNames().isEmpty())
            err << "Opcion desconocida: " << parser.unknownOptionNames().join(QStringLiteral(", ")) << "\n\n";
        else if (!leido)
            err << "Falta el valor de una opcion\n\n";
        err << kAyuda << Qt::flush;
        return 2;
    }
    int cantidad = 0;
    if (parser.isSet(articulos)) {
        bool ok = false;
        cantidad = parser.value(articulos).toInt(&ok);
        // Zero and negatives are refused here, so cantidad is 0 only when --articulos is absent,
        // which selects the sample data.
        if (!ok || cantidad <= 0) {
            err << "--articulos espera un número mayor que cero: " << parser.value(articulos) << Qt::endl;
            return 2;
        }
    }
    QString error;
    // The server branch returns on its own, so the path branch below runs only without
    // --parametros.
    if (parser.isSet(parametros)) {
        if (!BaseDemo::EscribirEnServidor(parser.value(parametros), cantidad, &error)) {
            err << error << Qt::endl;
            return 1;
        }
        SalidaEstandar() << "Base escrita en el servidor" << Qt::endl;
        return 0;
    }
    // posicionales holds exactly one path here, as checked above.
    if (!BaseDemo::Escribir(posicionales.first(), cantidad, &error)) {
        err << error << Qt::endl;
        return 1;
    }
    SalidaEstandar() << "Base escrita: " << posicionales.first() << Qt::endl;
    return 0;
}
