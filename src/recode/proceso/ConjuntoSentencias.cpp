/*
 * Builds the SQL text of each code pair's statement set as a list of strings, one statement per
 * entry, which Lote later joins with CR LF into one batch. A Constructor quotes the pair's codes
 * once through Literal and fills them into UPDATE and DELETE templates. The per-set functions list
 * those statements in the order the database runs them. Armar puts Apertura's opening in front.
 * Cuerpo leaves it out for a pair inside a group, which gets its opening from AbrirGrupo and its
 * savepoint from GuardarPar. No transaction is ended here: the caller sends ConfirmarConTriggers,
 * Deshacer or VolverPar.
 */
#include "ConjuntoSentencias.h"

#include "LexicoSql.h"

namespace ConjuntoSentencias {

namespace {

// The texts below are the ERP's own; their blanks are part of them.
class Constructor {
public:
    // The codes are quoted once, here, so every template below receives text whose quotes are
    // already doubled. For example, the code O'B goes between the template's quotes as O''B.
    explicit Constructor(const DatosPar& par)
        : m_actual(Literal(par.actual)), m_nuevo(Literal(par.nuevo)), m_rubro(Literal(par.rubro)) {}

    // "    UPDATE tabla SET columna = '{nuevo}' WHERE columna = '{actual}'"
    QString Mover(const QString& tabla, const QString& columna = QStringLiteral("IDARTICULO")) const {
        // The multi-argument arg fills %2 in both places with the same column. It substitutes in a
        // single pass, so a code that itself contains "%1" is not filled a second time.
        return QStringLiteral("    UPDATE %1 SET %2 = '%3' WHERE %2 = '%4'")
            .arg(tabla, columna, m_nuevo, m_actual);
    }
    QString BorrarNuevo(const QString& tabla) const {
        return QStringLiteral("    DELETE %1 WHERE IDARTICULO = '%2'").arg(tabla, m_nuevo);
    }
    QString BorrarActual(const QString& tabla) const {
        return QStringLiteral("    DELETE %1 WHERE IDARTICULO = '%2'").arg(tabla, m_actual);
    }
    // With conRubro, the new code and the rubro are written by the same UPDATE of the article
    // master; otherwise only the code moves, through Mover.
    QString RenombrarArticulo(bool conRubro) const {
        if (conRubro)
            return QStringLiteral("    UPDATE V_MA_ARTICULOS SET IDRUBRO = '%1', IDARTICULO = '%2' WHERE "
                                  "IDARTICULO = '%3'")
                .arg(m_rubro, m_nuevo, m_actual);
        return Mover(QStringLiteral("V_MA_ARTICULOS"));
    }
    QString RubroDelNuevo() const {
        return QStringLiteral("    UPDATE V_MA_ARTICULOS SET IDRUBRO = '%1' WHERE IDARTICULO = '%2'")
            .arg(m_rubro, m_nuevo);
    }
    QString Nuevo() const { return m_nuevo; }
    QString Actual() const { return m_actual; }

private:
    QString m_actual;
    QString m_nuevo;
    QString m_rubro;
};

// The triggers go off inside the transaction: on a server the switch is then the transaction's
// own, holding the table until the commit, so other sessions wait for it instead of writing
// without the triggers.
QStringList Apertura(Conjunto conjunto) {
    // The statistics set touches only the accumulator tables, so its opening leaves the article
    // master's triggers as they are.
    if (conjunto == Conjunto::Estadisticas)
        return {QStringLiteral("BEGIN TRANSACTION ")};
    return {QStringLiteral(" BEGIN TRANSACTION "),
            QStringLiteral(" ALTER TABLE V_MA_ARTICULOS DISABLE TRIGGER ALL ")};
}

QStringList Estadisticas(const Constructor& c) {
    return {c.Mover(QStringLiteral("AC_VENTASDIARIA")), c.Mover(QStringLiteral("AC_VENTASMES")),
            c.Mover(QStringLiteral("AC_COMPRASDIARIA")), c.Mover(QStringLiteral("AC_COMPRASMES"))};
}

// The article master row is renamed first; then every table that holds the old code is moved after
// it, in the listed order.
QStringList Renombre(const Constructor& c, const DatosPar& par, bool enSitio) {
    QStringList s;
    s << c.RenombrarArticulo(par.cargadoPorPrefijo) << c.Mover(QStringLiteral("AC_VENTASDIARIA"))
      << c.Mover(QStringLiteral("AC_VENTASMES")) << c.Mover(QStringLiteral("AC_COMPRASDIARIA"))
      << c.Mover(QStringLiteral("AC_COMPRASMES")) << c.Mover(QStringLiteral("V_MV_CPTEINSUMOS"))
      << c.Mover(QStringLiteral("C_MV_CPTEINSUMOS")) << c.Mover(QStringLiteral("V_MV_STOCK"))
      << c.Mover(QStringLiteral("V_MA_INSUMOS"))
      << c.Mover(QStringLiteral("V_MA_INSUMOS"), QStringLiteral("IDARTICULOINSUMO"));
    // Where the database finds the article itself under the new code, the new code's prices
    // and the old code's row are the article's own: deleting them would destroy it.
    if (!enSitio)
        s << c.BorrarNuevo(QStringLiteral("V_MA_Precios"))
          << c.BorrarNuevo(QStringLiteral("V_MA_Precios_Borrador"));
    // Outside the in-place case, the new code's prices were deleted just above, so the old code's
    // prices move into a code that holds none.
    s << c.Mover(QStringLiteral("V_MA_Precios")) << c.Mover(QStringLiteral("V_MA_Precios_Borrador"))
      << c.Mover(QStringLiteral("S_TA_EQUIV"));
    // Outside the in-place case, any article master row still under the old code after everything
    // has moved is deleted last.
    if (!enSitio)
        s << c.BorrarActual(QStringLiteral("V_MA_ARTICULOS"));
    return s;
}

// The old article's row is copied under the new code. The insumos, prices and equivalences then
// move to the new code, and the old code's equivalences and master row are deleted.
QStringList Copia(const Constructor& c, const DatosPar& par) {
    QStringList s;
    // The target columns are named, so the copy lines up whatever the table's column order.
    if (par.columnas.isEmpty())
        s << QStringLiteral("    INSERT INTO V_MA_ARTICULOS (IDARTICULO) SELECT '%1'  ").arg(c.Nuevo());
    else
        s << QStringLiteral("    INSERT INTO V_MA_ARTICULOS (IDARTICULO,%1) SELECT '%2',%1  ")
                 .arg(par.columnas, c.Nuevo());
    // The FROM line and the single blank are separate entries; FilasCambiadas::Sentencias joins
    // them back to the INSERT, because neither of them opens a statement.
    s << QStringLiteral("        FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(c.Actual())
      << QStringLiteral(" ");
    // The copy takes the old row's column values, so the new rubro is written by a separate UPDATE
    // after the INSERT.
    if (par.cargadoPorPrefijo)
        s << c.RubroDelNuevo();
    s << c.Mover(QStringLiteral("V_MA_INSUMOS"))
      << c.Mover(QStringLiteral("V_MA_INSUMOS"), QStringLiteral("IDARTICULOINSUMO"))
      << c.BorrarNuevo(QStringLiteral("V_MA_Precios"))
      << c.BorrarNuevo(QStringLiteral("V_MA_Precios_Borrador")) << c.Mover(QStringLiteral("V_MA_Precios"))
      << c.Mover(QStringLiteral("V_MA_Precios_Borrador")) << c.Mover(QStringLiteral("S_TA_EQUIV"))
      << c.BorrarActual(QStringLiteral("S_TA_EQUIV")) << c.BorrarActual(QStringLiteral("V_MA_ARTICULOS"));
    return s;
}

// The new code already has its own article, so no master row is created or renamed. Insumos and
// prices move, the new code's prices giving way to the old code's, and then the old code's rows
// are deleted.
QStringList Fusion(const Constructor& c) {
    QStringList s;
    s << c.Mover(QStringLiteral("V_MA_INSUMOS"))
      << c.Mover(QStringLiteral("V_MA_INSUMOS"), QStringLiteral("IDARTICULOINSUMO"))
      << c.BorrarNuevo(QStringLiteral("V_MA_Precios"))
      << c.BorrarNuevo(QStringLiteral("V_MA_Precios_Borrador")) << c.Mover(QStringLiteral("V_MA_Precios"))
      << c.Mover(QStringLiteral("V_MA_Precios_Borrador")) << c.BorrarActual(QStringLiteral("S_TA_EQUIV"))
      << c.BorrarActual(QStringLiteral("V_MA_ARTICULOS")) << c.BorrarActual(QStringLiteral("V_MA_PRECIOS"))
      << c.BorrarActual(QStringLiteral("V_MA_Precios_Borrador"));
    return s;
}

} // namespace

QString Nombre(Conjunto conjunto) {
    switch (conjunto) {
    case Conjunto::Estadisticas:
        return QStringLiteral("estadisticas");
    case Conjunto::Renombre:
        return QStringLiteral("renombre");
    case Conjunto::RenombreEnSitio:
        return QStringLiteral("renombre (mismo articulo)");
    case Conjunto::Copia:
        return QStringLiteral("copia");
    case Conjunto::Fusion:
        return QStringLiteral("fusion");
    }
    // Reached only for a value outside the enumerators; the name is then empty.
    return {};
}

QString Literal(const QString& texto) {
    return ado::sql::Comillas(texto);
}

QStringList Armar(Conjunto conjunto, const DatosPar& par) {
    return Apertura(conjunto) + Cuerpo(conjunto, par);
}

QStringList Cuerpo(Conjunto conjunto, const DatosPar& par) {
    const Constructor c(par);
    switch (conjunto) {
    case Conjunto::Estadisticas:
        return Estadisticas(c);
    case Conjunto::Renombre:
        return Renombre(c, par, false);
    case Conjunto::RenombreEnSitio:
        return Renombre(c, par, true);
    case Conjunto::Copia:
        return Copia(c, par);
    case Conjunto::Fusion:
        return Fusion(c);
    }
    return {};
}

// Every statement, the first included, gets a CR LF before it, so the batch starts with one. For
// example, {"A","B"} gives "\r\nA\r\nB".
QString Lote(const QStringList& sentencias) {
    QString lote;
    for (const QString& sentencia : sentencias)
        lote += QStringLiteral("\r\n") + sentencia;
    return lote;
}

QString Confirmar() {
    return QStringLiteral(" COMMIT TRANSACTION");
}

QString ConfirmarConTriggers() {
    // mid(2) drops Lote's leading CR LF, leaving " ALTER TABLE V_MA_ARTICULOS ENABLE TRIGGER ALL
    // \r\n COMMIT TRANSACTION".
    return Lote({HabilitarTriggers(), Confirmar()}).mid(2);
}

QString Deshacer() {
    return QStringLiteral("ROLLBACK TRANSACTION");
}

QString AbrirGrupo() {
    // The copy's opening is the full one: BEGIN TRANSACTION followed by the article master's
    // triggers switched off.
    return Lote(Apertura(Conjunto::Copia)).mid(2);
}

QString GuardarPar() {
    return QStringLiteral("SAVE TRANSACTION PAR");
}

QString VolverPar() {
    return QStringLiteral("ROLLBACK TRANSACTION PAR");
}

QString HabilitarTriggers() {
    return QStringLiteral(" ALTER TABLE V_MA_ARTICULOS ENABLE TRIGGER ALL ");
}

} // namespace ConjuntoSentencias
