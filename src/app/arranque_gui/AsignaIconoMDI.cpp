/*
 * Gives a window its icon and, unless it is the frame whose class name is "FRMMDI" in any case,
 * fits it to the workstation, sets the style of three named toolbars from gFlatToolbars and
 * processes pending events. Each batch runs through a Rutina that skips a failing step, so a
 * failed icon or missing toolbar does not stop the rest.
 */
#include "AsignaIconoMDI.h"

#include "Carpetas.h"
#include "Equipo.h"
#include "Funciones.h"
#include "FuncionesVentana.h"
#include "ModGlobalIF.h"
#include "Rutina.h"

#include <QCoreApplication>
#include <QIcon>
#include <QWidget>

namespace ModGlobalIF {

void AsignaIconoMDI(QWidget* ventana) {
    if (!ventana)
        return;
    Rutina rutina(QStringLiteral("AsignaIconoMDI"), {.silencio = Rutina::Manejo::Silencio::SaltarPaso});
    bool marco = false;
    rutina.Ejecutar({
        [&] {
            QIcon icono(QStringLiteral(":/ICONKONTORA"));
            // Drawn beforehand for where Qt has no SVG plugin, as in the Windows package.
            icono.addFile(QStringLiteral(":/ICONKONTORA-64"));
            ventana->setWindowIcon(icono);
            // When neither resource yields an icon, kontora.ico in the application folder is used
            // instead.
            if (ventana->windowIcon().isNull())
                ventana->setWindowIcon(
                    QIcon(Funciones::BarraFinal(CarpetaAplicacion()) + QStringLiteral("kontora.ico")));
        },
        [&] {
            marco =
                QString::fromLatin1(ventana->metaObject()->className()).toUpper() == QStringLiteral("FRMMDI");
        },
    });
    // The frame gets only the icon; fitting and toolbar style are left to other windows.
    if (marco)
        return;
    rutina.Ejecutar({
        [&] { Equipo::AjustarVentana(ventana); },
        [&] {
            for (const char* nombre : {"CmdBar1", "TBarRep1", "Cmd0011"}) {
                // Only children found by those object names are styled; absent ones are passed
                // over.
                if (QObject* barra = ventana->findChild<QObject*>(QString::fromLatin1(nombre)))
                    barra->setProperty("StyleBar", qlonglong(gFlatToolbars));
            }
        },
        [&] { QCoreApplication::processEvents(); },
    });
}

} // namespace ModGlobalIF
