/*
 * Builds outgoing frames in two steps: a start, sequence and command header gains its data, then
 * one packing function adds length and check byte. Replies copy sequence and command from the
 * received frame, while the other frames draw on the counter. Input too short to answer throws
 * std::length_error.
 */
#include "receiver/TComando.h"

#include <algorithm>
#include <stdexcept>

#include "data/KRVUtils.h"

namespace rx {

using namespace dados;

namespace {

// Where the fields of a frame are (from 0).
constexpr int PosSeq = 2;
constexpr int PosCmd = 3;
constexpr int PosNumeroEvento = 17;
constexpr int TamanhoNumeroEvento = 4;
constexpr int TamanhoQuadroEvento = 24;

QByteArray cabecalho(char seq, char cmd) {
    QByteArray texto(1, TComando::Inicio);
    texto += seq;
    texto += cmd;
    return texto;
}

bool ehIdentificacao(char cmd) { return cmd == '!' || cmd == '*'; }

}  // namespace

QByteArray TComando::EmpacotarComando(const QByteArray& texto) {
    // The 2 stands for the length and check bytes, so at most 253 bytes of text fit.
    if (texto.isEmpty() || texto.size() + 2 > 255) throw std::length_error("frame does not fit its length byte");
    QByteArray quadro = texto;
    quadro.insert(1, char(texto.size() + 2));
    // Runs after the length is inserted, because the check byte covers it too.
    quadro += char(krv::CheckSum(quadro));
    return quadro;
}

quint8 TComando::TempoKeepAlive(const TDispositivo& d) {
    const int limite = d.Via() == TDispositivo::GPRS ? d.TimeOut_KeepAlive_GPRS() : d.TimeOut_KeepAlive_Ethernet();
    // A limit of 3 or less gives 1; 300 gives 255, so the cast cannot wrap.
    return static_cast<quint8>(std::clamp(limite - 2, 1, 255));
}

QByteArray TComando::montarComandoKeepAlive(const QByteArray& recebido, bool liberado, const TDispositivo& d) {
    if (recebido.size() <= PosCmd) throw std::length_error("frame without SEQ and CMD");
    QByteArray texto = cabecalho(recebido[PosSeq], recebido[PosCmd]);
    if (ehIdentificacao(recebido[PosCmd])) texto += char(liberado ? 0x01 : 0x00);
    texto += char(TempoKeepAlive(d));
    return EmpacotarComando(texto);
}

QByteArray TComando::montarComandoRespostaEvento(const QByteArray& recebido) {
    // On a short frame mid() would quietly return fewer than four bytes.
    if (recebido.size() < TamanhoQuadroEvento) throw std::length_error("event frame too short");
    QByteArray texto = cabecalho(recebido[PosSeq], recebido[PosCmd]);
    texto += char(0x01);
    texto += recebido.mid(PosNumeroEvento, TamanhoNumeroEvento);
    return EmpacotarComando(texto);
}

QByteArray TComando::montarComandoStatus() { return EmpacotarComando(cabecalho(char(ProximaSequencia()), CmdStatus)); }

// Each call uses up a sequence number, even if the frame is never sent.
QByteArray TComando::montarComandoAtualizacaoKeepAlive(const TDispositivo& d) {
    QByteArray texto = cabecalho(char(ProximaSequencia()), CmdKeepAlive);
    texto += char(TempoKeepAlive(d));
    return EmpacotarComando(texto);
}

}  // namespace rx
