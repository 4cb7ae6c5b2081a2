// The run at the edges of what it protects: a new code of the column's full width, an article
// renamed by another connection between the plan and the run, and a group that the database
// loses or whose commit it refuses.

#include "ArchivoTexto.h"
#include "BaseRecodificacion.h"
#include "OperadorGuion.h"
#include "Recodificacion.h"
#include "Testigo.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <sqlite3.h>

using namespace BaseRecodificacion;
using ConjuntoSentencias::Conjunto;
using Estado = Recodificacion::Estado;

Q_DECLARE_METATYPE(ConjuntoSentencias::Conjunto)
Q_DECLARE_METATYPE(Recodificacion::Estado)
Q_DECLARE_METATYPE(BaseRecodificacion::Fila)

namespace {

// Runs SQLite's own text on the database from a connection of its own, as another program would.
bool OtraConexion(const QString& sql) {
    sqlite3* db = nullptr;
    bool bien = sqlite3_open(qPrintable(Ruta()), &db) == SQLITE_OK &&
                sqlite3_exec(db, qPrintable(sql), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return bien;
}

// A site's table whose deferred foreign key makes the database refuse the commit of a pair
// that deletes article 1003.
const QString kGarantias =
    QStringLiteral("CREATE TABLE GARANTIAS (IDARTICULO VARCHAR(25) COLLATE NOCASE REFERENCES V_MA_ARTICULOS "
                   "(IDARTICULO) DEFERRABLE INITIALLY DEFERRED); INSERT INTO GARANTIAS VALUES ('1003')");

} // namespace

class PruebaCorridaLimites : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        Cerrar();
        QVERIFY(Conectar(Crear()));
        QFile::remove(Testigo::ArchivoAcumulado());
        QFile::remove(Recodificacion::NombreArchivoErrores());
    }

    // The column holds 25 characters: a new code that fills it is recoded whole, one more
    // is refused.
    void largoDelCodigoNuevo_data() {
        QTest::addColumn<QString>("nuevo");
        QTest::addColumn<Estado>("estado");
        QTest::newRow("25") << "TORNILLO-AUTOPERFORANTE-1" << Estado::Recodificado;
        QTest::newRow("26") << "TORNILLO-AUTOPERFORANTE-12" << Estado::Rechazado;
    }
    void largoDelCodigoNuevo() {
        QFETCH(QString, nuevo);
        QFETCH(Estado, estado);
        GuionActivo guion;
        Hoja hoja;
        Llenar(hoja, {{"1001", "TORNILLO", nuevo}});
        Recodificacion proceso(hoja);
        QVERIFY(proceso.ProcesoPrincipal());
        QCOMPARE(proceso.Resultados().value(0).estado, estado);
        const bool hecho = estado == Estado::Recodificado;
        QCOMPARE(Columna("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'TORNILLO-AUTO%'"),
                 hecho ? QStringList{nuevo} : QStringList());
        QCOMPARE(Cuenta("V_MA_Precios", nuevo), hecho ? 3 : 0);
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "1001"), hecho ? 0 : 1);
    }

    // Another program renamed the pair's article after the plan was made: whatever set the
    // plan chose, the pair is undone with the reason and nothing of it is kept.
    void renombradoPorOtraConexion_data() {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("almacenado");
        QTest::addColumn<QString>("nuevo");
        QTest::addColumn<Conjunto>("conjunto");
        QTest::newRow("renombre (mismo articulo)") << "pin-50"
                                                   << "pin-50"
                                                   << "PIN-50" << Conjunto::RenombreEnSitio;
        QTest::newRow("renombre") << "10.25"
                                  << " 10.25"
                                  << "10.25" << Conjunto::Renombre;
        QTest::newRow("copia") << "1003"
                               << "1003"
                               << "T-1003" << Conjunto::Copia;
        QTest::newRow("fusion") << "PIN-04"
                                << "PIN-04"
                                << "PIN-10" << Conjunto::Fusion;
    }
    void renombradoPorOtraConexion() {
        QFETCH(QString, actual);
        QFETCH(QString, almacenado);
        QFETCH(QString, nuevo);
        QFETCH(Conjunto, conjunto);
        GuionActivo guion;
        Hoja hoja;
        Llenar(hoja, {{actual, "ARTICULO", nuevo, almacenado}});
        Recodificacion proceso(hoja);
        const Plan plan = proceso.ArmarPlan();
        QCOMPARE(plan.Filas().value(0).conjunto, conjunto);
        QVERIFY(OtraConexion(
            QStringLiteral("UPDATE V_MA_ARTICULOS SET IDARTICULO = 'AJENO-1' WHERE IDARTICULO = '%1'")
                .arg(almacenado)));
        const QString antes = Huella();
        QVERIFY(proceso.ProcesoPrincipal(plan));

        QCOMPARE(proceso.Resultados().value(0).estado, Estado::Fallido);
        QCOMPARE(proceso.Resultados().value(0).detalle, QString("cambió desde la validación"));
        QCOMPARE(Huella(), antes);
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "AJENO-1"), 1);
    }

    // Another program changed only the case of the stored code after the worksheet was checked:
    // the article found under the new code is still the pair's own, never a merge into itself.
    void mayusculasCambiadasPorOtraConexion() {
        GuionActivo guion;
        Hoja hoja;
        Llenar(hoja, {{"pin-50", "ARTICULO", "PIN-50", "pin-50"}});
        const int precios = Cuenta("V_MA_Precios", "pin-50");
        QVERIFY(precios > 0);
        QVERIFY(OtraConexion("UPDATE V_MA_ARTICULOS SET IDARTICULO = 'Pin-50' WHERE IDARTICULO = 'pin-50'"));
        Recodificacion proceso(hoja);
        const Plan plan = proceso.ArmarPlan();
        QCOMPARE(plan.Filas().value(0).conjunto, Conjunto::RenombreEnSitio);
        QVERIFY(proceso.ProcesoPrincipal(plan));
        QCOMPARE(proceso.Resultados().value(0).estado, Estado::Recodificado);
        QCOMPARE(Columna("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE IDARTICULO = 'pin-50'"),
                 QStringList{"PIN-50"});
        QCOMPARE(Cuenta("V_MA_Precios", "PIN-50"), precios);
    }

    // A group the database loses (a trigger rolls its transaction back) or whose commit it
    // refuses (a deferred foreign key) ends as the same pairs run one transaction each: every
    // row reported once, with the same outcome and reason, the same rows in every table, and
    // each failure once in the error file.
    void grupoPerdido_data() {
        QTest::addColumn<QString>("preparacion");
        QTest::addColumn<Fila>("condenada");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("un trigger deshace la transaccion")
            << "CREATE TRIGGER CONDENA BEFORE UPDATE ON V_MA_Precios WHEN NEW.IDARTICULO = 'CONDENA' "
               "BEGIN SELECT RAISE(ROLLBACK, 'condenada'); END"
            << Fila{"1002", "TORNILLO", "CONDENA"} << "condenada";
        QTest::newRow("una clave diferida rechaza la confirmacion")
            << kGarantias << Fila{"1003", "TORNILLO", "T-1003"} << "FOREIGN KEY";
    }
    void grupoPerdido() {
        QFETCH(QString, preparacion);
        QFETCH(Fila, condenada);
        QFETCH(QString, motivo);
        const QList<Fila> filas{
            {"1001", "TORNILLO", "TOR-1001"}, {"X-100", "BULON", "X-200"},    condenada,
            {"pin-50", "PINTURA", "PIN-50"},  {"1004", "TORNILLO", "T-1004"},
        };
        QStringList porPar;
        QString huella;
        for (const int agrupar : {1, 2, 500}) {
            Cerrar();
            Crear();
            QVERIFY(OtraConexion(preparacion));
            QVERIFY(Conectar(Ruta()));
            QFile::remove(Recodificacion::NombreArchivoErrores());
            GuionActivo guion;
            guion->respuestas << Respuesta::Ignorar << Respuesta::Ignorar;
            Hoja hoja;
            Llenar(hoja, filas);
            Recodificacion proceso(hoja);
            proceso.opciones.agrupar = agrupar;
            QVERIFY(proceso.ProcesoPrincipal());

            QStringList obtenidos;
            for (const auto& r : proceso.Resultados())
                obtenidos << QStringLiteral("%1 %2 %3: %4")
                                 .arg(r.fila)
                                 .arg(r.actual)
                                 .arg(int(r.estado))
                                 .arg(r.detalle);
            obtenidos.sort();
            const QStringList lineas = ArchivoTexto::LeerLineas(proceso.ArchivoErrores());
            const auto fallos = [&](const QString& codigo) {
                return lineas.filter(QRegularExpression("^" + QRegularExpression::escape(codigo) + " ?,"))
                    .size();
            };
            QCOMPARE(fallos("X-100"), 1);
            QCOMPARE(fallos(condenada.actual), 1);
            if (agrupar == 1) {
                porPar = obtenidos;
                huella = Huella();
                QCOMPARE(obtenidos.size(), filas.size());
                QCOMPARE(obtenidos.filter(QString(" %1: ").arg(int(Estado::Recodificado))).size(), 3);
                QVERIFY2(obtenidos.filter(condenada.actual + " ").value(0).contains(motivo),
                         qPrintable(obtenidos.join('\n')));
                continue;
            }
            QCOMPARE(obtenidos, porPar);
            QCOMPARE(Huella(), huella);
        }
    }

    // Ending a grouped run early commits what its open group did; when the database refuses
    // that commit, the group's pairs are reported failed, never recoded.
    void grupoAnuladoSinConfirmar() {
        QVERIFY(OtraConexion(kGarantias));
        GuionActivo guion;
        guion->respuestas << Respuesta::Abortar; // the database refuses the X-100 batch
        Hoja hoja;
        Llenar(hoja, {{"1003", "TORNILLO", "T-1003"}, {"X-100", "BULON", "X-200"}});
        Recodificacion proceso(hoja);
        proceso.opciones.agrupar = 500;
        QVERIFY(!proceso.ProcesoPrincipal());

        QCOMPARE(proceso.Resultados().size(), 2);
        for (const auto& r : proceso.Resultados())
            QCOMPARE(r.estado, Estado::Fallido);
        QVERIFY2(proceso.Resultados()[0].detalle.startsWith("proceso interrumpido"),
                 qPrintable(proceso.Resultados()[0].detalle));
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "1003"), 1);
        QCOMPARE(Cuenta("V_MA_ARTICULOS", "T-1003"), 0);
        QVERIFY(!proceso.AcumuladoEscrito());
    }
};

QTEST_GUILESS_MAIN(PruebaCorridaLimites)
#include "PruebaCorridaLimites.moc"
