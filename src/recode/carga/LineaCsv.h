#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// One line of a pairs file as spreadsheets write CSV: a field that opens with a quote is quoted
// (it may hold the separator, and "" inside is one quote); any other field is taken as it
// stands, a quote or a blank in it included.
namespace LineaCsv {

// The separators outside quoted fields that a line holds, whichever the file's is.
struct Separadores {
    bool coma = false;
    bool puntoYComa = false;
};
Separadores Busca(const QString& linea);

// The file's separator, from the separators of its lines: ';' when some line holds one and no
// line holds only commas (the export of a sheet where the decimal mark is a comma, whose
// numbers may hold a comma); ',' when no line holds only semicolons; in a file that has lines
// of each, the separator of the first line that holds only one of them.
struct Separacion {
    QChar separador;
    bool mezclada = false; // some lines hold only commas, others only semicolons
};
Separacion Separador(const QList<Separadores>& lineas);

// The pair of a line: the current code is its first field; the new code its second when that
// is quoted (empty fields after it are a sheet's empty cells), else the rest of the line as it
// stands, further separators included. motivo says why the line gives no pair; blanca, a line
// whose fields are all blank (an empty row of a sheet), which needs no word.
//
// conRubro reads a line in an undo file's form: one whose third field is not blank is read by
// the CSV rules (Campos), its codes from its first two fields and the rubro to give the article
// back from its third; a fourth field refuses it. Any other line is read as above.
struct Par {
    QString actual;
    QString nuevo;
    QString motivo;
    bool blanca = false;
    bool nuevoEntrecomillado = false; // the new code was a quoted field: its blanks are its own
    QString rubro;                    // an undo line's third field; empty otherwise
};
Par Lee(const QString& linea, QChar separador, bool conRubro = false);

// The fields of a line by the CSV rules, as the run writes its own files: a field that opens
// with a quote is read as written ("" in it is one quote, text after its closing quote is
// kept), any other ends at the next separator.
QStringList Campos(const QString& linea, QChar separador = u',');

// The pair of two codes however they were read (a line's fields, a sheet's cells): both blank
// is a blank line; one blank, a line refused.
Par Armar(const QString& actual, const QString& nuevo);

} // namespace LineaCsv
