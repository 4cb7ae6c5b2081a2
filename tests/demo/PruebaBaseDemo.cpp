/*
 * Tests BaseDemo::Escribir, which writes a demo SQLite database, and checks its contents with raw
 * sqlite3 calls. initTestCase writes the seed database once, and the slots that follow reopen it
 * through Conexion; the seed slots only read it or run statements expected to fail, so its
 * contents stay as written. kReferencias lists the columns that hold article codes and drives
 * TotalReferencias, SinHuerfanos and the per-table counts. The remaining slots write their own
 * files to test generated sizes, rewriting over an existing file, and failure on impossible paths.
 */
#include "BaseDemo.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sqlite3.h>

namespace {

// A read-write connection on a written database, closed at the end of the test.
class Conexion {
public:
    // The open asks only for read-write access without create, so a missing file fails instead of
    // becoming an empty database. SQLite may hand back a handle even when the open fails, so it is
    // closed and cleared, which makes Abierta report false.
    explicit Conexion(const QString& ruta) {
        if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    // sqlite3_close accepts a null handle, so a failed open needs no special case here.
    ~Conexion() { sqlite3_close(m_db); }
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    bool Abierta() const { return m_db != nullptr; }

    // First column of the first row; a null QVariant when there is no row.
    QVariant Valor(const QString& sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            qWarning() << sql << sqlite3_errmsg(m_db);
            return QStringLiteral("<error>");
        }
        QVariant valor;
        if (sqlite3_step(st) == SQLITE_ROW) {
            if (sqlite3_column_type(st, 0) == SQLITE_INTEGER)
                valor = sqlite3_column_int64(st, 0);
            else if (sqlite3_column_type(st, 0) != SQLITE_NULL)
                valor = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        }
        sqlite3_finalize(st);
        return valor;
    }
    // Both "<error>" and an invalid QVariant convert to 0.
    qint64 Cuenta(const QString& sql) { return Valor(sql).toLongLong(); }

    // The SQLite result code of running a statement (SQLITE_OK or the failure).
    int Ejecutar(const QString& sql) {
        // Masking keeps only the primary result code. For example, SQLITE_CONSTRAINT_UNIQUE is
        // 2067, and 2067 & 0xff is 19, which is SQLITE_CONSTRAINT, the value the tests compare
        // with.
        return sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) & 0xff;
    }

private:
    sqlite3* m_db = nullptr;
};

// Uses the RECODIFICA_CARPETA environment variable if it is set, otherwise the system temp
// directory, and creates it if it is missing; the result of mkpath is not checked.
QString Carpeta() {
    const QString carpeta = qEnvironmentVariable("RECODIFICA_CARPETA", QDir::tempPath());
    QDir().mkpath(carpeta);
    return carpeta;
}

// The tables that hold article codes, with the column that holds them.
const QList<std::pair<QString, QString>> kReferencias = {
    {"AC_VENTASDIARIA", "IDARTICULO"},
    {"AC_VENTASMES", "IDARTICULO"},
    {"AC_COMPRASDIARIA", "IDARTICULO"},
    {"AC_COMPRASMES", "IDARTICULO"},
    {"V_MV_CPTEINSUMOS", "IDARTICULO"},
    {"C_MV_CPTEINSUMOS", "IDARTICULO"},
    {"V_MV_STOCK", "IDARTICULO"},
    {"V_MA_INSUMOS", "IDARTICULO"},
    {"V_MA_INSUMOS", "IDARTICULOINSUMO"},
    {"V_MA_Precios", "IDARTICULO"},
    {"V_MA_Precios_Borrador", "IDARTICULO"},
    {"S_TA_EQUIV", "IDARTICULO"},
};

// Counts rows only for the IDARTICULO entries, so V_MA_INSUMOS is counted once even though it is
// listed twice.
qint64 TotalReferencias(Conexion& cn) {
    qint64 total = 0;
    for (const auto& [tabla, columna] : kReferencias)
        if (columna == QLatin1String("IDARTICULO"))
            total += cn.Cuenta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla));
    return total;
}

// Every code a reference holds must be an article's, exactly as stored.
void SinHuerfanos(Conexion& cn) {
    for (const auto& [tabla, columna] : kReferencias) {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 r WHERE NOT EXISTS "
                                           "(SELECT 1 FROM V_MA_ARTICULOS a WHERE a.IDARTICULO = r.%2)")
                                .arg(tabla, columna);
        QVERIFY2(cn.Cuenta(sql) == 0, qPrintable(tabla + QLatin1Char('.') + columna));
    }
}

} // namespace

class PruebaBaseDemo : public QObject {
    Q_OBJECT

private:
    // Path of the seed database, set by initTestCase before any other slot runs.
    QString m_semilla;

private Q_SLOTS:
    // A count of 0 asks for the seed database that the seed slots below read.
    void initTestCase() {
        m_semilla = Carpeta() + QStringLiteral("/semilla/erp.sqlite");
        QString error;
        QVERIFY2(BaseDemo::Escribir(m_semilla, 0, &error), qPrintable(error));
    }

    // The seed holds at least 30 articles, and each reference column holds at least 3 distinct
    // codes.
    void semillaConReferenciasEnCadaTabla() {
        Conexion cn(m_semilla);
        QVERIFY(cn.Abierta());
        QVERIFY(cn.Cuenta("SELECT COUNT(*) FROM V_MA_ARTICULOS") >= 30);
        for (const auto& [tabla, columna] : kReferencias) {
            const QString sql = QStringLiteral("SELECT COUNT(DISTINCT %2) FROM %1").arg(tabla, columna);
            QVERIFY2(cn.Cuenta(sql) >= 3, qPrintable(tabla));
        }
        SinHuerfanos(cn);
        // Every table and view the program reads answers a query.
        for (const char* tabla :
             {"VT_MA_ARTICULOS", "STK_MA_ARTICULOS", "VT_CLIENTES", "VT_PROVEEDORES", "V_TA_FAMILIAS",
              "MA_POSICIONES", "TA_CCOSTO", "MA_CUENTAS", "V_MV_FALTANTES", "AUX_ERR", "Control_Acceso",
              "SS_MA_CUENTAS", "SS_V_TA_DEPOSITO", "SS_MV_ASIENTOS", "SS_V_TA_FAMILIAS", "SS_V_TA_CAJAS",
              "SS_AC_CUENTASDIARIO", "SS_AC_CUENTAS_DIARIO_CCOSTO"})
            QVERIFY2(cn.Valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla))) !=
                         QStringLiteral("<error>"),
                     tabla);
        // The synonym views hide what a user who is not an administrator may not see.
        QVERIFY(cn.Cuenta("SELECT COUNT(*) FROM MA_CUENTAS") >
                cn.Cuenta("SELECT COUNT(*) FROM SS_MA_CUENTAS"));
    }

    void usuariosYTarea_data() {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<int>("administrador");
        QTest::addColumn<bool>("tieneTarea");
        // Each row gives a user, the expected Administrador flag, and whether the user holds the
        // task.
        QTest::newRow("administrador") << "ADMINISTRADOR" << 1 << true;
        QTest::newRow("operador") << "OPERADOR" << 0 << true;
        QTest::newRow("visitante") << "VISITANTE" << 0 << false;
    }
    void usuariosYTarea() {
        QFETCH(QString, usuario);
        QFETCH(int, administrador);
        QFETCH(bool, tieneTarea);
        Conexion cn(m_semilla);
        QCOMPARE(
            cn.Valor(QStringLiteral("SELECT Administrador FROM ta_usuarios WHERE Nombre = '%1'").arg(usuario))
                .toInt(),
            administrador);
        // The access query as the program sends it: a blank after the user.
        const QString acceso =
            QStringLiteral("SELECT COUNT(*) FROM TA_TAREAS INNER JOIN TA_MENU "
                           "ON TA_TAREAS.TAREA = TA_MENU.Clave WHERE (TA_TAREAS.USUARIO = '%1 ') "
                           "AND (TA_MENU.Proceso LIKE '%recodifica%')")
                .arg(usuario);
        QCOMPARE(cn.Cuenta(acceso) > 0, tieneTarea);
        // The seed starts with an empty access log.
        QCOMPARE(cn.Cuenta(QStringLiteral("SELECT COUNT(*) FROM Control_Acceso")), 0);
    }

    void configuracionYEstadisticas() {
        Conexion cn(m_semilla);
        for (const char* clave :
             {"UsaConsultaLike", "TopConsArt", "SimboloDecimal", "MostrarStockenConsultas"})
            QVERIFY2(!cn.Valor(QStringLiteral("SELECT Valor FROM ta_configuracion WHERE CLAVE = '%1'")
                                   .arg(QLatin1String(clave)))
                          .isNull(),
                     clave);
        // Writing the seed also creates a second database, KT_ESTADISTICAS.sqlite, in the same
        // folder.
        Conexion kt(QFileInfo(m_semilla).absolutePath() + QStringLiteral("/KT_ESTADISTICAS.sqlite"));
        QVERIFY(kt.Abierta());
        QCOMPARE(kt.Valor("SELECT Grupo FROM TA_CONFIGURACION WHERE Clave = 'TimeOut'").toString(),
                 QStringLiteral("BaseDeDatos"));
    }

    void codigosNotables() {
        Conexion cn(m_semilla);
        // Dotted codes stored with blanks in front, found by their trimmed text.
        QVERIFY(cn.Cuenta("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE '%.%' "
                          "AND substr(IDARTICULO, 1, 1) = ' '") >= 3);
        // The trimmed comparison finds the code stored as " 10.25", with its leading blank.
        QCOMPARE(cn.Valor("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE LTRIM(RTRIM(IDARTICULO)) = '10.25'")
                     .toString(),
                 QStringLiteral(" 10.25"));
        // Codes compare without regard to case, so a second article differing only in case is refused.
        QCOMPARE(cn.Valor("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE IDARTICULO = 'PIN-50'").toString(),
                 QStringLiteral("pin-50"));
        // The insert fails on the key, so the seed keeps a single pin-50.
        QCOMPARE(cn.Ejecutar("INSERT INTO V_MA_ARTICULOS (IDARTICULO) VALUES ('PIN-50')"), SQLITE_CONSTRAINT);
        QVERIFY(cn.Cuenta("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE CODIGOBARRA IS NOT NULL") >= 5);
        // The longest stored code is exactly 25 characters.
        QCOMPARE(cn.Cuenta("SELECT MAX(LENGTH(IDARTICULO)) FROM V_MA_ARTICULOS"), 25);
        // The code is the first column after the identity, as the copy of an article needs.
        QCOMPARE(cn.Valor("SELECT name FROM pragma_table_info('V_MA_ARTICULOS') WHERE cid = 1").toString(),
                 QStringLiteral("IDARTICULO"));
    }

    // The keys are real: moving references onto codes that already hold them fails.
    void clavesDuplicadas_data() {
        QTest::addColumn<QString>("sentencia");
        // Each row moves references from one code to another that already holds a matching row.
        QTest::newRow("supply of a kit") << "UPDATE V_MA_INSUMOS SET IDARTICULOINSUMO = 'X-200' "
                                            "WHERE IDARTICULOINSUMO = 'X-100'";
        QTest::newRow("monthly sales")
            << "UPDATE AC_VENTASMES SET IDARTICULO = '1002' WHERE IDARTICULO = '1001'";
        QTest::newRow("stock") << "UPDATE V_MV_STOCK SET IDARTICULO = '1002' WHERE IDARTICULO = '1001'";
        QTest::newRow("prices")
            << "UPDATE V_MA_Precios SET IDARTICULO = 'PIN-10' WHERE IDARTICULO = 'PIN-04'";
    }
    // Every statement must fail with a constraint error, which leaves the seed unchanged for later
    // slots.
    void clavesDuplicadas() {
        QFETCH(QString, sentencia);
        Conexion cn(m_semilla);
        QCOMPARE(cn.Ejecutar(sentencia), SQLITE_CONSTRAINT);
    }

    // With a count of 200 there are 200 articles, all distinct once case and blanks are ignored.
    // Between 9 and 12 references per article gives a total from 1800 to 2400.
    void generadaConDiezReferenciasPorArticulo() {
        const QString ruta = Carpeta() + QStringLiteral("/generada/erp.sqlite");
        QString error;
        QVERIFY2(BaseDemo::Escribir(ruta, 200, &error), qPrintable(error));
        Conexion cn(ruta);
        QCOMPARE(cn.Cuenta("SELECT COUNT(*) FROM V_MA_ARTICULOS"), 200);
        QCOMPARE(cn.Cuenta("SELECT COUNT(DISTINCT UPPER(TRIM(IDARTICULO))) FROM V_MA_ARTICULOS"), 200);
        const qint64 referencias = TotalReferencias(cn);
        QVERIFY2(referencias >= 9 * 200 && referencias <= 12 * 200, qPrintable(QString::number(referencias)));
        for (const auto& [tabla, columna] : kReferencias)
            QVERIFY2(cn.Cuenta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)) > 0, qPrintable(tabla));
        SinHuerfanos(cn);
        // The generated codes include dotted codes stored with a leading blank.
        QVERIFY(cn.Cuenta("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE ' %.%'") > 0);
        QVERIFY(QFile::exists(Carpeta() + QStringLiteral("/generada/KT_ESTADISTICAS.sqlite")));
    }

    // Writing again with the default count after the articles were deleted must restore at least
    // 30 of them and leave no ".nueva" file beside the database.
    void reescribeDesdeCero() {
        const QString ruta = Carpeta() + QStringLiteral("/reescrita.sqlite");
        QVERIFY(BaseDemo::Escribir(ruta, 50));
        {
            Conexion cn(ruta);
            QCOMPARE(cn.Ejecutar("DELETE FROM V_MA_ARTICULOS"), SQLITE_OK);
        }
        QVERIFY(BaseDemo::Escribir(ruta));
        Conexion cn(ruta);
        QVERIFY(cn.Cuenta("SELECT COUNT(*) FROM V_MA_ARTICULOS") >= 30);
        QVERIFY(!QFile::exists(ruta + QStringLiteral(".nueva")));
    }

    // A regular file stands where a folder is expected, so the write must fail and set an error. A
    // negative count must also fail and leave no file behind.
    void rutaImposibleNoDejaArchivo() {
        const QString archivo = Carpeta() + QStringLiteral("/no-es-carpeta");
        QFile bloqueo(archivo);
        QVERIFY(bloqueo.open(QIODevice::WriteOnly));
        bloqueo.close();
        QString error;
        QVERIFY(!BaseDemo::Escribir(archivo + QStringLiteral("/erp.sqlite"), 0, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!BaseDemo::Escribir(Carpeta() + QStringLiteral("/negativa.sqlite"), -1, &error));
        QVERIFY(!QFile::exists(Carpeta() + QStringLiteral("/negativa.sqlite")));
    }
};

// Generates a main that runs the tests without a GUI; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(PruebaBaseDemo)
#include "PruebaBaseDemo.moc"
