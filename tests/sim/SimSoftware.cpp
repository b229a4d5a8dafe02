/*
 * Plays a monitoring client on top of SimConexao, returning to the test the bytes it sends. m_tipo
 * decides only the announcement; keep-alives, commands and replication confirmations are built
 * alike for both kinds.
 */
#include "sim/SimSoftware.h"

#include "sim/MensagensAntigas.h"

namespace sim {

SimSoftware::SimSoftware(TipoSoftware tipo, QObject* parent) : SimConexao(parent), m_tipo(tipo) {}

QByteArray SimSoftware::enviarMensagem(const QByteArray& mensagem) {
    enviar(mensagem);
    return mensagem;
}

QByteArray SimSoftware::anunciar() {
    return enviarMensagem(m_tipo == TipoSoftware::Console ? montarAnuncioConsole()
                                                          : montarAnuncioReplica(m_digitoCota));
}

QByteArray SimSoftware::enviarKeepAlive() { return enviarMensagem(montarKeepAliveAntigo()); }

QByteArray SimSoftware::enviarComando(const QByteArray& id, const QByteArray& corpo) {
    return enviarMensagem(montarComandoSoftwareConsole(id, corpo));
}

QByteArray SimSoftware::enviarComandoQuadro(quint8 operacao, const QByteArray& id) {
    return enviarMensagem(montarComandoConsole(operacao, id));
}

QByteArray SimSoftware::confirmarReplicacao(const QList<qint64>& ids) {
    return enviarMensagem(montarConfirmacaoReplicacao(ids));
}

// SimProgramador cuts its replies with the same function, so a change to that cutter reaches both
// clients.
Corte SimSoftware::cortar(const QByteArray& dados, bool fimDosDados) const {
    return cortarParaSoftware(dados, fimDosDados);
}

}  // namespace sim
