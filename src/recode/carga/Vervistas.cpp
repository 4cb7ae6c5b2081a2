/*
 * Runs a SQL script in passes. Setup steps build the log path, split the file into batches and get
 * the program's connection. Each batch then goes out with its date placeholders filled in, and the
 * connection's error list is read and cleared after every batch. The whole script is sent again
 * only while some batch reported the missing-object error, up to CiclosMaximos passes. Only the
 * first error of a batch is judged, and the log is opened on the first error worth recording.
 */
#include "Vervistas.h"

#include "Ado.h"
#include "ArchivoTexto.h"
#include "DB_Dll.h"
#include "Equipo.h"
#include "Funciones.h"
#include "InterfazOperador.h"
#include "Rutina.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

namespace {
// Bounds the resends: a script whose missing object never appears stops after this many passes.
constexpr int CiclosMaximos = 20;
constexpr long ObjetoInexistente = 208;

// Native errors of a script that builds objects: missing (208, retried), already there,
// and the like. They are not the script's faults.
bool Ignorado(long nativo) {
    // Only the first error of each batch is checked against these codes; a match is neither logged
    // nor counted as an error.
    switch (nativo) {
    case 208:
    case 1779:
    case 1781:
    case 1913:
    case 2714:
    case 2729:
        return true;
    default:
        return false;
    }
}

QString Fecha(const QDate& fecha) {
    return QLocale::system().toString(fecha, QLocale::ShortFormat);
}

QString Hora() {
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

// Hour, minute and second are not zero-padded, so 9:05:07 gives "Script957.TXT". An empty TEMP
// falls back to the machine folder.
QString ArchivoLog() {
    QString carpeta = qEnvironmentVariable("TEMP").trimmed();
    if (carpeta.isEmpty())
        carpeta = Equipo::CarpetaEquipo();
    const QTime ahora = QTime::currentTime();
    return Funciones::BarraFinal(carpeta) +
           QStringLiteral("Script%1%2%3.TXT").arg(ahora.hour()).arg(ahora.minute()).arg(ahora.second());
}

QString Reemplaza(QString lote) {
    const QDate hoy = QDate::currentDate();
    lote.replace(QLatin1String("<DATE>"), Fecha(hoy), Qt::CaseInsensitive);
    lote.replace(QLatin1String("<NOW>"), Fecha(hoy) + QLatin1Char(' ') + Hora(), Qt::CaseInsensitive);
    lote.replace(QLatin1String("<DATE+YEAR>"), Fecha(hoy.addYears(1)), Qt::CaseInsensitive);
    lote.replace(QLatin1String("<DATE-YEAR>"), Fecha(hoy.addYears(-1)), Qt::CaseInsensitive);
    return lote;
}

void Registra(ArchivoTexto::Escritor& log, const QString& ruta, const ado::Error& error,
              const QString& lote) {
    // Opened lazily, so a run with nothing to record leaves no file behind.
    if (!log.Abierto())
        log.Abrir(ruta, true);
    const QString estrellas(112, QLatin1Char('*'));
    log.EscribirLinea(estrellas);
    log.EscribirLinea(Fecha(QDate::currentDate()) + QStringLiteral(" - ") + Hora());
    log.EscribirLinea(QStringLiteral("  Error %1 %2").arg(error.NativeError).arg(error.Description));
    log.EscribirLinea(estrellas);
    log.EscribirLinea(lote);
    log.EscribirLinea(estrellas);
}
} // namespace

// Starts with one empty batch so lines before the first GO have a place. ["a","GO","b"] gives
// "a\r\n" and "b\r\n"; a trailing GO leaves an empty batch, which the sender skips as blank.
QStringList LotesScript(const QStringList& lineas) {
    QStringList lotes{QString()};
    for (const QString& linea : lineas) {
        if (linea.trimmed().compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0)
            lotes.append(QString());
        else
            lotes.last() += linea + QStringLiteral("\r\n");
    }
    return lotes;
}

// An empty file name returns an empty path without touching the connection.
QString Vervistas(const QString& archivo) {
    if (archivo.isEmpty())
        return {};
    QString rutaLog;
    QStringList lotes;
    ado::Connection* cnn = nullptr;
    // If any setup step fails, or the connection was never reached, nothing is sent. The path
    // returned is whatever was built so far and may be empty.
    if (!Rutina(QStringLiteral("Ejecutar"))
             .Ejecutar({
                 [&] { rutaLog = ArchivoLog(); },
                 [&] { lotes = LotesScript(ArchivoTexto::LeerLineas(archivo)); },
                 [&] {
                     cnn = &gDB().gCnn();
                     // Stops the server's row-count messages from coming back after each batch.
                     cnn->Execute(QStringLiteral("SET NOCOUNT ON"), nullptr, -1);
                 },
             }) ||
        !cnn)
        return rutaLog;

    // From here on only the connection's error list tells how a batch went.
    Rutina envio(QStringLiteral("Ejecutar"), {.silencio = Rutina::Manejo::Silencio::SaltarPaso});
    ArchivoTexto::Escritor log;
    bool errores = false;
    for (int ciclo = 1; ciclo <= CiclosMaximos; ++ciclo) {
        bool otroCiclo = false;
        for (const QString& texto : std::as_const(lotes)) {
            const QString lote = Reemplaza(texto);
            // Placeholders are filled again on each pass, so "<NOW>" takes that pass's time.
            // Batches with "drop " run only in the first pass, so a resend cannot drop objects an
            // earlier pass built.
            if (lote.trimmed().isEmpty() ||
                (ciclo > 1 && lote.contains(QLatin1String("drop "), Qt::CaseInsensitive)))
                continue;
            envio.Ejecutar({[&] { cnn->Execute(lote, nullptr, -1); }});
            ado::Errors& lista = cnn->GetErrors();
            if (lista.Count() > 0) {
                const ado::Error& primero = lista.Item(0);
                if (!Ignorado(primero.NativeError)) {
                    envio.Ejecutar({[&] { Registra(log, rutaLog, primero, lote); }});
                    errores = true;
                }
                // The missing-object code is also in the ignored list: it asks for another pass
                // but is never logged.
                if (primero.NativeError == ObjetoInexistente)
                    otroCiclo = true;
            }
            // Cleared so the next batch's check does not see this batch's errors.
            lista.Clear();
            Operador().ProcesarEventos();
        }
        // A pass with no missing object ends the loop. After the last pass, any objects still
        // missing go unreported, because their error is ignored.
        if (!otroCiclo)
            break;
    }
    log.Cerrar();
    // The operator is told only when an error outside the ignored list was logged.
    if (errores)
        Operador().MsgBox(QStringLiteral("Se detectaron errores, consulte el archivo ") + rutaLog);
    return rutaLog;
}
