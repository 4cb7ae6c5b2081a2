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
// The same for the given rows only (a run that ended early logs the pairs it recoded).
void AgregaTestigo(const Hoja& hoja, const QList<int>& filas);

// Writes the HTML report of the worksheet to archivo, headed by titulo (the window's caption).
// Cell texts and the caption are escaped (&, <, >, "), so that no text changes the markup.
void GeneraTestigoHtml(const Hoja& hoja, const QString& titulo, const QString& archivo);

// Opens the file with the desktop's program for its type; a name with a blank is quoted.
void AbreDocumento(const QString& archivo, bool flag);

// "&nbsp" for 1, otherwise "&nbsp;" n times.
QString EspaciosHtml(int n);

} // namespace Testigo
