/*
 * Runs the built recodifica program as a child process against a fresh database. It judges the run
 * by its exit code, its console output and the rows it leaves in Control_Acceso. Ejecuta passes
 * the parameter string, along with the settings for an offscreen, self-closing run, through the
 * environment. Usos reads the access rows before and after the run to see what it added.
 */
#include "BaseDePrueba.h"

#include <QProcess>
#include <QTest>

// The program recodifica started as the menu starts it, offscreen, closing as soon as it is
// shown; its prompts go to standard output.
class PruebaProgramaRecodifica : public QObject {
    Q_OBJECT

    QString m_base;

    struct Salida {
        int estado = -1;
        QString texto;
    };

    // Waits up to a minute. A hang is killed and a crash is reported, both as estado -1, so they
    // fail the checks that want 0 or a positive code. Standard output and standard error are
    // joined, output first.
    Salida Ejecuta(const QString& parametros) {
        QProcess programa;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        entorno.insert(QStringLiteral("RECODIFICA_CERRAR_AL_INICIAR"), QStringLiteral("1"));
        entorno.insert(QStringLiteral("RECODIFICA_OPERADOR"), QStringLiteral("consola"));
        entorno.insert(QStringLiteral("RECODIFICA_PARAMETROS"), parametros);
        programa.setProcessEnvironment(entorno);
        programa.start(QStringLiteral(PROGRAMA_RECODIFICA), {});
        if (!programa.waitForFinished(60000)) {
            programa.kill();
            programa.waitForFinished();
            return {};
        }
        return {programa.exitStatus() == QProcess::NormalExit ? programa.exitCode() : -1,
                QString::fromUtf8(programa.readAllStandardOutput() + programa.readAllStandardError())};
    }

    // Usage rows: "USUARIO|egreso stamped".
    QStringList Usos() const {
        DB_Dll db;
        db.OpenServerADODB(false, 3, BaseDePrueba::Cadena(m_base), false, false);
        QStringList usos;
        auto registros =
            db.gCnn().Execute(QStringLiteral("SELECT Usuario, Egreso FROM Control_Acceso ORDER BY ID"));
        // Each row becomes user|egreso, or user|- while its Egreso is empty.
        while (registros && !registros->IsEOF()) {
            usos << registros->Fields(0).Value.toString() + u'|' +
                        (registros->Fields(1).Value.toString().isEmpty() ? QStringLiteral("-")
                                                                         : QStringLiteral("egreso"));
            registros->MoveNext();
        }
        db.gCnn().Close();
        return usos;
    }

private Q_SLOTS:
    // Creates a new database for each test, so runs don't share access rows.
    void init() { m_base = BaseDePrueba::Crear(QStringLiteral("menu.sqlite")); }

    void operadorEntraYSale() {
        const QStringList antes = Usos();
        const Salida salida = Ejecuta(BaseDePrueba::Parametros(m_base));
        QVERIFY2(salida.estado == 0, qPrintable(salida.texto));
        QCOMPARE(Usos(), antes + QStringList{QStringLiteral("OPERADOR|egreso")});
    }

    void visitanteRechazado() {
        const QStringList antes = Usos();
        const Salida salida = Ejecuta(BaseDePrueba::Parametros(m_base, QStringLiteral("VISITANTE")));
        // A refused user exits with a positive code, prints both texts to the console and adds no
        // access row.
        QVERIFY(salida.estado > 0);
        QVERIFY2(salida.texto.contains(
                     QStringLiteral("NO TIENE ACCESO A ESTE PROCESO, UTILICE EL MENU CORRESPONDIENTE!!!")),
                 qPrintable(salida.texto));
        QVERIFY(salida.texto.contains(QStringLiteral("ATENCION!")));
        QCOMPARE(Usos(), antes);
    }

    void sinConexion() {
        // Points at a file under a missing folder. Only a positive exit code passes, so a hang or
        // a crash fails.
        const Salida salida =
            Ejecuta(BaseDePrueba::Parametros(BaseDePrueba::Ruta(QStringLiteral("falta/no.sqlite"))));
        QVERIFY2(salida.estado > 0, qPrintable(salida.texto));
    }
};

QTEST_MAIN(PruebaProgramaRecodifica)
#include "PruebaProgramaRecodifica.moc"
