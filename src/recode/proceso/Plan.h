#pragma once

#include "ConjuntoSentencias.h"
#include "ConsultaPorCodigo.h"
#include "Hoja.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>

namespace ado {
class Recordset;
}

// The worksheet checked as a whole before any pair runs. Every row gets the article as
// validated (its stored code and ID), the set decided for it, and the rows it conflicts with.
// The confirmation, the run and the batch command's report all read this one plan; the run
// never decides a pair's set again, it only checks that the database still matches it.
class Plan {
public:
    enum class Estado {
        Listo,     // to be recoded with its set
        Rechazado, // refused before the run: a conflict or an invalid code
        Omitido,   // incomplete: a code or the description is missing
        Fallido,   // its codes could not be looked up
        Hecho,     // an earlier run committed it (its undo files say so): nothing left to do
    };

    struct Fila {
        int fila = 0;
        int linea = 0;  // the pairs file's line (Hoja::LineaArchivo)
        QString actual; // trimmed, as the operator gave them
        QString descripcion;
        QString nuevo;      // trimmed too, but for a quoted field's blanks (Hoja::NuevoLiteral)
        QString almacenado; // the current article's code as stored, and its identity
        QVariant id;
        QVariant idNuevo; // the existing article a merge goes into
        bool porPrefijo = false;
        QString rubro;               // the article's rubro as the prefix load read it (Hoja::Rubro)
        QString rubroDevuelto;       // the rubro an undo file's line gives back (Hoja::RubroDevuelto)
        bool fusionAprobada = false; // the operator accepted the new code's existence
        bool nuevoLibre = false;     // validation found no article under the new code
        std::optional<ConjuntoSentencias::Conjunto> conjunto;
        Estado estado = Estado::Listo;
        QString motivo; // why it is not Listo
        bool Completa() const;
    };

    struct Opciones {
        bool soloEstadisticas = false;
        bool permiteExistentes = false; // every existing new code is accepted as a merge
        QMap<int, QString> rechazadas;  // worksheet rows refused at loading, with the reason
    };

    static constexpr int LargoCodigo = 25;

    // Reads the worksheet's rows, checks them against each other and asks the database what
    // each new code is (a statement for up to 128 codes; none for statistics only).
    static Plan Armar(const Hoja& hoja, const Opciones& opciones);

    const QList<Fila>& Filas() const { return m_filas; }
    const Fila* Buscar(int fila) const; // the plan's row for a worksheet row; null when empty
    int Cuantos(Estado estado) const;
    int Cuantos(ConjuntoSentencias::Conjunto conjunto) const; // among the rows to be recoded

    // For the operator before the run: the rows that keep it from starting (refused or whose
    // lookup failed), one a line; and the question that shows what the run will do.
    QString TextoConflictos() const;
    QString TextoConfirmacion(bool soloEstadisticas) const;

    // The error file's line for a row refused before the run.
    static QString LineaRechazo(const Fila& fila);
    // "fila N", and the pairs file's line beside it when the row came from one.
    static QString NombreFila(const Fila& fila);

    // The article master's rows (identity and stored code) that a condition finds; a failure
    // is raised to the caller. Codigo(c) is the condition "the code equals c".
    struct Articulo {
        QVariant id;
        QString codigo;
    };
    static QList<Articulo> Articulos(const QString& condicion);
    static QList<Articulo> Leer(ado::Recordset& registros); // rows of (id, code)
    static QString Codigo(const QString& codigo);

private:
    void Intrinsecos();
    void Cargadas(const QMap<int, QString>& rechazadas);
    void Hechos();
    void Conflictos();
    QHash<QString, ConsultaPorCodigo::Filas> Anticipa(qsizetype desde, qsizetype n) const;
    void Consultar(const Opciones& opciones);
    void Rechazar(Fila& fila, const QString& motivo);

    QList<Fila> m_filas;
    QHash<int, int> m_indice; // worksheet row -> m_filas index
};
