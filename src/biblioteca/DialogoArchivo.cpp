/*
 * Both public calls share Mostrar, which passes the current properties to the operator and stores
 * the answer in Archivo.
 */
#include "DialogoArchivo.h"

#include "InterfazOperador.h"

#include <QFileInfo>

void DialogoArchivo::MostrarAbrir() {
    Mostrar(false);
}

void DialogoArchivo::MostrarGuardar() {
    Mostrar(true);
}

void DialogoArchivo::Mostrar(bool guardar) {
    QString extension = Extension.trimmed();
    if (extension.startsWith(u'.'))
        extension.remove(0, 1);
    Archivo = Operador().ElegirArchivo(guardar, Titulo, Filtro, extension, Archivo, Bandera);
    // Only on save, a name with no suffix gets the extension: "informe" with ".htm" becomes
    // "informe.htm".
    if (guardar && !Archivo.isEmpty() && !extension.isEmpty() && QFileInfo(Archivo).suffix().isEmpty())
        Archivo += u'.' + extension;
}
