#pragma once

#include <QQueue>
#include <QStringList>

#include "console/IMensagens.h"

// The operator's messages as a test sees them; questions take the queued
// answers, then "Sim".
struct MensagensGravadas : console::IMensagens {
    void Erro(const QString& texto) override { erros << texto; }
    bool Pergunta(const QString& texto) override {
        perguntas << texto;
        return respostas.isEmpty() || respostas.dequeue();
    }
    void Aviso(const QString& texto) override { avisos << texto; }

    QStringList erros, perguntas, avisos;
    QQueue<bool> respostas;
};
