#pragma once

#include "ArchivoTexto.h"
#include "ConjuntoSentencias.h"
#include "FilasPorTabla.h"
#include "Hoja.h"
#include "Plan.h"
#include "Rutina.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class DialogoArchivo;
class QDateTime;
namespace ArchivoDeshacer {
struct Archivos;
class Escritor;
} // namespace ArchivoDeshacer

// The recode run: every pair of the checked plan is recoded in the database, each wholly or
// not at all, failures go to the run's error file, and at the end the worksheet is appended
// to the cumulative log and the operator may have the HTML report. The window and the batch
// command run this same object on their worksheet.
//
// A pair runs the set its plan row decided. Inside the pair's transaction, before the commit,
// the article master is read back: the pair is kept only when it changed exactly the article
// the plan names (else "cambio desde la validacion", rolled back).
class Recodificacion : public QObject {
    Q_OBJECT

public:
    // The operator's texts of the run.
    static const QString PreguntaTestigo;
    static const QString PreguntaErrores;

    struct Opciones {
        bool soloEstadisticas = false;  // ChkEstadisticas
        bool permiteExistentes = false; // every existing new code accepted as a merge
        QString prefijoNuevo;           // TxtPrefijoNvo: the rubro of prefix-loaded articles
        QString titulo = QStringLiteral("Recodifica Códigos de Articulos"); // heads the report
        DialogoArchivo* dialogo = nullptr; // the window's file dialog; the run's own when null
        // Consulted when the database rejects a pair's batch, before the error dialog; the
        // batch command goes on with the next pair without asking.
        std::function<std::optional<Rutina::Decision>(const ErrorEjecucion&)> falloDeLote;
        // Pairs per transaction. Above 1, each pair runs inside its own savepoint: a failing
        // pair goes back to it alone, and a group the database loses runs again pair by pair.
        // A pair (or a group's opening) the database advises to retry (a deadlock victim, a
        // serialization failure, a lock not granted in time) runs again, up to 3 times after a
        // short pause, before it counts as failed; its detail then says so.
        int agrupar = 1;
    };

    enum class Estado {
        Recodificado,
        Fallido,        // the database refused it; rolled back
        Rechazado,      // not sent: both codes are the same
        Incompleto,     // left out: a code or the description is missing
        YaRecodificado, // an earlier run committed it
    };

    struct Resultado {
        int fila = 0;
        QString actual; // as the operator gave them
        QString nuevo;
        Estado estado = Estado::Incompleto;
        std::optional<ConjuntoSentencias::Conjunto> conjunto;
        QString detalle;     // why it failed or was left out; that it was retried
        FilasPorTabla filas; // the rows its statements changed (a failed pair's are undone)
        QString almacenado;  // the current code as stored (with its case and blanks); empty: actual
        QString rubro;       // the rubro the pair gave the article (SentenciasPar::Rubro); empty: none
        int linea = 0;       // the pairs file's line its row came from; 0 for none
        QString rubroAntes;  // the article's rubro before, when it is known (Plan::Fila::rubro)
    };

    // The row's result as the plan leaves it: a row to be recoded as Recodificado with its set,
    // any other with the plan's reason.
    static Resultado DelPlan(const Plan::Fila& fila);

    explicit Recodificacion(Hoja& hoja, QObject* parent = nullptr);
    ~Recodificacion() override;

    Opciones opciones;

    // The run of a checked plan. False when a failure's answer ended it early (the pair under
    // way rolled back) or the operator stopped it (after the pair under way); the pairs
    // already done are appended to the cumulative log.
    bool ProcesoPrincipal(const Plan& plan);
    // The same on the plan of the worksheet as it stands.
    bool ProcesoPrincipal();
    Plan ArmarPlan() const;

    const QList<Resultado>& Resultados() const { return m_resultados; }
    QString ArchivoErrores() const { return m_archivoErrores; } // empty when it was not created
    bool Detenida() const { return m_detenida; }                // the operator stopped the last run
    bool ErroresEscritos() const { return m_erroresEscritos; }  // false when a line was lost
    bool AcumuladoEscrito() const { return m_acumuladoEscrito; }
    QString ArchivoInforme() const { return m_archivoInforme; } // empty when none was written
    // The undo files written as the pairs committed, and why one is incomplete (empty if not).
    ArchivoDeshacer::Archivos ArchivosDeshacer() const;
    // After a run that ended early: the pairs it left undone (the one under way, the open
    // group's, those not reached), and whether it had begun any pair.
    int SinHacer() const { return m_sinHacer; }
    bool AlgunParEnviado() const { return m_paresEnviados > 0; }
    QString FallaDeshacer() const;

    // The application folder, "ErrCod", the day of the month and ".txt".
    static QString NombreArchivoErrores();
    // The report offered by default: "Informe-AAAAMMDD-HHMMSS.htm" in the application folder.
    static QString NombreInforme(const QDateTime& momento);

Q_SIGNALS:
    void LeyendaCambiada(const QString& texto); // the caption of LblCodigo
    void ParTerminado(const Recodificacion::Resultado& resultado);

private:
    class Grupo;
    struct Par;

    bool Recodifica(const Plan::Fila& fila);
    void AbreGrupo();
    bool RecodificaPar(const Plan::Fila& fila, Grupo* grupo);
    static void Reintentado(Resultado& resultado, int veces);
    bool CierraGrupo();
    bool RepiteGrupo();
    void CierraGrupoAlSalir();
    void Envia(Par& par);
    void Cierra(Par& par);
    void Falla(Par& par, const QString& error);
    void Registra(const QStringList& lineas);
    void CierraErrores();
    bool Finaliza();
    void TerminaNoAlcanzadas();
    void Cancela(Par* par);
    void AgregaHechos();
    void Termina(const Resultado& resultado);
    void Reporta(const Resultado& resultado);
    void Paso(int fila, const QString& texto);
    std::optional<Rutina::Decision> AnteFallo(const ErrorEjecucion& error);
    const QString& Columnas();

    Hoja& m_hoja;
    Rutina m_rutina;
    bool m_marcaError = false;
    bool m_detenida = false;
    bool m_enviandoLote = false;
    bool m_erroresEscritos = true;
    bool m_acumuladoEscrito = false;
    std::optional<QString> m_columnas;
    QString m_archivoErrores;
    QString m_archivoInforme;
    ArchivoTexto::Escritor m_errores;
    QList<Resultado> m_resultados;
    QElapsedTimer m_reloj;        // since the run began, for its pace
    const Plan* m_plan = nullptr; // the plan under way
    int m_sinHacer = 0;
    int m_paresEnviados = 0;
    int m_ultimaFila = 0; // the worksheet's empty rows at its end are no pairs
    std::unique_ptr<ArchivoDeshacer::Escritor> m_deshacer;
    Grupo* m_grupo = nullptr; // the grouped run's open group
    Par* m_par = nullptr;     // the pair under way
};
