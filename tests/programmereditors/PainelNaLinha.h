#pragma once

#include "LinhaSerial.h"
#include "sim/Bytes.h"
#include "sim/SimPainelProgramacao.h"

// The simulated panel (product 160) at the far end of the programmer's
// cable, a pseudo-terminal mapped as COM1: each frame it takes is answered in
// one write followed by the byte the panel sends after a frame.
struct PainelNaLinha {
    explicit PainelNaLinha(quint8 versao = 0x35) : painel(sim::SimPainelProgramacao::Modo::ComTag, 160, versao) {}

    QList<QByteArray> responde(const QByteArray& bytes) {
        m_buffer += bytes;
        QList<QByteArray> saida;
        while (m_buffer.size() >= 2) {
            const int n = sim::SimPainelProgramacao::tamanhoQuadro(sim::byteEm(m_buffer, 1));
            if (m_buffer.size() < n) break;
            for (const QByteArray& e : painel.recebe(m_buffer.left(n)).escritas) saida << e + '\r';
            m_buffer.remove(0, n);
        }
        return saida;
    }

    sim::SimPainelProgramacao painel;
    LinhaSerial linha{[this](const QByteArray& b) { return responde(b); }};

private:
    QByteArray m_buffer;
};
