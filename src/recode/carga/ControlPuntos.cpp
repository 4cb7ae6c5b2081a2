#include "Planilla.h"

#include "Ado.h"
#include "Avance.h"
#include "Configuracion.h"
#include "DB_Dll.h"
#include "Funciones.h"
#include "InterfazOperador.h"
#include "Rutina.h"

namespace {
constexpr int TeclaEnter = 13;
} // namespace

void Planilla::CmdControlar_Click() {
    if (Operador().MsgBox(
            QStringLiteral("-Recuerde tener configurado el separador decimal. punto y separador de "
                           "miles, coma. En la solapa numero y moneda, de la configuracion "
                           "regional... -Desea continuar...?"),
            Estilo::SiNo + Estilo::Pregunta, QStringLiteral("Aviso al Operador")) != Respuesta::Si)
        return;
    InicializaGrid2();
    Rutina rutina(QStringLiteral("CmdControlar_Click"));
    ado::Recordset articulos;
    long tomados = 0;
    bool completo = rutina.Ejecutar({[&] {
        QString sql = QStringLiteral("SELECT * From V_MA_ARTICULOS WHERE idarticulo LIKE '%.%'");
        gDB().AbrirRecordset(sql, articulos, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    }});
    if (completo && articulos.State() != ado::adStateClosed) {
        Avance avance(QStringLiteral("Controlar codificación de Artículos"));
        while (completo && !articulos.IsEOF()) {
            completo =
                rutina.Ejecutar({[&] {
                                     const QString almacenado = Funciones::TextoCampo(
                                         articulos.Fields(QStringLiteral("IdArticulo")).Value);
                                     if (!almacenado.startsWith(QLatin1Char(' ')))
                                         return;
                                     ++tomados;
                                     AlineaCodigo(almacenado, articulos.Fields(QStringLiteral("ID")).Value);
                                     avance.Paso(almacenado.trimmed(), tomados);
                                 },
                                 [&] { articulos.MoveNext(); }});
        }
    }
    if (!completo)
        return;
    if (tomados == 0) {
        Operador().MsgBox(QStringLiteral("No hay datos para procesar!"), Estilo::Informacion,
                          QStringLiteral("Aviso al Operador!"));
        return;
    }
    Operador().MsgBox(
        QStringLiteral("Al utilizar puntuación en codigos de articulos, el sistema deberá confirara "
                       "como obligatorio el uso del punto como separador decimal"),
        Estilo::Informacion, QStringLiteral("Aviso al Operador"));
    ModGlobalIF::GrabaDfg(QStringLiteral("SimboloDecimal"), QStringLiteral("."), {}, false,
                          QStringLiteral("DATOS"), true);
}

// One row for a code stored with leading blanks: the trimmed code as current and as new
// code, entered through the editor. The row keeps the stored form, which is the article the
// run must address even when another article is stored as the trimmed code.
void Planilla::AlineaCodigo(const QString& almacenado, const QVariant& id) {
    const QString codigo = almacenado.trimmed();
    const int fila = m_fila;
    SetCol(Hoja::ColActual);
    MsflexGridEdt(TeclaEnter);
    Editor.Texto = codigo;
    CampoValida();
    SetCol(Hoja::ColNuevo);
    MsflexGridEdt(TeclaEnter);
    Editor.Texto = codigo;
    EditKeyCode(TeclaEnter);
    // The new row entered above has an empty, hidden editor set up for the current code:
    // this validation blanks that row.
    CampoValida();
    m_hoja.SetAlmacenado(fila, almacenado, id);
}
