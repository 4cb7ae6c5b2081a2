#include "ArchivoTexto.h"
#include "BaseRecodificacion.h"
#include "Testigo.h"

#include <QFile>
#include <QProcess>
#include <QTest>

using namespace BaseRecodificacion;

namespace {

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
    return {proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1,
            QString::fromUtf8(proceso.readAll())};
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
        QFile::remove(Testigo::ArchivoAcumulado());
    }
    void cleanup() { Cerrar(); }

    void opciones_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("salida");
        QTest::addColumn<QString>("texto");
        QTest::newRow("ayuda") << QStringList{"--help"} << 0 << "Estado de salida";
        QTest::newRow("opcion desconocida") << QStringList{"--nada"} << 2 << "--help";
        QTest::newRow("sin carga") << QStringList{"--si"} << 2 << "una sola carga";
        QTest::newRow("dos cargas") << QStringList{"--archivo", "x.csv", "--controlar-puntos"} << 2
                                    << "una sola carga";
        QTest::newRow("prefijo sin nuevo")
            << QStringList{"--prefijo-actual", "PIN-"} << 2 << "--prefijo-nuevo";
        QTest::newRow("rubro sin prefijo")
            << QStringList{"--archivo", "x.csv", "--rubro", "PINT"} << 2 << "--rubro";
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
                                      << "No se pudo abrir la conexion";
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
             {"Fila 1: 1001 -> TOR-1001: recodificado (copia)",
              "Fila 2: pin-50 -> PIN-50: recodificado (renombre (mismo articulo))",
              "Fila 3: PIN-04 -> PIN-10: recodificado (fusion)",
              "Fila 4: NO-EXISTE -> NADA: omitido: articulo inexistente (sin descripcion)",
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
        QVERIFY(estadisticas.texto.contains("Fila 1: 3001 -> ARA-3001: recodificado (estadisticas)"));
        QVERIFY(Conectar(Ruta()));
        QCOMPARE(Cuenta("AC_VENTASMES", "ARA-3001"), 1);
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "3001"), 1);
    }

    // A pair the database refuses is undone and the run goes on; an existing new code the
    // operator did not accept is left out. Either makes the exit status 1.
    void fallasYRechazos() {
        const QString pares = Pares("pares.csv", "X-100,X-200\r\n1003,T-1003\r\nPIN-04,PIN-10\r\n");
        const Corrida sinPermiso = Lote({"--archivo", pares});
        QCOMPARE(sinPermiso.salida, 1);
        QVERIFY(sinPermiso.texto.contains("El Código de Articulo nuevo ya existe,¿Es esto Correcto?  -> No"));
        QVERIFY(sinPermiso.texto.contains("Fila 1: X-100 -> X-200: rechazado: el codigo nuevo ya existe"));
        QVERIFY(sinPermiso.texto.contains("Fila 2: 1003 -> T-1003: recodificado (copia)"));
        QVERIFY(sinPermiso.texto.contains("Fila 3: PIN-04 -> PIN-10: rechazado: el codigo nuevo ya existe"));
        QVERIFY(Conectar(Ruta()));
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "PIN-04"), 1);
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "X-100"), 1);
        Cerrar();

        const Corrida conPermiso = Lote({"--archivo", Pares("pares.csv", "X-100,X-200\r\n1004,T-1004\r\n"),
                                         "--permite-existentes", "--si"});
        QCOMPARE(conPermiso.salida, 1);
        QVERIFY2(conPermiso.texto.contains("Fila 1: X-100 -> X-200: FALLO (fusion): "),
                 qPrintable(conPermiso.texto));
        QVERIFY(conPermiso.texto.contains("Fila 2: 1004 -> T-1004: recodificado (copia)"));
        // With --si the error file is shown, which here means printed.
        QVERIFY(conPermiso.texto.contains("Documento: " + Ruta("ErrCod")));
        QVERIFY(Conectar(Ruta()));
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "X-100"), 1);
        QCOMPARE(Cuenta("V_MA_Precios", "X-200"), 2);
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "T-1004"), 1);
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

    // A prefix load: every PIN- article copied under PN-, with the new prefix as its rubro.
    void prefijo() {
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
    }
};

QTEST_GUILESS_MAIN(PruebaLote)
#include "PruebaLote.moc"
