#include "ArchivoTexto.h"
#include "ArchivosIlegibles.h"
#include "BaseRecodificacion.h"
#include "Planilla.h"
#include "Testigo.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

using namespace BaseRecodificacion;

namespace {

// The usage log: the one thing a dry run writes (its row and its identity's sequence).
const QStringList Uso{QStringLiteral("Control_Acceso"), QStringLiteral("sqlite_sequence")};

struct Corrida {
    int salida = -1;
    QString texto; // standard output and error together
};

// Runs the batch command on the test's database with RECODIFICA_PARAMETROS for usuario.
Corrida Lote(const QStringList& argumentos, const QString& usuario = QStringLiteral("OPERADOR"),
             const QString& base = Ruta()) {
    QProcess proceso;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("RECODIFICA_PARAMETROS", Parametros(base, usuario));
    proceso.setProcessEnvironment(entorno);
    proceso.setProcessChannelMode(QProcess::MergedChannels);
    proceso.start(RECODIFICA_LOTE, argumentos);
    if (!proceso.waitForFinished(120000))
        qFatal("recodifica-lote did not end");
    QString texto = QString::fromUtf8(proceso.readAll());
#ifdef Q_OS_WIN
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); // the console's line ends there
#endif
    return {proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1, texto};
}

// What follows inicio on its line of the output; empty when no line has it.
QString Tras(const QString& texto, const QString& inicio) {
    const qsizetype desde = texto.indexOf(inicio);
    return desde < 0 ? QString() : texto.mid(desde + inicio.size()).section(QLatin1Char('\n'), 0, 0);
}

// Every line of the undo files in the application folder.
QSet<QString> LineasDeshacer() {
    QSet<QString> lineas;
    const QDir carpeta(CarpetaAplicacion());
    for (const QString& nombre : carpeta.entryList({"Deshacer-*"}, QDir::Files))
        for (const QString& linea : ArchivoTexto::LeerLineas(carpeta.filePath(nombre)))
            lineas << linea;
    return lineas;
}

// The article master but for its identity, row by row in code order: what an undo of copies
// must give back.
QString ArticulosSinId() {
    QStringList filas;
    auto articulos = gDB().gCnn().Execute(
        QStringLiteral("SELECT * FROM V_MA_ARTICULOS ORDER BY IDARTICULO COLLATE BINARY"));
    for (; articulos && !articulos->IsEOF(); articulos->MoveNext()) {
        QStringList valores;
        for (int c = 0; c < articulos->FieldCount(); ++c)
            if (articulos->Fields(c).Name.compare(QStringLiteral("ID"), Qt::CaseInsensitive) != 0)
                valores << articulos->Fields(c).Value.toString();
        filas << valores.join(QLatin1Char('|'));
    }
    return filas.join(QLatin1Char('\n'));
}

QString Pares(const QString& nombre, const QByteArray& lineas) {
    const QString ruta = Ruta(nombre);
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(lineas) != lineas.size())
        qFatal("pairs file");
    return ruta;
}

} // namespace

class PruebaLote : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        Cerrar();
        Crear();
        // What earlier runs left: the record a new run reads.
        QDir carpeta(CarpetaAplicacion());
        for (const QString& nombre : carpeta.entryList(
                 {"Recodificado*", "Deshacer-*", "NoReversibles-*", "Resultado*", "ErrCod*"}, QDir::Files))
            carpeta.remove(nombre);
    }
    void cleanup() { Cerrar(); }

    void opciones_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("salida");
        QTest::addColumn<QString>("texto");
        QTest::newRow("ayuda") << QStringList{"--help"} << 0 << "Estado de salida";
        for (const char* tema :
             {"--simular", "--resultado RUTA", "Referencias restantes", "Deshacer-AAAAMMDD"})
            QTest::newRow(qPrintable(QStringLiteral("ayuda: ") + tema)) << QStringList{"--help"} << 0 << tema;
        QTest::newRow("opcion desconocida") << QStringList{"--nada"} << 2 << "--help";
        QTest::newRow("sin carga") << QStringList{"--si"} << 2 << "una sola carga";
        QTest::newRow("dos cargas") << QStringList{"--archivo", "x.csv", "--controlar-puntos"} << 2
                                    << "una sola carga";
        QTest::newRow("prefijo sin nuevo")
            << QStringList{"--prefijo-actual", "PIN-"} << 2 << "--prefijo-nuevo";
        QTest::newRow("rubro sin prefijo")
            << QStringList{"--archivo", "x.csv", "--rubro", "PINT"} << 2 << "--rubro";
        QTest::newRow("resultado sin ruta")
            << QStringList{"--archivo", "x.csv", "--resultado", ""} << 2 << "--resultado necesita";
        QTest::newRow("informe en una simulacion")
            << QStringList{"--archivo", "x.csv", "--simular", "--informe", "x.htm"} << 2 << "--informe";
        QTest::newRow("agrupar cero")
            << QStringList{"--archivo", "x.csv", "--agrupar", "0"} << 2 << "--agrupar";
        QTest::newRow("agrupar sin numero")
            << QStringList{"--archivo", "x.csv", "--agrupar", "mucho"} << 2 << "--agrupar";
        QTest::newRow("prefijo nuevo vacio")
            << QStringList{"--prefijo-actual", "PIN-", "--prefijo-nuevo", " "} << 2
            << "--prefijo-nuevo no puede estar vacío";
        QTest::newRow("sin parametros")
            << QStringList{"--archivo", "x.csv", "--parametros", " "} << 2 << "RECODIFICA_PARAMETROS";
    }
    void opciones() {
        QFETCH(QStringList, argumentos);
        QFETCH(int, salida);
        QFETCH(QString, texto);
        const Corrida corrida = Lote(argumentos);
        QCOMPARE(corrida.salida, salida);
        QVERIFY2(corrida.texto.contains(texto), qPrintable(corrida.texto));
    }

    void sinInicio_data() {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("texto");
        QTest::newRow("acceso denegado") << "VISITANTE" << Ruta() << "NO TIENE ACCESO A ESTE PROCESO";
        QTest::newRow("sin conexion") << "OPERADOR"
                                      << "/no/existe/demo.sqlite"
                                      << "No se pudo abrir la conexión";
    }
    void sinInicio() {
        QFETCH(QString, usuario);
        QFETCH(QString, base);
        QFETCH(QString, texto);
        const Corrida corrida = Lote({"--archivo", Pares("pares.csv", "1001,TOR-1001\r\n")}, usuario, base);
        QCOMPARE(corrida.salida, 2);
        QVERIFY2(corrida.texto.contains(texto), qPrintable(corrida.texto));
        QVERIFY(Conectar(Ruta()));
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "1001"), 1);
    }

    // A pairs file that cannot be read ends the job before it connects: nothing written, not
    // the day's error file nor a usage row.
    void archivoIlegible_data() {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("motivo");
        for (const auto& caso : ArchivosIlegibles::Casos(CarpetaAplicacion(), Planilla::LimiteArchivo))
            QTest::newRow(caso.nombre) << caso.ruta << caso.motivo;
        // Files that give no pair.
        QTest::newRow("vacio") << Pares("vacio.csv", "") << "no tiene ningún par";
        QTest::newRow("sin comas") << Pares("sin-comas.csv", "1001 TOR-1001\r\n")
                                   << "Línea 1: sin coma entre los códigos";
        QTest::newRow("binario") << Pares("imagen.csv", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16))
                                 << "no es un archivo de texto";
    }
    void archivoIlegible() {
        QFETCH(QString, ruta);
        QFETCH(QString, motivo);
        QVERIFY(Conectar(Ruta()));
        const QString usos = Valor("SELECT COUNT(*) FROM Control_Acceso");
        Cerrar();
        const Corrida corrida = Lote({"--archivo", ruta, "--si"});
        QCOMPARE(corrida.salida, 2);
        QVERIFY2(corrida.texto.contains(motivo), qPrintable(corrida.texto));
        QCOMPARE(
            QDir(CarpetaAplicacion()).entryList({"ErrCod*", "KTERR*", "Recodificado*"}, QDir::AllEntries),
            QStringList());
        QVERIFY(Conectar(Ruta()));
        QCOMPARE(Valor("SELECT COUNT(*) FROM Control_Acceso"), usos);
    }

    // Every line of the file is accounted for by its number: the header skipped, a line without
    // a pair refused (exit status 1), the rows and their refusals named by line, and the outcome
    // file's linea. A file whose only line is a header runs nothing (exit status 2).
    void lineasDelArchivo() {
        const QString pares = Pares("pares.csv", "Codigo actual,Codigo nuevo\r\n\r\n1001,TOR-1001\r\n"
                                                 "sin coma\r\n1001,TOR-1001\r\n");
        const Corrida corrida = Lote({"--archivo", pares, "--resultado", Ruta("corrida.csv")});
        QCOMPARE(corrida.salida, 1);
        for (const char* linea :
             {"Línea 1: encabezado, no se carga.", "Línea 4: rechazada: sin coma entre los códigos.",
              "Fila 1 (línea 3): 1001 -> TOR-1001: recodificado (copia)",
              "Fila 2 (línea 5): 1001 -> TOR-1001: rechazado: fila repetida: igual a la fila 1 "
              "(línea 3)"})
            QVERIFY2(corrida.texto.contains(linea), qPrintable(linea + ("\n" + corrida.texto)));
        const QStringList resultado = ArchivoTexto::LeerLineas(Ruta("corrida.csv"));
        QCOMPARE(resultado.value(1).section(',', 7), QString("3"));
        QCOMPARE(resultado.value(2).section(',', 7), QString("5"));

        const Corrida encabezado = Lote({"--archivo", Pares("titulos.csv", "codigo,nuevo\r\n")});
        QCOMPARE(encabezado.salida, 2);
        QVERIFY2(encabezado.texto.contains("no tiene ningún par"), qPrintable(encabezado.texto));
        QVERIFY(!encabezado.texto.contains("Resumen"));
    }

    // The sample job: a copy, a change of case, a merge and an unknown code, then the
    // statistics of another article moved on their own.
    void archivoDePares() {
        const QString informe = Ruta("informe.htm");
        const Corrida corrida =
            Lote({"--archivo",
                  Pares("pares.csv", "1001,TOR-1001\r\npin-50,PIN-50\r\nPIN-04,PIN-10\r\nNO-EXISTE,NADA\r\n"),
                  "--permite-existentes", "--informe", informe});
        QVERIFY2(corrida.salida == 0, qPrintable(corrida.texto));
        for (const char* linea :
             {"Fila 1 (línea 1): 1001 -> TOR-1001: recodificado (copia)",
              "Fila 2 (línea 2): pin-50 -> PIN-50: recodificado (renombre (mismo articulo))",
              "Fila 3 (línea 3): PIN-04 -> PIN-10: recodificado (fusion)",
              "Fila 4 (línea 4): NO-EXISTE -> NADA: omitido: artículo inexistente (sin descripción)",
              "Resumen: 3 pares completos: 3 recodificados", "Informe: "})
            QVERIFY2(corrida.texto.contains(linea), qPrintable(linea + ("\n" + corrida.texto)));
        QVERIFY(corrida.texto.contains("[Aviso al operador] Proceso FINALIZADO."));
        // The report's save dialog and the question before it, in words.
        QVERIFY(corrida.texto.contains("\nInforme: " + informe + "\n"));
        QVERIFY(corrida.texto.contains("¿Desea Imprimirlo?  -> Si"));
        QVERIFY(QFile::exists(informe));
        QCOMPARE(ArchivoTexto::LeerLineas(Testigo::ArchivoAcumulado()).size(),
                 5); // four pairs and the empty last row

        QVERIFY(Conectar(Ruta()));
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "1001"), 0);
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "TOR-1001"), 1);
        QCOMPARE(Columna("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE IDARTICULO = 'PIN-50'"),
                 QStringList{"PIN-50"});
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "PIN-04"), 0);
        // The usage log: the window program's process, the exit stamped.
        QCOMPARE(Valor("SELECT Formulario || '|' || IFNULL(Egreso, '') FROM Control_Acceso ORDER BY ID DESC")
                     .section('|', 0, 0),
                 QString("RECODIFICA"));
        QVERIFY(!Valor("SELECT Egreso FROM Control_Acceso ORDER BY ID DESC").isEmpty());
        Cerrar();

        const Corrida estadisticas =
            Lote({"--archivo", Pares("estadisticas.csv", "3001,ARA-3001\r\n"), "--solo-estadisticas"});
        QVERIFY2(estadisticas.salida == 0, qPrintable(estadisticas.texto));
        QVERIFY(
            estadisticas.texto.contains("Fila 1 (línea 1): 3001 -> ARA-3001: recodificado (estadisticas)"));
        QVERIFY(Conectar(Ruta()));
        QCOMPARE(Cuenta("AC_VENTASMES", "ARA-3001"), 1);
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "3001"), 1);
    }

    // Killed at any moment, a grouped run leaves every pair wholly done or wholly untouched:
    // at most the open group is lost, and whole.
    void agrupadoMatadoNoDejaParesAMedias_data() {
        QTest::addColumn<int>("lineas"); // pairs reported done before the kill
        QTest::newRow("en el primer grupo") << 0;
        QTest::newRow("tras el primer grupo") << 1;
        QTest::newRow("a mitad de la corrida") << 600;
        QTest::newRow("cerca del final") << 1400;
    }
    void agrupadoMatadoNoDejaParesAMedias() {
        QFETCH(int, lineas);
        Cerrar();
        Crear("demo.sqlite", 3000);
        QVERIFY(Conectar(Ruta()));
        const QStringList codigos = Columna(
            "SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE IDARTICULO NOT LIKE '% %' ORDER BY ID LIMIT 1500");
        QCOMPARE(codigos.size(), 1500);
        // What each code holds in the tables a copy moves.
        const auto huellas = [] {
            QHash<QString, QString> porCodigo;
            for (const char* tabla :
                 {"V_MA_ARTICULOS", "V_MA_Precios", "V_MA_Precios_Borrador", "S_TA_EQUIV", "V_MA_INSUMOS"})
                for (auto f = gDB().gCnn().Execute(
                         QStringLiteral("SELECT IDARTICULO, COUNT(*) FROM %1 GROUP BY IDARTICULO")
                             .arg(tabla));
                     !f->IsEOF(); f->MoveNext())
                    porCodigo[f->Fields(0).Value.toString()] +=
                        QStringLiteral("%1:%2 ").arg(tabla, f->Fields(1).Value.toString());
            return porCodigo;
        };
        const QHash<QString, QString> antes = huellas();
        Cerrar();
        QByteArray pares;
        for (const QString& codigo : codigos)
            pares += (codigo + ",K-" + codigo + "\n").toUtf8();

        QProcess proceso;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert("RECODIFICA_PARAMETROS", Parametros(Ruta()));
        proceso.setProcessEnvironment(entorno);
        proceso.start(RECODIFICA_LOTE, {"--archivo", Pares("pares.csv", pares), "--agrupar", "50"});
        int hechas = 0;
        bool matado = false;
        while (!matado && proceso.state() != QProcess::NotRunning) {
            if (hechas >= lineas && (lineas > 0 || proceso.canReadLine())) {
                proceso.kill();
                matado = true;
            } else if (proceso.canReadLine()) {
                hechas += proceso.readLine().startsWith("Fila ");
            } else {
                proceso.waitForReadyRead(100);
            }
        }
        QVERIFY2(matado, "the run ended before the kill");
        QVERIFY(proceso.waitForFinished(30000));

        QVERIFY(Conectar(Ruta()));
        QCOMPARE(Valor("PRAGMA integrity_check"), QString("ok"));
        const QHash<QString, QString> despues = huellas();
        int recodificados = 0;
        for (const QString& actual : codigos) {
            const QString nuevo = "K-" + actual;
            const bool hecho = despues.value(nuevo) == antes.value(actual) && !despues.contains(actual);
            const bool intacto = despues.value(actual) == antes.value(actual) && !despues.contains(nuevo);
            QVERIFY2(hecho != intacto, qPrintable(actual + ": " + despues.value(actual) + " / " + nuevo +
                                                  ": " + despues.value(nuevo)));
            recodificados += hecho;
        }
        // Whole groups only: the pairs done are a multiple of the group.
        QCOMPARE(recodificados % 50, 0);
        QVERIFY(recodificados >= lineas);
        // The undo file holds the committed pairs, but for at most the group whose commit the
        // kill caught before its lines were written.
        const QSet<QString> vuelta = LineasDeshacer();
        QVERIFY(vuelta.size() <= recodificados && vuelta.size() + 50 > recodificados);
        for (const QString& linea : vuelta)
            QVERIFY2(!despues.contains(linea.section(',', 1)), qPrintable(linea));
    }

    // Killed one pair at a time: the undo and outcome files and the pending log cover the
    // pairs committed; running the worksheet again recodes the rest, tells the pairs already
    // done as such, and brings the pending lines into the cumulative log.
    void matadoDejaRegistro() {
        Cerrar();
        Crear("demo.sqlite", 3000);
        QVERIFY(Conectar(Ruta()));
        const QStringList codigos = Columna(
            "SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE IDARTICULO NOT LIKE '% %' ORDER BY ID LIMIT 120");
        Cerrar();
        QByteArray lineas;
        for (const QString& codigo : codigos)
            lineas += (codigo + ",K-" + codigo + "\n").toUtf8();
        const QString pares = Pares("pares.csv", lineas);
        QProcess proceso;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert("RECODIFICA_PARAMETROS", Parametros(Ruta()));
        proceso.setProcessEnvironment(entorno);
        proceso.start(RECODIFICA_LOTE, {"--archivo", pares, "--resultado", Ruta("resultado.csv")});
        for (int hechas = 0; hechas < 20 && proceso.state() != QProcess::NotRunning;)
            if (proceso.canReadLine())
                hechas += proceso.readLine().startsWith("Fila ");
            else
                proceso.waitForReadyRead(100);
        proceso.kill();
        QVERIFY(proceso.waitForFinished(30000));

        QVERIFY(Conectar(Ruta()));
        QSet<QString> hechos;
        for (const QString& codigo : codigos)
            if (Cuenta("V_MA_ARTICULOS", codigo) == 0)
                hechos << "K-" + codigo + "," + codigo;
        Cerrar();
        QVERIFY(hechos.size() >= 20 && hechos.size() < codigos.size());
        // At most the pair whose commit the kill caught before its line.
        const QSet<QString> vuelta = LineasDeshacer();
        QVERIFY(vuelta.size() + 1 >= hechos.size());
        QVERIFY(hechos.contains(vuelta));
        int enResultado = 0;
        for (const QString& linea : ArchivoTexto::LeerLineas(Ruta("resultado.csv")))
            enResultado += linea.section(',', 4, 4) == "recodificado";
        QVERIFY(enResultado + 1 >= hechos.size() && enResultado <= hechos.size());
        const int pendientes = ArchivoTexto::LeerLineas(Testigo::ArchivoPendiente()).size();
        QCOMPARE(pendientes, vuelta.size());

        const Corrida otra = Lote({"--archivo", pares});
        QVERIFY2(otra.salida == 0, qPrintable(otra.texto));
        QCOMPARE(otra.texto.count(": ya recodificado"), vuelta.size());
        QVERIFY(
            otra.texto.contains(QString("%1 ya recodificados por una corrida anterior").arg(vuelta.size())));
        QVERIFY(!QFile::exists(Testigo::ArchivoPendiente()));
        // The pending lines, then the whole worksheet with its empty last row.
        QCOMPARE(ArchivoTexto::LeerLineas(Testigo::ArchivoAcumulado()).size(),
                 pendientes + codigos.size() + 1);
        QVERIFY(Conectar(Ruta()));
        for (const QString& codigo : codigos)
            QCOMPARE(Cuenta("V_MA_ARTICULOS", "K-" + codigo), 1);
    }

    // A pair the database refuses is undone and the run goes on; an existing new code the
    // operator did not accept is left out. Either makes the exit status 1.
    void fallasYRechazos() {
        const QString pares = Pares("pares.csv", "X-100,X-200\r\n1003,T-1003\r\nPIN-04,PIN-10\r\n");
        const Corrida sinPermiso = Lote({"--archivo", pares});
        QCOMPARE(sinPermiso.salida, 1);
        QVERIFY(sinPermiso.texto.contains("El Código de Articulo nuevo ya existe,¿Es esto Correcto?  -> No"));
        QVERIFY(sinPermiso.texto.contains(
            "Fila 1 (línea 1): X-100 -> X-200: rechazado: el código nuevo ya existe"));
        QVERIFY(sinPermiso.texto.contains("Fila 2 (línea 2): 1003 -> T-1003: recodificado (copia)"));
        QVERIFY(sinPermiso.texto.contains(
            "Fila 3 (línea 3): PIN-04 -> PIN-10: rechazado: el código nuevo ya existe"));
        QVERIFY(Conectar(Ruta()));
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "PIN-04"), 1);
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "X-100"), 1);
        Cerrar();

        const Corrida conPermiso = Lote({"--archivo", Pares("pares.csv", "X-100,X-200\r\n1004,T-1004\r\n"),
                                         "--permite-existentes", "--si", "--informe", Ruta("informe.htm")});
        QCOMPARE(conPermiso.salida, 1);
        QVERIFY2(conPermiso.texto.contains("Fila 1 (línea 1): X-100 -> X-200: FALLO (fusion): "),
                 qPrintable(conPermiso.texto));
        QVERIFY(conPermiso.texto.contains("Fila 2 (línea 2): 1004 -> T-1004: recodificado (copia)"));
        // With --si the error file is shown, which here means printed (after the report: a
        // report's save dialog cancelled would end the run before that question).
        QVERIFY(conPermiso.texto.contains("Documento: " + Ruta("ErrCod")));
        QVERIFY(Conectar(Ruta()));
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "X-100"), 1);
        QCOMPARE(Cuenta("V_MA_Precios", "X-200"), 2);
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "T-1004"), 1);
    }

    // Worksheets whose rows conflict with each other or carry a code the column cannot hold:
    // the conflicting rows are refused with their reason and nothing of theirs is lost.
    void conflictos_data() {
        QTest::addColumn<QByteArray>("pares");
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<bool>("intacta"); // nothing may have changed
        const QStringList existentes{"--permite-existentes"};
        QTest::newRow("linea repetida") << QByteArray("1001,DUP1\r\n1001,DUP1\r\n") << QStringList()
                                        << QStringList{"Fila 1 (línea 1): 1001 -> DUP1: recodificado (copia)",
                                                       "Fila 2 (línea 2): 1001 -> DUP1: rechazado: fila "
                                                       "repetida: igual a la fila 1 (línea 1)"}
                                        << false;
        QTest::newRow("dos filas al mismo codigo nuevo")
            << QByteArray("1001,SAME-N\r\n1002,SAME-N\r\n") << QStringList()
            << QStringList{"Fila 1 (línea 1): 1001 -> SAME-N: rechazado: el código nuevo también está en la "
                           "fila 2",
                           "Fila 2 (línea 2): 1002 -> SAME-N: rechazado: el código nuevo también está en la "
                           "fila 1"}
            << true;
        QTest::newRow("el mismo articulo a dos codigos")
            << QByteArray("1001,TWO1\r\n1001,TWO2\r\n") << QStringList()
            << QStringList{"Fila 1 (línea 1): 1001 -> TWO1: rechazado: el artículo actual también está en la "
                           "fila 2",
                           "Fila 2 (línea 2): 1001 -> TWO2: rechazado: el artículo actual también está en la "
                           "fila 1"}
            << true;
        QTest::newRow("codigo de mas de 25 que cortado ya existe")
            << QByteArray("1002,ABCDEFGHIJKLMNOPQRSTUVWXY12\r\n") << existentes
            << QStringList{"rechazado: el código nuevo tiene más de 25 caracteres"} << true;
        QTest::newRow("corte con blancos al final")
            << QByteArray("1002,PIN-10                   Z\r\n") << existentes
            << QStringList{"rechazado: el código nuevo tiene más de 25 caracteres"} << true;
        QTest::newRow("intercambio") << QByteArray("PIN-01,PIN-04\r\nPIN-04,PIN-01\r\n") << existentes
                                     << QStringList{"Fila 1 (línea 1): PIN-01 -> PIN-04: rechazado: el "
                                                    "código nuevo es el actual de la fila 2",
                                                    "Fila 2 (línea 2): PIN-04 -> PIN-01: rechazado: el "
                                                    "código actual es el nuevo de la fila 1"}
                                     << true;
        QTest::newRow("cadena") << QByteArray("1001,1002\r\n1002,CHAIN-C\r\n") << existentes
                                << QStringList{"Fila 1 (línea 1): 1001 -> 1002: rechazado: el código nuevo "
                                               "es el actual de la fila 2",
                                               "Fila 2 (línea 2): 1002 -> CHAIN-C: rechazado: el código "
                                               "actual es el nuevo de la fila 1"}
                                << true;
        QTest::newRow("intercambio por un codigo temporal")
            << QByteArray("PIN-01,TMP-X\r\nPIN-04,PIN-01\r\nTMP-X,PIN-04\r\n") << existentes
            << QStringList{"Fila 1 (línea 1): PIN-01 -> TMP-X: rechazado: el código actual es el nuevo de la "
                           "fila 2",
                           "Fila 2 (línea 2): PIN-04 -> PIN-01: rechazado: el código nuevo es el actual de "
                           "la fila 1"}
            << true;
        QTest::newRow("prefijo nuevo demasiado largo")
            << QByteArray() << QStringList{"--prefijo-actual", "PIN-", "--prefijo-nuevo", QString(24, 'N')}
            << QStringList{"rechazado: el código nuevo tiene más de 25 caracteres",
                           "Resumen: 5 pares completos: 0 recodificados, 0 fallidos, 5 rechazados"}
            << true;
        QTest::newRow("caracteres de control")
            << QByteArray("1001,TAB\tX\r\n") << QStringList()
            << QStringList{"Fila 1 (línea 1): 1001 -> TAB\\x09X: rechazado: código "
                           "inválido: tiene caracteres de control"}
            << true;
    }
    void conflictos() {
        QFETCH(QByteArray, pares);
        QFETCH(QStringList, argumentos);
        QFETCH(QStringList, lineas);
        QFETCH(bool, intacta);
        QVERIFY(Conectar(Ruta()));
        const QString antes = Huella();
        Cerrar();
        if (!pares.isEmpty())
            argumentos << "--archivo" << Pares("pares.csv", pares);
        const Corrida corrida = Lote(argumentos);
        QCOMPARE(corrida.salida, 1);
        for (const QString& linea : lineas)
            QVERIFY2(corrida.texto.contains(linea), qPrintable(linea + "\n" + corrida.texto));
        QVERIFY2(!corrida.texto.contains(QLatin1Char('\t')), "a control character reached the terminal");
        QVERIFY(Conectar(Ruta()));
        if (intacta)
            QCOMPARE(Huella(), antes);
        else
            QCOMPARE(Cuenta("V_MA_Precios", "DUP1"), 3); // the repeated line merged nothing away
        // Refused rows are in the error file with their reason.
        const QStringList errores =
            ArchivoTexto::LeerLineas(Ruta("ErrCod" + QDate::currentDate().toString("dd") + ".txt"));
        QVERIFY2(errores.join('\n').contains(": no se recodifica"), qPrintable(errores.join('\n')));
    }

    // Only rows that will run take part in the plan's checks, and each refusal names its real
    // reason.
    void plan_data() {
        QTest::addColumn<QString>("preparar"); // a statement run on the database first
        QTest::addColumn<QByteArray>("pares");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<int>("salida");
        QTest::newRow("una fila que no corre no detiene a otra")
            << QString() << QByteArray("ZZZ-404,TOR-77\r\n1001,TOR-77\r\n")
            << QStringList{"Fila 2 (línea 2): 1001 -> TOR-77: recodificado (copia)"} << 0;
        QTest::newRow("igual al actual")
            << QString() << QByteArray("1001,1001\r\n")
            << QStringList{"Fila 1 (línea 1): 1001 -> 1001: rechazado: el código nuevo es "
                           "igual al actual"}
            << 1;
        QTest::newRow("cambio de mayusculas del mismo articulo")
            << QString() << QByteArray("pin-50,PIN-50\r\n")
            << QStringList{"Fila 1 (línea 1): pin-50 -> PIN-50: recodificado (renombre (mismo articulo))"}
            << 0;
        QTest::newRow("codigo guardado con un caracter de control")
            << QString("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('CTL\tX', 'MALO')")
            << QByteArray("CTL\tX,CTL-X\r\n")
            << QStringList{"Fila 1 (línea 1): CTL\\x09X -> CTL-X: recodificado (copia)"} << 0;
    }
    void plan() {
        QFETCH(QString, preparar);
        QFETCH(QByteArray, pares);
        QFETCH(QStringList, lineas);
        QFETCH(int, salida);
        if (!preparar.isEmpty()) {
            QVERIFY(Conectar(Ruta()));
            Ejecuta(preparar);
            Cerrar();
        }
        const Corrida corrida = Lote({"--archivo", Pares("pares.csv", pares)});
        QCOMPARE(corrida.salida, salida);
        for (const QString& linea : lineas)
            QVERIFY2(corrida.texto.contains(linea), qPrintable(linea + "\n" + corrida.texto));
    }

    // A table that cannot be counted is named with its reason, and neither the run's nor the
    // dry run's outcome changes for it.
    void cuentaQueFalla() {
        QVERIFY(Conectar(Ruta()));
        TablaIlegible();
        Cerrar();
        const QString pares = Pares("pares.csv", "1001,TOR-1001\r\n");
        for (const QStringList& extra : {QStringList{"--simular"}, QStringList()}) {
            const Corrida corrida = Lote(QStringList{"--archivo", pares} + extra);
            QVERIFY2(corrida.salida == 0, qPrintable(corrida.texto));
            const QString restantes = Tras(corrida.texto, "Referencias que quedan bajo códigos borrados: ");
            QVERIFY2(restantes.contains("no se pudo contar SITIO_RARA: ") && !restantes.contains("ninguna"),
                     qPrintable(corrida.texto));
            QVERIFY(corrida.texto.contains("Fila 1 (línea 1): 1001 -> TOR-1001: " +
                                           QString(extra.isEmpty() ? "recodificado" : "simulado")));
        }
    }

    // The cumulative log cannot be written: every pair was recoded, so the run was not
    // interrupted, though the status tells the file's failure.
    void acumuladoNoEscribible() {
        QVERIFY(QDir().mkpath(Testigo::ArchivoAcumulado()));
        const Corrida corrida = Lote({"--archivo", Pares("pares.csv", "1001,TOR-1001\r\n")});
        QVERIFY(QDir(Testigo::ArchivoAcumulado()).removeRecursively());
        QCOMPARE(corrida.salida, 1);
        QVERIFY2(corrida.texto.contains("Fila 1 (línea 1): 1001 -> TOR-1001: recodificado (copia)"),
                 qPrintable(corrida.texto));
        QVERIFY2(!corrida.texto.contains("interrumpio"), qPrintable(corrida.texto));
    }

    // A full disk under the error file: its lines are lost when it is closed, and the summary
    // says the file is incomplete.
    void discoLleno() {
#ifdef Q_OS_WIN
        QSKIP("Windows has no device that is always full");
#endif
        const QString errores = Ruta("ErrCod" + QDate::currentDate().toString("dd") + ".txt");
        QFile::remove(errores);
        QVERIFY(QFile::link("/dev/full", errores));
        const Corrida corrida =
            Lote({"--archivo", Pares("pares.csv", "X-100,X-200\r\n"), "--permite-existentes"});
        QFile::remove(errores);
        QCOMPARE(corrida.salida, 1);
        QVERIFY2(corrida.texto.contains("(NO SE PUDO ESCRIBIR COMPLETO)"), qPrintable(corrida.texto));
        QVERIFY2(!corrida.texto.contains("interrumpio"), qPrintable(corrida.texto));
    }

    // The dry run of the sample pairs: each pair's set and rows per table, the references left
    // under deleted codes (a site's own table too), an outcome file, and nothing else changed
    // but the usage row; then the real run changes exactly the rows announced.
    void simulacionYCorrida() {
        QVERIFY(Conectar(Ruta()));
        TablaDelSitio();
        const QString antes = Contenido(Uso);
        const int usos = Valor("SELECT COUNT(*) FROM Control_Acceso").toInt();
        Cerrar();
        const QStringList corridas = {"ErrCod*", "Recodificado*", "Deshacer*", "NoReversibles*", "Informe*"};
        const QStringList archivos = QDir(CarpetaAplicacion()).entryList(corridas, QDir::Files);
        const QString pares =
            Pares("pares.csv", "1001,TOR-1001\r\npin-50,PIN-50\r\nPIN-04,PIN-10\r\nNO-EXISTE,NADA\r\n");
        const Corrida simulacion = Lote(
            {"--archivo", pares, "--permite-existentes", "--simular", "--resultado", Ruta("simulacion.csv")});
        QVERIFY2(simulacion.salida == 0, qPrintable(simulacion.texto));
        for (const char* linea :
             {"Fila 1 (línea 1): 1001 -> TOR-1001: simulado (copia): S_TA_EQUIV 3, V_MA_ARTICULOS 2, "
              "V_MA_INSUMOS 1, "
              "V_MA_PRECIOS 3, V_MA_PRECIOS_BORRADOR 0\n",
              "Fila 2 (línea 2): pin-50 -> PIN-50: simulado (renombre (mismo articulo)): ",
              "Fila 3 (línea 3): PIN-04 -> PIN-10: simulado (fusion): ",
              "Fila 4 (línea 4): NO-EXISTE -> NADA: omitido: artículo inexistente (sin descripción)",
              "Resumen de la simulación: 3 pares completos: 3 se recodificarían (copia 1, fusion 1, renombre "
              "(mismo articulo) 1), 0 fallidos, 0 rechazados; 1 fila omitida.",
              "SITIO_GARANTIAS 2", "Simulación: ningún dato fue cambiado."})
            QVERIFY2(simulacion.texto.contains(linea), qPrintable(linea + ("\n" + simulacion.texto)));
        QVERIFY(!simulacion.texto.contains("Proceso FINALIZADO"));
        QCOMPARE(QDir(CarpetaAplicacion()).entryList(corridas, QDir::Files), archivos);
        QVERIFY(Conectar(Ruta()));
        QCOMPARE(Contenido(Uso), antes);
        QCOMPARE(Valor("SELECT COUNT(*) FROM Control_Acceso").toInt(), usos + 1);
        Cerrar();
        const QStringList resultado = ArchivoTexto::LeerLineas(Ruta("simulacion.csv"));
        QCOMPARE(resultado.value(0), QString("fila,actual,nuevo,conjunto,estado,motivo,filas,linea"));
        QCOMPARE(resultado.value(1), QString("1,1001,TOR-1001,copia,simulado,,9,1"));
        QCOMPARE(resultado.value(4),
                 QString("4,NO-EXISTE,NADA,,omitido,artículo inexistente (sin descripción),0,4"));

        const Corrida corrida =
            Lote({"--archivo", pares, "--permite-existentes", "--resultado", Ruta("corrida.csv")});
        QVERIFY2(corrida.salida == 0, qPrintable(corrida.texto));
        // Table by table, the rows announced are the rows changed, and the same references
        // are left behind.
        const QString porTabla = Tras(corrida.texto, "Filas cambiadas por tabla: ");
        QVERIFY2(porTabla.contains("V_MA_PRECIOS 10"), qPrintable(corrida.texto));
        QCOMPARE(porTabla, Tras(simulacion.texto, "Filas que cambiarían por tabla: "));
        const QString restantes = "Referencias que quedan bajo códigos borrados: ";
        QCOMPARE(Tras(corrida.texto, restantes), Tras(simulacion.texto, restantes));
        const QStringList hechos = ArchivoTexto::LeerLineas(Ruta("corrida.csv"));
        for (int i = 1; i < 4; ++i) {
            QCOMPARE(hechos.value(i).section(',', 4, 4), QString("recodificado"));
            QCOMPARE(hechos.value(i).section(',', 6), resultado.value(i).section(',', 6));
        }
        // The undo file holds the copy and the rename; the merge goes to the other file.
        const QString deshacer = Tras(corrida.texto, "Deshacer: ");
        QVERIFY2(QFileInfo(deshacer).fileName().startsWith("Deshacer-"), qPrintable(corrida.texto));
        QCOMPARE(QFileInfo(deshacer).absolutePath(), QFileInfo(Ruta()).absolutePath());
        QCOMPARE(ArchivoTexto::LeerLineas(deshacer), (QStringList{"TOR-1001,1001", "PIN-50,pin-50"}));
        const QString noReversibles = Tras(corrida.texto, "No reversibles: ");
        QVERIFY(QFileInfo(noReversibles).fileName().startsWith("NoReversibles-"));
        QCOMPARE(ArchivoTexto::LeerLineas(noReversibles),
                 (QStringList{"1001,TOR-1001,\"copia: deshecha, el articulo vuelve con otro ID\"",
                              "PIN-04,PIN-10,fusion: el articulo actual se borro"}));
        QVERIFY(Conectar(Ruta()));
        QCOMPARE(Valor("SELECT COUNT(*) FROM SITIO_GARANTIAS WHERE IDARTICULO = 'PIN-04' OR "
                       "IDARTICULOREPUESTO = 'PIN-04'"),
                 QString("2"));
    }

    // A dry run ends as the run would: a pair the database refuses makes the status 1, and
    // the dry run goes on with the next pair.
    void simulacionConFallas() {
        QVERIFY(Conectar(Ruta()));
        const QString antes = Contenido(Uso);
        Cerrar();
        const Corrida corrida = Lote({"--archivo", Pares("pares.csv", "X-100,X-200\r\n1004,T-1004\r\n"),
                                      "--permite-existentes", "--si", "--simular"});
        QCOMPARE(corrida.salida, 1);
        QVERIFY2(corrida.texto.contains("Fila 1 (línea 1): X-100 -> X-200: FALLO (fusion): "),
                 qPrintable(corrida.texto));
        QVERIFY(corrida.texto.contains("Fila 2 (línea 2): 1004 -> T-1004: simulado (copia)"));
        QVERIFY(Conectar(Ruta()));
        QCOMPARE(Contenido(Uso), antes);
    }

    // The undo file of a run of copies and renames, loaded as a pairs file, puts every code
    // back with everything under it.
    void deshacer() {
        QVERIFY(Conectar(Ruta()));
        const QString antes = Huella();
        Cerrar();
        const Corrida corrida = Lote(
            {"--permite-existentes", "--archivo",
             Pares("pares.csv", "1001,TOR-1001\r\npin-50,PIN-50\r\n1002,T-1002\r\nO'HIGGINS-1,O\"HIGGINS\r\n"
                                "cab 1,CAB-1\r\n10.25,10.25\r\n")});
        QVERIFY2(corrida.salida == 0, qPrintable(corrida.texto));
        const QString deshacer = Tras(corrida.texto, "Deshacer: ");
        QVERIFY2(QFile::exists(deshacer), qPrintable(corrida.texto));
        // The current code as stored, not as typed; blanks and quotes by the CSV rules.
        const QStringList lineas = ArchivoTexto::LeerLineas(deshacer);
        for (const char* linea : {"CAB-1,CAB 1", "10.25,\" 10.25\"", "\"O\"\"HIGGINS\",O'HIGGINS-1"})
            QVERIFY2(lineas.contains(linea), qPrintable(lineas.join('\n')));
        // The copies come back as articles with other IDs, and that is said.
        const QStringList noReversibles = ArchivoTexto::LeerLineas(Tras(corrida.texto, "No reversibles: "));
        QCOMPARE(noReversibles.size(), 4);
        for (const QString& linea : noReversibles)
            QVERIFY2(linea.endsWith("otro ID\""), qPrintable(linea));
        QVERIFY(Conectar(Ruta()));
        QVERIFY(Huella() != antes);
        Cerrar();

        const Corrida vuelta = Lote({"--archivo", deshacer, "--permite-existentes"});
        QVERIFY2(vuelta.salida == 0, qPrintable(vuelta.texto));
        QVERIFY2(vuelta.texto.contains("Resumen: 6 pares completos: 6 recodificados"),
                 qPrintable(vuelta.texto));
        QVERIFY(Conectar(Ruta()));
        QCOMPARE(Huella(), antes);
    }

    // An outcome or undo file that cannot be written (a folder in its way): the pair is still
    // recoded, the failure is told, and the exit status is 1, as the help promises.
    void archivoNoEscribible_data() {
        QTest::addColumn<bool>("resultado"); // else the undo file
        QTest::newRow("resultado") << true;
        QTest::newRow("deshacer") << false;
    }
    void archivoNoEscribible() {
        QFETCH(bool, resultado);
        QStringList argumentos{"--archivo", Pares("pares.csv", "1001,TOR-1001\r\n")};
        QStringList estorbos;
        if (resultado) {
            estorbos << Ruta("resultado.csv");
            argumentos << "--resultado" << estorbos.first();
        } else {
            // Every name the undo file may take in the next two minutes.
            const QDateTime ahora = QDateTime::currentDateTime();
            for (int segundo = 0; segundo < 120; ++segundo)
                estorbos << Ruta("Deshacer-" + ahora.addSecs(segundo).toString("yyyyMMdd-HHmmss") + ".csv");
        }
        for (const QString& estorbo : std::as_const(estorbos)) {
            QFile::remove(estorbo); // an earlier test's undo file
            QVERIFY(QDir().mkpath(estorbo));
        }
        const Corrida corrida = Lote(argumentos);
        for (const QString& estorbo : std::as_const(estorbos))
            QDir(estorbo).removeRecursively();
        QCOMPARE(corrida.salida, 1);
        QVERIFY2(corrida.texto.contains("Fila 1 (línea 1): 1001 -> TOR-1001: recodificado (copia)"),
                 qPrintable(corrida.texto));
        QVERIFY2(corrida.texto.contains("Error de acceso a la ruta o el archivo: "),
                 qPrintable(corrida.texto));
        QVERIFY(!corrida.texto.contains(resultado ? "Resultado: " : "Deshacer: "));
    }

    void prefijoVacio() {
        const Corrida corrida = Lote({"--prefijo-actual", " ", "--prefijo-nuevo", "X-"});
        QCOMPARE(corrida.salida, 2);
        QVERIFY2(corrida.texto.contains("--prefijo-actual no puede estar vacío"), qPrintable(corrida.texto));
    }

    // Dotted codes stored with leading blanks end left-aligned: the run addresses each article
    // by its code as stored.
    void controlarPuntos() {
        const Corrida corrida = Lote({"--controlar-puntos"});
        QVERIFY2(corrida.salida == 0, qPrintable(corrida.texto));
        QVERIFY(corrida.texto.contains("Resumen: 4 pares completos: 4 recodificados (renombre 4)"));
        QVERIFY(Conectar(Ruta()));
        QCOMPARE(Columna("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE ' %'"), QStringList());
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "3.75"), 1);
        QCOMPARE(Cuenta("V_MV_STOCK", "10.25"), 2);
    }

    // A prefix load: every PIN- article copied under PN-, with the new prefix as its rubro; its
    // undo file, loaded and run, gives every article back its code and its rubro.
    void prefijo() {
        QVERIFY(Conectar(Ruta()));
        const QString huella = Huella();
        const QString articulos = ArticulosSinId();
        QVERIFY(articulos.contains("PIN-01|"));
        Cerrar();
        const Corrida corrida =
            Lote({"--prefijo-actual", "PIN-", "--prefijo-nuevo", "PN-", "--rubro", "PINT"});
        QVERIFY2(corrida.salida == 0, qPrintable(corrida.texto));
        QVERIFY(corrida.texto.contains("Resumen: 5 pares completos: 5 recodificados (copia 5)"));
        QVERIFY(Conectar(Ruta()));
        QCOMPARE(Valor("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'PIN-%'").toInt(), 0);
        QCOMPARE(Columna("SELECT IDRUBRO FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'PN-%'"),
                 QStringList(5, QStringLiteral("PN-")));
        QCOMPARE(Valor("SELECT IDARTICULOINSUMO FROM V_MA_INSUMOS WHERE IDARTICULO = 'PN-20'"),
                 QString("PN-10"));
        Cerrar();
        // Each undo line carries the rubro the article had; only the copy's new ID is said.
        const QString deshacer = Tras(corrida.texto, "Deshacer: ");
        const QStringList lineas = ArchivoTexto::LeerLineas(deshacer);
        QCOMPARE(lineas.size(), 5);
        QVERIFY2(lineas.contains("PN-01,\"PIN-01\",PINT"), qPrintable(lineas.join('\n')));
        const QStringList noReversibles = ArchivoTexto::LeerLineas(Tras(corrida.texto, "No reversibles: "));
        QCOMPARE(noReversibles.size(), 5);
        for (const QString& linea : noReversibles)
            QVERIFY2(linea.endsWith(",\"copia: deshecha, el articulo vuelve con otro ID\""),
                     qPrintable(linea));

        // Under another name its third column is no rubro: every line is refused.
        const QString copia = Ruta("copia.csv");
        QVERIFY(QFile::copy(deshacer, copia));
        const Corrida otra = Lote({"--archivo", copia});
        QVERIFY2(otra.texto.contains("Línea 5: más de dos columnas"), qPrintable(otra.texto));
        QVERIFY(Conectar(Ruta()));
        QCOMPARE(Valor("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'PN-%'").toInt(), 5);
        Cerrar();

        const Corrida vuelta = Lote({"--archivo", deshacer});
        QVERIFY2(vuelta.salida == 0, qPrintable(vuelta.texto));
        QVERIFY2(vuelta.texto.contains("Resumen: 5 pares completos: 5 recodificados (copia 5)"),
                 qPrintable(vuelta.texto));
        QVERIFY(Conectar(Ruta()));
        QCOMPARE(Huella(), huella);
        QCOMPARE(ArticulosSinId(), articulos);
    }

    // The statistics undo file, loaded with statistics only and run, puts every table back.
    void deshacerEstadisticas() {
        QVERIFY(Conectar(Ruta()));
        const QString antes = Contenido(Uso);
        Cerrar();
        const Corrida corrida = Lote(
            {"--archivo", Pares("pares.csv", "3001,ARA-3001\r\n1001,T-1001\r\n"), "--solo-estadisticas"});
        QVERIFY2(corrida.salida == 0, qPrintable(corrida.texto));
        const QString deshacer = Tras(corrida.texto, "Deshacer (solo estadísticas): ");
        QCOMPARE(ArchivoTexto::LeerLineas(deshacer), (QStringList{"ARA-3001,3001", "T-1001,1001"}));
        QVERIFY(Conectar(Ruta()));
        QVERIFY(Contenido(Uso) != antes);
        Cerrar();

        const Corrida vuelta = Lote({"--archivo", deshacer, "--solo-estadisticas"});
        QVERIFY2(vuelta.salida == 0, qPrintable(vuelta.texto));
        QVERIFY2(vuelta.texto.contains("2 recodificados"), qPrintable(vuelta.texto));
        QVERIFY(Conectar(Ruta()));
        QCOMPARE(Contenido(Uso), antes);
    }
};

QTEST_GUILESS_MAIN(PruebaLote)
#include "PruebaLote.moc"
