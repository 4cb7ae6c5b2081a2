#pragma once

#include <QString>

// The open/save file dialog object: the caller sets its title, filter (as
// "Páginas Web (*.htm)|*.htm|"), default extension and flag, shows it, then tests
// Cancelado() and reads Archivo. The properties keep their values between shows.
class DialogoArchivo {
public:
    QString Titulo;
    QString Filtro;
    QString Extension; // ".htm" or "htm"; added to a saved name that has none
    // true: the file to open must exist and replacing a file on save is confirmed.
    bool Bandera = false;
    QString Archivo; // the chosen name; also the name offered when the dialog opens

    void MostrarAbrir();
    void MostrarGuardar();
    bool Cancelado() const { return Archivo.isEmpty(); }

private:
    void Mostrar(bool guardar);
};
