// recodifica-demo RUTA [--articulos N]: writes the demo ERP database at RUTA and the
// statistics database beside it.
// recodifica-demo --parametros TEXTO [--articulos N]: writes it into the server's database that
// the parameter string names.

#include "BaseDemo.h"
#include "BaseServidor.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("recodifica-demo"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Escribe la base de demostracion del ERP (SQLite) y KT_ESTADISTICAS.sqlite a su lado, o, con "
        "--parametros, en la base del servidor que nombra la cadena de parametros (PostgreSQL, por el "
        "controlador ODBC que nombra RECODIFICA_ODBC_SQLOLEDB)."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("RUTA"), QStringLiteral("archivo de la base a escribir"),
                                 QStringLiteral("[RUTA]"));
    const QCommandLineOption parametros(
        QStringLiteral("parametros"),
        QStringLiteral("escribe en el servidor: @Server=host,puerto;@DbName=base;@Usuario=u;@Password=c;"),
        QStringLiteral("TEXTO"));
    parser.addOption(parametros);
    const QCommandLineOption articulos(
        QStringLiteral("articulos"),
        QStringLiteral("genera N articulos con sus referencias en lugar de los datos de ejemplo"),
        QStringLiteral("N"));
    parser.addOption(articulos);
    parser.process(app);

    QTextStream err(stderr);
    const QStringList posicionales = parser.positionalArguments();
    if (posicionales.size() != (parser.isSet(parametros) ? 0 : 1)) {
        err << parser.helpText();
        return 2;
    }
    int cantidad = 0;
    if (parser.isSet(articulos)) {
        bool ok = false;
        cantidad = parser.value(articulos).toInt(&ok);
        if (!ok || cantidad <= 0) {
            err << "--articulos espera un numero mayor que cero: " << parser.value(articulos) << "\n";
            return 2;
        }
    }
    QString error;
    if (parser.isSet(parametros)) {
        if (!BaseDemo::EscribirEnServidor(parser.value(parametros), cantidad, &error)) {
            err << error << "\n";
            return 1;
        }
        QTextStream(stdout) << "Base escrita en el servidor\n";
        return 0;
    }
    if (!BaseDemo::Escribir(posicionales.first(), cantidad, &error)) {
        err << error << "\n";
        return 1;
    }
    QTextStream(stdout) << "Base escrita: " << posicionales.first() << "\n";
    return 0;
}
