/*
 * Plays a newer panel or module on top of SimConexao. Sending methods take the next number from
 * m_sequencia, build a frame and pass it to enviar, so building a frame uses up a number. The
 * identification chooses the default status block once, in the constructor; identificar and
 * enviarStatus then send whatever block is current.
 */
#include "sim/SimPainelNovo.h"

namespace sim {

SimPainelNovo::SimPainelNovo(const IdentificacaoNovoProtocolo& identificacao, QObject* parent)
    : SimConexao(parent),
      m_identificacao(identificacao),
      m_bloco(identificacao.modulo ? montarBlocoStatusModulo({}) : montarBlocoStatusPainel({})) {}

QByteArray SimPainelNovo::enviarMensagem(const QByteArray& quadro) {
    enviar(quadro);
    return quadro;
}

QByteArray SimPainelNovo::identificar() {
    return enviarMensagem(montarQuadroIdentificacao(m_sequencia.proxima(), m_identificacao, m_bloco));
}

QByteArray SimPainelNovo::enviarEvento(const EventoNovo& evento) {
    return enviarMensagem(montarQuadroEvento(m_sequencia.proxima(), evento));
}

QByteArray SimPainelNovo::enviarKeepAlive() { return enviarMensagem(montarQuadroKeepAlive(m_sequencia.proxima())); }

QByteArray SimPainelNovo::enviarStatus() { return enviarMensagem(montarQuadroStatus(m_sequencia.proxima(), m_bloco)); }

QByteArray SimPainelNovo::enviarQuadro(quint8 cmd, const QByteArray& dados) {
    return enviarMensagem(empacotar(m_sequencia.proxima(), cmd, dados));
}

// Nothing is sent here. The counter rises before it is read, so the first event is number 1.
EventoNovo SimPainelNovo::proximoEvento() {
    EventoNovo evento;
    evento.numero = ++m_numeroEvento;
    return evento;
}

Corte SimPainelNovo::cortar(const QByteArray& dados, bool fimDosDados) const {
    return cortarQuadros(dados, fimDosDados);
}

}  // namespace sim
