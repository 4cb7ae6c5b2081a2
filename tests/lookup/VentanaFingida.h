#pragma once

#include "Ado.h"
#include "DB_Dll.h"
#include "VentanasConsulta.h"

// Stands in for the list window in tests of the statements: records what the lookup object
// handed over, runs the statement on the demo database and "chooses" its first row.
struct VentanaFingida {
    PropiedadesLista recibida;
    int veces = 0;
    bool abrio = false;    // the statement ran
    QStringList campos;    // its columns
    QStringList devueltos; // CampoDevuelto of every row, in order

    void Instalar() {
        VentanasConsulta::Establecer({[this](PropiedadesLista& p) { Mostrar(p); }, {}, {}});
    }

    void Mostrar(PropiedadesLista& p) {
        ++veces;
        recibida = p;
        campos.clear();
        devueltos.clear();
        ado::Recordset registro;
        QString sentencia = p.SQL;
        gDB().AbrirRecordset(sentencia, registro);
        abrio = registro.State() == ado::adStateOpen;
        if (!abrio)
            return;
        for (int i = 0; i < registro.FieldCount(); ++i)
            campos.append(registro.Fields(i).Name);
        int columna = -1;
        for (int i = 0; i < campos.size(); ++i)
            if (columna < 0 && campos[i].compare(p.CampoDevuelto.trimmed(), Qt::CaseInsensitive) == 0)
                columna = i;
        for (; !registro.IsEOF(); registro.MoveNext())
            if (columna >= 0)
                devueltos.append(registro.Fields(columna).Value.toString());
        gDB().CierraRecordset(registro);
        p.ValorDevuelto = devueltos.value(0);
        p.Valores = QVariantList{devueltos.value(0)};
    }
};
