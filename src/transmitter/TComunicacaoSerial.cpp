#include "transmitter/TComunicacaoSerial.h"

#include <algorithm>
#include <utility>

namespace tx {

namespace {

bool contemReconhecimento(const QByteArray& bytes) {
    return bytes.contains('\x06') || bytes.contains('?') || bytes.contains('*');
}

}  // namespace

TComunicacaoSerial::TComunicacaoSerial(const platform::Clock& clock, QString falhaComunicacao,
                                       GravaFalhaComunicacao grava)
    : m_clock(clock), m_heartBeat(clock), m_falhaComunicacao(std::move(falhaComunicacao)), m_grava(std::move(grava)) {}

void TComunicacaoSerial::configura(const TSoftwareCliente& cliente) {
    m_cliente = cliente;
    m_heartBeat.ZeraContHeartBeatPerdidos();
    if (cliente.SerialAtivada == QLatin1String("F")) return;
    m_heartBeat.AtualizaTmrTempoHeartBeat(cliente.Intervalo_HeartBeat);
    m_heartBeatDevido.reset();
}

std::optional<qint64> TComunicacaoSerial::msAteProximoPrazo() const {
    std::optional<qint64> prazo;
    const auto considera = [&](std::optional<qint64> ms) {
        if (ms) prazo = std::min(prazo.value_or(*ms), *ms);
    };
    const qint64 agora = m_clock.elapsedMs();
    if (m_aguardando) considera(m_aguardando->prazo - agora);
    if (m_silencioAte) considera(*m_silencioAte - agora);
    if (!m_heartBeatDevido) considera(m_heartBeat.msAteProximoTick());
    if (prazo) prazo = std::max<qint64>(0, *prazo);
    return prazo;
}

void TComunicacaoSerial::atualiza() {
    const qint64 agora = m_clock.elapsedMs();
    if (m_aguardando && agora >= m_aguardando->prazo) {
        // Left unanswered: a late answer must not be taken for the next frame's.
        m_silencioAte = m_aguardando->prazo + 2 * m_cliente.Intervalo_HeartBeat_se_nao_respondido;
        // Not a byte: its answer may still come, later than the quiet line.
        if (!m_aguardando->recebeuBytes) m_heartBeatsAConfirmar = kHeartBeatsNoPrazo;
        m_aguardando.reset();
    }
    if (m_silencioAte && agora >= *m_silencioAte) m_silencioAte.reset();
    if (!m_heartBeatDevido && m_heartBeat.tickDevido()) tickHeartBeat();
}

void TComunicacaoSerial::tickHeartBeat() {
    if (m_aguardandoHeartBeat) {
        const qint64 aposFalha = m_cliente.Intervalo_HeartBeat_se_nao_respondido;
        if (m_heartBeat.intervalo() != aposFalha) m_heartBeat.AtualizaTmrTempoHeartBeat(aposFalha);
        if (!m_heartBeat.estorouContHeartBeatPerdidos(m_cliente)) m_heartBeat.incContHeartBeatPerdidos();
    }
    m_heartBeatDevido = m_clock.elapsedMs();
    if (m_atrasado || m_heartBeat.estorouContHeartBeatPerdidos(m_cliente))
        AtualizaFalhaComunicacao(QStringLiteral("T"));
}

TVez TComunicacaoSerial::tomaVez() {
    if (!linhaLivre()) return TVez::Nada;
    // A send asked for while events are held keeps its place until they are not.
    const std::optional<qint64> envio = eventosRetidos() ? std::nullopt : m_envioPedido;
    if (m_heartBeatDevido && (!envio || *m_heartBeatDevido <= *envio)) {
        m_heartBeatDevido.reset();
        return TVez::HeartBeat;
    }
    if (!envio) return TVez::Nada;
    m_envioPedido.reset();
    return TVez::Evento;
}

bool TComunicacaoSerial::iniciaEnvioHeartBeat(bool portaAberta) {
    m_heartBeat.reinicializaTmrHeartBeat();  // the next tick a whole interval from now
    // A heartbeat that could not be written goes unanswered all the same, so a
    // closed port is counted as a silent line.
    m_aguardandoHeartBeat = true;
    return portaAberta && m_cliente.IsSerialAtivada();
}

void TComunicacaoSerial::heartBeatEscrito() { aguarda(std::nullopt); }

bool TComunicacaoSerial::iniciaEnvioEvento(bool portaAberta) {
    if (!portaAberta) return false;
    const bool escrever = m_cliente.IsSerialAtivada();
    if (escrever) m_heartBeat.reinicializaTmrHeartBeat();  // the next heartbeat a whole interval after this event
    m_aguardandoHeartBeat = false;
    return escrever;
}

void TComunicacaoSerial::eventoEscrito(qint64 id) { aguarda(id); }

void TComunicacaoSerial::pedeEnvio() {
    if (!m_envioPedido) m_envioPedido = m_clock.elapsedMs();
}

void TComunicacaoSerial::aguarda(std::optional<qint64> evento) {
    m_aguardando = TQuadroAguardando{evento, m_clock.elapsedMs() + m_cliente.Intervalo_HeartBeat_se_nao_respondido};
}

TRecepcao TComunicacaoSerial::trataRecepcao(const QByteArray& recebido) {
    TRecepcao r;
    if (recebido.isEmpty()) return r;
    const qint64 agora = m_clock.elapsedMs();
    atualiza();  // an answer after its frame's time finds the line quiet, whether or not the timer ran
    if (!m_aguardando) {
        if (!m_restoDaResposta || agora > *m_restoDaResposta) return extraviada();
        m_restoDaResposta = agora + kPausaResposta;  // the rest of the answer just taken
        return r;
    }
    r.reconhecimento = contemReconhecimento(recebido);
    if (r.reconhecimento)
        respondido(*std::exchange(m_aguardando, std::nullopt), r);
    else
        m_aguardando->recebeuBytes = true;
    if (!m_atrasado) {
        m_heartBeat.ZeraContHeartBeatPerdidos();
        AtualizaFalhaComunicacao(QStringLiteral("F"));
    }
    return r;
}

void TComunicacaoSerial::respondido(const TQuadroAguardando& quadro, TRecepcao& r) {
    r.marcarEnviado = quadro.evento;
    if (!quadro.evento && eventosRetidos() && --m_heartBeatsAConfirmar == 0)
        r.voltouAoPrazo = std::exchange(m_atrasado, false);
    if (m_aguardandoHeartBeat) {
        m_aguardandoHeartBeat = false;
        if (m_heartBeat.intervalo() != m_cliente.Intervalo_HeartBeat)
            m_heartBeat.AtualizaTmrTempoHeartBeat(m_cliente.Intervalo_HeartBeat);
    }
    r.enviarProximo = true;
    m_restoDaResposta = m_clock.elapsedMs() + kPausaResposta;
}

TRecepcao TComunicacaoSerial::extraviada() {
    TRecepcao r;
    r.descartada = true;
    r.ficouAtrasado = !std::exchange(m_atrasado, true);
    m_heartBeatsAConfirmar = kHeartBeatsNoPrazo;
    m_restoDaResposta.reset();
    AtualizaFalhaComunicacao(QStringLiteral("T"));
    return r;
}

void TComunicacaoSerial::AtualizaFalhaComunicacao(const QString& valor) {
    if (valor == m_falhaComunicacao) return;
    if (m_grava(valor)) m_falhaComunicacao = valor;  // otherwise the next tick or answer writes it again
}

}  // namespace tx
