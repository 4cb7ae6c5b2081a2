// recodifica-lote: the recode job without a window. It drives the worksheet, its loaders,
// validation and run exactly as the window does, answering the program's questions from its
// command line.

#include "ArchivoDeshacer.h"
#include "ArchivoResultado.h"
#include "Carpetas.h"
#include "DB_Dll.h"
#include "Funciones.h"
#include "Hoja.h"
#include "ModGlobalIF.h"
#include "OpcionesLote.h"
#include "OperadorLote.h"
#include "Planilla.h"
#include "Recodificacion.h"
#include "ReferenciasRestantes.h"
#include "ResumenCorrida.h"
#include "SalidaConsola.h"
#include "SalidaLote.h"
#include "Simulacion.h"
#include "Testigo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTextStream>
#include <ctime>
#include <optional>

namespace {

// Exit codes of the job: Exito when everything ran with no failure or refusal, ConFallas when the
// run happened but something failed, was refused or could not be written, and SinInicio when no
// pair was ever attempted (bad arguments, unreadable pairs file, failed start, or a file that gave
// no pairs).
enum Salida { Exito = 0, ConFallas = 1, SinInicio = 2 };

// The window program's process: its permission is the one checked.
const QString ProcesoVentana = QStringLiteral("recodifica");
// The validation's answer when the operator refuses an existing new code.
const QString NuevoRechazado = QStringLiteral("El Código de Articulo Nuevo ya Existe");

// Chooses the worksheet's loader from the command line; Puntos goes through the same handler as
// the window's button, and Ninguna leaves the worksheet as it is.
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

// Copies the options into the worksheet, loads it, builds one plan that includes the rows refused
// at load, and runs either the simulation or the real recode. Each finished pair is printed as it
// ends, followed by the summary, the paths of the files written and the timings. Returns one of
// the Salida codes.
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
    // The hook is live only while loading: each notice equal to NuevoRechazado records the
    // worksheet row current at that moment, and it is cleared right after the load so that later
    // notices add nothing.
    operador.alAvisar = [&](const QString& texto) {
        if (texto == NuevoRechazado)
            rechazadas.insert(planilla.Row());
    };
    QElapsedTimer reloj;
    reloj.start();
    // Wall time comes from QElapsedTimer and process CPU time from std::clock; restart() returns
    // the load's elapsed milliseconds and starts timing the recode phase.
    const std::clock_t cpuInicio = std::clock();
    Carga(planilla, opciones);
    const qint64 duracionCarga = reloj.restart();
    const std::clock_t cpuCarga = std::clock();
    operador.alAvisar = nullptr;
    // A file whose only line was a header, say: the load has said why; nothing runs.
    const bool deArchivo = opciones.carga == OpcionesLote::Carga::Archivo;
    // Only a file load is checked, and zero pairs ends the job here, before any plan is built or
    // anything is sent to the database.
    if (deArchivo && planilla.UltimaCarga().pares == 0)
        return SinInicio;

    // Rows the operator refused at loading leave the run refused.
    QMap<int, QString> rechazoCarga;
    // A recorded row index that is not below hoja.Rows() is skipped, so the plan is given only
    // rows the worksheet still has.
    for (const int fila : std::as_const(rechazadas))
        if (fila < hoja.Rows())
            rechazoCarga.insert(fila, QStringLiteral("el código nuevo ya existe"));

    Recodificacion proceso(hoja);
    proceso.opciones.soloEstadisticas = opciones.soloEstadisticas;
    proceso.opciones.permiteExistentes = opciones.permiteExistentes;
    proceso.opciones.agrupar = opciones.agrupar;
    proceso.opciones.prefijoNuevo = opciones.prefijoNuevo;
    // The worksheet's own dialog is passed, so Finaliza uses it instead of creating a local one.
    proceso.opciones.dialogo = &planilla.Dialogo;
    // A pair the database refuses is logged and undone, and the run goes on with the next.
    proceso.opciones.falloDeLote = [](const ErrorEjecucion&) { return Rutina::Decision::Continuar; };
    // The result file is written only when a path was given; the simulation flag goes to the
    // writer.
    std::optional<ArchivoResultado::Escritor> resultado;
    if (!opciones.resultado.isEmpty())
        resultado.emplace(opciones.resultado, opciones.simular);
    // One reporter for both paths: it is connected to ParTerminado for the real run and is the
    // simulation's alTerminar, so every finished row prints a line and reaches the result file.
    const auto imprimir = [&](const Recodificacion::Resultado& r) {
        SalidaEstandar() << SalidaLote::Linea(r, opciones.simular) << Qt::endl;
        if (resultado)
            resultado->Agregar(r);
    };
    // Connected before the run, so rows reported by Termina as not reached or interrupted are
    // printed too.
    QObject::connect(&proceso, &Recodificacion::ParTerminado, imprimir);
    reloj.restart();
    // The recode phase is the plan and the pairs; what the run's report counts after it is not.
    qint64 duracionProceso = 0;
    std::clock_t cpuProceso = 0;
    // Called before ReferenciasRestantes::Contar in the real run, so counting the remaining
    // references is not part of the recode time.
    const auto finRecodificacion = [&] {
        duracionProceso = reloj.elapsed();
        cpuProceso = std::clock();
    };
    Plan::Opciones opcionesPlan{opciones.soloEstadisticas, opciones.permiteExistentes};
    opcionesPlan.rechazadas = rechazoCarga;
    // The plan is built once here with the load's refusals and handed to ProcesoPrincipal(plan);
    // the parameterless overload would rebuild it through ArmarPlan without them.
    const Plan plan = Plan::Armar(hoja, opcionesPlan);
    QTextStream& s = SalidaEstandar();
    bool completo = true;
    QList<Recodificacion::Resultado> resultados;
    ReferenciasRestantes::Cuenta restantes;
    QStringList fallasArchivos; // files of the run that could not be written or read
    // A simulation that throws still yields the results it had so far; completo records that it
    // stopped.
    if (opciones.simular) {
        Simulacion simulacion;
        simulacion.opciones = {opciones.prefijoNuevo, hoja.CargadoPorPrefijo};
        simulacion.alTerminar = imprimir;
        try {
            simulacion.Correr(plan);
        } catch (const ErrorEjecucion& e) {
            completo = false;
            s << "La simulación se detuvo: " << e.Description() << Qt::endl;
        }
        resultados = simulacion.Resultados();
        restantes = simulacion.Restantes();
        finRecodificacion();
    } else {
        // False means the run ended early (operator stop, a failed start or a cancelled step);
        // results still hold one entry per plan row.
        completo = proceso.ProcesoPrincipal(plan);
        resultados = proceso.Resultados();
        finRecodificacion();
        restantes = ReferenciasRestantes::Contar(resultados);
        if (!proceso.FallaDeshacer().isEmpty())
            fallasArchivos << proceso.FallaDeshacer();
    }
    if (resultado && !resultado->Falla().isEmpty())
        fallasArchivos << resultado->Falla();

    const ResumenCorrida resumen = ResumenCorrida::De(resultados);
    s << Qt::endl << SalidaLote::Resumen(resumen, opciones.simular) << Qt::endl;
    s << resumen.TextoPorTabla(opciones.simular) << Qt::endl;
    s << ResumenCorrida::TextoRestantes(restantes) << Qt::endl;
    if (opciones.simular)
        s << "Simulación: ningún dato fue cambiado." << Qt::endl;
    // SinHacer counts ready pairs that were not recoded, so stopping after 3 of 10 ready pairs
    // prints that 7 were not recoded; if none was sent, the first message is chosen instead.
    if (!completo && !opciones.simular) {
        if (!proceso.AlgunParEnviado() && proceso.SinHacer() > 0)
            s << "El proceso se detuvo antes del primer par: ningún par se recodificó." << Qt::endl;
        else if (proceso.SinHacer() > 0)
            s << "El proceso se interrumpió: " << proceso.SinHacer() << " pares no se recodificaron."
              << Qt::endl;
    }
    for (const QString& falla : std::as_const(fallasArchivos))
        s << falla << Qt::endl;
    // ErroresEscritos false marks the error file as missing lines.
    if (!proceso.ArchivoErrores().isEmpty())
        s << "Archivo de errores: " << proceso.ArchivoErrores()
          << (proceso.ErroresEscritos() ? QString() : QStringLiteral(" (NO SE PUDO ESCRIBIR COMPLETO)"))
          << Qt::endl;
    if (proceso.AcumuladoEscrito())
        s << "Registro acumulado: " << Testigo::ArchivoAcumulado() << Qt::endl;
    if (!proceso.ArchivoInforme().isEmpty())
        s << "Informe: " << proceso.ArchivoInforme() << Qt::endl;
    if (resultado && resultado->Falla().isEmpty())
        s << "Resultado: " << opciones.resultado << Qt::endl;
    // Only the undo files actually written, meaning non-empty paths, are listed.
    const ArchivoDeshacer::Archivos deshacer = proceso.ArchivosDeshacer();
    if (!deshacer.deshacer.isEmpty())
        s << "Deshacer: " << deshacer.deshacer << Qt::endl;
    if (!deshacer.estadisticas.isEmpty())
        s << "Deshacer (solo estadísticas): " << deshacer.estadisticas << Qt::endl;
    if (!deshacer.noReversibles.isEmpty())
        s << "No reversibles: " << deshacer.noReversibles << Qt::endl;
    s << "Carpeta de la aplicación (KTERR.LOG): " << CarpetaAplicacion() << Qt::endl;
    // Converts a tick difference to seconds: 1,500,000 ticks with CLOCKS_PER_SEC of 1,000,000
    // prints 1.500.
    const auto segundosCpu = [](std::clock_t desde, std::clock_t hasta) {
        return double(hasta - desde) / CLOCKS_PER_SEC;
    };
    // Wall times are milliseconds divided by 1000, so 1234 ms prints 1.234; the recode CPU span
    // starts at cpuCarga, so it also includes building the plan.
    s << QStringLiteral("Duración: carga %1 s (CPU %2 s), recodificación %3 s (CPU %4 s)")
             .arg(duracionCarga / 1000.0, 0, 'f', 3)
             .arg(segundosCpu(cpuInicio, cpuCarga), 0, 'f', 3)
             .arg(duracionProceso / 1000.0, 0, 'f', 3)
             .arg(segundosCpu(cpuCarga, cpuProceso), 0, 'f', 3)
      << Qt::endl;
    // A line of the pairs file that gave no pair is a refusal too.
    return (!completo || resumen.fallidos > 0 || resumen.rechazados > 0 || !proceso.ErroresEscritos() ||
            !fallasArchivos.isEmpty() || (deArchivo && planilla.UltimaCarga().rechazadas > 0))
               ? ConFallas
               : Exito;
}

} // namespace

// Reads the options, answers --help, checks the pairs file, installs the batch operator, starts
// the application and database under the window program's permission, runs the recode, and
// releases everything.
int main(int argc, char* argv[]) {
    QCoreApplication aplicacion(argc, argv);
    OpcionesLote opciones;
    QString error;
    // Unparseable arguments end the job with the reason and a pointer to --help.
    if (!opciones.Leer(aplicacion.arguments(), error)) {
        ErrorEstandar() << error << Qt::endl << "Vea recodifica-lote --help" << Qt::endl;
        return SinInicio;
    }
    if (opciones.ayuda) {
        SalidaEstandar() << OpcionesLote::Ayuda() << Qt::flush;
        return Exito;
    }
    // A pairs file that cannot be read ends the job before it connects or writes anything.
    if (opciones.carga == OpcionesLote::Carga::Archivo) {
        try {
            Planilla::CompruebaArchivo(opciones.archivo);
        } catch (const ErrorEjecucion& e) {
            ErrorEstandar() << e.Description() << Qt::endl;
            return SinInicio;
        }
    }

    // The operator answers the program's questions from the command line; question texts added to
    // aceptadas are the ones it accepts.
    OperadorLote operador(opciones.si, opciones.informe);
    if (opciones.carga == OpcionesLote::Carga::Puntos)
        operador.aceptadas << QStringLiteral("-Recuerde tener configurado el separador decimal");
    if (!opciones.informe.isEmpty())
        operador.aceptadas << Recodificacion::PreguntaTestigo;
    // Installed globally so that Operador() calls inside the run reach it; it is reset to null on
    // each return after this point.
    EstablecerOperador(&operador);

    // This program runs under the window program's permission.
    ModGlobalIF::gMapeoProcesos.append(
        {{QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()}, ProcesoVentana});
    QString cadenaConexion;
    const ModGlobalIF::Inicio inicio =
        ModGlobalIF::IniciaAplicacion(false, opciones.parametros, cadenaConexion, 3);
    // Starting is not enough on its own: the database connection must also be open. The message
    // names whichever of the two failed.
    if (inicio != ModGlobalIF::Inicio::Listo || !gDB().gOpenFlag) {
        ErrorEstandar() << (inicio == ModGlobalIF::Inicio::SinAcceso
                                ? "Acceso denegado al proceso recodifica."
                            : inicio == ModGlobalIF::Inicio::Fallo
                                ? "No se pudo completar el inicio del programa."
                                : "No se pudo abrir la conexión con la base de datos.")
                        << Qt::endl;
        EstablecerOperador(nullptr);
        return SinInicio;
    }
    const int salida = Recodifica(opciones, operador);
    // Objects are released only after a successful start, and before the operator is removed.
    ModGlobalIF::LiberaObjetos();
    EstablecerOperador(nullptr);
    return salida;
}
