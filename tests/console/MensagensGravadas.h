#pragma once

#include <QStringList>

#include "console/IMensagens.h"

// The operator's messages as a test sees them; every question answered "Sim".
struct MensagensGravadas : console::IMensagens {
    void Erro(const QString& texto) override { erros << texto; }
    bool Pergunta(const QString& texto) override {
        perguntas << texto;
        return true;
    }
    void Aviso(const QString& texto) override { avisos << texto; }

    QStringList erros, perguntas, avisos;
};
