#include "ArchivoDeshacer.h"
#include "ArchivoResultado.h"
#include "BaseRecodificacion.h"
#include "OperadorGuion.h"
#include "Recodificacion.h"
#include "ReferenciasRestantes.h"
#include "ResumenCorrida.h"
#include "Simulacion.h"
#include "Testigo.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace BaseRecodificacion;
using ConjuntoSentencias::Conjunto;
using Estado = Recodificacion::Estado;

namespace {

// Every kind of row: a copy, a change of case, a merge, a refused and an incomplete row, a
// merge the database refuses, quotes in both codes, a code stored with a leading blank.
void LlenarTodo(Hoja& hoja) {
    Llenar(hoja, {
                     {"1001", "TORNILLO", "TOR-1001"},
                     {"pin-50", "PINTURA", "PIN-50"},
                     {"PIN-04", "PINTURA 4 L", "PIN-10"},
                     {"ABCDEFGHIJKLMNOPQRSTUVWXY", "LARGO", "ABCDEFGHIJKLMNOPQRSTUVWXYZ12"},
                     {"NO-EXISTE", "", "NADA"},
                     {"X-100", "BULON", "X-200"},
                     {"O'HIGGINS-1", "PLACA", "OHIGGINS'%1"},
                     {"10.25", "CINTA", "10.25", " 10.25"},
                 });
}

} // namespace

class PruebaSimulacion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        Cerrar();
        QVERIFY(Conectar(Crear()));
        QFile::remove(Testigo::ArchivoAcumulado());
    }

    // The dry run changes nothing, writes no file, and announces for every pair the set and
    // the rows per table that the real run then changes, pair by pair; the references left
    // under deleted codes are the same the real run leaves, in the site's own table too.
    void simulacionYCorrida() {
        GuionActivo guion;
        TablaDelSitio();
        Hoja hoja;
        LlenarTodo(hoja);
        const QString antes = Contenido();
        const QStringList archivos = QDir(CarpetaAplicacion()).entryList(QDir::Files);

        Simulacion simulacion;
        QList<int> avisadas;
        simulacion.alTerminar = [&](const Recodificacion::Resultado& r) { avisadas << r.fila; };
        Recodificacion proceso(hoja);
        const Plan plan = proceso.ArmarPlan();
        simulacion.Correr(plan);
        QCOMPARE(Contenido(), antes);
        QCOMPARE(QDir(CarpetaAplicacion()).entryList(QDir::Files), archivos);
        QVERIFY(guion->avisos.isEmpty());
        QCOMPARE(avisadas, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
        // The site's rows under PIN-04 in either code column, once each (not again through the
        // view); the merge moves neither stock nor accumulators.
        QCOMPARE(simulacion.Restantes().fallas, QStringList());
        const FilasPorTabla restantes = simulacion.Restantes().filas;
        QCOMPARE(restantes.value("SITIO_GARANTIAS"), 2L);
        QVERIFY(!restantes.contains("SITIO_VISTA"));
        QVERIFY(restantes.value("V_MV_STOCK") > 0);
        QVERIFY(!restantes.contains("V_MA_ARTICULOS"));

        guion->respuestas << Respuesta::Ignorar; // the database refuses the X-100 batch
        QVERIFY(proceso.ProcesoPrincipal(plan));
        const auto& simulados = simulacion.Resultados();
        const auto& hechos = proceso.Resultados();
        QCOMPARE(simulados.size(), hechos.size());
        for (int i = 0; i < hechos.size(); ++i) {
            QCOMPARE(simulados[i].fila, hechos[i].fila);
            QCOMPARE(simulados[i].estado, hechos[i].estado);
            QCOMPARE(simulados[i].conjunto, hechos[i].conjunto);
            QCOMPARE(simulados[i].filas, hechos[i].filas);
        }
        // What the dry run announced for the copy is what the database now holds under its
        // new code.
        QCOMPARE(simulados[0].filas.value("V_MA_PRECIOS"), long(Cuenta("V_MA_Precios", "TOR-1001")));
        QCOMPARE(simulados[0].filas.value("S_TA_EQUIV"), long(Cuenta("S_TA_EQUIV", "TOR-1001")));
        QCOMPARE(hechos[0].filas.value("V_MA_PRECIOS"), 3L);
        QCOMPARE(hechos[0].filas.value("V_MA_ARTICULOS"), 2L); // the copy inserted, the old deleted
        QCOMPARE(hechos[5].estado, Estado::Fallido);           // X-100's merge meets a duplicate key
        QCOMPARE(simulados[5].detalle, hechos[5].detalle);
        QVERIFY(hechos[5].filas.isEmpty());

        QCOMPARE(ReferenciasRestantes::Contar(hechos).filas, restantes);
        QCOMPARE(Valor("SELECT COUNT(*) FROM SITIO_GARANTIAS"), QString("3"));
    }

    // Pairs that touch the same rows: each meets what the pairs before it did, so the dry run
    // foretells the run's failure of the second merge, and ends with the run's status.
    void simulacionComoLaCorrida() {
        GuionActivo guion;
        guion->respuestas << Respuesta::Ignorar; // the run's second merge is refused
        Hoja hoja;
        Llenar(hoja, {{"MEZ-002", "KIT DE PINTURA", "MEZ-001"}, {"2001", "TUERCA", "PIN-04"}});
        Recodificacion proceso(hoja);
        proceso.opciones.permiteExistentes = true;
        const Plan plan = proceso.ArmarPlan();
        const QString antes = Contenido();
        Simulacion simulacion;
        simulacion.Correr(plan);
        QCOMPARE(Contenido(), antes);
        QVERIFY(proceso.ProcesoPrincipal(plan));
        QCOMPARE(proceso.Resultados()[1].estado, Estado::Fallido);
        QCOMPARE(simulacion.Resultados().size(), proceso.Resultados().size());
        for (int i = 0; i < proceso.Resultados().size(); ++i) {
            QCOMPARE(simulacion.Resultados()[i].estado, proceso.Resultados()[i].estado);
            QCOMPARE(simulacion.Resultados()[i].detalle, proceso.Resultados()[i].detalle);
            QCOMPARE(simulacion.Resultados()[i].filas, proceso.Resultados()[i].filas);
        }
    }

    // The code a rename moves an article away from is counted too: a site's rows under the
    // stored " 10.25" stay behind when the article becomes "10.25".
    void referenciasBajoCodigoRenombrado() {
        GuionActivo guion;
        TablaDelSitio();
        Ejecuta("INSERT INTO SITIO_GARANTIAS (IDARTICULO, MESES) VALUES (' 10.25', 1)");
        Hoja hoja;
        Llenar(hoja, {{"10.25", "CINTA", "10.25", " 10.25"}, {"pin-50", "PINTURA", "PIN-50"}});
        Recodificacion proceso(hoja);
        proceso.opciones.permiteExistentes = true;
        const Plan plan = proceso.ArmarPlan();
        Simulacion simulacion;
        simulacion.Correr(plan);
        const FilasPorTabla esperadas{{"SITIO_GARANTIAS", 1}};
        QCOMPARE(simulacion.Restantes().filas, esperadas);
        QVERIFY(proceso.ProcesoPrincipal(plan));
        // A change of case only leaves nothing: its code is the new one.
        QCOMPARE(ReferenciasRestantes::Quitados(proceso.Resultados()), QStringList{" 10.25"});
        QCOMPARE(ReferenciasRestantes::Contar(proceso.Resultados()).filas, esperadas);
    }

    // A table that cannot be counted (its collation is unknown to this connection) is named
    // with its reason; the pairs keep their outcome, and "ninguna" is never said.
    void cuentaQueFalla() {
        GuionActivo guion;
        TablaIlegible();
        Cerrar();
        QVERIFY(Conectar(Ruta()));
        Hoja hoja;
        Llenar(hoja, {{"1001", "TORNILLO", "TOR-1001"}});
        Recodificacion proceso(hoja);
        const Plan plan = proceso.ArmarPlan();
        Simulacion simulacion;
        simulacion.Correr(plan);
        QCOMPARE(simulacion.Resultados()[0].estado, Estado::Recodificado);
        QVERIFY(proceso.ProcesoPrincipal(plan));
        QCOMPARE(proceso.Resultados()[0].estado, Estado::Recodificado);
        for (const ReferenciasRestantes::Cuenta& cuenta :
             {simulacion.Restantes(), ReferenciasRestantes::Contar(proceso.Resultados())}) {
            QCOMPARE(cuenta.fallas.size(), 1);
            QVERIFY2(cuenta.fallas[0].startsWith("no se pudo contar SITIO_RARA: "),
                     qPrintable(cuenta.fallas[0]));
            QVERIFY(cuenta.filas.value("V_MV_STOCK") > 0); // the other tables are still counted
            const QString linea = ResumenCorrida::TextoRestantes(cuenta);
            QVERIFY2(linea.contains("no se pudo contar SITIO_RARA") && !linea.contains("ninguna"),
                     qPrintable(linea));
        }
    }

    // The catalogue's tables of article codes: IDARTICULO and its family, no view.
    void tablasDelCatalogo() {
        TablaDelSitio();
        const ReferenciasRestantes referencias = ReferenciasRestantes::Leer(gDB().gCnn());
        QStringList nombres;
        for (const auto& tabla : referencias.Tablas()) {
            nombres << tabla.nombre.toUpper();
            if (tabla.nombre.compare("V_MA_INSUMOS", Qt::CaseInsensitive) == 0)
                QCOMPARE(tabla.columnas.size(), 2);
            if (tabla.nombre == "SITIO_GARANTIAS")
                QCOMPARE(tabla.columnas, (QStringList{"IDARTICULO", "IDARTICULOREPUESTO"}));
        }
        for (const char* tabla :
             {"V_MA_ARTICULOS", "V_MV_STOCK", "AC_VENTASMES", "V_MA_INSUMOS", "SITIO_GARANTIAS"})
            QVERIFY2(nombres.contains(tabla), tabla);
        QVERIFY(!nombres.contains("SITIO_VISTA"));
        QVERIFY(!nombres.contains("VT_MA_ARTICULOS"));
        QVERIFY(!nombres.contains("TA_USUARIOS"));
    }

    // The outcome file by the CSV rules, and which pairs can be undone by loading a pairs file.
    void archivosDeLaCorrida() {
        const QList<Recodificacion::Resultado> resultados{
            {1,
             "A,1",
             "B\"2",
             Estado::Recodificado,
             Conjunto::Copia,
             {},
             {{"V_MA_ARTICULOS", 2}, {"S_TA_EQUIV", 1}},
             {},
             {},
             4},
            {2, "C", "D", Estado::Fallido, Conjunto::Fusion, "clave \"duplicada\",\r\n otra", {}},
            {3, "E", "e", Estado::Recodificado, Conjunto::RenombreEnSitio, {}, {{"V_MA_ARTICULOS", 1}}},
            {4, "F", "G,H", Estado::Recodificado, Conjunto::Copia, {}, {}},
            {5, "I", "J", Estado::Recodificado, Conjunto::Fusion, {}, {}},
            {6, "K", "L", Estado::Recodificado, Conjunto::Estadisticas, {}, {}},
            {7, "M", "", Estado::Incompleto, std::nullopt, "falta", {}},
            {8, "N", "O", Estado::Rechazado, std::nullopt, "repetida", {}},
        };
        QCOMPARE(ArchivoResultado::Lineas(resultados, false),
                 (QStringList{"fila,actual,nuevo,conjunto,estado,motivo,filas,linea",
                              "1,\"A,1\",\"B\"\"2\",copia,recodificado,,3,4",
                              "2,C,D,fusion,fallido,\"clave \"\"duplicada\"\", otra\",0,",
                              "3,E,e,renombre (mismo articulo),recodificado,,1,",
                              "4,F,\"G,H\",copia,recodificado,,0,", "5,I,J,fusion,recodificado,,0,",
                              "6,K,L,estadisticas,recodificado,,0,", "7,M,,,omitido,falta,0,",
                              "8,N,O,,rechazado,repetida,0,"}));
        QCOMPARE(ArchivoResultado::Lineas(resultados, true).value(1),
                 QString("1,\"A,1\",\"B\"\"2\",copia,simulado,,3,4"));
        const ArchivoDeshacer::Lineas deshacer = ArchivoDeshacer::Armar(resultados);
        QCOMPARE(deshacer.deshacer, (QStringList{"\"B\"\"2\",\"A,1\"", "e,E", "\"G,H\",F"}));
        QCOMPARE(deshacer.estadisticas, QStringList{"L,K"});
        // Each with its reason: what a recode cannot put back as it was.
        QCOMPARE(deshacer.noReversibles,
                 (QStringList{"\"A,1\",\"B\"\"2\",\"copia: deshecha, el articulo vuelve con otro ID\"",
                              "F,\"G,H\",\"copia: deshecha, el articulo vuelve con otro ID\"",
                              "I,J,fusion: el articulo actual se borro"}));
    }

    // Statistics only: the accumulators' rows, announced and then moved alike.
    void soloEstadisticas() {
        GuionActivo guion;
        Hoja hoja;
        Llenar(hoja, {{"3001", "ARANDELA", "ARA-3001"}});
        Recodificacion proceso(hoja);
        proceso.opciones.soloEstadisticas = true;
        const QString antes = Contenido();
        Simulacion simulacion;
        simulacion.Correr(proceso.ArmarPlan());
        QCOMPARE(Contenido(), antes);
        QVERIFY(proceso.ProcesoPrincipal());
        QCOMPARE(simulacion.Resultados().value(0).conjunto, std::optional(Conjunto::Estadisticas));
        QCOMPARE(simulacion.Resultados().value(0).filas, proceso.Resultados().value(0).filas);
        QCOMPARE(proceso.Resultados().value(0).filas.value("AC_VENTASMES"),
                 long(Cuenta("AC_VENTASMES", "ARA-3001")));
        QVERIFY(FilasCambiadas::Total(proceso.Resultados().value(0).filas) > 0);
    }
};

QTEST_MAIN(PruebaSimulacion)
#include "PruebaSimulacion.moc"
