#include "ArchivoDeshacer.h"

#include "ArchivoCsv.h"
#include "ArchivoTexto.h"
#include "Carpetas.h"
#include "LineaCsv.h"

#include <QDir>

using ConjuntoSentencias::Conjunto;

namespace ArchivoDeshacer {

namespace {

const QString kDeshacer = QStringLiteral("Deshacer-");
const QString kEstadisticas = QStringLiteral("Deshacer-Estadisticas-");
const QString kNoReversibles = QStringLiteral("NoReversibles-");

void Agregar(Lineas& lineas, const Recodificacion::Resultado& r) {
    if (r.estado != Recodificacion::Estado::Recodificado || !r.conjunto)
        return;
    const QString almacenado = r.almacenado.isEmpty() ? r.actual : r.almacenado;
    // A rubro the pair gave goes back with its codes, when the one before is known.
    const bool rubroDevuelto = !r.rubro.isEmpty() && !r.rubroAntes.isEmpty();
    // By the CSV rules, as the pairs file's loader reads them back: a code stored with blanks
    // at an end comes back with them. Before a rubro the code is quoted all the same: a copy of
    // the file under another name then refuses the line, where "actual,rubro" unquoted would be
    // read as one new code.
    const QString vuelta = rubroDevuelto ? ArchivoCsv::Campo(r.nuevo) + QLatin1Char(',') +
                                               ArchivoCsv::Entrecomillado(almacenado) + QLatin1Char(',') +
                                               ArchivoCsv::Campo(r.rubroAntes)
                                         : ArchivoCsv::Linea({r.nuevo, almacenado});
    const auto noReversible = [&](const QString& motivo) {
        lineas.noReversibles << ArchivoCsv::Linea({almacenado, r.nuevo, motivo});
    };
    switch (*r.conjunto) {
    case Conjunto::Estadisticas:
        lineas.estadisticas << vuelta;
        return;
    case Conjunto::Fusion:
        noReversible(QStringLiteral("fusion: el articulo actual se borro"));
        return;
    case Conjunto::Copia:
    case Conjunto::Renombre:
    case Conjunto::RenombreEnSitio:
        break;
    }
    lineas.deshacer << vuelta;
    QStringList motivos;
    if (*r.conjunto == Conjunto::Copia)
        motivos << QStringLiteral("copia: deshecha, el articulo vuelve con otro ID");
    if (!r.rubro.isEmpty() && !rubroDevuelto)
        motivos << QStringLiteral("el rubro queda en %1: no se sabe el anterior").arg(r.rubro);
    if (!motivos.isEmpty())
        noReversible(motivos.join(QStringLiteral("; ")));
}

} // namespace

Lineas Armar(const QList<Recodificacion::Resultado>& resultados) {
    Lineas lineas;
    for (const Recodificacion::Resultado& r : resultados)
        Agregar(lineas, r);
    return lineas;
}

Escritor::Escritor(const QDateTime& momento)
    : m_sello(momento.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".csv")) {}

void Escritor::Agregar(const Recodificacion::Resultado& resultado) {
    Lineas lineas;
    ArchivoDeshacer::Agregar(lineas, resultado);
    Escribir(m_deshacer, kDeshacer, lineas.deshacer);
    Escribir(m_estadisticas, kEstadisticas, lineas.estadisticas);
    Escribir(m_noReversibles, kNoReversibles, lineas.noReversibles);
}

void Escritor::Escribir(ArchivoCsv::Escritor& archivo, const QString& prefijo, const QStringList& lineas) {
    if (lineas.isEmpty())
        return;
    if (!archivo.Abierto() && archivo.Falla().isEmpty())
        archivo.Abrir(QDir(CarpetaAplicacion()).filePath(prefijo + m_sello));
    archivo.Escribir(lineas);
}

Archivos Escritor::Escritos() const {
    const auto nombre = [](const ArchivoCsv::Escritor& archivo) {
        return archivo.Abierto() ? archivo.Ruta() : QString();
    };
    return {nombre(m_deshacer), nombre(m_estadisticas), nombre(m_noReversibles)};
}

QString Escritor::Falla() const {
    for (const ArchivoCsv::Escritor* archivo : {&m_deshacer, &m_estadisticas, &m_noReversibles})
        if (!archivo->Falla().isEmpty())
            return archivo->Falla();
    return {};
}

QString Clave(const QString& actual, const QString& nuevo) {
    return actual.trimmed().toCaseFolded() + QLatin1Char('\n') + nuevo.trimmed().toCaseFolded();
}

QSet<QString> Hechos() {
    QSet<QString> hechos;
    const QDir carpeta(CarpetaAplicacion());
    for (const QString& nombre :
         carpeta.entryList({kDeshacer + QLatin1Char('*'), kNoReversibles + QLatin1Char('*')}, QDir::Files)) {
        // An undo file reads "nuevo,actual"; the other file "actual,nuevo,motivo".
        const bool vuelta = nombre.startsWith(kDeshacer);
        QStringList lineas;
        try {
            lineas = ArchivoTexto::LeerLineas(carpeta.filePath(nombre));
        } catch (const ErrorEjecucion&) {
            continue; // a record that cannot be read tells nothing
        }
        for (const QString& linea : std::as_const(lineas)) {
            const QStringList campos = LineaCsv::Campos(linea);
            if (campos.size() >= 2)
                hechos.insert(vuelta ? Clave(campos[1], campos[0]) : Clave(campos[0], campos[1]));
        }
    }
    return hechos;
}

} // namespace ArchivoDeshacer
