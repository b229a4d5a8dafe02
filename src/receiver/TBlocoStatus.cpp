/*
 * Turns the bytes of a status block into the text fields of a TDispositivo. A whole frame enters
 * through AplicaQuadroStatus, which strips the framing and lets the device's model choose the
 * panel or the module reading; both readings can also be called directly with a bare block. Each
 * checks the length before its first setter, so a false return means the device still holds its
 * earlier values. Nothing is kept between calls.
 */
#include "receiver/TBlocoStatus.h"

#include "receiver/TextosReceptor.h"

namespace rx {

using namespace dados;

namespace {

constexpr int TamanhoMinimoQuadro = 5;  // '{', LEN, SEQ, CMD, XOR

// Only the value 1 selects the first text: 0, 2 or 0xFF all give the second.
QString Liga(quint8 byte, const QString& um, const QString& outro) { return byte == 1 ? um : outro; }

}  // namespace

std::optional<TBlocoStatus::TEstadoParticao> TBlocoStatus::TextosEstadoParticao(quint8 estado) {
    const QString armada = QStringLiteral("ARMADA"), desarmada = QStringLiteral("DESARMADA");
    const QString acionada = QStringLiteral("ACIONADA"), desacionada = QStringLiteral("DESACIONADA");
    switch (estado) {
        // A known state, unlike nullopt: in AtualizarStatusParticoes it replaces the "?" with "-".
        case 0x00: return TEstadoParticao{"-", "-"};
        case 0x01:
        case 0x04: return TEstadoParticao{desarmada, desacionada};
        case 0x02:
        case 0x03: return TEstadoParticao{armada, desacionada};
        // The same low digits as above with the top bit set, which changes only the siren: 0x02 is
        // armed and silent, 0x82 armed and sounding. 0x80 alone is not in the table.
        case 0x81:
        case 0x84: return TEstadoParticao{desarmada, acionada};
        case 0x82:
        case 0x83: return TEstadoParticao{armada, acionada};
        default: return std::nullopt;
    }
}

void TBlocoStatus::AplicaEstadoParticao(TDispositivo& d, int particao, const TEstadoParticao& estado) {
    d.setPart(particao, estado.particao);
    d.setSirene(particao, estado.sirene);
}

int TBlocoStatus::TamanhoBlocoStatus(const TDispositivo& d, bool modulo) {
    return modulo ? protocolo::TamanhoBlocoModulo : d.Modelo().TamanhoBlocoPainel();
}

// Every partition goes to "?" first, so those the type does not carry stay
// unknown. A state byte outside the table leaves its partition unknown too.
bool TBlocoStatus::AtualizarStatusParticoes(TDispositivo& d, const QByteArray& bloco) {
    // Has to precede the reset below, which wipes the accounts and states already known.
    if (bloco.size() < TamanhoBlocoStatus(d, false)) return false;
    for (int p = 1; p <= TDispositivo::NumeroDeParticoes; ++p) {
        d.setContaParticao(p, TextoDesconhecido);
        AplicaEstadoParticao(d, p, {TextoDesconhecido, TextoDesconhecido});
    }
    for (int p = 1; p <= d.Modelo().particoes; ++p) {
        // Accounts take two bytes per partition and states one: partition 3 reads its account 4
        // bytes after the first account, its state 2 bytes after the first state.
        d.setContaParticao(p, BytesParaHex(bloco.mid(protocolo::PosContasBlocoPainel - 1 + 2 * (p - 1), 2)));
        if (const auto estado = TextosEstadoParticao(ByteEm(bloco, protocolo::PosEstadosBlocoPainel - 1 + p)))
            AplicaEstadoParticao(d, p, *estado);
    }
    d.setNivelSinal(BytesParaHex(ByteEm(bloco, 1)));
    d.setProblema(ByteEm(bloco, 2) == 1 ? TextoSim : TextoNao);
    d.setParticionado(QString::number(ByteEm(bloco, 3)));
    return true;
}

bool TBlocoStatus::AtualizarStatusModulo(TDispositivo& d, const QByteArray& bloco) {
    if (bloco.size() < protocolo::TamanhoBlocoModulo) return false;
    d.setNivelSinal(BytesParaHex(ByteEm(bloco, 1)));
    d.setConta(BytesParaHex(bloco.mid(1, 2)));
    d.setPgm1(Liga(ByteEm(bloco, 4), "ACIONADA", "DESACIONADA"));
    d.setPgm2(Liga(ByteEm(bloco, 5), "ACIONADA", "DESACIONADA"));
    d.setEnt1(Liga(ByteEm(bloco, 6), "ABERTA", "FECHADA"));
    d.setEnt2(Liga(ByteEm(bloco, 7), "ABERTA", "FECHADA"));
    d.setDownload(Liga(ByteEm(bloco, 8), TextoSim, TextoNao));
    return true;
}

// A status frame: the block is everything between CMD and the check byte.
bool TBlocoStatus::AplicaQuadroStatus(TDispositivo& d, const QByteArray& quadro) {
    // A 13-byte frame yields the 8 bytes from offset 4 to 11; a 5-byte frame yields an empty
    // block.
    const QByteArray bloco = quadro.mid(4, quadro.size() - TamanhoMinimoQuadro);
    return d.Modelo().blocoNovo == protocolo::TBlocoNovo::Modulo ? AtualizarStatusModulo(d, bloco)
                                                                 : AtualizarStatusParticoes(d, bloco);
}

}  // namespace rx
