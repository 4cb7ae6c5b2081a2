#include "DB_Dll.h"
#include "Equipo.h"
#include "Funciones.h"
#include "InterfazOperador.h"
#include "LexicoSql.h"
#include "ModGlobalIF.h"
#include "Motor.h"
#include "Rutina.h"
#include "ScriptDatos.h"
#include "Sentencias.h"

namespace ModGlobalIF {

namespace {

// The ERP's main menu program: always allowed.
const QString MenuPrincipal = QStringLiteral("GX410MN");
// The ERP's central operator: always allowed. A name fixed by the ERP and part of its access
// rules, so nothing outside the program may change it.
const QString UsuarioCentral = QStringLiteral("OPERADOR CENTRAL QZXW");

// The name under which a process is tested; empty optional for an exempt process.
std::optional<QString> ProcesoDePrueba(const QString& proceso) {
    for (const MapeoProceso& mapeo : gMapeoProcesos) {
        if (mapeo.procesos.contains(proceso, Qt::CaseInsensitive))
            return mapeo.base;
    }
    if (gProcesosExentos.contains(proceso, Qt::CaseInsensitive))
        return std::nullopt;
    return proceso;
}

// The process name for LIKE '%...%': quotes doubled and, when it holds a wildcard, the
// wildcards escaped so that the name is matched as written.
QString PatronProceso(const QString& proceso) {
    QString escape;
    const QString patron = ado::sql::PatronLike(proceso, escape);
    return u'%' + Comillas(patron) + QStringLiteral("%'") + escape;
}

// The task under which the user runs the process; nothing when the user may not.
std::optional<QString> TareaPermitida(DB_Dll& db, const QString& proceso) {
    QString tarea;
    bool hayFilas = false;
    ado::Recordset permisos;
    Rutina rutina(QStringLiteral("ControlAcceso"), {.silencio = Rutina::Manejo::Silencio::SaltarPaso});
    rutina.Ejecutar({
        [&] {
            QString consulta =
                QStringLiteral("SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre ") +
                QStringLiteral(" FROM TA_TAREAS  with(nolock) INNER JOIN TA_MENU ON TA_TAREAS.TAREA = "
                               "TA_MENU.Clave ") +
                QStringLiteral(" WHERE (TA_TAREAS.USUARIO = '") + Comillas(gUsuarioLogeado) +
                QStringLiteral(" ') AND (TA_MENU.Proceso LIKE '") + PatronProceso(proceso) + u')';
            db.AbrirRecordset(consulta, permisos);
        },
        [&] {
            if (permisos.State() != ado::adStateClosed && !permisos.IsEOF()) {
                hayFilas = true;
                tarea = Funciones::TextoCampo(permisos.Fields(QStringLiteral("Nombre")).Value);
            }
        },
        [&] { db.CierraRecordset(permisos); },
    });
    if (hayFilas)
        return tarea;
    const QString ejecutable = NombreEjecutable();
    if (ejecutable.compare(MenuPrincipal, Qt::CaseInsensitive) == 0)
        return QStringLiteral("Menu Principal");
    if (gUsuarioLogeado.compare(db.gDBName, Qt::CaseInsensitive) == 0 ||
        gUsuarioLogeado.compare(UsuarioCentral, Qt::CaseInsensitive) == 0)
        return ejecutable;
    return std::nullopt;
}

// The ID of the first row of an open recordset; 0 when there is none.
long IdLeido(ado::Recordset* filas) {
    if (!filas || filas->State() == ado::adStateClosed || filas->IsEOF())
        return 0;
    return long(Funciones::ValorNumero(Funciones::TextoCampo(filas->Fields(QStringLiteral("ID")).Value)));
}

} // namespace

bool ControlAcceso(const QString& proceso) {
    DB_Dll& db = gDB();
    gIdControlAcceso = 0;
    const QString nombre = proceso.isEmpty() ? NombreEjecutable() : proceso;
    gUsuarioLogeado = db.gUsuario;

    const std::optional<QString> probado = ProcesoDePrueba(nombre);
    const QString formulario = probado.value_or(nombre);
    QString tarea;
    if (probado) {
        const std::optional<QString> permitida = TareaPermitida(db, *probado);
        if (!permitida) {
            Operador().MsgBox(
                QStringLiteral("NO TIENE ACCESO A ESTE PROCESO, UTILICE EL MENU CORRESPONDIENTE!!!"),
                Estilo::Critico, QStringLiteral("ATENCION!"));
            return false;
        }
        tarea = *permitida;
    }

    Rutina rutina(QStringLiteral("ControlAcceso"), {.silencio = Rutina::Manejo::Silencio::SaltarPaso});
    ResultadoScript insercion;
    const ado::Motor* motor = db.gCnn().GetMotor();
    const ado::Motor::LecturaIdentidad lectura =
        motor ? motor->ConsultaIdentidad(QStringLiteral("Control_Acceso"), QStringLiteral("ID"))
              : ado::Motor::LecturaIdentidad{};
    std::shared_ptr<ado::Recordset> identidad;
    QString propios; // this run's values, for the last resort
    rutina.Ejecutar({
        [&] {
            ListaPares pares;
            const QString valores[][2] = {
                {QStringLiteral("Maquina"), Equipo::NombreEquipo().trimmed().toUpper()},
                {QStringLiteral("Usuario"), gUsuarioLogeado.trimmed().toUpper()},
                {QStringLiteral("Formulario"), formulario.trimmed().toUpper()},
                {QStringLiteral("Tarea"), tarea.trimmed().toUpper()},
                {QStringLiteral("Ingreso"), FormatoFechaHora()},
                {QStringLiteral("NombreUsuario"), gUsuarioLogeado},
            };
            bool primero = true;
            for (const auto& [columna, texto] : valores) {
                QString valor = texto;
                AgregaCampo(columna, valor, QStringLiteral("'"), primero, pares);
                primero = false;
                if (columna != QLatin1String("Tarea") && columna != QLatin1String("NombreUsuario"))
                    propios += QStringLiteral(" AND %1 = '%2'").arg(columna, Comillas(texto));
            }
            QStringList sentencias;
            ArmaSentencia(pares, sentencias, QStringLiteral("Control_Acceso"));
            if (lectura.mismoLote)
                sentencias << lectura.sql;
            insercion = GActualizarDatoScript(sentencias, false, false, true,
                                              lectura.mismoLote ? &identidad : nullptr);
        },
        [&] {
            if (insercion.Fallo)
                return;
            // This run's own row, read by the engine's own means (no trigger's row, no other
            // session's); without any, the newest row with this run's values.
            if (lectura.mismoLote) {
                gIdControlAcceso = IdLeido(identidad.get());
                return;
            }
            QString consulta = lectura.sql;
            if (consulta.isEmpty())
                consulta = AdaptaSQL(QStringLiteral("SELECT MAX(ID) AS ID FROM Control_Acceso  with(nolock)  "
                                                    "WHERE EGRESO IS NULL") +
                                     propios);
            ado::Recordset leido;
            db.AbrirRecordset(consulta, leido);
            gIdControlAcceso = IdLeido(&leido);
            db.CierraRecordset(leido);
        },
    });
    return true;
}

void RegistraEgreso() {
    Rutina rutina(QStringLiteral("RegistraEgreso"),
                  {.especial = [](const ErrorEjecucion& error) -> std::optional<Rutina::Decision> {
                      Operador().MsgBox(error.Description());
                      return Rutina::Decision::Salir;
                  }});
    rutina.Ejecutar({[] {
        gDB().EjecutaConsultaSQL(QStringLiteral("UPDATE CONTROL_ACCESO ") +
                                 QStringLiteral(" SET EGRESO = '") + FormatoFechaHora() + u'\'' +
                                 QStringLiteral(" WHERE EGRESO IS NULL AND ") + QStringLiteral(" ID = ") +
                                 QString::number(gIdControlAcceso));
    }});
}

} // namespace ModGlobalIF
