#pragma once

#include "VentanasConsulta.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The one object through which the program asks the operator to pick rows of a table: the
// caller sets the returned column (and further columns, or check boxes), calls ConsultaSearch
// with a table or a statement, and reads the choice in ValorDevuelto and Valores.
class Lib_ClsCons3 {
public:
    Lib_ClsCons3(); // defaults from the configuration table
    ~Lib_ClsCons3();
    Lib_ClsCons3(const Lib_ClsCons3&) = delete;
    Lib_ClsCons3& operator=(const Lib_ClsCons3&) = delete;

    // Properties, in declared order.
    QVariant StkNivel1;
    QVariant StkNivel2;
    QVariant StkNivel3;
    QVariant StkNivel4;
    QString MuestraStock;
    std::optional<QStringList> CmpsDevueltos = QStringList{};
    std::optional<QVariantList> Valores = QVariantList{};
    std::optional<QVariantList> Cantidades;
    bool Checks = false;
    QVariant ValorDevuelto;
    QString gConnString;
    QString gRutaMascaraConsultas;
    bool gUsarMascarasConsultas = false;
    bool UsaCantidades = false;
    QString CampoDevuelto;

    // SQL: a table or view name, or a whole SELECT. Devueltos (may be null): the names of
    // further columns to return; emptied and set to null afterwards. Clave: initial text of the
    // first search box. CampoBusqueda (in/out): search and order column, filled in when empty.
    // Where (in/out): an extra condition, rewritten to its parenthesised form.
    // SentenciaOpcional: the statement of the table-columns path. TreeView: the family tree.
    // ValoresDefault: values whose rows start checked.
    void ConsultaSearch(QString SQL, std::optional<QStringList>* Devueltos = nullptr,
                        const QString& Clave = {}, QString* CampoBusqueda = nullptr, QString* Where = nullptr,
                        const QString& SentenciaOpcional = {}, bool TreeView = false,
                        const QString& ValoresDefault = {});

    // Pickers over texts. CheckOpciones: each option's first character is its initial state
    // ("1" checked) and the rest is shown; the checked texts come back in Valores; the result is
    // always null. MenuOpciones: the chosen option's text, "" when cancelled.
    QVariant CheckOpciones(const QString& Titulo, const QVariant& CmpsDevueltos, const QStringList& Opc);
    QString MenuOpciones(const QString& Titulo, const QStringList& Opc);

private:
    // The statement of a call (steps 3 to 5); nothing when the call ends with the message.
    std::optional<QString> Sentencia(const QString& SQL, QString& CampoBusqueda, const QString& Where,
                                     const QString& SentenciaOpcional, long limite);
    std::optional<QString> SentenciaMascara(const QString& SQL, QString& CampoBusqueda, const QString& Where,
                                            const QString& SentenciaOpcional, long limite);
    QString SentenciaColumnas(const QString& tabla, QString& CampoBusqueda, const QString& Where,
                              const QString& SentenciaOpcional, long limite);
    void MuestraLista(const QString& sentencia, std::optional<QStringList>* Devueltos, const QString& Clave,
                      const QString& CampoBusqueda, const QString& ValoresDefault);
    void MuestraArbol(const QString& sentencia);
    PropiedadesLista MuestraOpciones(const QString& Titulo, const QStringList& Opc, bool marcas);

    bool m_usaConsultaLike = false;
};

// The program's one lookup object, created on first use.
Lib_ClsCons3& gConsulta();
