/*
 * Checks how Rutina runs a list of steps and deals with an ErrorEjecucion thrown by one of them.
 * Normally it shows a critical Abort/Retry/Ignore box that names the routine; a Rutina::Manejo can
 * instead skip the step or leave silently. GuionActivo gives a scripted operator: answers queued
 * in respuestas reply to the boxes, and every box shown is kept in avisos for the test to inspect.
 * Ejecutar's result tells whether the routine reached its end.
 */
#include "OperadorGuion.h"
#include "Rutina.h"

#include <QTest>

class PruebaRutina : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void respuestasDelOperador_data() {
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QString>("pasos");
        QTest::addColumn<bool>("completa");
        // The failing step fails once; Retry runs it again, Ignore skips it, Abort leaves.
        QTest::newRow("reintentar") << int(Respuesta::Reintentar) << "1 2 2 3" << true;
        QTest::newRow("ignorar") << int(Respuesta::Ignorar) << "1 2 3" << true;
        QTest::newRow("abortar") << int(Respuesta::Abortar) << "1 2" << false;
    }
    void respuestasDelOperador() {
        QFETCH(int, respuesta);
        QFETCH(QString, pasos);
        QFETCH(bool, completa);
        GuionActivo guion;
        // One answer is queued because the failing step fails only once, so exactly one box is
        // expected.
        guion->respuestas.enqueue(respuesta);
        QStringList hechos;
        // fallo makes step 2 throw on its first run only, so a retried run succeeds and is
        // recorded a second time.
        bool fallo = false;
        Rutina rutina(QStringLiteral("MiRutina"));
        // The rows show that Ejecutar returns true after Retry or Ignore, when the list ran to its
        // end, and false after Abort.
        const bool resultado = rutina.Ejecutar({
            [&] { hechos << "1"; },
            [&] {
                hechos << "2";
                if (!fallo) {
                    fallo = true;
                    throw ErrorEjecucion(91, QStringLiteral("falla"));
                }
            },
            [&] { hechos << "3"; },
        });
        QCOMPARE(hechos.join(' '), pasos);
        QCOMPARE(resultado, completa);
        QCOMPARE(guion->avisos.size(), 1);
        QVERIFY(guion->avisos[0].texto.contains("MiRutina"));
        // The notice style adds the Critico icon to the Abort/Retry/Ignore buttons.
        QCOMPARE(guion->avisos[0].estilo, Estilo::AbortarReintentarIgnorar + Estilo::Critico);
    }

    void opcionesSilenciosas() {
        GuionActivo guion;
        QStringList hechos;
        Rutina::Manejo salta5;
        // With saltaError5, an error numbered 5 is passed over without any box and the next step
        // still runs.
        salta5.saltaError5 = true;
        Rutina(QStringLiteral("r"), salta5)
            .Ejecutar({[&] { throw ErrorEjecucion(5, "x"); }, [&] { hechos << "a"; }});
        QCOMPARE(hechos, QStringList{"a"});
        QVERIFY(guion->avisos.isEmpty());

        Rutina::Manejo saltar;
        // SaltarPaso skips a failing step with no box. SalirRutina leaves silently and makes
        // Ejecutar return false, so "c" is never recorded.
        saltar.silencio = Rutina::Manejo::Silencio::SaltarPaso;
        Rutina(QStringLiteral("r"), saltar)
            .Ejecutar({[&] { throw ErrorEjecucion(7, "x"); }, [&] { hechos << "b"; }});
        Rutina::Manejo salir;
        salir.silencio = Rutina::Manejo::Silencio::SalirRutina;
        const bool completa = Rutina(QStringLiteral("r"), salir)
                                  .Ejecutar({[&] { throw ErrorEjecucion(7, "x"); }, [&] { hechos << "c"; }});
        QVERIFY(!completa);
        QCOMPARE(hechos, (QStringList{"a", "b"}));
        QVERIFY(guion->avisos.isEmpty());
    }

    void mensajeSinClaves() {
        GuionActivo guion;
        Rutina(QStringLiteral("r")).Ejecutar({[] {
            // The message carries a connection string. The notice must drop the password value yet
            // keep the rest, such as "Database=y".
            throw ErrorEjecucion(-2147467259, "Login failed: Server=x;Pwd=secreto;Database=y");
        }});
        QCOMPARE(guion->avisos.size(), 1);
        QVERIFY(!guion->avisos[0].texto.contains("secreto"));
        QVERIFY(guion->avisos[0].texto.contains("Database=y"));
    }

    void error5ConMensajeSinLaOpcion() {
        GuionActivo guion;
        // Without saltaError5, an error 5 is asked about like any other; the queued Ignore answers
        // its single box.
        guion->respuestas.enqueue(Respuesta::Ignorar);
        Rutina(QStringLiteral("r")).Ejecutar({[] { throw ErrorEjecucion(5, "x"); }});
        QCOMPARE(guion->avisos.size(), 1);
    }
};

QTEST_GUILESS_MAIN(PruebaRutina)
#include "PruebaRutina.moc"
