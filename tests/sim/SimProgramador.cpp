/*
 * Plays a client of the programmer port on top of SimConexao. m_tipo chooses the greeting, the
 * query code, the addressed form and the inner relay command; the built bytes go through
 * enviarMensagem, which returns them to the test.
 */
#include "sim/SimProgramador.h"

#include "sim/MensagensAntigas.h"

namespace sim {

SimProgramador::SimProgramador(TipoProgramador tipo, QObject* parent) : SimConexao(parent), m_tipo(tipo) {}

QByteArray SimProgramador::enviarMensagem(const QByteArray& mensagem) {
    // Client types with no greeting yield an empty message, which must not reach enviar.
    if (!mensagem.isEmpty()) enviar(mensagem);
    return mensagem;
}

QByteArray SimProgramador::saudar() { return enviarMensagem(montarSaudacaoProgramador(m_tipo)); }

QByteArray SimProgramador::consultarOnLine(const QByteArray& id) {
    return enviarMensagem(montarConsultaOnLine(m_tipo == TipoProgramador::Modulo ? 0xCD : 0xCC, id));
}

QByteArray SimProgramador::enviarQuadroPara(const QByteArray& id, const QByteArray& quadro) {
    if (m_tipo == TipoProgramador::Modulo) return enviarMensagem(montarQuadroEnderecado(0xB4, id, quadro));
    // The frame is copied because its first byte is overwritten.
    QByteArray q = quadro;
    if (!q.isEmpty()) q[0] = char(0xB3);
    return enviarMensagem(montarQuadroEnderecado(0xB3, id, q));
}

QByteArray SimProgramador::reenviar() { return enviarMensagem(montarReenvio()); }

QByteArray SimProgramador::enviarRelay(const QByteArray& id, const QByteArray& dadosInternos) {
    // The number is drawn once and shared, so the outer and inner frames of a relay carry the same
    // one.
    const quint8 seq = m_sequencia.proxima();
    const quint8 cmdInterno = m_tipo == TipoProgramador::Aplicativo ? '7' : 'C';
    return enviarMensagem(montarQuadroRelay(seq, id, empacotar(seq, cmdInterno, dadosInternos)));
}

QByteArray SimProgramador::enviarKeepAlive() { return enviarMensagem(montarKeepAliveAntigo()); }

Corte SimProgramador::cortar(const QByteArray& dados, bool fimDosDados) const {
    return cortarParaSoftware(dados, fimDosDados);
}

}  // namespace sim
