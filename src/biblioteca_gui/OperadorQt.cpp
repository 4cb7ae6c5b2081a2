#include "OperadorQt.h"

#include "DialogoProgreso.h"
#include "Equipo.h"
#include "OperadorConsola.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <utility>
#include <vector>

namespace {

struct Boton {
    QString texto;
    QMessageBox::ButtonRole papel;
    int respuesta;
};

std::vector<Boton> BotonesDe(int estilo) {
    const Boton aceptar{QStringLiteral("Aceptar"), QMessageBox::AcceptRole, Respuesta::Aceptar};
    const Boton cancelar{QStringLiteral("Cancelar"), QMessageBox::RejectRole, Respuesta::Cancelar};
    const Boton reintentar{QStringLiteral("&Reintentar"), QMessageBox::AcceptRole, Respuesta::Reintentar};
    const Boton si{QStringLiteral("&Sí"), QMessageBox::YesRole, Respuesta::Si};
    const Boton no{QStringLiteral("&No"), QMessageBox::NoRole, Respuesta::No};
    switch (estilo & 0xF) {
    case Estilo::OkCancelar:
        return {aceptar, cancelar};
    case Estilo::AbortarReintentarIgnorar:
        return {{QStringLiteral("&Anular"), QMessageBox::DestructiveRole, Respuesta::Abortar},
                reintentar,
                {QStringLiteral("&Omitir"), QMessageBox::ActionRole, Respuesta::Ignorar}};
    case Estilo::SiNoCancelar:
        return {si, no, cancelar};
    case Estilo::SiNo:
        return {si, no};
    case Estilo::ReintentarCancelar:
        return {reintentar, cancelar};
    default:
        return {aceptar};
    }
}

QMessageBox::Icon IconoDe(int estilo) {
    switch (estilo & 0x70) {
    case Estilo::Critico:
        return QMessageBox::Critical;
    case Estilo::Pregunta:
        return QMessageBox::Question;
    case Estilo::Exclamacion:
        return QMessageBox::Warning;
    case Estilo::Informacion:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The program writes its line breaks as CR (and sometimes CR LF).
QString Lineas(QString texto) {
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    return texto;
}

} // namespace

OperadorQt::OperadorQt(QWidget* ventana) : m_ventana(ventana) {}

OperadorQt::~OperadorQt() {
    if (m_progreso && QCoreApplication::instance())
        delete m_progreso.data();
}

QWidget* OperadorQt::Padre() const {
    QWidget* ventana = m_ventana ? m_ventana.data() : QApplication::activeWindow();
    // A window not shown yet (start-up) would place its dialogs at its own unset corner: they
    // open centred on the screen instead.
    return ventana && ventana->isVisible() ? ventana : nullptr;
}

int OperadorQt::MsgBox(const QString& texto, int estilo, const QString& titulo) {
    return MsgBoxBotones(texto, estilo, titulo, {});
}

int OperadorQt::MsgBoxBotones(const QString& texto, int estilo, const QString& titulo,
                              const QStringList& rotulos) {
    QMessageBox caja(Padre());
    caja.setWindowTitle(titulo.isEmpty() ? QCoreApplication::applicationName() : titulo);
    caja.setText(Lineas(texto));
    caja.setIcon(IconoDe(estilo));
    std::vector<Boton> botones = BotonesDe(estilo);
    for (std::size_t i = 0; i < botones.size() && i < std::size_t(rotulos.size()); ++i)
        botones[i].texto = rotulos[qsizetype(i)];
    std::vector<std::pair<QAbstractButton*, int>> respuestas;
    for (const Boton& boton : botones)
        respuestas.emplace_back(caja.addButton(boton.texto, boton.papel), boton.respuesta);
    // 0, 256 or 512 choose the first, second or third button as the default one.
    const auto predeterminado = std::min<std::size_t>((estilo >> 8) & 3, respuestas.size() - 1);
    caja.setDefaultButton(qobject_cast<QPushButton*>(respuestas[predeterminado].first));
    // Closing the box gives the answer that changes nothing.
    const int neutra = OperadorConsola::RespuestaNeutra(estilo, false);
    for (const auto& [boton, respuesta] : respuestas)
        if (respuesta == neutra)
            caja.setEscapeButton(boton);
    caja.exec();
    for (const auto& [boton, respuesta] : respuestas)
        if (caja.clickedButton() == boton)
            return respuesta;
    return neutra;
}

QString OperadorQt::InputBox(const QString& mensaje, const QString& titulo, const QString& predeterminado) {
    QInputDialog dialogo(Padre());
    dialogo.setWindowTitle(titulo.isEmpty() ? QCoreApplication::applicationName() : titulo);
    dialogo.setLabelText(Lineas(mensaje));
    dialogo.setTextValue(predeterminado);
    dialogo.setOkButtonText(QStringLiteral("Aceptar"));
    dialogo.setCancelButtonText(QStringLiteral("Cancelar"));
    return dialogo.exec() == QDialog::Accepted ? dialogo.textValue() : QString();
}

QString OperadorQt::ElegirArchivo(bool guardar, const QString& titulo, const QString& filtro,
                                  const QString& extension, const QString& inicial, bool comprobar) {
    QFileDialog dialogo(Padre(), titulo, QString(), FiltroQt(filtro));
    dialogo.setAcceptMode(guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogo.setFileMode(guardar || !comprobar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialogo.setOption(QFileDialog::DontConfirmOverwrite, !comprobar);
    dialogo.setDefaultSuffix(extension.startsWith(u'.') ? extension.mid(1) : extension);
    if (QFileInfo(inicial).isDir())
        dialogo.setDirectory(inicial);
    else if (!inicial.isEmpty())
        dialogo.selectFile(inicial);
    // Wide enough for the name, size, type and date columns, which start out cut.
    if (const QScreen* pantalla = Padre() ? Padre()->screen() : QGuiApplication::primaryScreen())
        dialogo.resize(QSize(900, 540).boundedTo(pantalla->availableSize()));
    if (auto* lista = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        lista->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        lista->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    // The folder contents' types and dates in Spanish too: they follow the default locale,
    // set for the dialog only so that the program's numbers keep the workstation's form.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::system().territory()));
    const int resultado = dialogo.exec();
    QLocale::setDefault(antes);
    if (resultado != QDialog::Accepted)
        return {};
    // As the system writes paths (C:\datos\pares.csv on Windows): the operator sees it again in
    // messages and the files the run writes.
    return QDir::toNativeSeparators(dialogo.selectedFiles().value(0));
}

QString OperadorQt::FiltroQt(const QString& filtro) {
    QStringList partes = filtro.split(u'|');
    while (!partes.isEmpty() && partes.back().trimmed().isEmpty())
        partes.removeLast();
    QStringList filtros;
    for (qsizetype i = 0; i < partes.size(); i += 2) {
        QString nombre = partes[i].trimmed();
        QString patrones = i + 1 < partes.size() ? partes[i + 1].trimmed() : nombre;
        // Qt reads the patterns from the parentheses of the name, so the name's own are
        // replaced by the pattern part; "*.*" means every file, as it does on Windows.
        if (nombre.endsWith(u')') && nombre.contains(u'('))
            nombre = nombre.left(nombre.lastIndexOf(u'(')).trimmed();
        patrones.replace(u';', u' ');
        patrones.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        filtros << QStringLiteral("%1 (%2)").arg(nombre, patrones.simplified());
    }
    return filtros.join(QStringLiteral(";;"));
}

void OperadorQt::AbrirDocumento(const QString& ruta) {
    // Nothing on screen would otherwise say where the document went.
    if (!Equipo::AbrirEnEscritorio(ruta))
        MsgBox(QStringLiteral("No hay un programa que abra el documento. Quedó guardado en:\n") + ruta,
               Estilo::Informacion, QStringLiteral("Aviso al Operador"));
}

void OperadorQt::ProgresoAbrir(const QString& titulo) {
    // Made again once the window it belongs to is shown, so that it opens centred on it.
    if (m_progreso && !m_progreso->parentWidget() && Padre())
        delete m_progreso.data();
    if (!m_progreso)
        m_progreso = new DialogoProgreso(Padre());
    m_progreso->Abrir(titulo);
}

void OperadorQt::ProgresoPaso(const QString& texto, long actual, long total) {
    if (m_progreso)
        m_progreso->Paso(texto, actual, total);
}

void OperadorQt::ProgresoCerrar() {
    if (m_progreso)
        m_progreso->hide();
}

void OperadorQt::ProgresoDetenible() {
    if (m_progreso)
        m_progreso->PermiteDetener();
}

bool OperadorQt::ProgresoDetenido() {
    return m_progreso && m_progreso->Detenido();
}

void OperadorQt::ProcesarEventos() {
    QCoreApplication::processEvents();
}
