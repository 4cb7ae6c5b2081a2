// Start-up hands the shared lookup object its connection text and mask file, and writes the
// default mask file when it is missing.

#include "BaseDePrueba.h"
#include "ContextoAplicacion.h"
#include "Formatos.h"
#include "Lib_ClsCons3.h"
#include "MascaraConsultas.h"
#include "ModGlobalIF.h"
#include "OperadorGuion.h"

#include <QDir>
#include <QFile>
#include <QTest>

class PruebaArranqueConsultas : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mascaraAlArrancar() {
        GuionActivo guion;
        qunsetenv("RECODIFICA_PARAMETROS");
        // The test program stands for this program's process.
        ModGlobalIF::gMapeoProcesos = {{{ModGlobalIF::NombreEjecutable()}, QStringLiteral("recodifica")}};
        const QString base = BaseDePrueba::Crear();
        const QString mascara = BaseDePrueba::Ruta(QStringLiteral("consultas.ktw"));
        QVERIFY(!QFile::exists(mascara));

        QString cadena;
        const auto inicio = ModGlobalIF::IniciaAplicacion(false, BaseDePrueba::Parametros(base), cadena);
        QCOMPARE(inicio, ModGlobalIF::Inicio::Listo);
        QCOMPARE(QDir::cleanPath(gConsulta().gRutaMascaraConsultas), QDir::cleanPath(mascara));
        QVERIFY(gConsulta().gUsarMascarasConsultas);
        QCOMPARE(gConsulta().gConnString, gDB().gConnString);
        QCOMPARE(QFile(mascara).size(), 11 * 1202);

        // A file already there is kept as it is.
        QVERIFY(QFile::remove(mascara));
        MascaraConsultas::Agregar(mascara, {"PROPIA", "MA_CUENTAS", "|CODIGO|DESCRIPCION|", ""});
        QCOMPARE(ModGlobalIF::IniciaAplicacion(false, BaseDePrueba::Parametros(base), cadena),
                 ModGlobalIF::Inicio::Listo);
        QCOMPARE(QFile(mascara).size(), 1202);
    }
};

QTEST_MAIN(PruebaArranqueConsultas)
#include "PruebaArranqueConsultas.moc"
