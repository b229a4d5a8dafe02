#pragma once

#include "sim/QuadrosNovos.h"
#include "sim/Sequencia.h"
#include "sim/SimConexao.h"

namespace sim {

// A newer panel ("!" identification) or T-520+ module ("*") on the receiver's
// device port. Every frame it builds takes the next number of its own sequence
// counter; replies are cut by their length byte.
class SimPainelNovo : public SimConexao {
    Q_OBJECT

public:
    explicit SimPainelNovo(const IdentificacaoNovoProtocolo& identificacao = {}, QObject* parent = nullptr);

    const IdentificacaoNovoProtocolo& identificacao() const { return m_identificacao; }
    // The device's key in the device table: its serial number.
    QByteArray chave() const { return m_identificacao.serie; }
    // The status block sent with the identification and the state frames; by
    // default the panel block or the module block of StatusPainel/StatusModulo.
    void setBlocoStatus(const QByteArray& bloco) { m_bloco = bloco; }
    const QByteArray& blocoStatus() const { return m_bloco; }

    // Each sends its frame and answers the bytes sent.
    QByteArray identificar();
    QByteArray enviarEvento(const EventoNovo& evento);
    QByteArray enviarKeepAlive();
    QByteArray enviarStatus();
    // Any other frame, such as the answer to a command.
    QByteArray enviarQuadro(quint8 cmd, const QByteArray& dados);

    // A default event numbered one above the last one this call gave.
    EventoNovo proximoEvento();
    Sequencia& sequencia() { return m_sequencia; }

protected:
    Corte cortar(const QByteArray& dados, bool fimDosDados) const override;

private:
    QByteArray enviarMensagem(const QByteArray& quadro);

    IdentificacaoNovoProtocolo m_identificacao;
    QByteArray m_bloco;
    Sequencia m_sequencia;
    quint32 m_numeroEvento = 0;
};

}  // namespace sim
