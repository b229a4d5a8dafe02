#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

namespace programador {

// The decoded status of a 147-block panel (products 160 to 163): the reply's
// bytes as they are.
struct StatusPainelV3 {
    quint8 QtdParticoes = 0;
    QString DataHoraPainel;
    quint8 NivelBateria = 0;
    std::array<quint8, 4> Problemas{};  // trouble bytes 1-4
    quint8 PGMs = 0;                    // bits 0-3 on, bits 4-7 may be commanded
    quint8 NivelSinal = 0;              // 0x99: no reading
    quint8 TipoConexaoIP1 = 0;
    quint8 TipoConexaoIP2 = 0;
    std::array<quint8, 4> EstadoParticoes{};
    std::array<quint8, 32> EstadoZonas{};
    quint8 EstadoEletrificador = 0;
    quint8 EletrificadorPresente = 0;  // 0 no fence, 2 commandable, else present

    // Trouble byte `byte` (1-4) has bit `bit` set.
    bool Problema(int byte, int bit) const { return (Problemas[byte - 1] >> bit) & 1; }
};

}  // namespace programador
