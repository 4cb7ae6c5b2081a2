// Every way out of a pair leaves the article master with its trigger on. The embedded engine
// drops the trigger statements, so the test puts an engine of its own in front of it through
// the engine registry: it passes everything on to the embedded engine and follows the
// trigger as SQL Server holds it, where switching it is undone with the transaction or
// savepoint it was switched in.

#include "ArchivoTexto.h"
#include "BaseRecodificacion.h"
#include "CadenaConexion.h"
#include "MotorSqlite.h"
#include "OperadorGuion.h"
#include "Recodificacion.h"
#include "RegistroMotores.h"
#include "Simulacion.h"
#include "Testigo.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTest>
#include <sqlite3.h>
#include <stdexcept>

using namespace BaseRecodificacion;

namespace {

// The article master's trigger on the server, from the statements sent.
class Servidor {
public:
    bool encendido = true;
    int nivel = 0; // open transactions
    QStringList sentencias;
    QStringList textos; // every text sent, as sent
    // Called before a text reaches the engine: a test's failure of the engine itself.
    std::function<void(const QString&)> antesDeEnviar;

    void Reiniciar() { *this = Servidor(); }

    void Seguir(const QString& lote) {
        static const QRegularExpression palabra(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*|'(?:[^']|'')*'"));
        QStringList p;
        for (auto it = palabra.globalMatch(lote); it.hasNext();)
            p << it.next().captured().toUpper();
        const auto es = [&](qsizetype i, std::initializer_list<const char*> opciones) {
            if (i >= p.size())
                return false;
            for (const char* opcion : opciones)
                if (p[i] == QLatin1String(opcion))
                    return true;
            return false;
        };
        static const std::initializer_list<const char*> kTran{"TRAN", "TRANSACTION", "WORK"};
        static const std::initializer_list<const char*> kInicios{
            "SELECT", "INSERT", "UPDATE", "DELETE", "ALTER", "BEGIN", "COMMIT", "ROLLBACK",
            "SAVE",   "IF",     "SET",    "CREATE", "DROP",  "EXEC",  "WITH"};
        for (qsizetype i = 0; i < p.size(); ++i) {
            if (es(i, {"ALTER"}) && es(i + 1, {"TABLE"}) && es(i + 2, {"V_MA_ARTICULOS"}) &&
                es(i + 3, {"DISABLE", "ENABLE"}) && es(i + 4, {"TRIGGER"})) {
                encendido = p[i + 3] == QLatin1String("ENABLE");
                sentencias << p[i + 3] + QStringLiteral(" TRIGGER");
            } else if (es(i, {"BEGIN"}) && es(i + 1, kTran)) {
                if (nivel++ == 0) {
                    alIniciar = encendido;
                    puntos.clear();
                }
                sentencias << QStringLiteral("BEGIN");
            } else if (es(i, {"SAVE"}) && es(i + 1, kTran) && i + 2 < p.size()) {
                if (nivel > 0)
                    puntos.insert(p[i + 2], encendido);
                sentencias << QStringLiteral("SAVE ") + p[i + 2];
            } else if (es(i, {"COMMIT"})) {
                nivel = qMax(0, nivel - 1);
                sentencias << QStringLiteral("COMMIT");
            } else if (es(i, {"ROLLBACK"})) {
                const qsizetype n = es(i + 1, kTran) ? i + 2 : i + 1;
                const bool conNombre = n < p.size() && !es(n, kInicios) && !p[n].startsWith(u'\'');
                if (conNombre && nivel > 0 && puntos.contains(p[n])) {
                    encendido = puntos.value(p[n]);
                } else if (!conNombre && nivel > 0) {
                    encendido = alIniciar;
                    nivel = 0;
                }
                sentencias << QStringLiteral("ROLLBACK") + (conNombre ? QLatin1Char(' ') + p[n] : QString());
            }
        }
    }

private:
    bool alIniciar = true;
    QHash<QString, bool> puntos;
};

Servidor& ElServidor() {
    static Servidor servidor;
    return servidor;
}

// The embedded engine, with every text it runs followed on the way.
class MotorGrabador final : public ado::Motor {
public:
    void Abrir(const QString& cadena, const QString& usuario, const QString& clave, int tiempo,
               ado::Errors& errores) override {
        m_motor->Abrir(cadena, usuario, clave, tiempo, errores);
    }
    void Cerrar() override { m_motor->Cerrar(); }
    bool Abierto() const override { return m_motor->Abierto(); }
    QVector<ado::Resultado> Ejecutar(const QString& sql, int tiempo, ado::Errors& errores) override {
        if (ElServidor().antesDeEnviar)
            ElServidor().antesDeEnviar(sql);
        ElServidor().textos << sql;
        ElServidor().Seguir(sql);
        return m_motor->Ejecutar(sql, tiempo, errores);
    }
    void PlazoComando(int segundos) override { m_motor->PlazoComando(segundos); }
    void IniciarTransaccion(ado::Errors& errores) override {
        ElServidor().Seguir(QStringLiteral("BEGIN TRANSACTION"));
        m_motor->IniciarTransaccion(errores);
    }
    void ConfirmarTransaccion(ado::Errors& errores) override {
        ElServidor().Seguir(QStringLiteral("COMMIT TRANSACTION"));
        m_motor->ConfirmarTransaccion(errores);
    }
    void DeshacerTransaccion(ado::Errors& errores) override {
        ElServidor().Seguir(QStringLiteral("ROLLBACK TRANSACTION"));
        m_motor->DeshacerTransaccion(errores);
    }
    ado::Resultado Esquema(int esquema, const QVariantList& restricciones, ado::Errors& errores) override {
        return m_motor->Esquema(esquema, restricciones, errores);
    }
    void CambiarBase(const QString& base, ado::Errors& errores) override {
        m_motor->CambiarBase(base, errores);
    }
    void NivelAislamiento(int nivel, ado::Errors& errores) override {
        m_motor->NivelAislamiento(nivel, errores);
    }
    ado::Resultado LeerParaEditar(const QString& sql, int tiempo, ado::Errors& errores,
                                  QString& columnaClave) override {
        ElServidor().Seguir(sql);
        return m_motor->LeerParaEditar(sql, tiempo, errores, columnaClave);
    }
    long EjecutarConValores(const QString& sql, const QVariantList& valores, int tiempo,
                            ado::Errors& errores) override {
        ElServidor().Seguir(sql);
        return m_motor->EjecutarConValores(sql, valores, tiempo, errores);
    }
    QVariant ClaveInsertada() override { return m_motor->ClaveInsertada(); }
    LecturaIdentidad ConsultaIdentidad(const QString& tabla, const QString& columna) const override {
        return m_motor->ConsultaIdentidad(tabla, columna);
    }

private:
    std::unique_ptr<ado::Motor> m_motor = sqlite::CrearMotorSqlite();
};

// A merge that meets a duplicate key, a pair whose trigger rolls the whole
// transaction back (CONDENA), and a copy whose commit a deferred foreign key refuses (1003).
const QList<Fila> kFilas{
    {"1001", "TORNILLO", "TOR-1001"}, {"X-100", "BULON", "X-200"},     {"1002", "TORNILLO", "CONDENA"},
    {"1003", "TORNILLO", "T-1003"},   {"pin-50", "PINTURA", "PIN-50"},
};

void Preparar(const QString& ruta) {
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(qPrintable(ruta), &db), SQLITE_OK);
    const char* sql = "CREATE TABLE GARANTIAS (IDARTICULO VARCHAR(25) COLLATE NOCASE REFERENCES "
                      "V_MA_ARTICULOS (IDARTICULO) "
                      "DEFERRABLE INITIALLY DEFERRED); INSERT INTO GARANTIAS VALUES ('1003');"
                      "CREATE TRIGGER CONDENA BEFORE UPDATE ON V_MA_Precios WHEN NEW.IDARTICULO = 'CONDENA' "
                      "BEGIN SELECT RAISE(ROLLBACK, 'condenada'); END";
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QCOMPARE(rc, SQLITE_OK);
}

} // namespace

class PruebaGuardaTriggers : public QObject {
    Q_OBJECT

    // Where a way out found the trigger off or a transaction open.
    QStringList m_faltas;

    void Comprobar(const QString& donde) {
        if (!ElServidor().encendido || ElServidor().nivel != 0)
            m_faltas << QStringLiteral("%1: trigger %2, %3 transacciones; enviado: %4")
                            .arg(donde, ElServidor().encendido ? "on" : "OFF")
                            .arg(ElServidor().nivel)
                            .arg(ElServidor().sentencias.join(QStringLiteral(", ")));
    }

private Q_SLOTS:
    void initTestCase() {
        ado::RegistrarMotor(ado::EsMotorEmbebido, []() -> std::unique_ptr<ado::Motor> {
            return std::make_unique<MotorGrabador>();
        });
    }

    void init() {
        Cerrar();
        const QString ruta = Crear();
        Preparar(ruta);
        QVERIFY(Conectar(ruta));
        QFile::remove(Testigo::ArchivoAcumulado());
        QFile::remove(Recodificacion::NombreArchivoErrores());
        ElServidor().Reiniciar();
        m_faltas.clear();
    }

    void cleanup() { ElServidor().antesDeEnviar = nullptr; }

    // The engine stands in front: the article master's trigger statements reach it.
    void motorDeLaPrueba() {
        GuionActivo guion;
        Hoja hoja;
        Llenar(hoja, {kFilas[0]});
        Recodificacion proceso(hoja);
        QVERIFY(proceso.ProcesoPrincipal());
        QVERIFY2(ElServidor().sentencias.contains("DISABLE TRIGGER"),
                 qPrintable(ElServidor().sentencias.join(", ")));
        Comprobar("fin");
        QCOMPARE(m_faltas, QStringList());
    }

    // Each answer to a failure, per pair and grouped, and a commit the database refuses.
    void salidasDeUnPar_data() {
        QTest::addColumn<int>("agrupar");
        QTest::addColumn<QList<int>>("respuestas");
        QTest::addColumn<bool>("fallaDelMotor"); // the engine itself fails on X-100's batch
        QTest::addColumn<bool>("completo");
        const int i = Respuesta::Ignorar;
        for (const int agrupar : {1, 3}) {
            const QString g = agrupar == 1 ? "por par" : "agrupado";
            QTest::addRow("%s: ignorar", qPrintable(g)) << agrupar << QList<int>{i, i, i, i} << false << true;
            QTest::addRow("%s: reintentar, ignorar", qPrintable(g))
                << agrupar << QList<int>{Respuesta::Reintentar, i, i, i, i} << false << true;
            QTest::addRow("%s: anular", qPrintable(g))
                << agrupar << QList<int>{Respuesta::Abortar} << false << false;
            QTest::addRow("%s: ignorar, anular en el grupo perdido", qPrintable(g))
                << agrupar << QList<int>{i, Respuesta::Abortar} << false << false;
            QTest::addRow("%s: falla del motor, ignorar", qPrintable(g))
                << agrupar << QList<int>{i, i, i, i} << true << true;
            QTest::addRow("%s: falla del motor, anular", qPrintable(g))
                << agrupar << QList<int>{Respuesta::Abortar} << true << false;
        }
    }
    void salidasDeUnPar() {
        QFETCH(int, agrupar);
        QFETCH(QList<int>, respuestas);
        QFETCH(bool, fallaDelMotor);
        QFETCH(bool, completo);
        if (fallaDelMotor)
            ElServidor().antesDeEnviar = [](const QString& sql) {
                if (sql.contains("'X-100'") && sql.contains("DELETE"))
                    throw std::runtime_error("el motor fallo");
            };
        GuionActivo guion;
        guion->respuestas << respuestas;
        Hoja hoja;
        Llenar(hoja, kFilas);
        Recodificacion proceso(hoja);
        proceso.opciones.agrupar = agrupar;
        // Inside a group a pair is reported when its group ends; per pair, as it ends.
        if (agrupar == 1)
            connect(&proceso, &Recodificacion::ParTerminado, this, [&](const Recodificacion::Resultado& r) {
                Comprobar("fila " + QString::number(r.fila));
            });
        QCOMPARE(proceso.ProcesoPrincipal(), completo);
        Comprobar("fin");
        QCOMPARE(m_faltas, QStringList());

        // The failures took the way meant: the refused commit and the trigger's rollback
        // each failed their own pair only.
        if (completo) {
            QCOMPARE(proceso.Resultados().size(), kFilas.size());
            for (const auto& r : proceso.Resultados())
                QCOMPARE(r.estado == Recodificacion::Estado::Recodificado,
                         r.actual == "1001" || r.actual == "pin-50");
        }
    }

    // A failed pair's batch in the error file is the last text the database received with the
    // pair's statements, read-back included, per pair and grouped.
    void loteEnErrores_data() {
        QTest::addColumn<int>("agrupar");
        QTest::newRow("por par") << 1;
        QTest::newRow("agrupado") << 3;
    }
    void loteEnErrores() {
        QFETCH(int, agrupar);
        GuionActivo guion;
        guion->respuestas << QList<int>(8, Respuesta::Ignorar);
        Hoja hoja;
        Llenar(hoja, kFilas);
        Recodificacion proceso(hoja);
        proceso.opciones.agrupar = agrupar;
        QVERIFY(proceso.ProcesoPrincipal());
        const QString errores =
            ArchivoTexto::LeerLineas(proceso.ArchivoErrores()).join(QStringLiteral("\r\n"));
        for (const char* actual : {"X-100", "1002", "1003"}) {
            const QString codigo = QStringLiteral("WHERE IDARTICULO = '%1'").arg(actual);
            QString enviado;
            for (const QString& texto : std::as_const(ElServidor().textos))
                if (texto.contains(codigo))
                    enviado = texto;
            // X-100 fails at its savepoint; the others lose the group and run again on their own.
            const bool enGrupo = agrupar > 1 && QByteArray(actual) == "X-100";
            QVERIFY2(enviado.contains(enGrupo ? "SAVE TRANSACTION PAR" : "BEGIN TRANSACTION"),
                     qPrintable(enviado));
            QVERIFY2(errores.contains(enviado), qPrintable(actual + ("\n" + enviado) + "\n---\n" + errores));
        }
    }

    // The dry run is one transaction for all its pairs, as a grouped run's group: however it
    // ends, the trigger is on and nothing is left open.
    void simulacion() {
        GuionActivo guion;
        Hoja hoja;
        Llenar(hoja, kFilas);
        Recodificacion proceso(hoja);
        const Plan plan = proceso.ArmarPlan();
        Simulacion simulacion;
        simulacion.Correr(plan);
        QCOMPARE(simulacion.Resultados().size(), kFilas.size());
        Comprobar("fin");
        QCOMPARE(m_faltas, QStringList());
    }
};

QTEST_GUILESS_MAIN(PruebaGuardaTriggers)
#include "PruebaGuardaTriggers.moc"
