// recodifica-lote: the recode job without a window. It drives the worksheet, its loaders,
// validation and run exactly as the window does, answering the program's questions from its
// command line.

#include "Carpetas.h"
#include "DB_Dll.h"
#include "Funciones.h"
#include "Hoja.h"
#include "ModGlobalIF.h"
#include "OpcionesLote.h"
#include "OperadorLote.h"
#include "Planilla.h"
#include "Recodificacion.h"
#include "Testigo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTextStream>
#include <ctime>

namespace {

enum Salida { Exito = 0, ConFallas = 1, SinInicio = 2 };

// The window program's process: its permission is the one checked.
const QString ProcesoVentana = QStringLiteral("recodifica");
// The validation's answer when the operator refuses an existing new code.
const QString NuevoRechazado = QStringLiteral("El Código de Articulo Nuevo ya Existe");

QTextStream& Salida() {
    static QTextStream salida(stdout);
    return salida;
}

QString Par(int fila, const QString& actual, const QString& nuevo) {
    return QStringLiteral("Fila %1: %2 -> %3: ")
        .arg(fila)
        .arg(Funciones::Visible(actual), Funciones::Visible(nuevo));
}

QString Linea(const Recodificacion::Resultado& r) {
    const QString conjunto = r.conjunto ? ConjuntoSentencias::Nombre(*r.conjunto) : QString();
    switch (r.estado) {
    case Recodificacion::Estado::Recodificado:
        return Par(r.fila, r.actual, r.nuevo) + QStringLiteral("recodificado (%1)").arg(conjunto);
    case Recodificacion::Estado::Fallido:
        return Par(r.fila, r.actual, r.nuevo) +
               (conjunto.isEmpty() ? QStringLiteral("FALLO: ")
                                   : QStringLiteral("FALLO (%1): ").arg(conjunto)) +
               Funciones::Visible(r.detalle.simplified()) +
               (conjunto.isEmpty() ? QString() : QStringLiteral(" (deshecho)"));
    case Recodificacion::Estado::Rechazado:
        return Par(r.fila, r.actual, r.nuevo) + QStringLiteral("rechazado: ") + Funciones::Visible(r.detalle);
    case Recodificacion::Estado::Incompleto:
        break;
    }
    return Par(r.fila, r.actual, r.nuevo) + QStringLiteral("omitido: ") + r.detalle;
}

void Carga(Planilla& planilla, const OpcionesLote& opciones) {
    switch (opciones.carga) {
    case OpcionesLote::Carga::Archivo:
        planilla.CargaArchivo(opciones.archivo);
        break;
    case OpcionesLote::Carga::Prefijo:
        planilla.CargaPrefijo();
        break;
    case OpcionesLote::Carga::Puntos:
        planilla.CmdControlar_Click();
        break;
    case OpcionesLote::Carga::Ninguna:
        break;
    }
}

int Recodifica(const OpcionesLote& opciones, OperadorLote& operador) {
    Hoja hoja;
    Planilla planilla(hoja);
    planilla.Opciones.PermiteExistente = opciones.permiteExistentes;
    planilla.Opciones.CargarBlancos = opciones.soloConBlancos;
    planilla.Opciones.Blancos = opciones.quitarBlancos;
    planilla.Opciones.Rubro = opciones.rubro;
    planilla.Opciones.PrefijoAnt = opciones.prefijoActual;
    planilla.Opciones.PrefijoNvo = opciones.prefijoNuevo;

    // Rows whose existing new code the operator refused: they stay out of the run.
    QSet<int> rechazadas;
    operador.alAvisar = [&](const QString& texto) {
        if (texto == NuevoRechazado)
            rechazadas.insert(planilla.Row());
    };
    QElapsedTimer reloj;
    reloj.start();
    const std::clock_t cpuInicio = std::clock();
    Carga(planilla, opciones);
    const qint64 duracionCarga = reloj.restart();
    const std::clock_t cpuCarga = std::clock();
    operador.alAvisar = nullptr;

    QMap<int, QString> lineasRechazo;
    for (const int fila : std::as_const(rechazadas)) {
        if (fila >= hoja.Rows())
            continue;
        lineasRechazo.insert(fila, Par(fila, hoja.TextMatrix(fila, Hoja::ColActual).trimmed(),
                                       hoja.TextMatrix(fila, Hoja::ColNuevo).trimmed()) +
                                       QStringLiteral("rechazado: el codigo nuevo ya existe"));
        hoja.SetTextMatrix(fila, Hoja::ColDescripcion, QString());
    }

    Recodificacion proceso(hoja);
    proceso.opciones.soloEstadisticas = opciones.soloEstadisticas;
    proceso.opciones.permiteExistentes = opciones.permiteExistentes;
    proceso.opciones.agrupar = opciones.agrupar;
    proceso.opciones.prefijoNuevo = opciones.prefijoNuevo;
    proceso.opciones.dialogo = &planilla.Dialogo;
    // A pair the database refuses is logged and undone, and the run goes on with the next.
    proceso.opciones.falloDeLote = [](const ErrorEjecucion&) { return Rutina::Decision::Continuar; };
    QObject::connect(&proceso, &Recodificacion::ParTerminado, [&](const Recodificacion::Resultado& r) {
        if (lineasRechazo.contains(r.fila))
            Salida() << lineasRechazo.value(r.fila) << Qt::endl;
        else
            Salida() << Linea(r) << Qt::endl;
    });
    reloj.restart();
    const bool completo = proceso.ProcesoPrincipal();
    const qint64 duracionProceso = reloj.elapsed();
    const std::clock_t cpuProceso = std::clock();

    int recodificados = 0, fallidos = 0, rechazados = int(lineasRechazo.size()), omitidos = 0;
    QMap<QString, int> porConjunto;
    for (const Recodificacion::Resultado& r : proceso.Resultados()) {
        if (lineasRechazo.contains(r.fila))
            continue;
        switch (r.estado) {
        case Recodificacion::Estado::Recodificado:
            ++recodificados;
            ++porConjunto[ConjuntoSentencias::Nombre(*r.conjunto)];
            break;
        case Recodificacion::Estado::Fallido:
            ++fallidos;
            break;
        case Recodificacion::Estado::Rechazado:
            ++rechazados;
            break;
        case Recodificacion::Estado::Incompleto:
            ++omitidos;
            break;
        }
    }
    QStringList detalle;
    for (auto it = porConjunto.cbegin(); it != porConjunto.cend(); ++it)
        detalle << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    QTextStream& s = Salida();
    s << Qt::endl
      << QStringLiteral("Resumen: %1 pares completos: %2 recodificados%3, %4 fallidos, %5 rechazados; %6 "
                        "filas omitidas.")
             .arg(recodificados + fallidos + rechazados)
             .arg(recodificados)
             .arg(detalle.isEmpty() ? QString()
                                    : QStringLiteral(" (") + detalle.join(QStringLiteral(", ")) + u')')
             .arg(fallidos)
             .arg(rechazados)
             .arg(omitidos)
      << Qt::endl;
    if (!completo)
        s << "El proceso se interrumpio: los pares siguientes no se recodificaron." << Qt::endl;
    if (!proceso.ArchivoErrores().isEmpty())
        s << "Archivo de errores: " << proceso.ArchivoErrores()
          << (proceso.ErroresEscritos() ? QString() : QStringLiteral(" (NO SE PUDO ESCRIBIR COMPLETO)"))
          << Qt::endl;
    if (proceso.AcumuladoEscrito())
        s << "Registro acumulado: " << Testigo::ArchivoAcumulado() << Qt::endl;
    if (!proceso.ArchivoInforme().isEmpty())
        s << "Informe: " << proceso.ArchivoInforme() << Qt::endl;
    s << "Carpeta de la aplicacion (KTERR.LOG): " << CarpetaAplicacion() << Qt::endl;
    const auto segundosCpu = [](std::clock_t desde, std::clock_t hasta) {
        return double(hasta - desde) / CLOCKS_PER_SEC;
    };
    s << QStringLiteral("Duracion: carga %1 s (CPU %2 s), recodificacion %3 s (CPU %4 s)")
             .arg(duracionCarga / 1000.0, 0, 'f', 3)
             .arg(segundosCpu(cpuInicio, cpuCarga), 0, 'f', 3)
             .arg(duracionProceso / 1000.0, 0, 'f', 3)
             .arg(segundosCpu(cpuCarga, cpuProceso), 0, 'f', 3)
      << Qt::endl;
    return (!completo || fallidos > 0 || rechazados > 0 || !proceso.ErroresEscritos()) ? ConFallas : Exito;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication aplicacion(argc, argv);
    OpcionesLote opciones;
    QString error;
    if (!opciones.Leer(aplicacion.arguments(), error)) {
        QTextStream(stderr) << error << Qt::endl << "Vea recodifica-lote --help" << Qt::endl;
        return SinInicio;
    }
    if (opciones.ayuda) {
        Salida() << OpcionesLote::Ayuda() << Qt::flush;
        return Exito;
    }
    // A pairs file that cannot be read ends the job before it connects or writes anything.
    if (opciones.carga == OpcionesLote::Carga::Archivo) {
        try {
            Planilla::CompruebaArchivo(opciones.archivo);
        } catch (const ErrorEjecucion& e) {
            QTextStream(stderr) << e.Description() << Qt::endl;
            return SinInicio;
        }
    }

    OperadorLote operador(opciones.si, opciones.informe);
    if (opciones.carga == OpcionesLote::Carga::Puntos)
        operador.aceptadas << QStringLiteral("-Recuerde tener configurado el separador decimal");
    if (!opciones.informe.isEmpty())
        operador.aceptadas << Recodificacion::PreguntaTestigo;
    EstablecerOperador(&operador);

    // This program runs under the window program's permission.
    ModGlobalIF::gMapeoProcesos.append(
        {{QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()}, ProcesoVentana});
    QString cadenaConexion;
    const ModGlobalIF::Inicio inicio =
        ModGlobalIF::IniciaAplicacion(false, opciones.parametros, cadenaConexion, 3);
    if (inicio != ModGlobalIF::Inicio::Listo || !gDB().gOpenFlag) {
        QTextStream(stderr) << (inicio == ModGlobalIF::Inicio::SinAcceso
                                    ? "Acceso denegado al proceso recodifica."
                                : inicio == ModGlobalIF::Inicio::Fallo
                                    ? "No se pudo completar el inicio del programa."
                                    : "No se pudo abrir la conexion con la base de datos.")
                            << Qt::endl;
        EstablecerOperador(nullptr);
        return SinInicio;
    }
    const int salida = Recodifica(opciones, operador);
    ModGlobalIF::LiberaObjetos();
    EstablecerOperador(nullptr);
    return salida;
}
