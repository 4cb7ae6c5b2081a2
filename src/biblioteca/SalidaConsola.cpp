/*
 * A write-only, unbuffered device over a FILE, offered as one program-wide text stream each for
 * stdout and stderr.
 */
#include "SalidaConsola.h"

#include "EquipoSistema.h"

SalidaConsola::SalidaConsola(FILE* archivo) : m_archivo(archivo) {
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 SalidaConsola::writeData(const char* datos, qint64 largo) {
    // When EscribeEnConsola reports the text written, the whole length counts. Otherwise the raw
    // bytes go through fwrite and a flush, and a short write or a failed flush gives -1.
    if (Equipo::Sistema::EscribeEnConsola(m_archivo, QString::fromUtf8(datos, largo)))
        return largo;
    const bool escrito = std::fwrite(datos, 1, size_t(largo), m_archivo) == size_t(largo);
    return std::fflush(m_archivo) == 0 && escrito ? largo : -1;
}

QTextStream& SalidaEstandar() {
    // Built on the first call and kept for the rest of the program.
    static SalidaConsola dispositivo(stdout);
    static QTextStream salida(&dispositivo);
    return salida;
}

QTextStream& ErrorEstandar() {
    static SalidaConsola dispositivo(stderr);
    static QTextStream error(&dispositivo);
    return error;
}
