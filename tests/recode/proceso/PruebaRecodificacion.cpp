#include "ArchivoTexto.h"
#include "BaseRecodificacion.h"
#include "Carpetas.h"
#include "OperadorGuion.h"
#include "Planilla.h"
#include "Recodificacion.h"
#include "Testigo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <sqlite3.h>

using namespace BaseRecodificacion;
using ConjuntoSentencias::Conjunto;
using Estado = Recodificacion::Estado;

namespace {

const QString Triggers = QStringLiteral(" ALTER TABLE V_MA_ARTICULOS DISABLE TRIGGER ALL ");

QStringList LineasErrores(const Recodificacion& proceso) {
    return ArchivoTexto::LeerLineas(proceso.ArchivoErrores());
}

QByteArray Bytes(const QString& ruta) {
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

} // namespace

class PruebaRecodificacion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        Cerrar();
        QVERIFY(Conectar(Crear()));
        QFile::remove(Testigo::ArchivoAcumulado());
    }

    // One run over every kind of row: each pair takes its set, the failing pair is undone
    // whole and the run goes on.
    void cadaConjunto() {
        GuionActivo guion;
        guion->respuestas << Respuesta::Ignorar; // the database refuses the X-100 batch
        Hoja hoja;
        Llenar(hoja, {
                         {"1001", "TORNILLO", "TOR-1001"},    // copy
                         {"pin-50", "PINTURA", "PIN-50"},     // change of case
                         {"PIN-04", "PINTURA 4 L", "PIN-10"}, // merge
                         {"ABCDEFGHIJKLMNOPQRSTUVWXY", "LARGO", "ABCDEFGHIJKLMNOPQRSTUVWXYZ12"}, // too long
                         {"NO-EXISTE", "", "NADA"},               // unknown article
                         {"X-100", "BULON", "X-200"},             // merge meets a duplicate key
                         {"O'HIGGINS-1", "PLACA", "OHIGGINS'%1"}, // quotes in both codes
                         {"10.25", "CINTA", "10.25", " 10.25"},   // stored with a leading blank
                     });
        Recodificacion proceso(hoja);
        QSignalSpy leyendas(&proceso, &Recodificacion::LeyendaCambiada);
        QVERIFY(proceso.ProcesoPrincipal());

        const auto& r = proceso.Resultados();
        QCOMPARE(r.size(), 8);
        const QList<std::pair<Estado, std::optional<Conjunto>>> esperado{
            {Estado::Recodificado, Conjunto::Copia},  {Estado::Recodificado, Conjunto::RenombreEnSitio},
            {Estado::Recodificado, Conjunto::Fusion}, {Estado::Rechazado, std::nullopt},
            {Estado::Incompleto, std::nullopt},       {Estado::Fallido, Conjunto::Fusion},
            {Estado::Recodificado, Conjunto::Copia},  {Estado::Recodificado, Conjunto::Renombre},
        };
        for (int i = 0; i < r.size(); ++i) {
            QCOMPARE(r[i].fila, i + 1);
            QCOMPARE(r[i].estado, esperado[i].first);
            QCOMPARE(r[i].conjunto, esperado[i].second);
        }

        // Copy: the article under its new code, supplies, prices and equivalences with it,
        // statistics left under the old code.
        QCOMPARE(Valor("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = 'TOR-1001'"),
                 QString("TORNILLO AUTOPERFORANTE 1/4 X 1"));
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "1001"), 0);
        QCOMPARE(Cuenta("V_MA_Precios", "TOR-1001"), 3);
        QCOMPARE(Cuenta("S_TA_EQUIV", "TOR-1001"), 3);
        QCOMPARE(Valor("SELECT COUNT(*) FROM V_MA_INSUMOS WHERE IDARTICULOINSUMO = 'TOR-1001'").toInt(), 1);
        QCOMPARE(Cuenta("AC_VENTASMES", "1001"), 2);

        // Change of case: the same article, renamed with everything under it, nothing deleted.
        QCOMPARE(Columna("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE IDARTICULO = 'pin-50'"),
                 QStringList{"PIN-50"});
        QCOMPARE(Cuenta("V_MA_Precios", "PIN-50"), 2);
        QCOMPARE(Cuenta("AC_VENTASMES", "PIN-50"), 1);
        QCOMPARE(Cuenta("V_MV_STOCK", "PIN-50"), 1);

        // Merge: the old article gone, its prices now the new article's.
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "PIN-04"), 0);
        QCOMPARE(
            Valor("SELECT PRECIO FROM V_MA_Precios WHERE IDARTICULO = 'PIN-10' AND IDLISTA = 3").toDouble(),
            4000.0);
        QCOMPARE(Cuenta("V_MA_Precios", "PIN-10"), 3);

        // The failed merge left both articles exactly as they were.
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "X-100"), 1);
        QCOMPARE(Cuenta("V_MA_Precios", "X-100"), 2);
        QCOMPARE(Cuenta("V_MA_Precios", "X-200"), 2);
        QCOMPARE(Cuenta("V_MA_INSUMOS", "X-100"), 0);
        QCOMPARE(
            Valor("SELECT COUNT(*) FROM V_MA_INSUMOS WHERE IDARTICULOINSUMO IN ('X-100', 'X-200')").toInt(),
            2);

        QCOMPARE(Cuenta("V_MA_ARTICULOS", "OHIGGINS'%1"), 1);
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "O'HIGGINS-1"), 0);
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "10.25"), 1);
        QCOMPARE(Cuenta("V_MA_ARTICULOS", " 10.25"), 0);
        QCOMPARE(Cuenta("V_MV_STOCK", "10.25"), 2);
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "ABCDEFGHIJKLMNOPQRSTUVWXY"), 1);

        // Error file: the refused row, then the failed merge with its batch.
        const QStringList lineas = LineasErrores(proceso);
        QCOMPARE(
            lineas.value(0),
            QString(
                "ABCDEFGHIJKLMNOPQRSTUVWXY, El código nuevo tiene más de 25 caracteres: no se recodifica"));
        QVERIFY2(lineas.value(1).startsWith("X-100 ,") && lineas.value(1).endsWith(" ((MARCA 2))"),
                 qPrintable(lineas.value(1)));
        QCOMPARE(lineas.value(2), QString());
        QCOMPARE(lineas.value(3), QString(" BEGIN TRANSACTION "));
        QCOMPARE(lineas.value(4), Triggers);
        QCOMPARE(lineas.size(), 16); // the batch ends with its read-back

        // The one error dialog was the failed batch's; then the two end-of-run questions.
        QCOMPARE(guion->Textos().size(), 3);
        QVERIFY(guion->Textos()[0].contains("ProcesoPrincipal"));
        QCOMPARE(guion->Textos()[1], Recodificacion::PreguntaTestigo);
        QCOMPARE(guion->Textos()[2], Recodificacion::PreguntaErrores);

        // A real bar: row N of the 8 pairs, the grid's empty last row not counted; and the
        // caption of each pair.
        QCOMPARE(hoja.Rows() - 1, 9);
        QCOMPARE(guion->progreso.first(), QString("Recodificacion de Articulos"));
        QVERIFY(guion->progreso.contains("1 1001 TORNILLO TOR-1001 1/8"));
        QVERIFY(guion->progreso.last().endsWith(" 8/8"));
        QCOMPARE(leyendas.size(), 7);
        QCOMPARE(leyendas[5].first().toString(),
                 QString("Recodificando OHIGGINS'%1 Espere por favor... (7 de 8)"));
        QCOMPARE(leyendas.last().first().toString(),
                 QString("Recodificando 10.25 Espere por favor... (8 de 8)"));
    }

    // Grouped runs end where the per-pair run ends, table by table, with the same outcome per
    // row: a failing pair goes back to its savepoint alone, and a pair whose failure ends the
    // whole transaction (a trigger rolls it back) makes its group run again pair by pair.
    void agrupadoComoPorPar() {
        const QList<Fila> filas{
            {"1001", "TORNILLO", "TOR-1001"},    {"pin-50", "PINTURA", "PIN-50"},
            {"PIN-04", "PINTURA 4 L", "PIN-10"}, {"X-100", "BULON", "X-200"},
            {"1002", "TORNILLO", "CONDENA"},     {"O'HIGGINS-1", "PLACA", "OHIGGINS'%1"},
            {"NO-EXISTE", "", "NADA"},           {"10.25", "CINTA", "10.25", " 10.25"},
            {"1003", "TORNILLO", "T-1003"},
        };
        QString huella;
        QList<std::pair<Estado, QString>> estados;
        for (int agrupar : {1, 2, 3, 500}) {
            Cerrar();
            QVERIFY(Conectar(Crear()));
            gDB().gCnn().Execute(
                "CREATE TRIGGER CONDENA BEFORE UPDATE ON V_MA_Precios "
                "WHEN NEW.IDARTICULO = 'CONDENA' BEGIN SELECT RAISE(ROLLBACK, 'condenada'); END");
            GuionActivo guion;
            guion->respuestas << Respuesta::Ignorar << Respuesta::Ignorar;
            Hoja hoja;
            Llenar(hoja, filas);
            Recodificacion proceso(hoja);
            proceso.opciones.agrupar = agrupar;
            QVERIFY(proceso.ProcesoPrincipal());

            QList<std::pair<Estado, QString>> obtenidos;
            for (const auto& r : proceso.Resultados())
                obtenidos.append({r.estado, r.actual});
            std::sort(obtenidos.begin(), obtenidos.end(),
                      [](const auto& a, const auto& b) { return a.second < b.second; });
            if (agrupar == 1) {
                huella = Huella();
                estados = obtenidos;
                QCOMPARE(Cuenta("V_MA_ARTICULOS", "1002"), 1);
                QCOMPARE(Cuenta("V_MA_ARTICULOS", "T-1003"), 1);
                continue;
            }
            QCOMPARE(obtenidos, estados);
            QCOMPARE(Huella(), huella);
            // Every failure logged once, whichever way its pair ran.
            const QStringList lineas = LineasErrores(proceso);
            QCOMPARE(lineas.filter(QRegularExpression("^(X-100|1002) ?,")).size(), 2);
            QVERIFY(QFile::remove(proceso.ArchivoErrores()));
            QFile::remove(Testigo::ArchivoAcumulado());
        }
    }

    // Ending a grouped run early keeps what its open group had done: it commits, and goes to
    // the cumulative log.
    void agrupadoTerminadoAntesConservaLoHecho() {
        GuionActivo guion;
        guion->respuestas << Respuesta::Abortar;
        Hoja hoja;
        Llenar(
            hoja,
            {{"1001", "TORNILLO", "TOR-1001"}, {"X-100", "BULON", "X-200"}, {"1003", "TORNILLO", "T-1003"}});
        Recodificacion proceso(hoja);
        proceso.opciones.agrupar = 500;
        QVERIFY(!proceso.ProcesoPrincipal());

        QCOMPARE(proceso.Resultados().size(), 3);
        QCOMPARE(proceso.Resultados()[0].estado, Estado::Recodificado);
        QCOMPARE(proceso.Resultados()[1].estado, Estado::Fallido);
        QCOMPARE(proceso.Resultados()[2].detalle, QString("no se llego a la fila"));
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "TOR-1001"), 1);
        QCOMPARE(Cuenta("V_MA_Precios", "X-100"), 2);
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "T-1003"), 0);
        QVERIFY(proceso.AcumuladoEscrito());
        QVERIFY(QFile::remove(proceso.ArchivoErrores()));
    }

    // The batch as sent, read back from the error file: a copy with the article master's own
    // columns and the prefix's rubro, which fails after its INSERT and is undone whole.
    void loteDeCopiaFallida() {
        GuionActivo guion;
        guion->respuestas << Respuesta::Ignorar;
        // Kit MEZ-001 already lists NUEVO-1, so moving its supply 1001 there meets a duplicate key.
        gDB().gCnn().Execute(
            "INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO) VALUES ('MEZ-001', 'NUEVO-1')");
        Hoja hoja;
        Llenar(hoja, {{"1001", "TORNILLO", "NUEVO-1"}});
        hoja.CargadoPorPrefijo = true;
        hoja.SetAlmacenado(1, "1001", {}, true); // a row the prefix load filled
        Recodificacion proceso(hoja);
        proceso.opciones.prefijoNuevo = " P'NXYZ ";
        QVERIFY(proceso.ProcesoPrincipal());

        const QString columnas =
            "DESCRIPCION,CODIGOBARRA,IDRUBRO,IDFAMILIA,IDPROVEEDOR,UNIDAD,SUSPENDIDO,PUNTOPEDIDO,"
            "COSTO,PRECIO1,PRECIO2,PRECIO3,PRECIO4,PRECIO5,PRECIO6,PRECIO7,PRECIO8,"
            "FECHAHORA_GRABACION,FECHAHORA_MODIFICACION";
        const QString m = "    UPDATE %1 SET %2 = 'NUEVO-1' WHERE %2 = '1001'";
        const QStringList lote{
            "",
            " BEGIN TRANSACTION ",
            Triggers,
            "    INSERT INTO V_MA_ARTICULOS (IDARTICULO," + columnas + ") SELECT 'NUEVO-1'," + columnas +
                "  ",
            "        FROM V_MA_ARTICULOS WHERE IDARTICULO = '1001'",
            " ",
            "    UPDATE V_MA_ARTICULOS SET IDRUBRO = 'P''NX' WHERE IDARTICULO = 'NUEVO-1'",
            m.arg("V_MA_INSUMOS", "IDARTICULO"),
            m.arg("V_MA_INSUMOS", "IDARTICULOINSUMO"),
            "    DELETE V_MA_Precios WHERE IDARTICULO = 'NUEVO-1'",
            "    DELETE V_MA_Precios_Borrador WHERE IDARTICULO = 'NUEVO-1'",
            m.arg("V_MA_Precios", "IDARTICULO"),
            m.arg("V_MA_Precios_Borrador", "IDARTICULO"),
            m.arg("S_TA_EQUIV", "IDARTICULO"),
            "    DELETE S_TA_EQUIV WHERE IDARTICULO = '1001'",
            "    DELETE V_MA_ARTICULOS WHERE IDARTICULO = '1001'",
            "select id, idarticulo from v_ma_articulos where idarticulo = 'NUEVO-1' or id = '1'",
        };
        const QStringList lineas = LineasErrores(proceso);
        QVERIFY2(lineas.value(0).startsWith("1001, ") && lineas.value(0).endsWith(" ((MARCA 3))"),
                 qPrintable(lineas.value(0)));
        QCOMPARE(lineas.mid(1), lote);
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "1001"), 1);
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "NUEVO-1"), 0);
        QCOMPARE(Cuenta("S_TA_EQUIV", "1001"), 3);
    }

    // Statistics only: the four accumulator tables, each pair whole or not at all.
    void soloEstadisticas() {
        GuionActivo guion;
        Hoja hoja;
        Llenar(hoja, {{"1001", "TORNILLO", "TOR-1001"}, {"1002", "TORNILLO", "2002"}});
        Recodificacion proceso(hoja);
        proceso.opciones.soloEstadisticas = true;
        QVERIFY(proceso.ProcesoPrincipal());

        QCOMPARE(proceso.Resultados()[0].estado, Estado::Recodificado);
        QCOMPARE(proceso.Resultados()[0].conjunto, Conjunto::Estadisticas);
        for (const char* tabla : {"AC_VENTASDIARIA", "AC_VENTASMES", "AC_COMPRASDIARIA", "AC_COMPRASMES"}) {
            QCOMPARE(Cuenta(tabla, "1001"), 0);
            QVERIFY(Cuenta(tabla, "TOR-1001") > 0);
        }
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "1001"), 1);
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "TOR-1001"), 0);
        QCOMPARE(Cuenta("V_MA_Precios", "1001"), 3);

        // 2002 has its own month of sales: the month's move fails, so the day's is undone too.
        QCOMPARE(proceso.Resultados()[1].estado, Estado::Fallido);
        QCOMPARE(Cuenta("AC_VENTASDIARIA", "1002"), 1);
        QCOMPARE(Cuenta("AC_VENTASMES", "1002"), 2);
        const QStringList lineas = LineasErrores(proceso);
        QCOMPARE(lineas.size(), 1);
        QVERIFY2(lineas[0].startsWith("1002, ") && lineas[0].endsWith(" ((MARCA 1))"), qPrintable(lineas[0]));
    }

    // The answer to a failed batch's error dialog: retry sends the pair again from a clean
    // start, ignore logs and undoes it, anything else ends the run with the pair undone.
    void respuestasAlFallo_data() {
        QTest::addColumn<QList<int>>("respuestas");
        QTest::addColumn<bool>("completo");
        QTest::addColumn<int>("dialogos");
        QTest::newRow("ignorar") << QList<int>{Respuesta::Ignorar} << true << 1;
        QTest::newRow("reintentar, ignorar")
            << QList<int>{Respuesta::Reintentar, Respuesta::Ignorar} << true << 2;
        QTest::newRow("abortar") << QList<int>{Respuesta::Abortar} << false << 1;
    }
    void respuestasAlFallo() {
        QFETCH(QList<int>, respuestas);
        QFETCH(bool, completo);
        QFETCH(int, dialogos);
        GuionActivo guion;
        for (int respuesta : respuestas)
            guion->respuestas << respuesta;
        Hoja hoja;
        Llenar(hoja, {{"X-100", "BULON", "X-200"}, {"1003", "TORNILLO", "T-1003"}});
        Recodificacion proceso(hoja);
        QCOMPARE(proceso.ProcesoPrincipal(), completo);

        int errores = 0;
        for (const QString& texto : guion->Textos())
            errores += texto.contains("ProcesoPrincipal");
        QCOMPARE(errores, dialogos);
        QCOMPARE(proceso.Resultados()[0].estado, Estado::Fallido);
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "X-100"), 1);
        QCOMPARE(Cuenta("V_MA_Precios", "X-200"), 2);
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "T-1003"), completo ? 1 : 0);
        // Ending early writes no log and asks nothing more; the error file is closed.
        QCOMPARE(QFile::exists(Testigo::ArchivoAcumulado()), completo);
        QCOMPARE(guion->Textos().contains(Recodificacion::PreguntaTestigo), completo);
        QVERIFY(QFile::remove(proceso.ArchivoErrores()));

        // Nothing was left open: the next run recodes on the same connection.
        GuionActivo otro;
        Llenar(hoja, {{"1004", "TORNILLO", "T-1004"}});
        Recodificacion siguiente(hoja);
        QVERIFY(siguiente.ProcesoPrincipal());
        QCOMPARE(siguiente.Resultados()[0].estado, Estado::Recodificado);
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "T-1004"), 1);
    }

    // The database changed between the check and the run: the pair is undone with the reason,
    // whatever its batch did.
    void cambioDesdeLaValidacion_data() {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("nuevo");
        QTest::addColumn<QStringList>("cambio");
        QTest::newRow("fusion con un articulo rehecho")
            << "PIN-04"
            << "PIN-10"
            << QStringList{
                   "UPDATE V_MA_ARTICULOS SET IDARTICULO = 'PIN-10-VIEJO' WHERE IDARTICULO = 'PIN-10'",
                   "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('PIN-10', 'OTRO')"};
        QTest::newRow("renombre de otro articulo con el mismo codigo")
            << "pin-50"
            << "PIN-50"
            << QStringList{"UPDATE V_MA_ARTICULOS SET IDARTICULO = 'P50-VIEJO' WHERE IDARTICULO = 'pin-50'",
                           "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('pin-50', 'OTRO')"};
        QTest::newRow("copia de un articulo que ya no esta")
            << "1003"
            << "T-1003"
            << QStringList{"UPDATE V_MA_ARTICULOS SET IDARTICULO = '1003-VIEJO' WHERE IDARTICULO = '1003'"};
    }
    void cambioDesdeLaValidacion() {
        QFETCH(QString, actual);
        QFETCH(QString, nuevo);
        QFETCH(QStringList, cambio);
        GuionActivo guion;
        Hoja hoja;
        Llenar(hoja, {{actual, "ARTICULO", nuevo}});
        Recodificacion proceso(hoja);
        const Plan plan = proceso.ArmarPlan();
        for (const QString& sentencia : cambio)
            Ejecuta(sentencia);
        const QString antes = Huella();
        QVERIFY(proceso.ProcesoPrincipal(plan));

        QCOMPARE(proceso.Resultados()[0].estado, Estado::Fallido);
        QCOMPARE(proceso.Resultados()[0].detalle, QString("cambió desde la validación"));
        QCOMPARE(Huella(), antes);
        QVERIFY(LineasErrores(proceso).value(0).endsWith(
            "cambió desde la validación ((MARCA " +
            QString(plan.Filas()[0].conjunto == Conjunto::Fusion ? "2))" : "3))")));
    }

    // Another process holds the database while the file loads: the row whose lookup failed
    // fails with the database's error, never as an unknown article.
    void consultaBloqueadaEnLaCarga() {
        GuionActivo guion;
        const QString pares = Ruta("pares.csv");
        ArchivoTexto::EscribirLineas(pares, {"1001,NUEVO-1"});
        sqlite3* otra = nullptr;
        QCOMPARE(sqlite3_open(qPrintable(Ruta()), &otra), SQLITE_OK);
        QCOMPARE(sqlite3_exec(otra, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        gDB().gCnn().CommandTimeout = 1;
        Hoja hoja;
        Planilla planilla(hoja);
        planilla.CargaArchivo(pares);
        sqlite3_exec(otra, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(otra);

        Recodificacion proceso(hoja);
        QVERIFY(proceso.ProcesoPrincipal());
        QCOMPARE(proceso.Resultados().size(), 1);
        QCOMPARE(proceso.Resultados()[0].estado, Estado::Fallido);
        QVERIFY2(proceso.Resultados()[0].detalle.contains("locked"),
                 qPrintable(proceso.Resultados()[0].detalle));
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "1001"), 1);
    }

    // A new code free at validation is not asked for again; taken since, the pair is undone.
    void nuevoLibreTomadoDespues() {
        GuionActivo guion;
        guion->respuestas << Respuesta::Ignorar; // the copy meets the new article's key
        Hoja hoja;
        Llenar(hoja, {{"1003", "TORNILLO", "T-1003"}});
        hoja.SetNuevoLibre(1, "T-1003");
        Recodificacion proceso(hoja);
        const Plan plan = proceso.ArmarPlan();
        QCOMPARE(plan.Filas()[0].conjunto, Conjunto::Copia);
        Ejecuta("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('T-1003', 'OTRO')");
        const QString antes = Huella();
        QVERIFY(proceso.ProcesoPrincipal(plan));
        QCOMPARE(proceso.Resultados()[0].estado, Estado::Fallido);
        QCOMPARE(Huella(), antes);
    }

    // A merge needs the operator's yes: an existing new code met only when the plan is made
    // (a prefix load, or one created since validation) is refused, not merged.
    void fusionSinAprobar() {
        GuionActivo guion;
        Hoja hoja;
        Llenar(hoja, {{"PIN-04", "PINTURA", "PIN-10"}});
        hoja.SetNuevoAprobado(1, {});
        Recodificacion proceso(hoja);
        QVERIFY(proceso.ProcesoPrincipal());
        QCOMPARE(proceso.Resultados()[0].estado, Estado::Rechazado);
        QCOMPARE(proceso.Resultados()[0].detalle,
                 QString("el código nuevo ya existe y no se aceptó la fusión"));
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "PIN-04"), 1);

        proceso.opciones.permiteExistentes = true;
        QVERIFY(proceso.ProcesoPrincipal());
        QCOMPARE(proceso.Resultados()[0].estado, Estado::Recodificado);
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "PIN-04"), 0);
    }

    // A folder stands where the error file goes: every failed pair is still undone before the
    // run goes on, the next pair commits on its own, and the operator is told the file is
    // incomplete.
    void archivoDeErroresNoEscribible() {
        GuionActivo guion;
        QFile::remove(Recodificacion::NombreArchivoErrores());
        QVERIFY(QDir().mkpath(Recodificacion::NombreArchivoErrores()));
        guion->respuestas << Respuesta::Ignorar  // the error file cannot be created
                          << Respuesta::Ignorar; // the database refuses the X-100 batch
        Hoja hoja;
        Llenar(hoja, {{"X-100", "BULON", "X-200"}, {"1003", "TORNILLO", "T-1003"}});
        Recodificacion proceso(hoja);
        QVERIFY(proceso.ProcesoPrincipal());
        QCOMPARE(proceso.Resultados()[0].estado, Estado::Fallido);
        QCOMPARE(proceso.Resultados()[1].estado, Estado::Recodificado);
        QVERIFY(!proceso.ErroresEscritos());
        QVERIFY(proceso.ArchivoErrores().isEmpty());
        QVERIFY(guion->Textos().join('\n').contains("No se pudo escribir el archivo de errores"));
        // Committed for real: a new connection sees the copy and the untouched merge.
        Cerrar();
        QVERIFY(Conectar(Ruta()));
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "T-1003"), 1);
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "X-100"), 1);
        QCOMPARE(Cuenta("V_MA_Precios", "X-200"), 2);
        QVERIFY(QDir(Recodificacion::NombreArchivoErrores()).removeRecursively());
    }

    // Ended early: the pairs already committed reach the cumulative log, nothing else does.
    void finTempranoRegistraLoHecho() {
        GuionActivo guion;
        guion->respuestas << Respuesta::Abortar;
        Hoja hoja;
        Llenar(hoja,
               {{"1003", "TORNILLO", "T-1003"}, {"X-100", "BULON", "X-200"}, {"1004", "TORNILLO", "T-1004"}});
        Recodificacion proceso(hoja);
        QVERIFY(!proceso.ProcesoPrincipal());
        QVERIFY(proceso.AcumuladoEscrito());
        QCOMPARE(Bytes(Testigo::ArchivoAcumulado()), QByteArray("1003,TORNILLO,T-1003\r\n"));
        QVERIFY(!QFile::exists(Testigo::ArchivoPendiente()));
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "T-1004"), 0);
        // Still one result per worksheet row: the pair cut short and the row never reached.
        QCOMPARE(proceso.Resultados().size(), 3);
        QCOMPARE(proceso.Resultados()[1].estado, Estado::Fallido);
        QCOMPARE(proceso.Resultados()[2].estado, Estado::Incompleto);
        QCOMPARE(proceso.Resultados()[2].detalle, QString("no se llego a la fila"));
        QCOMPARE(proceso.SinHacer(), 2);
    }

    // Stopped before its first pair (the error file cannot be created and the operator leaves):
    // every row is told as not reached, and the run says that no pair began.
    void detenidoAntesDelPrimerPar() {
        GuionActivo guion;
        QFile::remove(Recodificacion::NombreArchivoErrores());
        QVERIFY(QDir().mkpath(Recodificacion::NombreArchivoErrores()));
        guion->respuestas << Respuesta::Cancelar;
        Hoja hoja;
        Llenar(hoja, {{"1003", "TORNILLO", "T-1003"}, {"NO-EXISTE", "", "NADA"}});
        Recodificacion proceso(hoja);
        QVERIFY(!proceso.ProcesoPrincipal());
        QVERIFY(!proceso.AlgunParEnviado());
        QCOMPARE(proceso.SinHacer(), 1);
        QCOMPARE(proceso.Resultados().size(), 2);
        for (const Recodificacion::Resultado& r : proceso.Resultados()) {
            QCOMPARE(r.estado, Estado::Incompleto);
            QCOMPARE(r.detalle, QString("no se llego a la fila"));
        }
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "1003"), 1);
        QVERIFY(QDir(Recodificacion::NombreArchivoErrores()).removeRecursively());
    }

    // Grouped, the rows are told in worksheet order: a refused row between two pairs of one
    // group comes between them, not before.
    void agrupadoEnOrden() {
        GuionActivo guion;
        Hoja hoja;
        Llenar(
            hoja,
            {{"1003", "TORNILLO", "T-1003"}, {"1004", "TORNILLO", "1004"}, {"1005", "TORNILLO", "T-1005"}});
        Recodificacion proceso(hoja);
        proceso.opciones.agrupar = 10;
        QList<int> filas;
        connect(&proceso, &Recodificacion::ParTerminado, this,
                [&](const Recodificacion::Resultado& r) { filas << r.fila; });
        QVERIFY(proceso.ProcesoPrincipal());
        QCOMPARE(filas, (QList<int>{1, 2, 3}));
        QCOMPARE(proceso.Resultados()[1].estado, Estado::Rechazado);
        QCOMPARE(proceso.Resultados()[2].estado, Estado::Recodificado);
    }

    void preguntasFinales_data() {
        QTest::addColumn<bool>("conError");
        QTest::addColumn<int>("testigo");
        QTest::addColumn<QString>("informe"); // the save dialog's answer; empty: cancelled
        QTest::addColumn<int>("verErrores");  // 0: not asked
        QTest::newRow("sin errores, sin informe") << false << int(Respuesta::No) << "" << 0;
        QTest::newRow("informe") << false << int(Respuesta::Si) << "informe.htm" << 0;
        QTest::newRow("sin informe, ver errores") << true << int(Respuesta::No) << "" << int(Respuesta::Si);
        // The report's save dialog cancelled ends the run there: no question about errors.
        QTest::newRow("dialogo cancelado") << true << int(Respuesta::Si) << "" << 0;
        QTest::newRow("informe, no ver errores")
            << true << int(Respuesta::Si) << "informe.htm" << int(Respuesta::No);
    }
    void preguntasFinales() {
        QFETCH(bool, conError);
        QFETCH(int, testigo);
        QFETCH(QString, informe);
        QFETCH(int, verErrores);
        GuionActivo guion;
        guion->respuestas << testigo;
        if (verErrores)
            guion->respuestas << verErrores;
        const QString rutaInforme = informe.isEmpty() ? QString() : Ruta(informe);
        guion->archivos << rutaInforme;
        Hoja hoja;
        Llenar(hoja, {conError ? Fila{"1005", "TORNILLO", "1005"} : Fila{"1005", "TORNILLO", "T-1005"}});
        Recodificacion proceso(hoja);
        QVERIFY(proceso.ProcesoPrincipal());

        QStringList preguntas{Recodificacion::PreguntaTestigo};
        if (verErrores)
            preguntas << Recodificacion::PreguntaErrores;
        QCOMPARE(guion->Textos(), preguntas);
        QStringList abiertos;
        if (!rutaInforme.isEmpty()) {
            QCOMPARE(guion->avisos[1].tipo, QString("Guardar"));
            QCOMPARE(guion->avisos[1].texto, QString("Páginas Web (*.htm)|*.htm|"));
            // A new dated file in the application folder, never a file the dialog last held.
            QCOMPARE(guion->avisos[1].titulo, QString("Guardar el informe de la recodificación"));
            QVERIFY(
                QRegularExpression(QRegularExpression::anchoredPattern(
                                       QRegularExpression::escape(Ruta("Informe-")) + "\\d{8}-\\d{6}\\.htm"))
                    .match(guion->avisos[1].inicial)
                    .hasMatch());
            QVERIFY(QFile::exists(rutaInforme));
            abiertos << rutaInforme;
        }
        QCOMPARE(proceso.ArchivoInforme(), rutaInforme);
        if (verErrores == Respuesta::Si)
            abiertos << proceso.ArchivoErrores();
        QCOMPARE(guion->documentosAbiertos, abiertos);
        // The error file is kept whatever the answer.
        QVERIFY(QFile::exists(proceso.ArchivoErrores()));
    }

    // Two pairs: three lines appended to the cumulative log, and the report's page.
    void testigo() {
        GuionActivo guion;
        guion->respuestas << Respuesta::Si;
        const QString informe = Ruta("informe con blanco.htm");
        guion->archivos << informe;
        Hoja hoja;
        Llenar(hoja, {{"1003", "TORNILLO, FRESADO", "T-1003"}, {"ÑANDU-1", "ESCOBILLON ÑANDU", "NANDU-1"}});
        const QByteArray anterior = "linea anterior\r\n";
        {
            QFile acumulado(Testigo::ArchivoAcumulado());
            QVERIFY(acumulado.open(QIODevice::WriteOnly));
            acumulado.write(anterior);
        }
        Recodificacion proceso(hoja);
        QVERIFY(proceso.ProcesoPrincipal());

        QCOMPARE(Bytes(Testigo::ArchivoAcumulado()), anterior + "1003,TORNILLO, FRESADO,T-1003\r\n\xD1"
                                                                "ANDU-1,ESCOBILLON \xD1"
                                                                "ANDU,NANDU-1\r\n,,\r\n");

        const QString fondo = QDir::toNativeSeparators(CarpetaAplicacion()) + QDir::separator() + "stone.jpg";
        const QString blancos = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
        const QStringList pagina{
            "<html>",
            "",
            "</head>",
            "",
            "<body background=\"" + fondo + "\" text=\"navy\">",
            "<br>",
            "<H1 ALIGN = CENTER>Recodifica Códigos de Articulos</H1>",
            "<HR>",
            "<br>",
            "<br>",
            "<TABLE Border=2 ALIGN = CENTER>",
            "<TR>",
            "<TH bgcolor = \"yellow\">" + blancos + "IdArticulo" + blancos,
            "<TH bgcolor = \"yellow\">" + blancos + "Descripcion" + blancos,
            "<TH bgcolor = \"yellow\">" + blancos + "Articulo Nuevo" + blancos,
            "<TR> <TD>1003<TD>TORNILLO, FRESADO<TD>T-1003",
            "<TR> <TD>ÑANDU-1<TD>ESCOBILLON ÑANDU<TD>NANDU-1",
            "<TR> <TD>&nbsp<TD>&nbsp<TD>&nbsp",
            "</TABLE>",
            "</BODY>",
            "</HTML>",
        };
        const QByteArray bytes = Bytes(informe);
        QVERIFY(bytes.endsWith("</HTML>\r\n"));
        QCOMPARE(ArchivoTexto::DecodificarAnsi(bytes).split("\r\n"), pagina + QStringList{""});
        QCOMPARE(guion->documentosAbiertos, QStringList{informe});
    }

    void espaciosHtml() {
        QCOMPARE(Testigo::EspaciosHtml(0), QString());
        QCOMPARE(Testigo::EspaciosHtml(1), QString("&nbsp"));
        QCOMPARE(Testigo::EspaciosHtml(2), QString("&nbsp;&nbsp;"));
    }

    // An empty worksheet changes nothing but still writes its log line and asks.
    void hojaVacia() {
        GuionActivo guion;
        Hoja hoja;
        Recodificacion proceso(hoja);
        QVERIFY(proceso.ProcesoPrincipal());
        QVERIFY(proceso.Resultados().isEmpty());
        QCOMPARE(Bytes(proceso.ArchivoErrores()), QByteArray());
        QCOMPARE(Bytes(Testigo::ArchivoAcumulado()), QByteArray(",,\r\n"));
        QCOMPARE(guion->Textos(), QStringList{Recodificacion::PreguntaTestigo});
        QVERIFY(QFileInfo(proceso.ArchivoErrores())
                    .fileName()
                    .contains(QRegularExpression("^ErrCod\\d\\d\\.txt$")));
    }
};

QTEST_GUILESS_MAIN(PruebaRecodificacion)
#include "PruebaRecodificacion.moc"
