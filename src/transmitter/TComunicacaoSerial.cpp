#include "transmitter/TComunicacaoSerial.h"

#include <utility>

namespace tx {

namespace {

bool contemReconhecimento(const QByteArray& bytes) {
    return bytes.contains('\x06') || bytes.contains('?') || bytes.contains('*');
}

}  // namespace

TComunicacaoSerial::TComunicacaoSerial(const platform::Clock& clock, QString falhaComunicacao,
                                       GravaFalhaComunicacao grava)
    : m_heartBeat(clock), m_falhaComunicacao(std::move(falhaComunicacao)), m_grava(std::move(grava)) {}

void TComunicacaoSerial::configura(const TSoftwareCliente& cliente) {
    m_cliente = cliente;
    m_heartBeat.ZeraContHeartBeatPerdidos();
    if (cliente.SerialAtivada != QLatin1String("F")) m_heartBeat.AtualizaTmrTempoHeartBeat(cliente.Intervalo_HeartBeat);
}

bool TComunicacaoSerial::tickHeartBeat(bool portaAberta) {
    m_heartBeat.reinicializaTmrHeartBeat();  // the next tick a whole interval from now
    if (m_aguardandoHeartBeat) {
        const qint64 aposFalha = m_cliente.Intervalo_HeartBeat_se_nao_respondido;
        if (m_heartBeat.intervalo() != aposFalha) m_heartBeat.AtualizaTmrTempoHeartBeat(aposFalha);
        if (!m_heartBeat.estorouContHeartBeatPerdidos(m_cliente)) m_heartBeat.incContHeartBeatPerdidos();
    }
    // A heartbeat that could not be written goes unanswered all the same, so a
    // closed port is counted as a silent line.
    m_aguardandoHeartBeat = true;
    const bool escrever = portaAberta && m_cliente.IsSerialAtivada();
    if (escrever) m_ultimoEventoEscrito.reset();
    if (m_heartBeat.estorouContHeartBeatPerdidos(m_cliente)) AtualizaFalhaComunicacao(QStringLiteral("T"));
    return escrever;
}

bool TComunicacaoSerial::iniciaEnvioEvento(qint64 id, bool portaAberta) {
    if (!portaAberta) return false;
    const bool escrever = m_cliente.IsSerialAtivada();
    if (escrever) {
        m_heartBeat.reinicializaTmrHeartBeat();  // the next heartbeat a whole interval after this event
        m_ultimoEventoEscrito = id;
    }
    m_aguardandoHeartBeat = false;
    return escrever;
}

TRecepcao TComunicacaoSerial::trataRecepcao(const QByteArray& recebido) {
    TRecepcao r;
    if (recebido.isEmpty()) return r;
    r.reconhecimento = contemReconhecimento(recebido);
    if (r.reconhecimento) {
        r.marcarEnviado = std::exchange(m_ultimoEventoEscrito, std::nullopt);
        if (m_aguardandoHeartBeat) {
            m_aguardandoHeartBeat = false;
            if (m_heartBeat.intervalo() != m_cliente.Intervalo_HeartBeat)
                m_heartBeat.AtualizaTmrTempoHeartBeat(m_cliente.Intervalo_HeartBeat);
        }
        r.enviarProximo = true;
    }
    m_heartBeat.ZeraContHeartBeatPerdidos();
    AtualizaFalhaComunicacao(QStringLiteral("F"));
    return r;
}

void TComunicacaoSerial::AtualizaFalhaComunicacao(const QString& valor) {
    if (valor == m_falhaComunicacao) return;
    if (m_grava(valor)) m_falhaComunicacao = valor;  // otherwise the next tick or answer writes it again
}

}  // namespace tx
