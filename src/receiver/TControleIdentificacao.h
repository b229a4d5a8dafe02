#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "data/TConfiguracoes.h"
#include "data/TDispositivo.h"
#include "data/TDispositivoDao.h"
#include "receiver/Identificacao.h"

namespace rx {

class IContextoMotor;
class TControleGravacao;
class TControleKeepAlive;

// Identification of connections: the first message of a connection (old
// protocol) or an identification frame (new protocol) makes the connection a
// known panel or module, found or created in CLIENTE, or a software client.
// The device's row is taken from those the batch read ahead
// (IContextoMotor::DispositivosLidos) when it is there, and its writes go
// with the batch's grouped rows; otherwise it is read (and created) at once.
class TControleIdentificacao {
public:
    // config: the engine's CONFIGURACAO row (release policy, keep-alive
    // defaults); ipOrigem: the address of the connection being handled.
    TControleIdentificacao(IContextoMotor& contexto, const dados::TConfiguracoes& config, const QString& ipOrigem,
                           TControleGravacao& gravacao, TControleKeepAlive& keepAlive);

    // The first old-protocol message of a connection. Leaves slot empty when
    // the message identifies nothing.
    QByteArray CreateNewDevice(std::shared_ptr<dados::TDispositivo>& slot, const QByteArray& mensagem,
                               QByteArray& status);
    // A new-protocol identification frame ('!' panel, '*' module) on any
    // connection: finds or creates the device when the connection has none,
    // applies the frame and answers the keep-alive reply with the release
    // flag (nothing for a pending device). A frame that cannot be applied
    // leaves the connection's device as it was and answers nothing.
    QByteArray CreateNewDeviceProtocoloNovo(std::shared_ptr<dados::TDispositivo>& slot, const QByteArray& quadro);

private:
    QByteArray RegistraDispositivoAntigo(std::shared_ptr<dados::TDispositivo>& slot, const TAnuncio& anuncio);
    QByteArray RegistraDispositivoSimples(std::shared_ptr<dados::TDispositivo>& slot, const TAnuncio& anuncio);
    QByteArray IdentificaReplica(std::shared_ptr<dados::TDispositivo>& slot, const TAnuncio& anuncio,
                                 QByteArray& status);
    std::shared_ptr<dados::TDispositivo> RegistraDispositivo(const QString& chave, dados::TDispositivo novo,
                                                             const TIdentificacaoAntiga* identificacao);
    std::shared_ptr<dados::TDispositivo> LocalizaOuCria(const QString& chave, dados::TDispositivo novo);
    dados::TDispositivoLocalizado Localiza(const QString& chave, const dados::TDispositivo& novo);

    IContextoMotor& m_contexto;
    const dados::TConfiguracoes& FConfig;
    const QString& FIPOrigem;
    TControleGravacao& m_gravacao;
    TControleKeepAlive& m_keepAlive;
    dados::TDispositivoAction m_dispositivos;
};

}  // namespace rx
