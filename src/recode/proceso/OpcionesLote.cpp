/*
 * Reads the batch tool's command line into OpcionesLote's fields and checks that the options fit
 * together. Leer stops at the first rule broken, leaves its text in error and returns false. A
 * help request returns true before any other check. Ayuda holds the usage text shown for that
 * request.
 */
#include "OpcionesLote.h"

#include <QCommandLineParser>

namespace {

// The upper bound enforced on --agrupar's pair count.
constexpr int kMaximoAgrupar = 100000;

// The description is empty; the second text is the value's name in the option list.
QCommandLineOption Valor(const char* nombre, const char* valor) {
    return QCommandLineOption(QString::fromLatin1(nombre), QString(), QString::fromLatin1(valor));
}

QCommandLineOption Bandera(const char* nombre) {
    return QCommandLineOption(QString::fromLatin1(nombre));
}

} // namespace

bool OpcionesLote::Leer(const QStringList& argumentos, QString& error) {
    QCommandLineParser lector;
    // A single dash followed by a word is read as a long option, so "-archivo x" means "--archivo
    // x", not a run of one-letter flags.
    lector.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption oParametros = Valor("parametros", "TEXTO");
    const QCommandLineOption oArchivo = Valor("archivo", "RUTA");
    const QCommandLineOption oActual = Valor("prefijo-actual", "A");
    const QCommandLineOption oNuevo = Valor("prefijo-nuevo", "N");
    const QCommandLineOption oRubro = Valor("rubro", "R");
    const QCommandLineOption oInforme = Valor("informe", "RUTA");
    const QCommandLineOption oResultado = Valor("resultado", "RUTA");
    const QCommandLineOption oSimular = Bandera("simular");
    const QCommandLineOption oBlancos = Bandera("solo-con-blancos");
    const QCommandLineOption oQuitar = Bandera("quitar-blancos");
    const QCommandLineOption oPuntos = Bandera("controlar-puntos");
    const QCommandLineOption oEstadisticas = Bandera("solo-estadisticas");
    const QCommandLineOption oExistentes = Bandera("permite-existentes");
    const QCommandLineOption oAgrupar = Valor("agrupar", "N");
    const QCommandLineOption oSi = Bandera("si");
    const QCommandLineOption oAyuda(
        QStringList{QStringLiteral("help"), QStringLiteral("h"), QStringLiteral("ayuda")});
    lector.addOptions({oParametros, oArchivo, oActual, oNuevo, oRubro, oInforme, oBlancos, oQuitar, oPuntos,
                       oEstadisticas, oExistentes, oAgrupar, oSi, oAyuda, oResultado, oSimular});
    // parse treats the first entry as the program name, so argumentos must start with it. An
    // unknown option or a missing value fails here with the parser's own text.
    if (!lector.parse(argumentos)) {
        error = lector.errorText();
        return false;
    }
    // A bare word is rejected. For example, "recodifica-lote pares.csv" without --archivo fails
    // with "Argumento desconocido: pares.csv".
    if (!lector.positionalArguments().isEmpty()) {
        error = QStringLiteral("Argumento desconocido: %1").arg(lector.positionalArguments().first());
        return false;
    }
    // With help asked for, every check below is skipped and the other fields are left as they
    // were.
    ayuda = lector.isSet(oAyuda);
    if (ayuda)
        return true;

    // The option wins over the environment variable even when its value is empty; an empty value
    // is then refused at the last check.
    parametros =
        lector.isSet(oParametros) ? lector.value(oParametros) : qEnvironmentVariable("RECODIFICA_PARAMETROS");
    // value gives an empty string for an option that was not given.
    archivo = lector.value(oArchivo);
    prefijoActual = lector.value(oActual);
    prefijoNuevo = lector.value(oNuevo);
    rubro = lector.value(oRubro);
    informe = lector.value(oInforme);
    resultado = lector.value(oResultado);
    simular = lector.isSet(oSimular);
    soloConBlancos = lector.isSet(oBlancos);
    quitarBlancos = lector.isSet(oQuitar);
    soloEstadisticas = lector.isSet(oEstadisticas);
    permiteExistentes = lector.isSet(oExistentes);
    si = lector.isSet(oSi);
    if (lector.isSet(oAgrupar)) {
        bool numero = false;
        // The value is trimmed before toInt, so " 500 " gives 500. Text such as "1e3" fails the
        // conversion, and 0 is outside the range.
        agrupar = lector.value(oAgrupar).trimmed().toInt(&numero);
        if (!numero || agrupar < 1 || agrupar > kMaximoAgrupar) {
            error = QStringLiteral("--agrupar necesita un número de pares entre 1 y %1.").arg(kMaximoAgrupar);
            return false;
        }
    }

    // Either prefix option counts as the prefix load, so exactly one of the three loads must be
    // present. For example, --archivo with --controlar-puntos gives 2 and no load gives 0; both
    // are refused.
    const bool porPrefijo = lector.isSet(oActual) || lector.isSet(oNuevo);
    const int cargas = int(lector.isSet(oArchivo)) + int(porPrefijo) + int(lector.isSet(oPuntos));
    if (cargas != 1) {
        error = QStringLiteral("Indique una sola carga: --archivo, --prefijo-actual/--prefijo-nuevo o "
                               "--controlar-puntos.");
        return false;
    }
    if (lector.isSet(oArchivo)) {
        carga = Carga::Archivo;
        if (archivo.trimmed().isEmpty()) {
            error = QStringLiteral("--archivo necesita la ruta del archivo de pares.");
            return false;
        }
    } else if (porPrefijo) {
        carga = Carga::Prefijo;
        // One prefix option without the other reaches this check, because either one selects the
        // prefix load.
        if (!lector.isSet(oActual) || !lector.isSet(oNuevo)) {
            error = QStringLiteral("La carga por prefijo necesita --prefijo-actual y --prefijo-nuevo.");
            return false;
        }
        // An empty prefix matches every article.
        if (prefijoActual.trimmed().isEmpty()) {
            error = QStringLiteral("--prefijo-actual no puede estar vacío.");
            return false;
        }
        // An empty one would strip the prefix and blank every loaded article's rubro.
        if (prefijoNuevo.trimmed().isEmpty()) {
            error = QStringLiteral("--prefijo-nuevo no puede estar vacío.");
            return false;
        }
    } else {
        carga = Carga::Puntos;
    }
    // These options only filter or change the prefix load, so with a file or points load they are
    // refused rather than ignored.
    if (carga != Carga::Prefijo && (lector.isSet(oRubro) || soloConBlancos || quitarBlancos)) {
        error = QStringLiteral("--rubro, --solo-con-blancos y --quitar-blancos son de la carga por prefijo.");
        return false;
    }
    // The path is checked only when the option was given; blanks alone count as empty.
    if (lector.isSet(oResultado) && resultado.trimmed().isEmpty()) {
        error = QStringLiteral("--resultado necesita la ruta del archivo de resultados.");
        return false;
    }
    // A dry run writes no report, so asking for one together with --simular is refused.
    if (simular && !informe.isEmpty()) {
        error = QStringLiteral("--informe no se escribe en una simulación.");
        return false;
    }
    // The connection string is checked last, so an option error is reported before a missing
    // string.
    if (parametros.trimmed().isEmpty()) {
        error = QStringLiteral("Falta la cadena de parámetros: --parametros o RECODIFICA_PARAMETROS.");
        return false;
    }
    return true;
}

// A raw string literal, so the quotes and backslash-free layout of the usage text are returned
// exactly as written.
QString OpcionesLote::Ayuda() {
    return QStringLiteral(R"(Uso: recodifica-lote [opciones]

Recodifica artículos sin ventana: carga la planilla de pares (código actual, código nuevo),
la valida contra V_MA_ARTICULOS y recodifica cada par completo en su propia transacción,
igual que la ventana "recodifica".

Conexión:
  --parametros TEXTO      cadena de parámetros, p. ej.
                          "@Server=sqlite;@DbName=/ruta/base.sqlite;@Usuario=OPERADOR;@Password=;"
                          (por omisión, la variable RECODIFICA_PARAMETROS). El usuario debe
                          tener la tarea del proceso "recodifica".

Carga de la planilla (una sola):
  --archivo RUTA          archivo de pares, una línea "actual,nuevo" por par; un archivo
                          común de hasta 64 MiB (ANSI, UTF-8 o UTF-16 con su marca)
  --prefijo-actual A --prefijo-nuevo N
                          los artículos (hasta 1000) cuyo código empieza con A, cada uno con el
                          código nuevo N + el resto de su código; la recodificación les pone el
                          rubro N (4 caracteres)
    --rubro R             solo los artículos del rubro R
    --solo-con-blancos    solo los códigos que tienen un espacio en blanco
    --quitar-blancos      quita los espacios en blanco de los códigos nuevos
  --controlar-puntos      los códigos con punto guardados con blancos adelante, cada uno con su
                          propio código sin blancos

Recodificación:
  --solo-estadisticas     mueve solo los acumulados de ventas y compras
  --permite-existentes    acepta sin preguntar códigos nuevos que ya existen (fusión)
  --agrupar N             N pares por transacción (por omisión 1): cada par en su propio punto
                          de guardado, un par que falla se deshace solo y el grupo sigue; si la
                          base pierde la transacción, los pares del grupo se repiten uno por
                          uno. Un corte deja sin hacer a lo sumo el grupo abierto, entero.
                          Mucho más rápido en disco (p. ej. --agrupar 500)
  --informe RUTA          escribe allí el informe HTML de la recodificación
  --simular               no cambia ningún dato: carga y valida como una recodificación, y
                          envía los pares en orden dentro de una sola transacción (cada par en
                          su punto de guardado, como --agrupar) que al final siempre se
                          deshace: cada par encuentra lo que hicieron los anteriores. Muestra el conjunto de cada par y cuántas filas cambiaría en
                          cada tabla, y los totales por tabla y por conjunto. No escribe el
                          archivo de errores, el registro acumulado ni el informe (el uso queda
                          en Control_Acceso). Estado de salida: el que tendría la recodificación.
                            recodifica-lote --archivo pares.csv --simular
  --resultado RUTA        escribe allí un CSV (UTF-8) con una línea por fila de la planilla:
                          fila,actual,nuevo,conjunto,estado,motivo,filas; estado es recodificado,
                          fallido, rechazado, omitido, ya recodificado o simulado; filas, las
                          que el par cambió (o cambiaría). Cada línea se escribe al terminar su
                          fila; si el proceso termina antes, las filas no alcanzadas quedan
                          "omitido, no se llego a la fila". También en una simulación.
                            recodifica-lote --archivo pares.csv --resultado resultado.csv
  --si                    responde Si a las preguntas del programa; sin --si cada pregunta
                          recibe la respuesta que no cambia nada (un código nuevo existente
                          queda rechazado, el archivo de errores no se abre)
  --help                  esta ayuda

Salida: cada mensaje del programa con su título y la respuesta que recibió, una línea por
par con su resultado (conjunto usado y filas cambiadas por tabla, o por qué se omitió o
falló) y un resumen, con las filas cambiadas por tabla.

Referencias restantes: una copia y una fusión borran el artículo actual, pero dejan bajo su
código el stock, los insumos de comprobantes y (la fusión) los acumulados; un renombre deja
lo que otros escribieron bajo el código anterior, y la base puede tener otras tablas con
códigos de artículo. El resumen (y la simulación) cuenta una vez, por tabla, las filas que
todavía tienen un código quitado, en toda tabla cuyo catálogo muestre una columna IDARTICULO
o que empiece así (IDARTICULOINSUMO...); una tabla que no se puede contar se nombra con su
motivo. Solo se informan; no se cambian ni cambian el estado de salida.
  recodifica-lote --archivo pares.csv --permite-existentes --simular

Deshacer: una recodificación escribe, a medida que confirma los pares, en la carpeta de la
aplicación Deshacer-AAAAMMDD-HHMMSS.csv con los pares "nuevo,actual" de cada renombre y copia
(el código actual como está guardado) y, si el par dio un rubro, el que tenía el artículo
("nuevo,actual,rubro"); cargado como archivo de pares con ese nombre, devuelve los códigos y
los rubros anteriores. Los pares de solo estadísticas van a
Deshacer-Estadisticas-AAAAMMDD-HHMMSS.csv (se cargan con --solo-estadisticas). Lo que no vuelve
igual va a NoReversibles-AAAAMMDD-HHMMSS.csv ("actual,nuevo,motivo"): fusiones, copias (el
artículo vuelve con otro ID) y pares que dieron un rubro sin saberse el anterior. Tras un corte,
la próxima corrida pasa a Recodificado.txt los pares confirmados, y la misma planilla otra vez
informa esos pares como "ya recodificado".
  recodifica-lote --archivo Deshacer-20260131-101500.csv --si

Archivos,
en la carpeta de la aplicación (RECODIFICA_CARPETA; si no, la del programa cuando puede
escribir en ella; si no, ~/.local/share/recodifica): el archivo de errores ErrCodDD.txt
(DD: día del mes), el registro acumulado Recodificado.txt y KTERR.LOG; en la base, AUX_ERR
y Control_Acceso.

Estado de salida:
  0  todos los pares completos fueron recodificados
  1  algún par falló o fue rechazado (o fallaría o sería rechazado, en una simulación), el
     proceso se interrumpió, o un archivo del proceso no se pudo escribir
  2  no pudo empezar: opciones inválidas, un archivo de pares que no se puede leer, sin
     conexión o acceso denegado

Manual: man recodifica-lote
)");
}
