#pragma once

#include <QString>
#include <QStringList>

// Runs a SQL script file on the program's connection: batches split at "GO" lines, the date
// placeholders "<DATE>", "<NOW>", "<DATE+YEAR>" and "<DATE-YEAR>" filled in, the whole
// script sent again (up to 20 times, "drop " batches only the first time) while a batch
// still misses an object, so that views may come in any order. Errors other than the
// expected ones go to a log in the TEMP folder and the operator is told its name at the end.
// Gives back the log's path (the file exists only when something was logged).
QString Vervistas(const QString& archivo);

// The script's batches: the lines between lines that hold only "GO" (any case, blanks around
// it), each followed by CR LF.
QStringList LotesScript(const QStringList& lineas);
