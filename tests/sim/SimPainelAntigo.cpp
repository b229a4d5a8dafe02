/*
 * Plays an older panel or a module on top of SimConexao. Sending methods build their bytes with a
 * montar function, hand them to enviar and return the same bytes, so a test can later match a
 * reply against them. Whether m_modulo holds a value picks the identification form and the key.
 * m_keepAliveComByte starts from the constructor, may change in enviarAviso, and steers how
 * replies are cut and recognised.
 */
#include "sim/SimPainelAntigo.h"

#include "sim/RespostasEsperadas.h"

namespace sim {

SimPainelAntigo::SimPainelAntigo(const IdentificacaoPainelAntigo& identificacao, QObject* parent)
    : SimConexao(parent), m_identificacao(identificacao), m_keepAliveComByte(true) {}

SimPainelAntigo::SimPainelAntigo(TipoModuloAntigo tipo, const QByteArray& id6, QObject* parent)
    : SimConexao(parent), m_modulo(tipo), m_id6(id6), m_keepAliveComByte(false) {}

QByteArray SimPainelAntigo::chave() const { return m_modulo ? m_id6 : chavePainelAntigo(m_identificacao); }

QByteArray SimPainelAntigo::enviarMensagem(const QByteArray& mensagem) {
    enviar(mensagem);
    return mensagem;
}

QByteArray SimPainelAntigo::identificar() {
    return enviarMensagem(m_modulo ? montarIdentificacaoModulo(*m_modulo, m_id6)
                                   : montarIdentificacaoPainel(m_identificacao));
}

QByteArray SimPainelAntigo::bloco(const EventoAntigo& evento) const {
    return isSelvura() ? montarBlocoEventoSelvura(evento) : montarBlocoEvento(evento);
}

QByteArray SimPainelAntigo::enviarEvento(const EventoAntigo& evento) { return enviarMensagem(bloco(evento)); }

QByteArray SimPainelAntigo::enviarEventos(quint8 tipo, const QList<EventoAntigo>& eventos) {
    QByteArray mensagem;
    // Each event is copied because its tipo is overwritten with the message's; the caller's list
    // keeps its own values.
    for (EventoAntigo ev : eventos) {
        ev.tipo = tipo;
        mensagem += bloco(ev);
    }
    return enviarMensagem(mensagem);
}

QByteArray SimPainelAntigo::enviarKeepAlive() { return enviarMensagem(montarKeepAliveAntigo()); }
QByteArray SimPainelAntigo::pedirHora() { return enviarMensagem(montarPedidoHora()); }

QByteArray SimPainelAntigo::enviarAviso(AvisoModulo aviso) {
    // The flag changes before the notice is sent, so a reply to it is already cut in the new form.
    // Other notices leave the flag as it was.
    if (aviso == AvisoModulo::TipoT520Orvel || aviso == AvisoModulo::TipoT520Novo) m_keepAliveComByte = true;
    if (aviso == AvisoModulo::TipoT520) m_keepAliveComByte = false;
    return enviarMensagem(montarAvisoModulo(aviso));
}

bool SimPainelAntigo::isAckFor(const QByteArray& resposta, const QByteArray& bloco) const {
    // Outside SELVURA, bloco is not looked at: a keep-alive reply in the form now expected counts
    // as the acknowledgement.
    if (isSelvura()) return isAckForEvent(resposta, bloco.left(16), true);
    return isRespostaKeepAliveAntigo(resposta, m_keepAliveComByte);
}

Corte SimPainelAntigo::cortar(const QByteArray& dados, bool fimDosDados) const {
    return cortarParaDispositivoAntigo(dados, m_keepAliveComByte, fimDosDados);
}

}  // namespace sim
