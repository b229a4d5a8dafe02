#pragma once

#include <QByteArray>
#include <QList>

#include "sim/Bytes.h"
#include "sim/SimPainelProgramacao.h"

// A panel on the programmer's cable: each whole frame it takes is answered in
// one write followed by the byte the panel sends after a frame; with the
// reset lock on, every frame gets "KRV" 99 99 99.
class PainelNoCabo {
public:
    PainelNoCabo(int produto, quint8 versao) : painel(sim::SimPainelProgramacao::Modo::ComTag, produto, versao) {}

    QList<QByteArray> responde(const QByteArray& bytes) {
        m_buffer += bytes;
        QList<QByteArray> saida;
        while (m_buffer.size() >= 2) {
            const int n = sim::SimPainelProgramacao::tamanhoQuadro(sim::byteEm(m_buffer, 1));
            if (m_buffer.size() < n) break;
            for (const QByteArray& e :
                 travaReset ? QList<QByteArray>{"KRV\x99\x99\x99"} : painel.recebe(m_buffer.left(n)).escritas)
                saida << e + '\r';
            m_buffer.remove(0, n);
        }
        return saida;
    }

    sim::SimPainelProgramacao painel;
    bool travaReset = false;

private:
    QByteArray m_buffer;
};
