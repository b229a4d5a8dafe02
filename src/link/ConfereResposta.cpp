/*
 * Finds a tagged reply in the received bytes and decides what it means for the command that waits.
 * ConfereResposta drops what comes before the tag, checks length and check byte, and only then
 * lets classifica compare the reply with the frame sent. RespostaDoComando runs the same path with
 * a two-byte frame made up for the decoders. No state is kept between calls.
 */
#include "link/ConfereResposta.h"

#include "data/KRVUtils.h"
#include "link/TabelaComandos.h"

namespace enlace {

namespace {

constexpr int kTamanhoTag = 3;
// The block whose write the panel echoes by its first data byte only.
constexpr quint8 kBlocoEcoCurto = 62;

// Needs a reply longer than its tag, which the caller has made sure of.
TResultadoResposta classifica(const QByteArray& resposta, const QByteArray& quadroEnviado) {
    const quint8 respostaByte = static_cast<quint8>(resposta[kTamanhoTag]);
    // These three bytes can answer any command, so they are tested before the comparison with the
    // command sent.
    switch (respostaByte) {
        case kRespostaRecusada: return TResultadoResposta::Recusada;
        case kRespostaOcupado: return TResultadoResposta::Ocupado;
        case kRespostaConfirmada: return TResultadoResposta::Confirmada;
        default: break;
    }
    if (quadroEnviado.size() < 2 || respostaByte != static_cast<quint8>(quadroEnviado[1]))
        return TResultadoResposta::Outra;
    if (respostaByte != 0xCA) return TResultadoResposta::Valida;
    // The block write's reply echoes the frame's bytes 1 to 26; block 62's
    // only its first data byte.
    if (quadroEnviado.size() < 27) return TResultadoResposta::Outra;
    // The reply's three-byte tag takes the place of one leading frame byte, so frame byte n comes
    // back at n + 2: the block number goes from 2 to 4, the first data byte from 3 to 5.
    const bool bloco62 = quint8(quadroEnviado[2]) == kBlocoEcoCurto && quint8(resposta[4]) == kBlocoEcoCurto;
    const bool eco = bloco62 ? resposta[5] == quadroEnviado[3]
                             : resposta.mid(kTamanhoTag, 26) == quadroEnviado.mid(1, 26);
    return eco ? TResultadoResposta::Valida : TResultadoResposta::Outra;
}

}  // namespace

TResposta ConfereResposta(const QByteArray& recebido, const QByteArray& quadroEnviado, TContextoResposta contexto) {
    const qsizetype tag = recebido.indexOf("KRV");
    if (tag < 0) return {TResultadoResposta::SemTag, {}};
    const QByteArray resposta = recebido.mid(tag);
    if (resposta.size() <= kTamanhoTag) return {TResultadoResposta::TamanhoErrado, {}};
    const quint8 respostaByte = static_cast<quint8>(resposta[kTamanhoTag]);
    // Replies of the direct link only (0x74, 0xEE) come with the tag put in front.
    const int direto = TamanhoRespostaDireta(respostaByte, contexto.produto, contexto.versao);
    int esperado = TamanhoResposta(respostaByte, contexto.produto, contexto.versao);
    // The direct link's length does not count the tag, so its three bytes are added before the
    // comparison.
    if (esperado == 0 && direto > 0) esperado = direto + kTamanhoTag;
    const bool checkPassa = dados::krv::CheckSum(resposta.mid(kTamanhoTag)) == 0;
    // This test has to come before the ordinary length test, which would refuse the alternative
    // length.
    if (respostaByte == kComandoStatus && checkPassa && resposta.size() != esperado &&
        resposta.size() == TamanhoAlternativoStatus(contexto.produto, contexto.versao))
        return {classifica(resposta, quadroEnviado), resposta, true};
    if (esperado == 0 || resposta.size() != esperado) return {TResultadoResposta::TamanhoErrado, {}};
    if (!checkPassa) return {TResultadoResposta::CheckErrado, {}};
    return {classifica(resposta, quadroEnviado), resposta};
}

QByteArray RespostaDoComando(const QByteArray& recebido, quint8 comando, TContextoResposta contexto) {
    // classifica looks for the command at index 1, so one byte must stand before it. With only two
    // bytes there is nothing to compare an echo with, so 0xCA gives an empty result here.
    const QByteArray quadro{"\xB3", 1};
    const TResposta r = ConfereResposta(recebido, quadro + char(comando), contexto);
    return r.resultado == TResultadoResposta::Valida ? r.quadro : QByteArray();
}

}  // namespace enlace
