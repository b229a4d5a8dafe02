/*
 * Judges a status reply by fixed byte and bit positions, which depend on the panel kind. armada
 * answers for arming and disarming; outputs and bypasses are compared in place. Bytes missing from
 * a short reply count as 0.
 */
#include "link/ComandoExecutado.h"

namespace enlace {

namespace {

quint8 byteEm(const QByteArray& r, int i) { return i < r.size() ? quint8(r[i]) : 0; }
bool bit(const QByteArray& r, int i, int b) { return (byteEm(r, i) >> b) & 1; }

// Partitions 2 to 4 of the 147-block panels (and partition 1 through byte
// 30's bit 7): `b` is the arm (1) or disarm (0) bit.
bool particaoAlta(const QByteArray& r, int particao, int b) {
    // The general bit inverts the partition's own: with byte 30 at 0x82 and b = 1, partition 2
    // passes only while bit 1 of byte 31 is clear.
    const bool propria = bit(r, 29 + particao, b);
    const bool geral = bit(r, 30, 7) && bit(r, 30, b);
    return propria != geral;
}

bool armada(const QByteArray& r, int particao, bool painel147, bool armar) {
    const int b = armar ? 1 : 0;
    if (particao == 0) return armar ? (bit(r, 10, 0) || bit(r, 10, 1)) : !(bit(r, 10, 0) || bit(r, 10, 1));
    if (particao == 1) {
        if (painel147) return bit(r, 30, b) && !(bit(r, 30, 7) && bit(r, 30, b));
        return armar ? (bit(r, 10, 2) || bit(r, 10, 3)) : !(bit(r, 10, 2) || bit(r, 10, 3));
    }
    return particao <= 4 && particaoAlta(r, particao, b);
}

}  // namespace

bool ComandoExecutado(quint8 subComando, const std::array<quint8, 4>& p, const QByteArray& r, bool painel147,
                      const std::array<bool, 32>& anuladas, int zonas) {
    switch (TOperacaoMonitor(subComando)) {
        case TOperacaoMonitor::Armar: return armada(r, p[0], painel147, true);
        case TOperacaoMonitor::Desarmar: return armada(r, p[0], painel147, false);
        case TOperacaoMonitor::LigaPgm:
        case TOperacaoMonitor::DesligaPgm: {
            if (p[0] < 1 || p[0] > 4) return true;
            // PGM 1 to 4 are bits 0 to 3 of byte 17, or bits 4 to 7 of byte 10.
            const bool ligada = painel147 ? bit(r, 17, p[0] - 1) : bit(r, 10, p[0] + 3);
            return ligada == (TOperacaoMonitor(subComando) == TOperacaoMonitor::LigaPgm);
        }
        case TOperacaoMonitor::Anular:
            if (!painel147) return byteEm(r, 7) == p[0] && byteEm(r, 8) == p[1] && byteEm(r, 9) == p[2];
            for (int n = 1; n <= zonas && n <= 32; ++n) {
                const quint8 z = byteEm(r, 33 + n);
                // Zone 1 is byte 34. A value of 1 fails whatever the box says; otherwise 0x81 must
                // go with a marked box and other values with an unmarked one.
                if (z == 1 || (z == 0x81) != anuladas[n - 1]) return false;
            }
            return true;
        default: return true;
    }
}

}  // namespace enlace
