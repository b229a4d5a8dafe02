#pragma once

#include "sim/MensagensSoftware.h"
#include "sim/SimConexao.h"

namespace sim {

enum class TipoSoftware { Console, Replica };

// The operator console or the replica client on the receiver's device port.
class SimSoftware : public SimConexao {
    Q_OBJECT

public:
    explicit SimSoftware(TipoSoftware tipo = TipoSoftware::Console, QObject* parent = nullptr);

    TipoSoftware tipo() const { return m_tipo; }
    // The replica client's quota digit ('0' asks for a new quota).
    void setDigitoCota(char digito) { m_digitoCota = digito; }

    // Each sends its message and answers the bytes sent.
    QByteArray anunciar();  // "<" or "Y..."
    QByteArray enviarKeepAlive();
    // The console's command for an older-protocol device (software-command form).
    QByteArray enviarComando(const QByteArray& id, const QByteArray& corpo);
    // The console's command frame for a new-protocol device.
    QByteArray enviarComandoQuadro(quint8 operacao, const QByteArray& id);
    // The replica client's confirmations of the events it has taken over.
    QByteArray confirmarReplicacao(const QList<qint64>& ids);

protected:
    Corte cortar(const QByteArray& dados, bool fimDosDados) const override;

private:
    QByteArray enviarMensagem(const QByteArray& mensagem);

    TipoSoftware m_tipo;
    char m_digitoCota = '1';
};

}  // namespace sim
