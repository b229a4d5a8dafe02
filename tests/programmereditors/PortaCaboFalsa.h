#pragma once

#include <QStringList>

#include "programmer/modules/IPortaCabo.h"

// A cable port that records what is done to it; `livre` decides whether it opens.
struct PortaCaboFalsa : programador::IPortaCabo {
    void fecha() override {
        aberta = false;
        passos << "fecha";
    }
    void definePorta(int n) override {
        numero = n;
        passos << QStringLiteral("porta %1").arg(n);
    }
    void defineVelocidade(int v) override {
        velocidade = v;
        passos << QStringLiteral("velocidade %1").arg(v);
    }
    bool abre() override {
        passos << "abre";
        aberta = livre;
        return livre;
    }
    bool livre = true;
    bool aberta = true;
    int numero = 0;
    int velocidade = 0;
    QStringList passos;
};
