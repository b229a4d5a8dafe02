#pragma once

#include <QList>
#include <QMap>

#include "console/IJanelaPrincipal.h"

// The main window as a test sees it: what the data hub showed, in order.
struct JanelaGravada : console::IJanelaPrincipal {
    int QtdeEventosExibir() const override { return qtdeEventos; }
    void MostraEventos(const dados::TClientDataSet& e) override { eventos << e; }
    void MostraDispositivos(const dados::TClientDataSet& d, const console::TLeituraVisaoDeDados&) override {
        dispositivos << d;
    }
    void MostraRotulo(console::TRotuloPrincipal rotulo, const QString& texto) override { rotulos[rotulo] = texto; }

    int qtdeEventos = 5;
    QList<dados::TClientDataSet> eventos;
    QList<dados::TClientDataSet> dispositivos;
    QMap<console::TRotuloPrincipal, QString> rotulos;
};
