// The run on an embedded database that another connection writes to meanwhile: pairs and groups
// wait for the write lock instead of failing, and a pair that cannot have it within the wait
// runs again.

#include "BaseRecodificacion.h"
#include "OperadorGuion.h"
#include "Recodificacion.h"
#include "Testigo.h"

#include <QFile>
#include <QTest>
#include <atomic>
#include <chrono>
#include <sqlite3.h>
#include <thread>

using namespace BaseRecodificacion;
using Estado = Recodificacion::Estado;

namespace {

// Another connection, on a thread of its own, that writes in transactions held for retener
// each, one after the other, until it is destroyed (or, with una, only once).
class Escritor {
public:
    Escritor(const QString& ruta, std::chrono::milliseconds retener, bool una = false) {
        QCOMPARE(sqlite3_open(qPrintable(ruta), &m_db), SQLITE_OK);
        sqlite3_busy_timeout(m_db, 60000);
        sqlite3_exec(m_db, "CREATE TABLE IF NOT EXISTS ESCRITOR (N INTEGER)", nullptr, nullptr, nullptr);
        m_hilo = std::thread([this, retener, una] {
            do {
                if (sqlite3_exec(m_db, "BEGIN IMMEDIATE; INSERT INTO ESCRITOR VALUES (1)", nullptr, nullptr,
                                 nullptr) != SQLITE_OK)
                    continue;
                m_dentro = true;
                std::this_thread::sleep_for(retener);
                sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
                ++m_transacciones;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            } while (!una && !m_fin);
        });
        while (!m_dentro) // the run starts while the lock is held
            std::this_thread::yield();
    }
    ~Escritor() {
        m_fin = true;
        m_hilo.join();
        sqlite3_close(m_db);
    }
    int Transacciones() const { return m_transacciones; }

private:
    sqlite3* m_db = nullptr;
    std::thread m_hilo;
    std::atomic<bool> m_fin = false;
    std::atomic<bool> m_dentro = false;
    std::atomic<int> m_transacciones = 0;
};

// Copies of the first cantidad articles whose codes are stored as written, to new codes.
QList<Fila> Copias(int cantidad) {
    QList<Fila> filas;
    for (const QString& codigo :
         Columna(QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE IDARTICULO = TRIM(IDARTICULO) "
                                "AND IDARTICULO = UPPER(IDARTICULO) ORDER BY ID LIMIT %1")
                     .arg(cantidad)))
        filas.append({codigo, QStringLiteral("ARTICULO"), QStringLiteral("NUEVO-") + codigo});
    return filas;
}

} // namespace

class PruebaBaseEnUso : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        Cerrar();
        QVERIFY(Conectar(Crear(QStringLiteral("demo.sqlite"), 200)));
        QFile::remove(Testigo::ArchivoAcumulado());
    }

    // A writer that holds 300 ms transactions all through the run: one transaction per pair
    // and groups of 3 both recode every pair.
    void escritorConstante_data() {
        QTest::addColumn<int>("agrupar");
        QTest::newRow("un par por transaccion") << 1;
        QTest::newRow("grupos de 3") << 3;
    }
    void escritorConstante() {
        QFETCH(int, agrupar);
        GuionActivo guion;
        Hoja hoja;
        const QList<Fila> filas = Copias(agrupar == 1 ? 4 : 8);
        Llenar(hoja, filas);
        gDB().gCnn().CommandTimeout = 60;
        Recodificacion proceso(hoja);
        proceso.opciones.agrupar = agrupar;
        {
            Escritor escritor(Ruta(), std::chrono::milliseconds(300));
            QVERIFY(proceso.ProcesoPrincipal());
            QVERIFY(escritor.Transacciones() > 0);
        }
        QCOMPARE(proceso.Resultados().size(), filas.size());
        for (const Recodificacion::Resultado& r : proceso.Resultados()) {
            QVERIFY2(r.estado == Estado::Recodificado, qPrintable(r.actual + ": " + r.detalle));
            QCOMPARE(Cuenta("V_MA_ARTICULOS", r.nuevo), 1);
            QCOMPARE(Cuenta("V_MA_ARTICULOS", r.actual), 0);
        }
    }

    // A lock held past the wait: the pair (or the group's opening) runs again after a pause;
    // the pair's detail says so.
    void bloqueoMasLargoQueLaEspera_data() {
        QTest::addColumn<int>("agrupar");
        QTest::newRow("un par por transaccion") << 1;
        QTest::newRow("grupo") << 10;
    }
    void bloqueoMasLargoQueLaEspera() {
        QFETCH(int, agrupar);
        GuionActivo guion;
        Hoja hoja;
        const QList<Fila> filas = Copias(2);
        Llenar(hoja, filas);
        gDB().gCnn().CommandTimeout = 1;
        Recodificacion proceso(hoja);
        proceso.opciones.agrupar = agrupar;
        // Taken as the first pair is about to be sent, held for two waits.
        std::optional<Escritor> escritor;
        connect(&proceso, &Recodificacion::LeyendaCambiada, this, [&] {
            if (!escritor)
                escritor.emplace(Ruta(), std::chrono::milliseconds(2000), true);
        });
        QVERIFY(proceso.ProcesoPrincipal());
        escritor.reset();
        QCOMPARE(proceso.Resultados().size(), 2);
        const Recodificacion::Resultado& primero = proceso.Resultados().first();
        QVERIFY2(primero.estado == Estado::Recodificado, qPrintable(primero.detalle));
        if (agrupar == 1)
            QVERIFY2(primero.detalle.startsWith("reintentado"), qPrintable(primero.detalle));
        QCOMPARE(proceso.Resultados().last().estado, Estado::Recodificado);
        QCOMPARE(Cuenta("V_MA_ARTICULOS", primero.nuevo), 1);
    }
};

QTEST_GUILESS_MAIN(PruebaBaseEnUso)
#include "PruebaBaseEnUso.moc"
