#include "Planilla.h"

#include "ArchivoTexto.h"
#include "Avance.h"
#include "Funciones.h"
#include "InterfazOperador.h"
#include "LexicoSql.h"
#include "Rutina.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace {
constexpr int TeclaEnter = 13;
constexpr long LineasAnticipadas = 128; // two codes a line: two full statements

// CargandoArchivo holds from the start of a load to its end, however the load ends.
class Cargando {
public:
    explicit Cargando(Hoja& hoja) : m_hoja(hoja) { m_hoja.CargandoArchivo = true; }
    ~Cargando() { m_hoja.CargandoArchivo = false; }
    Cargando(const Cargando&) = delete;
    Cargando& operator=(const Cargando&) = delete;

private:
    Hoja& m_hoja;
};
} // namespace

void Planilla::CmdBuscar_Click() {
    if (Operador().MsgBox(QStringLiteral("¿Realmente desea cargar un archivo?"),
                          Estilo::SiNo + Estilo::Pregunta,
                          QStringLiteral("Aviso al Operador")) != Respuesta::Si)
        return;
    Cargando cargando(m_hoja);
    InicializaGrid2();
    Dialogo.Bandera = true;
    Dialogo.Titulo = QStringLiteral("Importación de Archivos");
    // Its own filter and folder: the dialog is shared with the report's save, which leaves the
    // report's name in it, and one Enter must never load a web page as pairs.
    Dialogo.Filtro = QStringLiteral("Pares (*.csv;*.txt)|*.csv;*.txt|Todos los archivos (*.*)|*.*|");
    Dialogo.Extension.clear();
    Dialogo.Archivo = m_carpetaPares;
    Dialogo.MostrarAbrir();
    if (Dialogo.Cancelado())
        return;
    m_carpetaPares = QFileInfo(Dialogo.Archivo).absolutePath();
    CargaLineas(Dialogo.Archivo);
}

void Planilla::CargaArchivo(const QString& ruta) {
    Cargando cargando(m_hoja);
    InicializaGrid2();
    CargaLineas(ruta);
}

void Planilla::CompruebaArchivo(const QString& ruta) {
    ArchivoTexto::CompruebaLectura(ruta, LimiteArchivo);
}

void Planilla::CargaLineas(const QString& ruta) {
    Rutina rutina(QStringLiteral("CmdBuscar_Click"));
    QStringList lineas;
    if (!rutina.Ejecutar({[&] { lineas = ArchivoTexto::LeerLineas(ruta, LimiteArchivo); }}))
        return;
    Avance avance(QStringLiteral("Importación de Archivos"));
    const long total = long(lineas.size());
    const auto olvida = qScopeGuard([this] { m_anticipados.clear(); });
    for (long numero = 0; numero < total; ++numero) {
        if (numero % LineasAnticipadas == 0)
            Anticipa(lineas, numero, LineasAnticipadas);
        const QString& linea = lineas.at(numero);
        const qsizetype coma = linea.indexOf(QLatin1Char(','));
        if (coma >= 0 && !rutina.Ejecutar({[&] { CargaPar(linea.left(coma), linea.mid(coma + 1)); }}))
            return;
        avance.Paso(linea.left(coma), numero + 1, total);
    }
}

void Planilla::Anticipa(const QStringList& lineas, long desde, long n) {
    QStringList codigos;
    for (const QString& linea : lineas.mid(desde, n)) {
        const qsizetype coma = linea.indexOf(QLatin1Char(','));
        if (coma < 0)
            continue;
        for (const QString& codigo : {linea.left(coma).trimmed(), linea.mid(coma + 1).trimmed()})
            // A code with a control character is left to the lookup of one code.
            if (!codigo.isEmpty() && !Funciones::TieneControl(codigo))
                codigos << codigo;
    }
    // As the lookup of one code asks, trimmed codes compared.
    m_anticipados = ConsultaPorCodigo::Consultar(codigos, [](const QString& codigo) {
        return QStringLiteral("ID, IDARTICULO, Descripcion, CodigoBarra FROM V_MA_ARTICULOS with(nolock) "
                              "WHERE LTRIM(RTRIM(IDARTICULO)) ='") +
               ado::sql::Comillas(codigo) + QLatin1Char('\'');
    });
}

// One pair, entered as typing would: the current code, then (when it was accepted) the new
// code; leaving the row commits the editor's text.
void Planilla::CargaPar(const QString& actual, const QString& nuevo) {
    m_hoja.SetTextMatrix(m_fila, Hoja::ColActual, actual);
    m_hoja.SetTextMatrix(m_fila, Hoja::ColNuevo, nuevo);
    SetCol(Hoja::ColActual);
    MsflexGridEdt(TeclaEnter);
    Editor.Texto = actual;
    m_hoja.CodigoInvalido = false;
    CampoValida();
    if (!m_hoja.CodigoInvalido) {
        SetCol(Hoja::ColNuevo);
        MsflexGridEdt(TeclaEnter);
        Editor.Texto = nuevo;
        CampoValida();
        // A new code the operator refused keeps its row as loaded, but out of the run.
        if (m_hoja.CodigoInvalido)
            m_hoja.SetTextMatrix(m_fila, Hoja::ColDescripcion, {});
    }
    ProximaFila();
}
