// The article master's triggers on a real server while pairs run: another session updating
// articles all the while has every one of its updates go through the trigger, because the run
// switches them off and on inside its own transactions.

#include "ConjuntoSentencias.h"
#include "ServidorPrueba.h"

#include <QTest>
#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// The run's own texts, statement by statement, as PostgreSQL takes them (each its own exchange,
// which widens any gap between them).
void EnviarUnoAUno(ado::Connection& conexion, const QString& lote) {
    for (const QString& sentencia : lote.split(u"\r\n"_s, Qt::SkipEmptyParts))
        conexion.Execute(sentencia);
}

} // namespace

class PruebaTriggersServidor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        EXIGIR_SERVIDOR();
        servidor::ApuntarSqlOledbAPostgres();
        m_base = servidor::Cadena(servidor::CrearBase(u"triggers_"_s));
        ado::Connection conexion;
        conexion.Open(m_base);
        conexion.Execute(
            u"CREATE TABLE v_ma_articulos (id serial PRIMARY KEY, idarticulo varchar(25), costo int);"
            u"INSERT INTO v_ma_articulos (idarticulo, costo) SELECT 'A-' || n, 0 "
            u"FROM generate_series(1, 40) n;"
            u"CREATE TABLE disparos (id int);"
            u"CREATE FUNCTION anota() RETURNS trigger AS $$ BEGIN "
            u"INSERT INTO disparos VALUES (NEW.id); RETURN NEW; END $$ LANGUAGE plpgsql;"
            u"CREATE TRIGGER anota BEFORE UPDATE ON v_ma_articulos "
            u"FOR EACH ROW EXECUTE FUNCTION anota()"_s);
    }

    // Pairs one transaction each and a group, with their statements in between; another session
    // updates article 1 as fast as it can meanwhile.
    void otraSesionSiempreConTrigger() {
        std::atomic<bool> fin = false;
        std::atomic<int> actualizaciones = 0;
        std::thread otra([&] {
            ado::Connection conexion;
            conexion.Open(m_base);
            while (!fin) {
                long filas = 0;
                conexion.Execute(u"UPDATE v_ma_articulos SET costo = costo + 1 WHERE id = 1"_s, &filas);
                actualizaciones += int(filas);
            }
        });
        QTRY_VERIFY_WITH_TIMEOUT(actualizaciones > 0, 20000); // under way before the first pair
        ado::Connection conexion;
        conexion.Open(m_base);
        const QString copia = u"UPDATE v_ma_articulos SET idarticulo = idarticulo || '+' WHERE id = %1"_s;
        for (int par = 2; par <= 21; ++par) { // a transaction per pair
            EnviarUnoAUno(conexion,
                          ConjuntoSentencias::Lote(
                              ConjuntoSentencias::Armar(ConjuntoSentencias::Conjunto::Copia, {}).mid(0, 2)) +
                              u"\r\n"_s + copia.arg(par));
            EnviarUnoAUno(conexion, ConjuntoSentencias::ConfirmarConTriggers());
        }
        EnviarUnoAUno(conexion, ConjuntoSentencias::AbrirGrupo()); // a group
        for (int par = 22; par <= 40; ++par)
            EnviarUnoAUno(conexion, copia.arg(par));
        EnviarUnoAUno(conexion, ConjuntoSentencias::ConfirmarConTriggers());
        fin = true;
        otra.join();

        auto disparos = conexion.Execute(u"SELECT count(*), count(*) FILTER (WHERE id <> 1) FROM disparos"_s);
        QCOMPARE(disparos->Fields(0).Value.toInt(), actualizaciones.load());
        QCOMPARE(disparos->Fields(1).Value.toInt(), 0); // the run's own updates went without it
        auto cambiados =
            conexion.Execute(u"SELECT count(*) FROM v_ma_articulos WHERE idarticulo LIKE '%+'"_s);
        QCOMPARE(cambiados->Fields(0).Value.toInt(), 39);
    }

private:
    QString m_base;
};

QTEST_GUILESS_MAIN(PruebaTriggersServidor)
#include "PruebaTriggersServidor.moc"
