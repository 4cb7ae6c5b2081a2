#pragma once

#include "BaseDePrueba.h"
#include "Lib_ClsCons3.h"

#include <QTest>

using BaseDePrueba::Configura;
using BaseDePrueba::Ejecuta;
using BaseDePrueba::Valor;

// A fresh demo database opened on the program's connection, and the shared lookup object
// pointed at a mask file in the test's folder (not created).
inline QString AbreBaseConsultas() {
    const QString ruta = BaseDePrueba::Abrir();
    gConsulta().gRutaMascaraConsultas = BaseDePrueba::Ruta(QStringLiteral("consultas.ktw"));
    gConsulta().gUsarMascarasConsultas = true;
    return ruta;
}
