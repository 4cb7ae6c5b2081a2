#include "Planilla.h"

#include "ArchivoPares.h"
#include "Avance.h"
#include "ErrorEjecucion.h"
#include "Funciones.h"
#include "InterfazOperador.h"
#include "LexicoSql.h"
#include "Rutina.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>

namespace {
constexpr int TeclaEnter = 13;
constexpr long LineasAnticipadas = 128; // two codes a line: two full statements
constexpr int MaximoNombradas = 100;    // lines without a pair named in one message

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
    Dialogo.Filtro = QStringLiteral(
        "Pares (*.csv;*.txt;*.xlsx;*.ods)|*.csv;*.txt;*.xlsx;*.ods|Todos los archivos (*.*)|*.*|");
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
    const ArchivoPares::Contenido contenido = ArchivoPares::Leer(ruta, LimiteArchivo);
    if (contenido.Pares() == 0)
        throw ErrorEjecucion(75, SinPares(ruta, contenido));
}

void Planilla::CargaLineas(const QString& ruta) {
    Rutina rutina(QStringLiteral("CmdBuscar_Click"));
    ArchivoPares::Contenido contenido;
    m_carga = {};
    // A file that could not be read has been reported; Ignore loads nothing either.
    if (!rutina.Ejecutar({[&] { contenido = ArchivoPares::Leer(ruta, LimiteArchivo); }}) ||
        rutina.UltimoError())
        return;
    const QList<ArchivoPares::Linea>& lineas = contenido.lineas;
    m_carga.lineas = int(lineas.size());
    QStringList omitidas;
    Avance avance(QStringLiteral("Importación de Archivos"));
    const long total = long(lineas.size());
    const auto olvida = qScopeGuard([this] { m_anticipados.clear(); });
    bool primera = true;
    for (long numero = 0; numero < total; ++numero) {
        if (numero % LineasAnticipadas == 0)
            Anticipa(lineas, numero, LineasAnticipadas);
        const ArchivoPares::Linea& linea = lineas.at(numero);
        if (linea.par.blanca)
            continue;
        const bool encabezado = primera && linea.par.motivo.isEmpty() && Encabezado(linea.par);
        primera = false;
        if (encabezado) {
            omitidas << QStringLiteral("Línea %1: encabezado, no se carga.").arg(linea.numero);
            continue;
        }
        if (!linea.par.motivo.isEmpty()) {
            omitidas << QStringLiteral("Línea %1: rechazada: %2.").arg(linea.numero).arg(linea.par.motivo);
            ++m_carga.rechazadas;
            continue;
        }
        if (!rutina.Ejecutar({[&] { CargaPar(linea.par, linea.numero); }}))
            return;
        ++m_carga.pares;
        avance.Paso(linea.par.actual, numero + 1, total);
    }
    if (m_carga.pares == 0)
        Operador().MsgBox(SinPares(ruta, contenido), Estilo::Critico,
                          QStringLiteral("Importación de Archivos"));
    else if (!contenido.avisos.isEmpty() || !omitidas.isEmpty())
        Operador().MsgBox(Resumen(contenido.avisos, omitidas),
                          m_carga.rechazadas > 0 ? Estilo::Exclamacion : Estilo::Informacion,
                          QStringLiteral("Importación de Archivos"));
}

QString Planilla::Resumen(const QStringList& avisos, const QStringList& omitidas) const {
    QStringList texto = avisos;
    texto << omitidas.mid(0, MaximoNombradas);
    if (omitidas.size() > MaximoNombradas)
        texto << QStringLiteral("... y %1 líneas más sin par.").arg(omitidas.size() - MaximoNombradas);
    texto << QStringLiteral("Líneas: %1; pares cargados: %2; rechazadas: %3.")
                 .arg(m_carga.lineas)
                 .arg(m_carga.pares)
                 .arg(m_carga.rechazadas);
    return texto.join(QLatin1Char('\n'));
}

QString Planilla::SinPares(const QString& ruta, const ArchivoPares::Contenido& contenido) {
    QStringList texto{
        QStringLiteral("El archivo %1 no tiene ningún par de códigos: no se carga nada.").arg(ruta)};
    texto << contenido.avisos;
    int nombradas = 0;
    for (const ArchivoPares::Linea& linea : contenido.lineas)
        if (!linea.par.motivo.isEmpty() && nombradas++ < MaximoNombradas)
            texto << QStringLiteral("Línea %1: %2.").arg(linea.numero).arg(linea.par.motivo);
    if (contenido.lineas.isEmpty())
        texto << QStringLiteral("El archivo está vacío.");
    return texto.join(QLatin1Char('\n'));
}

// A first line of column titles: neither code is an article, and it holds a title's word.
bool Planilla::Encabezado(const LineaCsv::Par& par) const {
    const auto desconocido = [this](const QString& codigo) {
        const auto hallado = m_anticipados.constFind(codigo.trimmed());
        return hallado != m_anticipados.cend() && hallado->isEmpty();
    };
    if (!desconocido(par.actual) || !desconocido(par.nuevo))
        return false;
    QString texto = (par.actual + u' ' + par.nuevo).normalized(QString::NormalizationForm_D).toLower();
    texto.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    static const QStringList palabras{"cod", "articulo", "actual", "nuevo", "anterior", "old", "new"};
    return std::any_of(palabras.begin(), palabras.end(),
                       [&](const QString& palabra) { return texto.contains(palabra); });
}

void Planilla::Anticipa(const QList<ArchivoPares::Linea>& lineas, long desde, long n) {
    QStringList codigos;
    for (const ArchivoPares::Linea& linea : lineas.mid(desde, n)) {
        if (linea.par.blanca || !linea.par.motivo.isEmpty())
            continue;
        for (const QString& codigo : {linea.par.actual.trimmed(), linea.par.nuevo.trimmed()})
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
void Planilla::CargaPar(const LineaCsv::Par& par, int linea) {
    const QString& actual = par.actual;
    const QString& nuevo = par.nuevo;
    m_hoja.SetLineaArchivo(m_fila, linea);
    // A quoted new code keeps the blanks at its ends: the run takes it as written.
    m_hoja.SetNuevoLiteral(m_fila, par.nuevoEntrecomillado && nuevo != nuevo.trimmed() ? nuevo : QString());
    m_hoja.SetRubroDevuelto(m_fila, actual, nuevo, par.rubro);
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
