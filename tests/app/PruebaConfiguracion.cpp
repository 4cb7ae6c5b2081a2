/*
 * Qt Test cases for Cfg, GrabaDfg and CargaConfiguracion on a fresh demo database per test. init
 * connects as OPERADOR and empties gTablaConfiguracion, the table name these helpers depend on.
 * Rows are seeded with BaseDePrueba::Configura or raw SQL; a GuionActivo lists operator dialogs in
 * avisos and takes queued answers from respuestas, so failure paths can be driven and checked.
 * cargaConfiguracion is data-driven: each row seeds one key, loads the configuration and compares
 * one global, read as text.
 */
#include "BaseDePrueba.h"
#include "Configuracion.h"
#include "ModGlobalIF.h"
#include "OperadorGuion.h"

#include <QTest>
#include <functional>
#include <map>

using namespace ModGlobalIF;

// The configuration table on a demo database.
class PruebaConfiguracion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void cfg();
    void grabaDfg();
    void cfgReintentaLaConsulta();
    void grabaDfgMuestraLaFallaAlGuardar();
    void cargaConfiguracion_data();
    void cargaConfiguracion();
};

void PruebaConfiguracion::init() {
    QVERIFY(BaseDePrueba::Conectar(BaseDePrueba::Crear(), QStringLiteral("OPERADOR")));
    // With no table named, Cfg must find it itself and GrabaDfg writes nothing.
    gTablaConfiguracion.clear();
}

void PruebaConfiguracion::cleanup() {
    BaseDePrueba::Cerrar();
}

void PruebaConfiguracion::cfg() {
    GuionActivo guion;
    // A missing key reads as a single space, and the first lookup names the table
    // TA_CONFIGURACION.
    QCOMPARE(Cfg(QStringLiteral("NO_EXISTE")), QStringLiteral(" "));
    QCOMPARE(gTablaConfiguracion, QStringLiteral("TA_CONFIGURACION"));
    QCOMPARE(Cfg(QStringLiteral("THEME")), QStringLiteral("1"));
    // Keys match in any case, and a blank value still reads "1".
    BaseDePrueba::Configura(QStringLiteral("THEME"), QStringLiteral("  "));
    QCOMPARE(Cfg(QStringLiteral("theme")), QStringLiteral("1"));

    // The row's key is K'Q (the SQL doubles the quote), and its value keeps its spaces.
    gDB().gCnn().Execute(QStringLiteral(
        "INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux) VALUES ('K''Q', ' v ', 'aux')"));
    QString segundo = QStringLiteral("antes");
    // Cfg trims the key it is given and returns Valor untrimmed; the pointer receives ValorAux.
    QCOMPARE(Cfg(QStringLiteral(" K'Q "), &segundo), QStringLiteral(" v "));
    QCOMPARE(segundo, QStringLiteral("aux"));
    QVERIFY(guion->avisos.isEmpty());
}

void PruebaConfiguracion::grabaDfg() {
    GuionActivo guion;
    GrabaDfg(QStringLiteral("NUEVA"), QStringLiteral("x")); // no table named yet: nothing written
    QVERIFY(BaseDePrueba::Dato(QStringLiteral("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'NUEVA'"))
                .isNull());

    gTablaConfiguracion = QStringLiteral("TA_CONFIGURACION");
    // With both flags true the key is trimmed and upper-cased, and value and aux are trimmed, as
    // the checks below show.
    GrabaDfg(QStringLiteral("nueva "), QStringLiteral("  valor  "), QStringLiteral(" aux "), true,
             QStringLiteral("GRUPO"), true);
    auto fila = gDB().gCnn().Execute(QStringLiteral("SELECT * FROM TA_CONFIGURACION WHERE Clave = 'NUEVA'"));
    QVERIFY(!fila->IsEOF());
    QCOMPARE(fila->Fields(QStringLiteral("Clave")).Value.toString(), QStringLiteral("NUEVA"));
    QCOMPARE(fila->Fields(QStringLiteral("Valor")).Value.toString(), QStringLiteral("valor"));
    QCOMPARE(fila->Fields(QStringLiteral("ValorAux")).Value.toString(), QStringLiteral("aux"));
    QCOMPARE(fila->Fields(QStringLiteral("Grupo")).Value.toString(), QStringLiteral("GRUPO"));

    // An existing key is updated in place, untrimmed when asked.
    GrabaDfg(QStringLiteral("NUEVA"), 42, {}, false, QStringLiteral("GRUPO"), false);
    // Writes " NO " as given; with the 42 above, the count of 2 shows each existing key was
    // updated, not inserted again.
    GrabaDfg(QStringLiteral("USACONSULTALIKE"), QStringLiteral(" NO "), {}, false,
             QStringLiteral("CONSULTAS"), false);
    QCOMPARE(
        BaseDePrueba::Dato(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE Clave IN ('NUEVA', "
                                          "'USACONSULTALIKE')"))
            .toLongLong(),
        2LL);
    // A number is stored as its text.
    QCOMPARE(Cfg(QStringLiteral("NUEVA")), QStringLiteral("42"));
    QCOMPARE(Cfg(QStringLiteral("UsaConsultaLike")), QStringLiteral(" NO "));
    QVERIFY(guion->avisos.isEmpty());
}

// Retry runs the query again: a table that appears meanwhile is read.
void PruebaConfiguracion::cfgReintentaLaConsulta() {
    GuionActivo guion;
    gTablaConfiguracion = QStringLiteral("CONF_TARDIA");
    // AbrirRecordset reports the missing table, then Cfg its closed recordset: Abort, then Retry;
    // the second query's report is answered Abort again, and Cfg's with Abort.
    guion->respuestas << 3 << 4 << 3 << 3;
    // Once every dialog is answered, Cfg returns an empty string, not the single space of a
    // missing key.
    QCOMPARE(Cfg(QStringLiteral("THEME")), QString());
    QCOMPARE(guion->avisos.size(), 4);
    QVERIFY(guion->avisos.at(0).texto.contains(QStringLiteral("AbrirRecordset")));
    QVERIFY(guion->avisos.at(1).texto.contains(QStringLiteral("Cfg")));
    QVERIFY(guion->avisos.at(2).texto.contains(QStringLiteral("AbrirRecordset")));
}

// A row that could not be saved is shown, and nothing half-written stays.
void PruebaConfiguracion::grabaDfgMuestraLaFallaAlGuardar() {
    GuionActivo guion;
    gTablaConfiguracion = QStringLiteral("TA_CONFIGURACION");
    // The trigger aborts every UPDATE on the table, so saving over an existing key fails inside
    // the database.
    gDB().gCnn().Execute(QStringLiteral("CREATE TRIGGER sin_cambios BEFORE UPDATE ON TA_CONFIGURACION "
                                        "BEGIN SELECT RAISE(ABORT, 'tabla de solo lectura'); END"));
    BaseDePrueba::Configura(QStringLiteral("FIJA"), QStringLiteral("antes"));
    // One answer for the single failure dialog GrabaDfg is expected to show.
    guion->respuestas << 3;
    GrabaDfg(QStringLiteral("FIJA"), QStringLiteral("despues"));
    QCOMPARE(guion->avisos.size(), 1);
    QVERIFY(guion->avisos.first().texto.contains(QStringLiteral("tabla de solo lectura")));
    QVERIFY(guion->avisos.first().texto.contains(QStringLiteral("GrabaDfg")));
    // The stored value is still the old one.
    QCOMPARE(Cfg(QStringLiteral("FIJA")), QStringLiteral("antes"));
}

// Each case: key and value set before loading (a null value deletes the key), the setting
// read afterwards and its expected text.
void PruebaConfiguracion::cargaConfiguracion_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("ajuste");
    QTest::addColumn<QString>("esperado");

    // A default QString is null, unlike the "" of the rows without a key; cargaConfiguracion tells
    // them apart with isNull.
    const QString falta;
    // Top_Default falls back to 1000 when missing or blank and is kept with its spaces otherwise.
    QTest::newRow("Top_Default falta") << "Top_Default" << falta << "Top_Default"
                                       << "1000";
    QTest::newRow("Top_Default en blanco") << "Top_Default"
                                           << "  "
                                           << "Top_Default"
                                           << "1000";
    QTest::newRow("Top_Default sin recortar") << "Top_Default"
                                              << " 50"
                                              << "Top_Default"
                                              << " 50";
    // ModuloOrdenDeTrabajo defaults on; " no " turns it off, so that value is compared trimmed.
    QTest::newRow("ModuloOrdenDeTrabajo falta") << "ModuloOrdenDeTrabajo" << falta << "ModuloOrdenDeTrabajo"
                                                << "1";
    QTest::newRow("ModuloOrdenDeTrabajo no") << "ModuloOrdenDeTrabajo"
                                             << " no "
                                             << "ModuloOrdenDeTrabajo"
                                             << "0";
    // V_ModificaCPrecio defaults off, and a set value such as X turns it on.
    QTest::newRow("V_ModificaCPrecio falta") << "V_ModificaCPrecio" << falta << "V_ModificaCPrecio"
                                             << "0";
    QTest::newRow("V_ModificaCPrecio otro valor") << "V_ModificaCPrecio"
                                                  << "X"
                                                  << "V_ModificaCPrecio"
                                                  << "1";
    // UsaConsultaLike is on for "si" in lower case but off for " SI": its value is not trimmed,
    // unlike RazonSocialPorUneg's.
    QTest::newRow("UsaConsultaLike si") << "UsaConsultaLike"
                                        << "si"
                                        << "UsaConsultaLike"
                                        << "1";
    QTest::newRow("UsaConsultaLike sin recortar") << "UsaConsultaLike"
                                                  << " SI"
                                                  << "UsaConsultaLike"
                                                  << "0";
    QTest::newRow("RazonSocialPorUneg recortado") << "RazonSocialPorUneg"
                                                  << " SI "
                                                  << "RazonSocialPorUneg"
                                                  << "1";
    // A CFondo of 0 is replaced by 0xFFFF00 while 255 is used as given; a missing CLetra reads 0.
    QTest::newRow("CFondo cero") << "CFondo"
                                 << "0"
                                 << "gColorFondo" << QString::number(0xFFFF00);
    QTest::newRow("CFondo") << "CFondo"
                            << "255"
                            << "gColorFondo"
                            << "255";
    QTest::newRow("CLetra falta") << "CLetra" << falta << "gColorLetra"
                                  << "0";
    // CONDIVAEMPRESA reads 1 when both keys are missing; when it is 0, CONDIVA's value is used
    // instead (see the seeding in cargaConfiguracion).
    QTest::newRow("CONDIVAEMPRESA y CONDIVA faltan") << "CONDIVAEMPRESA" << falta << "CONDIVAEMPRESA"
                                                     << "1";
    QTest::newRow("CONDIVA en su lugar") << "CONDIVA"
                                         << "3"
                                         << "CONDIVAEMPRESA"
                                         << "3";
    // The leading number 2026.6 is taken from "2026.6abc" and comes out rounded as 2027.
    QTest::newRow("PERIODO parte numerica") << "PERIODO"
                                            << "2026.6abc"
                                            << "PERIODO"
                                            << "2027";
    // MaxDto keeps its decimals; TituloClientes is read trimmed while CantidadDecimales is not.
    QTest::newRow("MaxDto decimal") << "MaxDto"
                                    << " 12.5"
                                    << "MaxDto"
                                    << "12.5";
    QTest::newRow("TituloClientes recortado") << "TituloClientes"
                                              << " Clientes "
                                              << "TituloClientes"
                                              << "Clientes";
    QTest::newRow("CantidadDecimales sin recortar") << "CantidadDecimales"
                                                    << " 3"
                                                    << "CantidadDecimales"
                                                    << " 3";
    // Without a key, the value names the user (null: OPERADOR).
    QTest::newRow("UNegocio del usuario") << "" << falta << "UNegocio"
                                          << "   2";
    // VISITANTE, and NADIE with no row of its own, both read "   1", against "   2" for OPERADOR;
    // the value keeps its leading spaces.
    QTest::newRow("UNegocio vacio") << ""
                                    << "VISITANTE"
                                    << "UNegocio"
                                    << "   1";
    QTest::newRow("usuario sin fila") << ""
                                      << "NADIE"
                                      << "UNegocio"
                                      << "   1";
    // The tasks path is the folder passed to CargaConfiguracion followed by KTDOCTareas.ktw.
    QTest::newRow("ruta de tareas") << "" << falta << "KTDOCTareas"
                                    << "/app/KTDOCTareas.ktw";
}

void PruebaConfiguracion::cargaConfiguracion() {
    QFETCH(QString, clave);
    QFETCH(QString, valor);
    QFETCH(QString, ajuste);
    QFETCH(QString, esperado);
    GuionActivo guion;

    // Booleans become "1"/"0" so every setting compares as text against esperado.
    const auto si = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    // Each getter reads its global when called, that is after CargaConfiguracion has run.
    const std::map<QString, std::function<QString()>> ajustes{
        {"Top_Default", [] { return Top_Default; }},
        {"ModuloOrdenDeTrabajo", [&] { return si(ModuloOrdenDeTrabajo); }},
        {"V_ModificaCPrecio", [&] { return si(V_ModificaCPrecio); }},
        {"UsaConsultaLike", [&] { return si(UsaConsultaLike); }},
        {"RazonSocialPorUneg", [&] { return si(RazonSocialPorUneg); }},
        {"gColorFondo", [] { return QString::number(gColorFondo); }},
        {"gColorLetra", [] { return QString::number(gColorLetra); }},
        {"CONDIVAEMPRESA", [] { return QString::number(CONDIVAEMPRESA); }},
        {"PERIODO", [] { return QString::number(PERIODO); }},
        {"MaxDto", [] { return QString::number(MaxDto); }},
        {"TituloClientes", [] { return TituloClientes; }},
        {"CantidadDecimales", [] { return CantidadDecimales; }},
        {"UNegocio", [] { return UNegocio; }},
        {"KTDOCTareas", [] { return KTDOCTareas; }},
    };
    // Fails on a misspelt setting in the data rows instead of letting at() throw below.
    QVERIFY(ajustes.count(ajuste));

    // Rows are seeded with the key upper-cased; an empty key seeds nothing.
    if (!clave.isEmpty())
        BaseDePrueba::Configura(clave.toUpper(), valor);
    // CONDIVAEMPRESA is set to 0 beside CONDIVA, the case in which the CONDIVA row supplies the
    // result.
    if (clave == QStringLiteral("CONDIVA"))
        BaseDePrueba::Configura(QStringLiteral("CONDIVAEMPRESA"), QStringLiteral("0"));
    // Without a key, a non-null valor names the logged-in user; every other case runs as OPERADOR.
    gUsuarioLogeado = clave.isEmpty() && !valor.isNull() ? valor : QStringLiteral("OPERADOR");
    // The folder argument ends in "/" and prefixes the KTDOCTareas path.
    CargaConfiguracion(QStringLiteral("/app/"));
    QCOMPARE(ajustes.at(ajuste)(), esperado);
    // After loading, the table name is in lower case, unlike the upper-case name Cfg finds on its
    // own.
    QCOMPARE(gTablaConfiguracion, QStringLiteral("ta_configuracion"));
    QVERIFY(guion->avisos.isEmpty());
}

// Runs the cases under a QCoreApplication without a GUI.
QTEST_GUILESS_MAIN(PruebaConfiguracion)
#include "PruebaConfiguracion.moc"
