#pragma once

// A text file that a routine writes line by line and then shows or discards (one at a time
// for the program), and opening a file with its program.

#include <QString>

namespace ModGlobalIF {

enum AccionArchivo {
    CrearArchivo = 1,     // creates the file (path, or TEMP folder + hhmmss + extension), writes texto
    EscribirArchivo = 2,  // writes texto as one line
    MostrarArchivo = 3,   // closes it and opens it with its program
    DescartarArchivo = 4, // closes and deletes it
};

// extension (in and out) gets a leading "."; ruta (in and out) is the file's name afterwards.
void AbreArchivoGenerado(int accion, const QString& texto, QString& extension, QString& ruta);

// Opens a file with the program of its type (mostrar false: without showing it).
void AbreArchivo(const QString& nombre, bool mostrar);

} // namespace ModGlobalIF
