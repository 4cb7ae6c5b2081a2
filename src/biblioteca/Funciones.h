#pragma once

#include "ErrorEjecucion.h"

#include <QString>
#include <QVariant>

// General functions of the shared library.
namespace Funciones {

// The error dialog: shows the failure with the routine's name (Abort/Retry/Ignore) and gives
// back the button pressed: 4 retries the step, 5 goes on, anything else leaves the routine.
int MostrarError(const ErrorEjecucion& error, const QString& rutina = {});
// The error dialog's text: number, description (passwords masked) and routine.
QString TextoError(const ErrorEjecucion& error, const QString& rutina = {});

// A connection string or message with the values of its password keys masked, for anything
// shown to the operator or written to a file.
QString OcultaClaves(const QString& texto);

// Authenticated encryption of a short text (the stored user and password) as base64 text.
// The key comes from RECODIFICA_CLAVE (64 hex digits, or a passphrase turned into a key),
// else from the file named by RECODIFICA_CLAVE_ARCHIVO, else from a key file generated once,
// readable by its owner only, in the user's configuration folder ("recodifica/clave").
// Cifrar throws ErrorEjecucion when no key can be had; Descifrar gives "" for a text that was
// not enciphered with this key or was altered.
QString Cifrar(const QString& texto);
QString Descifrar(const QString& cifrado);

// The folder path ending in a separator ("/" or "\" already there is kept). "" stays "".
QString BarraFinal(const QString& carpeta);

// Every occurrence of buscar replaced by reemplazo (removed when it is left out).
// compararTexto true ignores letter case.
QString Reemplazar(const QString& texto, const QString& buscar, const QString& reemplazo = {},
                   bool compararTexto = false);
QString Sustituir(const QString& texto, const QString& buscar, const QString& reemplazo);

// The value as text, "" for Null; with longitud > 0 cut to that many characters.
QString TextoCampo(const QVariant& valor, int longitud = 0);

// The number at the start of the text, as the classic Val: blanks anywhere are skipped, the
// leading numeric part is read ("12abc" is 12), "." is the decimal point, "&H" and "&O" start
// hexadecimal and octal numbers (a value up to FFFF read as a signed 16-bit integer, "&HFFFF"
// is -1; a larger one as a signed 32-bit integer), 0 when none.
double ValorNumero(const QString& texto);

// The text as a terminal may show it: control characters written as \xHH, never sent raw.
QString Visible(const QString& texto);
// Whether the text holds a control character (a tab, a NUL, a line end, ...).
bool TieneControl(const QString& texto);

// Rounding as the ERP rounds, half way to the even neighbour ("2.5" gives 2, "3.5" gives 4):
// to whole units, or to a number of decimals (four for currency amounts).
long Redondear(double numero);
double RedondearA(double numero, int decimales);

// The text cut to at most maximo characters.
QString Recortar(const QString& texto, int maximo);

// The text fitted to a fixed-width column: trailing blanks dropped, cut to ancho, then padded
// with blanks to exactly ancho characters (25 for article codes).
QString AjustarTexto(const QString& texto, int ancho = 25);

// Number of words separated by blanks (spaces, tabs, line ends).
int CuentaPalabras(const QString& texto);

// A count and its noun in the number it asks for: "1 par", "0 pares", "2 pares".
QString Cuantos(long n, QStringView uno, QStringView varios);

} // namespace Funciones
