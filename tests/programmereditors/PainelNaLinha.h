#pragma once

#include "LinhaSerial.h"
#include "PainelNoCabo.h"

// The simulated panel (product 160 unless given) at the far end of the
// programmer's cable, a pseudo-terminal mapped as COM1: each frame it takes
// is answered in one write followed by the byte the panel sends after a frame.
struct PainelNaLinha {
    explicit PainelNaLinha(quint8 versao = 0x35, int produto = 160) : cabo(produto, versao) {}

    PainelNoCabo cabo;
    sim::SimPainelProgramacao& painel = cabo.painel;
    LinhaSerial linha{[this](const QByteArray& b) { return cabo.responde(b); }};
};
