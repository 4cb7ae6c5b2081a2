/*
 * Qt Test cases for ControlAcceso and RegistraEgreso on a fresh demo database per test: who is let
 * in, which Control_Acceso row each run writes and stamps, and what a refusal shows. init connects
 * as OPERADOR and clears the process map, exempt list and stored row ID; cleanup closes the
 * database. Each case holds a GuionActivo whose avisos lists the operator messages, so a case can
 * check that none appeared or read the one shown.
 */
#include "BaseDePrueba.h"
#include "Equipo.h"
#include "Formatos.h"
#include "InterfazOperador.h"
#include "ModGlobalIF.h"
#include "OperadorGuion.h"

#include <QTest>

using namespace ModGlobalIF;

// The access check and the usage log on a demo database.
class PruebaAcceso : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void permitidoRegistraSuPropiaFila();
    void denegadoSinFila_data();
    void denegadoSinFila();
    void usuarioConNombreDeLaBase();
    void operadorCentralFijo();
    void procesoMapeadoYExento();

private:
    static long Filas() {
        return BaseDePrueba::Dato(QStringLiteral("SELECT COUNT(*) FROM Control_Acceso")).toLongLong();
    }
    // Inserts a row for another machine and user with no Egreso, standing for a run in progress
    // elsewhere.
    static void OtraCorrida(const QString& usuario) {
        gDB().gCnn().Execute(
            QStringLiteral("INSERT INTO Control_Acceso (Maquina, Usuario, Formulario, Ingreso) "
                           "VALUES ('OTRA', '%1', 'RECODIFICA', '01/01/26 10:00')")
                .arg(usuario));
    }
};

void PruebaAcceso::init() {
    // Every test starts from a new database; the globals are cleared so no mapping, exemption or
    // row ID carries over from the previous test.
    QVERIFY(BaseDePrueba::Conectar(BaseDePrueba::Crear(), QStringLiteral("OPERADOR")));
    gMapeoProcesos.clear();
    gProcesosExentos.clear();
    gIdControlAcceso = 0;
}

void PruebaAcceso::cleanup() {
    BaseDePrueba::Cerrar();
}

void PruebaAcceso::permitidoRegistraSuPropiaFila() {
    GuionActivo guion;
    OtraCorrida(QStringLiteral("ANTERIOR"));
    // A trigger that inserts elsewhere must not lend this run its row's ID.
    gDB().gCnn().Execute(QStringLiteral("CREATE TABLE ECO (ID INTEGER PRIMARY KEY AUTOINCREMENT, N INTEGER);"
                                        "INSERT INTO ECO (ID, N) VALUES (500, 0);"
                                        "CREATE TRIGGER TR_ECO AFTER INSERT ON Control_Acceso BEGIN INSERT "
                                        "INTO ECO (N) VALUES (NEW.ID); END"));
    // ECO's ID counter starts past 500, so an insert ID taken from the trigger's row would not
    // match the Control_Acceso row checked below.
    QVERIFY(ControlAcceso(QStringLiteral("recodifica")));
    QVERIFY(guion->avisos.isEmpty());
    OtraCorrida(QStringLiteral("POSTERIOR")); // another run starts while this one works

    auto fila =
        gDB().gCnn().Execute(QStringLiteral("SELECT * FROM Control_Acceso WHERE Usuario = 'OPERADOR'"));
    QVERIFY(!fila->IsEOF());
    QCOMPARE(fila->Fields(QStringLiteral("ID")).Value.toLongLong(), qlonglong(gIdControlAcceso));
    // The machine name is stored trimmed and upper-cased.
    QCOMPARE(fila->Fields(QStringLiteral("Maquina")).Value.toString(),
             Equipo::NombreEquipo().trimmed().toUpper());
    QCOMPARE(fila->Fields(QStringLiteral("Formulario")).Value.toString(), QStringLiteral("RECODIFICA"));
    QCOMPARE(fila->Fields(QStringLiteral("Tarea")).Value.toString(),
             QStringLiteral("RECODIFICACION DE ARTICULOS"));
    QCOMPARE(fila->Fields(QStringLiteral("NombreUsuario")).Value.toString(), QStringLiteral("OPERADOR"));
    // Ingreso has 14 characters, the length of a dd/MM/yy HH:mm stamp.
    QCOMPARE(fila->Fields(QStringLiteral("Ingreso")).Value.toString().size(), 14);
    QVERIFY(fila->Fields(QStringLiteral("Egreso")).Value.isNull());
    QCOMPARE(gUsuarioLogeado, QStringLiteral("OPERADOR"));

    // RegistraEgreso writes only the row with gIdControlAcceso; both OtraCorrida rows keep a null
    // Egreso.
    RegistraEgreso();
    const QString propia =
        QStringLiteral("SELECT Egreso FROM Control_Acceso WHERE ID = %1").arg(gIdControlAcceso);
    QCOMPARE(BaseDePrueba::Dato(propia).toString().size(), 14);
    QCOMPARE(BaseDePrueba::Dato(QStringLiteral("SELECT COUNT(*) FROM Control_Acceso WHERE Egreso IS NULL"))
                 .toLongLong(),
             2LL); // the other runs' rows are untouched

    // A second stamp leaves the first one as it was.
    gDB().gCnn().Execute(
        QStringLiteral("UPDATE Control_Acceso SET Egreso = 'PRIMERO' WHERE ID = %1").arg(gIdControlAcceso));
    // PRIMERO is not a date stamp; it survives because an Egreso already set is left alone.
    RegistraEgreso();
    QCOMPARE(BaseDePrueba::Dato(propia).toString(), QStringLiteral("PRIMERO"));
    QVERIFY(guion->avisos.isEmpty());
}

void PruebaAcceso::denegadoSinFila_data() {
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("proceso");
    // Cases that must be refused: a user without the task, a name with quotes that must be matched
    // exactly as written, and a process with "_", which must not act as a LIKE wildcard.
    QTest::newRow("sin la tarea") << "VISITANTE"
                                  << "recodifica";
    QTest::newRow("comillas en el nombre") << "O'BRIEN') OR ('1'='1"
                                           << "recodifica";
    QTest::newRow("comodin tomado al pie de la letra") << "OPERADOR"
                                                       << "recod_fica";
}

void PruebaAcceso::denegadoSinFila() {
    QFETCH(QString, usuario);
    QFETCH(QString, proceso);
    GuionActivo guion;
    gDB().gUsuario = usuario;
    // A refusal shows exactly one critical message, writes no access row, leaves the stored ID at
    // 0 and logs nothing to AUX_ERR.
    QVERIFY(!ControlAcceso(proceso));
    QCOMPARE(guion->avisos.size(), 1);
    QCOMPARE(guion->avisos.first().texto,
             QStringLiteral("NO TIENE ACCESO A ESTE PROCESO, UTILICE EL MENU CORRESPONDIENTE!!!"));
    QCOMPARE(guion->avisos.first().titulo, QStringLiteral("ATENCION!"));
    QCOMPARE(guion->avisos.first().estilo & Estilo::Critico, Estilo::Critico);
    QCOMPARE(Filas(), 0L);
    QCOMPARE(gIdControlAcceso, 0L);
    QCOMPARE(BaseDePrueba::Dato(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR")).toLongLong(), 0LL);
}

void PruebaAcceso::usuarioConNombreDeLaBase() {
    GuionActivo guion;
    // A user equal to the database name (any case) is let in; its row's Tarea is the executable's
    // name upper-cased.
    gDB().gUsuario = gDB().gDBName.toLower();
    QVERIFY(ControlAcceso(QStringLiteral("recodifica")));
    QCOMPARE(BaseDePrueba::Dato(QStringLiteral("SELECT Tarea FROM Control_Acceso")).toString(),
             NombreEjecutable().toUpper());
    QVERIFY(gIdControlAcceso > 0);
}

// The ERP's central operator is allowed without a task; no variable lets another user in.
void PruebaAcceso::operadorCentralFijo() {
    GuionActivo guion;
    // The variable names VISITANTE, yet only the fixed central name is let in. The variable is
    // removed before the checks, since a failing QVERIFY returns at once and would leave it set
    // for later tests.
    qputenv("RECODIFICA_USUARIO_CENTRAL", "VISITANTE");
    gDB().gUsuario = QStringLiteral("VISITANTE");
    const bool visitante = ControlAcceso(QStringLiteral("recodifica"));
    gDB().gUsuario = QStringLiteral("operador central qzxw");
    const bool central = ControlAcceso(QStringLiteral("recodifica"));
    qunsetenv("RECODIFICA_USUARIO_CENTRAL");
    QVERIFY(!visitante);
    QVERIFY(central);
    QCOMPARE(BaseDePrueba::Dato(QStringLiteral("SELECT Tarea FROM Control_Acceso")).toString(),
             NombreEjecutable().toUpper());
}

void PruebaAcceso::procesoMapeadoYExento() {
    GuionActivo guion;
    // RECOD_VARIANTE maps to recodifica, so the stored Formulario is the mapped name; LIBRE is
    // exempt, so VISITANTE gets in with an empty Tarea.
    gMapeoProcesos = {{{QStringLiteral("RECOD_VARIANTE")}, QStringLiteral("recodifica")}};
    gProcesosExentos = {QStringLiteral("LIBRE")};
    QVERIFY(ControlAcceso(QStringLiteral("recod_variante")));
    QCOMPARE(BaseDePrueba::Dato(
                 QStringLiteral("SELECT Formulario FROM Control_Acceso WHERE ID = %1").arg(gIdControlAcceso))
                 .toString(),
             QStringLiteral("RECODIFICA"));

    gDB().gUsuario = QStringLiteral("VISITANTE");
    QVERIFY(ControlAcceso(QStringLiteral("libre")));
    QCOMPARE(BaseDePrueba::Dato(
                 QStringLiteral("SELECT Tarea FROM Control_Acceso WHERE ID = %1").arg(gIdControlAcceso))
                 .toString(),
             QString());
    QVERIFY(guion->avisos.isEmpty());
}

// Runs the cases under a QCoreApplication without a GUI, so NombreEjecutable has an application to
// read.
QTEST_GUILESS_MAIN(PruebaAcceso)
#include "PruebaAcceso.moc"
