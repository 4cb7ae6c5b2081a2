#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The query mask file ("consultas.ktw"): fixed records of 1202 bytes in Windows-1252, no header.
// Each record: title (100), table name (100, the key), column list separated by "|" (500),
// filter for the WHERE clause (500), and CR LF.
namespace MascaraConsultas {

constexpr int LargoRegistro = 1202;
constexpr int LargoTitulo = 100;
constexpr int LargoTabla = 100;
constexpr int LargoColumnas = 500;
constexpr int LargoFiltro = 500;

struct Registro {
    QString titulo;
    QString tabla;
    QString columnas;
    QString filtro;

    // The table field as the record's key: NUL turned into code 255, then trimmed.
    QString Clave() const;
    // The filter field through the same rule.
    QString Filtro() const;
};

// Every complete record in file order. A missing file gives none; a file that cannot be read
// throws ErrorEjecucion. A trailing incomplete record is not read.
QList<Registro> Leer(const QString& ruta);

// The first record whose key equals tabla trimmed (ignoring case); nothing when none.
std::optional<Registro> Buscar(const QString& ruta, const QString& tabla);

// The record's 1202 bytes: each field cut or padded with blanks to its width, then CR LF.
QByteArray Bytes(const Registro& registro);

// Appends one record at the end of the file (created when missing). Throws ErrorEjecucion.
void Agregar(const QString& ruta, const Registro& registro);

} // namespace MascaraConsultas
