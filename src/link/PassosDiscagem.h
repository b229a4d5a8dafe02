#pragma once

#include <QStringList>

#include "link/ConectaAlarme.h"

namespace enlace {

// The dial-up window's step list and which step each stage of the dial-up
// makes current.
struct TPassosDiscagem {
    QStringList passos;
    bool aprendeTempo = false;  // the "second ring" button shows
    // The step current at a stage; -1 when the stage has no step.
    int indice(TEtapaDiscagem etapa) const;

    int configurando = 1;
    int discando = 2;
    int engana = -1;
    int redisca = -1;
    int conectando = 0;
    int verificando = 0;
};

TPassosDiscagem PassosDiscagem(int porta, const QString& telefone, bool enganaSecretaria, bool comTempo, bool callback);
// The list after the panel took a callback: waiting for its call, connecting, checking.
TPassosDiscagem PassosCallback();

}  // namespace enlace
