#include "Plan.h"

#include "Ado.h"
#include "ArchivoDeshacer.h"
#include "DB_Dll.h"
#include "ErrorEjecucion.h"
#include "Funciones.h"

#include <QMultiHash>
#include <QSet>
#include <algorithm>

using ConjuntoSentencias::Conjunto;

namespace {

QString ListaFilas(const QList<int>& filas) {
    QStringList textos;
    for (const int fila : filas)
        textos << QString::number(fila);
    return textos.join(QStringLiteral(", "));
}

} // namespace

bool Plan::Fila::Completa() const {
    return !actual.isEmpty() && !nuevo.isEmpty() && !descripcion.isEmpty();
}

QList<Plan::Articulo> Plan::Articulos(const QString& condicion) {
    QString consulta = QStringLiteral("select id, idarticulo from v_ma_articulos where ") + condicion;
    ado::Recordset encontrados;
    gDB().AbrirRecordsetSinAviso(consulta, encontrados);
    const QList<Articulo> articulos = Leer(encontrados);
    gDB().CierraRecordset(encontrados);
    return articulos;
}

QList<Plan::Articulo> Plan::Leer(ado::Recordset& registros) {
    QList<Articulo> articulos;
    if (registros.State() == ado::adStateClosed)
        return articulos;
    for (; !registros.IsEOF(); registros.MoveNext())
        articulos.append({registros.Fields(0).Value, Funciones::TextoCampo(registros.Fields(1).Value)});
    return articulos;
}

QString Plan::Codigo(const QString& codigo) {
    return QStringLiteral("idarticulo = '%1'").arg(ConjuntoSentencias::Literal(codigo));
}

Plan Plan::Armar(const Hoja& hoja, const Opciones& opciones) {
    Plan plan;
    for (int numero = 1; numero < hoja.Rows(); ++numero) {
        Fila fila;
        fila.fila = numero;
        fila.linea = hoja.LineaArchivo(numero);
        fila.actual = hoja.TextMatrix(numero, Hoja::ColActual).trimmed();
        fila.descripcion = hoja.TextMatrix(numero, Hoja::ColDescripcion).trimmed();
        fila.nuevo = hoja.TextMatrix(numero, Hoja::ColNuevo).trimmed();
        if (const QString literal = hoja.NuevoLiteral(numero); !literal.isEmpty())
            fila.nuevo = literal;
        if (fila.actual.isEmpty() && fila.nuevo.isEmpty())
            continue;
        fila.almacenado = hoja.Almacenado(numero);
        if (fila.almacenado.isEmpty())
            fila.almacenado = fila.actual;
        fila.id = hoja.IdArticulo(numero);
        fila.porPrefijo = hoja.PorPrefijo(numero);
        fila.rubro = hoja.Rubro(numero);
        fila.rubroDevuelto = hoja.RubroDevuelto(numero);
        fila.fusionAprobada = !hoja.NuevoAprobado(numero).isEmpty();
        fila.nuevoLibre = !hoja.NuevoLibre(numero).isEmpty();
        // Statistics are moved from under a code, which need not be an article's: the ones a copy
        // left under the code it took away, or those a statistics undo file moves back.
        const bool sinArticulo = opciones.soloEstadisticas && !fila.actual.isEmpty() && !fila.nuevo.isEmpty();
        const QString error = hoja.ErrorConsulta(numero);
        if (!error.isEmpty()) {
            fila.estado = Estado::Fallido;
            fila.motivo = error;
        } else if (!fila.Completa() && !sinArticulo) {
            fila.estado = Estado::Omitido;
            fila.motivo = fila.actual.isEmpty()  ? QStringLiteral("falta el código actual")
                          : fila.nuevo.isEmpty() ? QStringLiteral("falta el código nuevo")
                                                 : QStringLiteral("artículo inexistente (sin descripción)");
        }
        plan.m_indice.insert(numero, int(plan.m_filas.size()));
        plan.m_filas.append(fila);
    }
    plan.Cargadas(opciones.rechazadas);
    plan.Intrinsecos();
    plan.Hechos();
    plan.Conflictos();
    plan.Consultar(opciones);
    return plan;
}

void Plan::Rechazar(Fila& fila, const QString& motivo) {
    if (fila.estado != Estado::Listo)
        return; // the first reason stands
    fila.estado = Estado::Rechazado;
    fila.motivo = motivo;
}

void Plan::Intrinsecos() {
    for (Fila& fila : m_filas) {
        // Only the new code: an article stored with a control character must be able to get a
        // sound code.
        if (Funciones::TieneControl(fila.nuevo))
            Rechazar(fila, QStringLiteral("código inválido: tiene caracteres de control"));
        // Cut to the column's width it could become another article's code, or one with
        // trailing blanks.
        else if (fila.nuevo.size() > LargoCodigo)
            Rechazar(fila, QStringLiteral("el código nuevo tiene más de %1 caracteres").arg(LargoCodigo));
        else if (fila.almacenado == fila.nuevo)
            Rechazar(fila, QStringLiteral("el código nuevo es igual al actual"));
    }
}

void Plan::Cargadas(const QMap<int, QString>& rechazadas) {
    for (auto it = rechazadas.cbegin(); it != rechazadas.cend(); ++it) {
        const auto indice = m_indice.constFind(it.key());
        if (indice == m_indice.cend())
            continue;
        Fila& fila = m_filas[*indice];
        // A change of case only names the article itself: it runs as a rename, whatever was
        // answered about the new code's existence.
        const bool mismoArticulo =
            fila.almacenado.trimmed().compare(fila.nuevo.trimmed(), Qt::CaseInsensitive) == 0;
        if (fila.estado == Estado::Omitido && fila.id.isValid()) {
            // Its description was taken away for the refusal only.
            fila.estado = Estado::Listo;
            fila.motivo.clear();
        }
        if (!mismoArticulo)
            Rechazar(fila, it.value());
    }
}

// A row that does not run now because an earlier run already did what it asks: its current
// code is gone (or already is the new code) and an undo file holds the pair.
void Plan::Hechos() {
    const auto candidata = [](const Fila& f) {
        return (f.estado == Estado::Omitido && !f.actual.isEmpty() && !f.nuevo.isEmpty() &&
                f.descripcion.isEmpty()) ||
               (f.estado == Estado::Rechazado && f.almacenado == f.nuevo);
    };
    if (std::none_of(m_filas.cbegin(), m_filas.cend(), candidata))
        return;
    const QSet<QString> hechos = ArchivoDeshacer::Hechos();
    for (Fila& fila : m_filas) {
        if (candidata(fila) && hechos.contains(ArchivoDeshacer::Clave(fila.actual, fila.nuevo))) {
            fila.estado = Estado::Hecho;
            fila.motivo = QStringLiteral("ya recodificado");
        }
    }
}

// Only rows that will run are compared: a row that never runs (unknown, refused, its lookup
// failed) must not keep a valid row from running.
void Plan::Conflictos() {
    const auto claveActual = [](const Fila& f) {
        return f.id.isValid() ? QStringLiteral("#") + f.id.toString()
                              : QStringLiteral("=") + f.almacenado.trimmed().toCaseFolded();
    };
    const auto claveNuevo = [](const Fila& f) { return f.nuevo.toCaseFolded(); };

    QList<int> participantes;
    QHash<QString, int> primera; // actual and new code -> first row index
    for (int i = 0; i < m_filas.size(); ++i) {
        Fila& f = m_filas[i];
        if (f.estado != Estado::Listo)
            continue;
        const QString clave = claveActual(f) + QLatin1Char('\n') + claveNuevo(f);
        const auto igual = primera.constFind(clave);
        if (igual != primera.cend()) {
            // The same line again: the first one does what the operator meant.
            Rechazar(f, QStringLiteral("fila repetida: igual a la %1").arg(NombreFila(m_filas[*igual])));
            continue;
        }
        primera.insert(clave, i);
        participantes.append(i);
    }

    QMultiHash<QString, int> porActual, porNuevo, porCodigoActual;
    for (const int i : participantes) {
        porActual.insert(claveActual(m_filas[i]), i);
        porNuevo.insert(claveNuevo(m_filas[i]), i);
        porCodigoActual.insert(m_filas[i].almacenado.trimmed().toCaseFolded(), i);
        porCodigoActual.insert(m_filas[i].actual.toCaseFolded(), i);
    }
    const auto otras = [&](const QMultiHash<QString, int>& indice, const QString& clave, int i) {
        QList<int> filas;
        for (auto it = indice.constFind(clave); it != indice.cend() && it.key() == clave; ++it)
            if (*it != i && !filas.contains(m_filas[*it].fila))
                filas.prepend(m_filas[*it].fila);
        std::sort(filas.begin(), filas.end());
        return filas;
    };
    for (const int i : participantes) {
        Fila& f = m_filas[i];
        if (const QList<int> filas = otras(porActual, claveActual(f), i); !filas.isEmpty())
            Rechazar(f,
                     QStringLiteral("el artículo actual también está en la fila %1").arg(ListaFilas(filas)));
        if (const QList<int> filas = otras(porNuevo, claveNuevo(f), i); !filas.isEmpty())
            Rechazar(f, QStringLiteral("el código nuevo también está en la fila %1").arg(ListaFilas(filas)));
        // A chain or a swap: run in order, a pair would merge into an article another pair
        // made or is about to move away.
        if (const QList<int> filas = otras(porCodigoActual, claveNuevo(f), i); !filas.isEmpty()) {
            Rechazar(f, QStringLiteral("el código nuevo es el actual de la fila %1").arg(ListaFilas(filas)));
            for (const int otra : filas)
                Rechazar(m_filas[m_indice.value(otra)],
                         QStringLiteral("el código actual es el nuevo de la fila %1").arg(f.fila));
        }
    }
}

// What the database holds under the codes of rows [desde, desde + n) the plan must ask for, in
// a few statements; a code left out is asked for alone.
QHash<QString, ConsultaPorCodigo::Filas> Plan::Anticipa(qsizetype desde, qsizetype n) const {
    QStringList codigos;
    for (const Fila& fila : m_filas.mid(desde, n)) {
        if (fila.estado != Estado::Listo)
            continue;
        if (!fila.id.isValid())
            codigos << fila.almacenado;
        if (!fila.nuevoLibre)
            codigos << fila.nuevo;
    }
    return ConsultaPorCodigo::Consultar(codigos, [](const QString& codigo) {
        return QStringLiteral("id, idarticulo from v_ma_articulos where ") + Codigo(codigo);
    });
}

void Plan::Consultar(const Opciones& opciones) {
    constexpr qsizetype kFilasAnticipadas = 1024;
    QHash<QString, ConsultaPorCodigo::Filas> anticipados;
    const auto articulos = [&](const QString& codigo) {
        const auto hallados = anticipados.constFind(codigo);
        if (hallados == anticipados.cend())
            return Articulos(Codigo(codigo));
        QList<Articulo> lista;
        for (const QVariantList& valores : *hallados)
            lista.append({valores.at(0), Funciones::TextoCampo(valores.at(1))});
        return lista;
    };
    for (qsizetype i = 0; i < m_filas.size(); ++i) {
        Fila& fila = m_filas[i];
        if (!opciones.soloEstadisticas && i % kFilasAnticipadas == 0)
            anticipados = Anticipa(i, kFilasAnticipadas);
        if (fila.estado != Estado::Listo)
            continue;
        if (opciones.soloEstadisticas) {
            fila.conjunto = Conjunto::Estadisticas;
            continue;
        }
        try {
            if (!fila.id.isValid()) {
                for (const Articulo& a : articulos(fila.almacenado))
                    if (!fila.id.isValid() || a.codigo == fila.almacenado)
                        fila.id = a.id;
                if (!fila.id.isValid()) {
                    fila.estado = Estado::Fallido;
                    fila.motivo =
                        QStringLiteral("cambió desde la validación: el artículo actual ya no existe");
                    continue;
                }
            }
            bool hallado = false;
            // A code free at validation is not asked for again: should it have been taken
            // since, the pair's read-back inside its transaction refuses it.
            for (const Articulo& a : fila.nuevoLibre ? QList<Articulo>() : articulos(fila.nuevo)) {
                hallado = true;
                // The same article is decided by its identity, never by its text: a collation
                // may find the article itself under the new code.
                if (a.id != fila.id)
                    fila.idNuevo = a.id;
            }
            if (fila.idNuevo.isValid())
                fila.conjunto = Conjunto::Fusion;
            else if (hallado)
                fila.conjunto = Conjunto::RenombreEnSitio;
            else if (fila.almacenado.trimmed().compare(fila.nuevo.trimmed(), Qt::CaseInsensitive) == 0)
                fila.conjunto = Conjunto::Renombre;
            else
                fila.conjunto = Conjunto::Copia;
        } catch (const ErrorEjecucion& error) {
            fila.estado = Estado::Fallido;
            fila.motivo = error.Description();
            continue;
        }
        if (fila.conjunto == Conjunto::Fusion && !fila.fusionAprobada && !opciones.permiteExistentes)
            Rechazar(fila, QStringLiteral("el código nuevo ya existe y no se aceptó la fusión"));
    }
    // The same chain as by text, for codes the database takes as equal.
    QHash<QString, int> porId; // the current articles' IDs -> worksheet row
    for (const Fila& fila : std::as_const(m_filas))
        if (fila.id.isValid() && fila.estado == Estado::Listo)
            porId.insert(fila.id.toString(), fila.fila);
    for (Fila& fila : m_filas) {
        if (fila.estado != Estado::Listo || !fila.idNuevo.isValid())
            continue;
        const int otra = porId.value(fila.idNuevo.toString());
        if (otra == 0)
            continue;
        Rechazar(fila, QStringLiteral("el código nuevo es el actual de la fila %1").arg(otra));
        Rechazar(m_filas[m_indice.value(otra)],
                 QStringLiteral("el código actual es el nuevo de la fila %1").arg(fila.fila));
    }
}

const Plan::Fila* Plan::Buscar(int fila) const {
    const auto it = m_indice.constFind(fila);
    return it == m_indice.cend() ? nullptr : &m_filas[*it];
}

int Plan::Cuantos(Estado estado) const {
    return int(
        std::count_if(m_filas.cbegin(), m_filas.cend(), [&](const Fila& f) { return f.estado == estado; }));
}

int Plan::Cuantos(Conjunto conjunto) const {
    return int(std::count_if(m_filas.cbegin(), m_filas.cend(), [&](const Fila& f) {
        return f.estado == Estado::Listo && f.conjunto == conjunto;
    }));
}

QString Plan::LineaRechazo(const Fila& fila) {
    QString motivo = fila.motivo;
    if (!motivo.isEmpty())
        motivo[0] = motivo[0].toUpper();
    return fila.actual + QStringLiteral(", ") + motivo + QStringLiteral(": no se recodifica");
}

QString Plan::NombreFila(const Fila& fila) {
    return fila.linea > 0 ? QStringLiteral("fila %1 (línea %2)").arg(fila.fila).arg(fila.linea)
                          : QStringLiteral("fila %1").arg(fila.fila);
}

QString Plan::TextoConflictos() const {
    constexpr int kMostradas = 20;
    QStringList lineas;
    int resto = 0;
    for (const Fila& f : m_filas) {
        if (f.estado != Estado::Rechazado && f.estado != Estado::Fallido)
            continue;
        if (lineas.size() == kMostradas) {
            ++resto;
            continue;
        }
        QString nombre = NombreFila(f);
        nombre[0] = nombre[0].toUpper();
        lineas << QStringLiteral("%1: %2 -> %3: %4").arg(nombre, f.actual, f.nuevo, f.motivo);
    }
    if (lineas.isEmpty())
        return {};
    if (resto > 0)
        lineas << QStringLiteral("... y %1 filas más.").arg(resto);
    return QStringLiteral("No se puede recodificar: corrija o quite estas filas antes de grabar.\n\n") +
           lineas.join(QLatin1Char('\n'));
}

QString Plan::TextoConfirmacion(bool soloEstadisticas) const {
    const int listos = Cuantos(Estado::Listo);
    QString texto;
    if (soloEstadisticas) {
        texto = QStringLiteral("\"Solo estadisticas\" está marcado: se moverán SOLO las estadísticas de "
                               "ventas y compras de %1; los artículos, precios e insumos no cambian.")
                    .arg(Funciones::Cuantos(listos, u"par", u"pares"));
    } else {
        texto = QStringLiteral("Se recodificarán %1: %2 a un código nuevo, %3 y %4 con un artículo existente "
                               "(el artículo actual se borra).")
                    .arg(Funciones::Cuantos(listos, u"par", u"pares"),
                         Funciones::Cuantos(Cuantos(Conjunto::Copia), u"copia", u"copias"),
                         Funciones::Cuantos(Cuantos(Conjunto::Renombre) + Cuantos(Conjunto::RenombreEnSitio),
                                            u"renombre", u"renombres"),
                         Funciones::Cuantos(Cuantos(Conjunto::Fusion), u"fusión", u"fusiones"));
    }
    if (const int omitidas = Cuantos(Estado::Omitido); omitidas > 0)
        texto += u'\n' +
                 Funciones::Cuantos(omitidas, u"fila incompleta no se recodifica",
                                    u"filas incompletas no se recodifican") +
                 QStringLiteral(" (la fila coloreada dice por qué).");
    return texto + QStringLiteral("\n\n¿Desea continuar?");
}
