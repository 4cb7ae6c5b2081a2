#pragma once

#include <QString>
#include <QStringList>

// The statement sets of the recode run: one batch per code pair, chosen by the run.
namespace ConjuntoSentencias {

enum class Conjunto {
    Estadisticas,    // only the sales and purchase accumulators
    Renombre,        // a change of case: the article is renamed in place with everything under it
    RenombreEnSitio, // the same where the database already finds the article under the new code
    Copia,           // a new code: the article is copied under it and the old one deleted
    Fusion,          // an existing new code: the old article is merged into it
};

// What the operator reads for each set.
QString Nombre(Conjunto conjunto);

struct DatosPar {
    QString actual;   // the code as stored in the article master
    QString nuevo;    // the new code, trimmed and cut to 25 characters
    QString rubro;    // the rubro the article takes (SentenciasPar::Rubro); used when cargadoPorPrefijo
    QString columnas; // the article master's columns except its key and identity, "a,b,c"
    bool cargadoPorPrefijo = false;
};

// A text literal's inside: every quote doubled (the data layer's Comillas).
QString Literal(const QString& texto);

// The statements of the set, in order: the transaction's opening, then (but for the
// statistics) the article master's triggers switched off inside it. The transaction is left
// open: the run ends it with ConfirmarConTriggers or its rollback.
QStringList Armar(Conjunto conjunto, const DatosPar& par);

// The same without the statements that open the pair's transaction and switch the article
// master's triggers off: inside a group's transaction, a pair sends GuardarPar and these.
QStringList Cuerpo(Conjunto conjunto, const DatosPar& par);

// The batch sent for a statement list: every statement preceded by CR LF.
QString Lote(const QStringList& sentencias);

// The statements that end a pair.
QString Confirmar();            // " COMMIT TRANSACTION"
QString Deshacer();             // "ROLLBACK TRANSACTION"
QString HabilitarTriggers();    // " ALTER TABLE V_MA_ARTICULOS ENABLE TRIGGER ALL "
QString ConfirmarConTriggers(); // both, in one batch: the triggers back on, then the commit

// Grouped pairs: one transaction for the group, with the triggers off once (ended by
// ConfirmarConTriggers), and each pair inside the savepoint PAR, the first statement of the
// pair's batch.
QString AbrirGrupo(); // the copy's opening: BEGIN TRANSACTION, triggers off
QString GuardarPar(); // "SAVE TRANSACTION PAR"
QString VolverPar();  // "ROLLBACK TRANSACTION PAR"

} // namespace ConjuntoSentencias
