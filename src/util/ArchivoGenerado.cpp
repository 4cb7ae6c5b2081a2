/*
 * Keeps one generated file for the whole process in a static and handles it by action. Creating
 * closes any previous file, names and opens the new one and writes the first text. Writing appends
 * a line, showing closes the file and opens it with its program, and discarding closes and deletes
 * it. Each step runs through Rutina, and the current name is always written back to ruta.
 */
#include "ArchivoGenerado.h"

#include "ArchivoTexto.h"
#include "Carpetas.h"
#include "Equipo.h"
#include "Funciones.h"
#include "Rutina.h"

#include <QFile>
#include <QTime>

namespace ModGlobalIF {

namespace {

struct ArchivoActual {
    QString nombre;
    ArchivoTexto::Escritor escritor;
};

ArchivoActual& Actual() {
    static ArchivoActual archivo;
    return archivo;
}

void Escribir(ArchivoActual& archivo, const QString& texto) {
    // Writing to a file that is not open raises error 52.
    if (!archivo.escritor.Abierto())
        throw ErrorEjecucion(52, QStringLiteral("Nombre o número de archivo incorrecto"));
    // Lines of text files carry a CR of their own before the line end; spreadsheets do not.
    if (archivo.nombre.endsWith(QStringLiteral("xls"), Qt::CaseInsensitive))
        archivo.escritor.EscribirLinea(texto);
    else
        archivo.escritor.EscribirLinea(texto + u'\r');
}

void Cerrar(ArchivoActual& archivo) {
    if (archivo.escritor.Abierto())
        archivo.escritor.Cerrar();
}

} // namespace

void AbreArchivoGenerado(int accion, const QString& texto, QString& extension, QString& ruta) {
    ArchivoActual& archivo = Actual();
    Rutina rutina({});
    switch (accion) {
    case CrearArchivo:
        rutina.Ejecutar({
            [&] { Cerrar(archivo); },
            [&] {
                // "txt" becomes ".txt"; ".txt" stays as it is.
                if (!extension.startsWith(u'.'))
                    extension.prepend(u'.');
                if (!ruta.isEmpty()) {
                    archivo.nombre = ruta;
                } else {
                    // The name is the time of day, so at 14:05:09 with ".txt" it ends in
                    // "140509.txt". Two files created within the same second get the same name.
                    QString carpeta = CarpetaTemporal().trimmed();
                    if (carpeta.isEmpty())
                        carpeta = Equipo::CarpetaEquipo();
                    archivo.nombre = Funciones::BarraFinal(carpeta) +
                                     QTime::currentTime().toString(QStringLiteral("HHmmss")) + extension;
                }
            },
            [&] { archivo.escritor.Abrir(archivo.nombre, false); },
            [&] {
                // Blank text is not written at creation, so the file starts empty.
                if (!texto.trimmed().isEmpty())
                    Escribir(archivo, texto);
            },
        });
        break;
    case EscribirArchivo:
        rutina.Ejecutar({[&] { Escribir(archivo, texto); }});
        break;
    case MostrarArchivo:
        rutina.Ejecutar({[&] { Cerrar(archivo); }, [&] { AbreArchivo(archivo.nombre, true); }});
        break;
    case DescartarArchivo:
        rutina.Ejecutar({[&] { Cerrar(archivo); }, [&] { QFile::remove(archivo.nombre); }});
        break;
    default:
        break;
    }
    // ruta is set even for an unknown action, to the current file's name.
    ruta = archivo.nombre;
}

void AbreArchivo(const QString& nombre, bool mostrar) {
    QString archivo = nombre;
    // A name with blanks is quoted once; a name that already has a quote is left as it is.
    if (archivo.contains(u' ') && !archivo.contains(u'"'))
        archivo = u'"' + archivo + u'"';
    Equipo::AbrirConPrograma(0, {}, archivo, {}, {}, mostrar ? 6 : 0);
}

} // namespace ModGlobalIF
