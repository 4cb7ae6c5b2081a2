#pragma once

#include "Hoja.h"

#include <QList>
#include <QString>

// The witness of a recode run: the worksheet appended to the cumulative log next to the
// program, and the HTML report the operator may ask for.
namespace Testigo {

// The application folder followed by "Recodificado.txt".
QString ArchivoAcumulado();

// Appends one line per data row (trailing empty row included): the trimmed cells joined by
// ",". Windows-1252, CR LF.
void AgregaTestigo(const Hoja& hoja);

// While a run goes on, the cumulative log's lines of the pairs it committed, each appended as
// its pair commits: "Recodificado.pendiente" beside the log. The run's end appends the
// worksheet to the log and drops it; a run cut short (a crash, kill -9) leaves it, and the next
// run in the folder, or an early end, moves its lines to the log.
QString ArchivoPendiente();
void AgregaPendiente(const Hoja& hoja, int fila);
void RecuperaPendiente();
void DescartaPendiente();

// Writes the HTML report of the worksheet to archivo, headed by titulo (the window's caption).
// Cell texts and the caption are escaped (&, <, >, "), so that no text changes the markup.
void GeneraTestigoHtml(const Hoja& hoja, const QString& titulo, const QString& archivo);

// Opens the file with the desktop's program for its type; a name with a blank is quoted.
void AbreDocumento(const QString& archivo, bool flag);

// "&nbsp" for 1, otherwise "&nbsp;" n times.
QString EspaciosHtml(int n);

} // namespace Testigo
