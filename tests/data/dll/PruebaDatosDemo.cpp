// The data-access object on a demo ERP database: opening and its retry rule, queries with
// synonyms and reconnection, the Oracle batch path, searches, schema helpers, error file.

#include "ArchivoTexto.h"
#include "BaseDePrueba.h"
#include "OperadorGuion.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

QString Carpeta() {
    return qEnvironmentVariable("RECODIFICA_CARPETA");
}

// First column of the first row, read straight from the connection.
QVariant Valor(const QString& sql) {
    ado::Recordset registros;
    registros.Open(sql, &gDB().gCnn());
    return registros.IsEOF() ? QVariant() : registros.Fields(0).Value;
}

} // namespace

class PruebaDatosDemo : public QObject {
    Q_OBJECT

    QString m_ruta;

    // Opens the global object on the demo database as the given user.
    void Abrir(const QString& usuario, const QString& base = {}) {
        DB_Dll& db = gDB();
        db.gUsuario = usuario;
        db.gDBName = base.isEmpty() ? m_ruta : base;
        db.OpenServerADODB(false, 3, QString(), true, true);
        QVERIFY(db.gOpenFlag);
    }

private Q_SLOTS:
    void initTestCase() {
        m_ruta = BaseDePrueba::Crear(QStringLiteral("erp.sqlite"));
        GuionActivo guion;
        gDB().gServidor = QStringLiteral("sqlite");
        Abrir(QStringLiteral("ADMINISTRADOR"));
        gDB().EjecutaConsultaSQL(
            QStringLiteral("INSERT INTO TA_USUARIOS (Nombre, Administrador) VALUES ('JEFE', -1)"));
        QVERIFY(guion->avisos.isEmpty());
    }

    void init() {
        DB_Dll& db = gDB();
        if (db.gCnn().State() != ado::adStateClosed)
            db.gCnn().Close();
        db.gServidor = QStringLiteral("sqlite");
        db.gDBName = m_ruta;
        db.gUsuario = QStringLiteral("OPERADOR");
        db.gUserPassWord.clear();
        db.gProveedor.clear();
        db.gExtended.clear();
        db.gLogErr.clear();
        db.gEsAdmin = false;
        DB_Dll::DialogoAcceso = nullptr;
        DB_Dll::Confidencialidad = nullptr;
    }

    void administrador_data() {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<bool>("validaAdmin");
        QTest::addColumn<bool>("muestraError");
        QTest::addColumn<bool>("esAdmin");
        QTest::newRow("operador") << "OPERADOR" << true << true << false;
        QTest::newRow("administrador") << "ADMINISTRADOR" << true << true << true;
        QTest::newRow("valor -1") << "JEFE" << true << true << false;
        QTest::newRow("usuario desconocido") << "NADIE" << true << true << false;
        QTest::newRow("sin validar") << "OPERADOR" << false << true << true;
        QTest::newRow("sin mostrar errores") << "OPERADOR" << true << false << true;
    }
    void administrador() {
        QFETCH(QString, usuario);
        QFETCH(bool, validaAdmin);
        QFETCH(bool, muestraError);
        QFETCH(bool, esAdmin);
        GuionActivo guion;
        DB_Dll& db = gDB();
        db.gUsuario = usuario;
        db.OpenServerADODB(false, 3, QString(), validaAdmin, muestraError);
        QVERIFY(db.gOpenFlag);
        QCOMPARE(db.gEsAdmin, esAdmin);
        QCOMPARE(db.gProveedor, QStringLiteral("SQLOLEDB"));
        QCOMPARE(db.gConnString, QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite;Database =") + m_ruta +
                                     QStringLiteral(";UId=") + usuario + QStringLiteral(";Pwd=;"));
        QVERIFY(guion->avisos.isEmpty());
    }

    void yaAbiertaSeReabreEnSilencio() {
        GuionActivo guion;
        Abrir(QStringLiteral("OPERADOR"));
        Abrir(QStringLiteral("OPERADOR"));
        QCOMPARE(gDB().gCnn().State(), int(ado::adStateOpen));
        QVERIFY(guion->avisos.isEmpty());
    }

    // A failed open asks whether to try again; Yes shows the dialog with the failed settings
    // and the platform back on "SQL Server".
    void reintentoDeConexion_data() {
        QTest::addColumn<QList<int>>("respuestas");
        QTest::addColumn<bool>("muestraError");
        QTest::addColumn<int>("dialogos");
        QTest::addColumn<bool>("abierta");
        QTest::newRow("si y corrige") << QList<int>{Respuesta::Si} << true << 1 << true;
        QTest::newRow("no") << QList<int>{Respuesta::No} << true << 0 << false;
        QTest::newRow("en silencio") << QList<int>{} << false << 0 << false;
    }
    void reintentoDeConexion() {
        QFETCH(QList<int>, respuestas);
        QFETCH(bool, muestraError);
        QFETCH(int, dialogos);
        QFETCH(bool, abierta);
        GuionActivo guion;
        for (int r : respuestas)
            guion->respuestas.enqueue(r);
        DB_Dll& db = gDB();
        const QString mala = Carpeta() + QStringLiteral("/no/hay/tal.sqlite");
        db.gDBName = mala;
        db.gUserPassWord = QStringLiteral("secreto");
        QList<DatosConexion> mostrados;
        DB_Dll::DialogoAcceso = [&](DatosConexion& datos) {
            mostrados << datos;
            datos.base = m_ruta;
            datos.plataforma = 0;
            return true;
        };
        db.OpenServerADODB(false, 3, QString(), false, muestraError);
        QCOMPARE(db.gOpenFlag, abierta);
        QCOMPARE(mostrados.size(), dialogos);
        if (dialogos > 0) {
            QCOMPARE(mostrados[0].base, mala);
            QCOMPARE(mostrados[0].plataforma, 0);
            QCOMPARE(db.gDBName, m_ruta);
        }
        QCOMPARE(guion->avisos.size(), respuestas.size());
        for (const auto& aviso : guion->avisos) {
            QCOMPARE(aviso.titulo, QStringLiteral(" Error de Conexion a Base de Datos"));
            QCOMPARE(aviso.estilo, Estilo::SiNo + Estilo::Critico);
            QVERIFY(aviso.texto.startsWith(QStringLiteral(" Estado de Sql: ")));
            QVERIFY(aviso.texto.endsWith(QStringLiteral("\r - Desea Intentarlo Nuevamente??? ")));
            QVERIFY(!aviso.texto.contains(QStringLiteral("secreto")));
        }
    }

    void reintentaConectarSobreConexionCerrada() {
        GuionActivo guion;
        Abrir(QStringLiteral("OPERADOR"));
        gDB().gCnn().CommandTimeout = 360;
        gDB().gCnn().Close();
        gDB().ReintentaConectar();
        QVERIFY(gDB().gOpenFlag);
        QCOMPARE(gDB().gCnn().State(), int(ado::adStateOpen));
        // The short time-out served the reopen; the run keeps its own.
        QCOMPARE(gDB().gCnn().CommandTimeout, 360);
        QVERIFY(guion->avisos.isEmpty());
    }

    void abrirRecordsetReconectaYAplicaSinonimos() {
        GuionActivo guion;
        Abrir(QStringLiteral("OPERADOR"));
        QVERIFY(Valor(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS WHERE Confidencial = 1")).toInt() > 0);
        // The connection is lost with the provider's records left behind.
        gDB().gCnn().Close();
        gDB().gCnn().GetErrors().Agregar(
            {NumerosError::FallaGenericaProveedor, QStringLiteral("enlace caido")});
        QString sql = QStringLiteral("SELECT * FROM MA_CUENTAS WHERE Confidencial = 1");
        ado::Recordset registros;
        gDB().AbrirRecordset(sql, registros);
        QCOMPARE(sql, QStringLiteral("SELECT * FROM SS_MA_CUENTAS WHERE Confidencial = 1"));
        QCOMPARE(registros.State(), int(ado::adStateOpen));
        QVERIFY(registros.IsEOF()); // the synonym view hides confidential accounts
        QVERIFY(guion->avisos.isEmpty());

        gDB().CierraRecordset(registros);
        gDB().CierraRecordset(registros); // already closed: nothing happens
        QCOMPARE(registros.State(), int(ado::adStateClosed));
        QVERIFY(guion->avisos.isEmpty());
    }

    void cierraRecordsetConEdicionPendiente() {
        GuionActivo guion;
        Abrir(QStringLiteral("OPERADOR"));
        const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM V_MV_FALTANTES");
        const int antes = Valor(cuenta).toInt();
        ado::Recordset edicion;
        edicion.Open(QStringLiteral("SELECT * FROM V_MV_FALTANTES"), &gDB().gCnn(), ado::adOpenDynamic,
                     ado::adLockOptimistic);
        edicion.AddNew();
        edicion.Fields(QStringLiteral("Usuario")).Value = QStringLiteral("X");
        gDB().CierraRecordset(edicion);
        QCOMPARE(edicion.State(), int(ado::adStateClosed));
        QCOMPARE(Valor(cuenta).toInt(), antes);
        QVERIFY(guion->avisos.isEmpty());
    }

    void baseLocal() {
        GuionActivo guion;
        DB_Dll db;
        db.OpenLocalADODB(QString(), QStringLiteral("UID"), QStringLiteral("PWD"));
        QCOMPARE(guion->avisos.size(), 1);
        QCOMPARE(guion->avisos[0].tipo, QStringLiteral("Abrir"));
        QCOMPARE(guion->avisos[0].titulo, QStringLiteral("Buscar Base de Datos"));
        QCOMPARE(db.gCnn().State(), int(ado::adStateClosed));

        const QString cadena =
            QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite;Database =") + m_ruta + QStringLiteral(";");
        db.gDBName = m_ruta;
        db.OpenLocalADODB(cadena, QStringLiteral("UID"), QStringLiteral("PWD"));
        QCOMPARE(db.gConnString, cadena);
        QCOMPARE(db.gCnn().State(), int(ado::adStateOpen));
        QCOMPARE(guion->avisos.size(), 1);

        // Any other failure: number, two blanks, description.
        db.OpenLocalADODB(cadena, QStringLiteral("UID"), QStringLiteral("PWD"));
        QCOMPARE(guion->avisos.size(), 2);
        QVERIFY(guion->avisos[1].texto.startsWith(QStringLiteral("3705  ")));
        QCOMPARE(guion->avisos[1].estilo, Estilo::Critico);
    }

    void ejecutaConsulta() {
        GuionActivo guion;
        Abrir(QStringLiteral("OPERADOR"));
        DB_Dll& db = gDB();
        long filas = 0;
        QString actualiza =
            QStringLiteral("UPDATE MA_CUENTAS SET DESCRIPCION = DESCRIPCION WHERE Confidencial = 1");
        db.EjecutaConsultaSQL(actualiza, filas);
        QVERIFY2(!actualiza.contains(QStringLiteral("SS_")), qPrintable(actualiza));
        QVERIFY(filas > 0);

        // A view script gets the synonyms: the view sees what the user may see.
        QString vista = QStringLiteral("DROP VIEW IF EXISTS V_PRUEBA; CREATE VIEW V_PRUEBA AS SELECT * FROM "
                                       "MA_CUENTAS WHERE 1=1");
        db.EjecutaConsultaSQL(vista, filas);
        QVERIFY2(vista.contains(QStringLiteral("FROM SS_MA_CUENTAS WHERE")), qPrintable(vista));
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM V_PRUEBA WHERE Confidencial = 1")).toInt(), 0);

        // Filtered errors stay in the list without a message.
        db.EjecutaConsultaSQL(QStringLiteral("UPDATE NO_EXISTE SET A = 1"));
        QVERIFY(db.gCnn().GetErrors().Count() > 0);
        QVERIFY(guion->avisos.isEmpty());

        // Other failures are shown, except in a script with its own transaction.
        db.gCnn().Close();
        db.EjecutaConsultaSQL(
            QStringLiteral("BEGIN TRANSACTION UPDATE MA_CUENTAS SET A = 1 COMMIT TRANSACTION"));
        QVERIFY(guion->avisos.isEmpty());
        db.EjecutaConsultaSQL(QStringLiteral("UPDATE MA_CUENTAS SET A = 1"));
        QCOMPARE(guion->avisos.size(), 1);
        QCOMPARE(guion->avisos[0].titulo, QStringLiteral("Aviso al operador!!!"));
        QCOMPARE(guion->avisos[0].estilo, Estilo::Critico);
    }

    // A connection string that names Oracle cuts scripts into statements and runs the
    // transaction statements itself.
    void loteOracle() {
        GuionActivo guion;
        gDB().gDBName = BaseDePrueba::Crear(QStringLiteral("oracle_erp.sqlite"));
        gDB().OpenServerADODB(false, 3, QString(), false, true);
        QVERIFY(gDB().gOpenFlag);
        const QString cuerpo =
            QStringLiteral("BEGIN TRANSACTION\r\n"
                           "UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'X' WHERE IDARTICULO = '1001'\r\n"
                           "SET NOCOUNT ON\r\n"
                           "UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'X' WHERE IDARTICULO = '1002'\r\n");
        const QString descripcion =
            QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '1002'");
        QString lote = cuerpo + QStringLiteral("ROLLBACK TRANSACTION");
        long filas = 5;
        gDB().EjecutaConsultaSQL(lote, filas);
        QCOMPARE(filas, 7L);
        QCOMPARE(Valor(descripcion).toString(), QStringLiteral("TORNILLO AUTOPERFORANTE 1/4 X 2"));
        lote = cuerpo + QStringLiteral("COMMIT TRANSACTION");
        filas = 0;
        gDB().EjecutaConsultaSQL(lote, filas);
        QCOMPARE(filas, 2L);
        QCOMPARE(Valor(descripcion).toString(), QStringLiteral("X"));
        // A statement that fails between the batch's own begin and commit undoes the batch and
        // leaves no transaction open; one the batch leaves open is the caller's to end.
        const QString otra =
            QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '1001'");
        const QString cambio = QStringLiteral(
            "BEGIN TRANSACTION\r\nUPDATE V_MA_ARTICULOS SET DESCRIPCION = 'Y' WHERE IDARTICULO = '1001'\r\n");
        lote = cambio + QStringLiteral("UPDATE NO_EXISTE SET A = 1\r\nCOMMIT TRANSACTION");
        gDB().EjecutaConsultaSQL(lote, filas);
        QCOMPARE(Valor(otra).toString(), QStringLiteral("X"));
        lote = cambio;
        gDB().EjecutaConsultaSQL(lote, filas);
        QCOMPARE(Valor(otra).toString(), QStringLiteral("Y"));
        gDB().EjecutaConsultaSQL(QStringLiteral("ROLLBACK TRANSACTION"));
        QCOMPARE(Valor(otra).toString(), QStringLiteral("X"));
        QVERIFY(guion->avisos.isEmpty());
    }

    void existeEnTabla_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("condicion");
        QTest::addColumn<bool>("existe");
        QTest::newRow("codigo guardado con blancos") << " 10.25 "
                                                     << "" << true;
        QTest::newRow("comilla en el codigo") << "O'HIGGINS-1"
                                              << "" << true;
        QTest::newRow("no existe") << "NOEXISTE"
                                   << "" << false;
        QTest::newRow("texto que intenta cerrar la comilla") << "1001' OR '1'='1"
                                                             << "" << false;
        QTest::newRow("condicion con WHERE") << ""
                                             << " WHERE IDARTICULO = 'PIN-01'" << true;
        QTest::newRow("condicion sin WHERE") << ""
                                             << "IDARTICULO = 'ZZZ'" << false;
    }
    void existeEnTabla() {
        QFETCH(QString, valor);
        QFETCH(QString, condicion);
        QFETCH(bool, existe);
        GuionActivo guion;
        Abrir(QStringLiteral("OPERADOR"));
        QCOMPARE(gDB().ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), valor, QStringLiteral("IDARTICULO"),
                                     nullptr, 8, condicion, true),
                 existe);
        QVERIFY(guion->avisos.isEmpty());
    }

    void existeEnTablaDejaLaFilaAbierta() {
        GuionActivo guion;
        Abrir(QStringLiteral("OPERADOR"));
        DB_Dll& db = gDB();
        ado::Recordset fila;
        QVERIFY(db.ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("1001"),
                                 QStringLiteral("IDARTICULO"), &fila, 8, QString(), true));
        QCOMPARE(fila.Fields(QStringLiteral("DESCRIPCION")).Value.toString(),
                 QStringLiteral("TORNILLO AUTOPERFORANTE 1/4 X 1"));
        // The plain variant compares without trimming.
        QVERIFY(db.ExisteEnTablaST(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral(" 10.25"),
                                   QStringLiteral("IDARTICULO"), &fila));
        QVERIFY(!db.ExisteEnTablaST(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("10.25"),
                                    QStringLiteral("IDARTICULO")));
        QVERIFY(guion->avisos.isEmpty());
    }

    void datosTabla() {
        GuionActivo guion;
        Abrir(QStringLiteral("OPERADOR"));
        DB_Dll& db = gDB();
        const QString usuarios = QStringLiteral("TA_USUARIOS");
        // Numbers are read up to the first character that is not part of one.
        QCOMPARE(db.DatosTabla(usuarios, QStringLiteral("1AB"), QStringLiteral("Nombre"),
                               QStringLiteral("Administrador"), 3),
                 QVariant(QStringLiteral("ADMINISTRADOR")));
        QCOMPARE(db.DatosTabla(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("O'HIGGINS-1"),
                               QStringLiteral("IDARTICULO"), QStringLiteral("IDARTICULO"))
                     .toString(),
                 QStringLiteral("O'HIGGINS-1"));
        const QVariant ninguna = db.DatosTabla(usuarios, QStringLiteral("NADIE"), QStringLiteral("Nombre"),
                                               QStringLiteral("Nombre"));
        QCOMPARE(ninguna.typeId(), QMetaType::QString);
        QCOMPARE(ninguna.toString(), QString());
        QVERIFY(guion->avisos.isEmpty());

        QCOMPARE(db.DatosTabla(QStringLiteral("NO_EXISTE"), QStringLiteral("1"), QStringLiteral("A"),
                               QStringLiteral("A"), 8, QString(), true, true),
                 QVariant(QString()));
        QVERIFY(guion->avisos.isEmpty());
        db.DatosTabla(QStringLiteral("NO_EXISTE"), QStringLiteral("1"), QStringLiteral("A"),
                      QStringLiteral("A"));
        QVERIFY(!guion->avisos.isEmpty());
    }

    void maximosYMinimos() {
        GuionActivo guion;
        Abrir(QStringLiteral("OPERADOR"));
        DB_Dll& db = gDB();
        QCOMPARE(db.BuscaMaximo(QStringLiteral("TA_USUARIOS"), QStringLiteral("Administrador")),
                 QVariant(1.0));
        QCOMPARE(db.BuscaMinimo(QStringLiteral("TA_USUARIOS"), QStringLiteral("Administrador"), {},
                                QStringLiteral(" Nombre <> 'JEFE' ")),
                 QVariant(0.0));
        QCOMPARE(db.BuscaMaximo(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("FECHAHORA_GRABACION"), 7)
                     .typeId(),
                 QMetaType::QString);
        QCOMPARE(
            db.BuscaUltimoCodigo(QStringLiteral("AUX_ERR"), QStringLiteral("ID"), {}, QStringLiteral("  ")),
            QVariant(0.0));
        QVERIFY_THROWS_EXCEPTION(ErrorEjecucion,
                                 db.BuscaMaximo(QStringLiteral("NO_EXISTE"), QStringLiteral("A")));
        QVERIFY(guion->avisos.isEmpty());
    }

    void esquema() {
        GuionActivo guion;
        Abrir(QStringLiteral("OPERADOR"));
        DB_Dll& db = gDB();
        QVERIFY(db.ExisteTablaDB(QStringLiteral("ta_usuarios")));
        QVERIFY(db.ExisteTablaDB(QStringLiteral(" SS_MA_CUENTAS ")));
        QVERIFY(!db.ExisteTablaDB(QStringLiteral("NO_EXISTE")));
        QVERIFY(db.ExisteCampoDB(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral(" descripcion ")));
        QVERIFY(!db.ExisteCampoDB(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("OBS")));

        QVERIFY(
            db.VerCampoDB(QStringLiteral("NO_EXISTE"), QStringLiteral("OBS"), true, QStringLiteral("INT")));
        QVERIFY(db.VerCampoDB(QStringLiteral("MA_CUENTAS"), QStringLiteral("OBS"), true,
                              QStringLiteral("VARCHAR(50)"), true, QStringLiteral("''")));
        QVERIFY(db.ExisteCampoDB(QStringLiteral("MA_CUENTAS"), QStringLiteral("OBS")));
        QVERIFY(guion->avisos.isEmpty());

        db.gProveedor = QStringLiteral("OraOLEDB.Oracle.1");
        QVERIFY(db.ExisteCampoDB(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("NO_EXISTE")));
    }

    void archivoDeErrores() {
        GuionActivo guion;
        DB_Dll& db = gDB();
        const QString porDefecto = Carpeta() + QStringLiteral("/KTERR.LOG");
        QFile::remove(porDefecto);
        guion->respuestas << Respuesta::Reintentar << Respuesta::Aceptar << Respuesta::Ignorar;

        const ErrorEjecucion falla(3265, QStringLiteral(" Item not found in this collection. "),
                                   QStringLiteral("ADODB.Recordset"));
        QCOMPARE(db.TratamientoErrores(falla, 18, QStringLiteral("errAddField")),
                 short(Respuesta::Reintentar));
        QCOMPARE(guion->avisos[0].titulo,
                 QStringLiteral("ADODB.Recordset - errAddField Aviso al operador!!! "));
        QCOMPARE(guion->avisos[0].texto,
                 QStringLiteral("Ha ocurrido el Siguiente Error (3265) Item not found in this collection."));
        QCOMPARE(guion->avisos[0].estilo, 18);
        // No routine, an OK box; the password of a connection string never reaches the file.
        const ErrorEjecucion conClave(-2147467259,
                                      QStringLiteral("Login failed: Server=S;UId=sa;Pwd=secreto;"));
        QCOMPARE(db.TratamientoErrores(conClave, Estilo::Ok), short(Respuesta::Aceptar));
        QCOMPARE(guion->avisos[1].titulo, QStringLiteral(" Aviso al operador!!! "));
        QCOMPARE(db.TratamientoErrores(ErrorEjecucion(0, QStringLiteral("nada"))), short(0));
        QCOMPARE(guion->avisos.size(), 2);

        QFile archivo(porDefecto);
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        const QByteArray bytes = archivo.readAll();
        QVERIFY(!bytes.contains("secreto"));
        const QStringList lineas = ArchivoTexto::DecodificarAnsi(bytes).split(QStringLiteral("\r\n"));
        QCOMPARE(lineas.size(), 3); // two lines and the end after the last
        QVERIFY(bytes.contains("Respondi\xf3 : Reintentar\r\n"));
        const QRegularExpression primera(QStringLiteral(
            R"(^\d\d-\d\d-\d{4} \d\d:\d\d:\d\d Rutina: - errAddField Mensaje Ha ocurrido el Siguiente Error \(3265\) )"
            R"(Item not found in this collection\. Respondió : Reintentar$)"));
        QVERIFY2(primera.match(lineas[0]).hasMatch(), qPrintable(lineas[0]));
        QVERIFY2(lineas[1].contains(
                     QStringLiteral(" Rutina:  Mensaje Ha ocurrido el Siguiente Error (-2147467259) ")),
                 qPrintable(lineas[1]));
        QVERIFY(lineas[1].endsWith(QStringLiteral(" Respondió : ")));

        // Another file while ArchivoErrores names one; back to the default when emptied.
        const QString otro = Carpeta() + QStringLiteral("/otro.log");
        db.ArchivoErrores(otro);
        QCOMPARE(db.ArchivoErrores().toString(), otro);
        db.TratamientoErrores(falla);
        QVERIFY(QFile::exists(otro));
        db.ArchivoErrores(QString());
        db.TratamientoErrores(falla);
        QCOMPARE(ArchivoTexto::LeerLineas(porDefecto).size(), 3);
    }
};

QTEST_GUILESS_MAIN(PruebaDatosDemo)
#include "PruebaDatosDemo.moc"
