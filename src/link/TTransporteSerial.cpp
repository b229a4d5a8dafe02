/*
 * Passes frames to the serial port and turns the bytes that come back into signals, with m_leitor
 * cutting them according to Estado. Modem results of a read are reported before its panel replies.
 */
#include "link/TTransporteSerial.h"

namespace enlace {

// m_estadoProprio is not constructed yet at this point; the other constructor may bind a reference
// to it but must not read it.
TTransporteSerial::TTransporteSerial(const platform::Clock& clock, const TTemposEnlace& tempos, TPortaSerial& porta,
                                     QObject* parent)
    : TTransporteSerial(clock, tempos, porta, m_estadoProprio, parent) {}

TTransporteSerial::TTransporteSerial(const platform::Clock& clock, const TTemposEnlace& tempos, TPortaSerial& porta,
                                     TEstadoLinha& estado, QObject* parent)
    : ITransporte(parent),
      Estado(estado),
      m_clock(clock),
      m_tempos(tempos),
      m_porta(porta),
      m_leitor(tempos.parcialMaximoMs) {
    connect(&m_porta, &TPortaSerial::Recebidos, this, &TTransporteSerial::recebidos);
}

void TTransporteSerial::envia(const QByteArray& quadro) {
    m_leitor.limpa();
    // Cleared before writing, so that a result seen afterwards belongs to this send.
    RespostaModem = TRespostaModem::Nenhuma;
    m_porta.Escreve(quadro);
    if (m_porta.Aberta()) emit Enviado(quadro);
}

void TTransporteSerial::recebidos(const QByteArray& bytes) {
    emit atividade();
    const TLeituraSerial leitura = m_leitor.recebe(bytes, Estado, m_clock.elapsedMs());
    if (leitura.travaReset) TravaReset = true;
    for (TRespostaModem r : leitura.modem) {
        // When one read brings several results, the field keeps the last while the signal reports
        // each.
        RespostaModem = r;
        emit ResultadoModem(r);
    }
    for (const QByteArray& r : leitura.respostas) {
        emit Recebido(r);
        emit resposta(r);
    }
}

}  // namespace enlace
