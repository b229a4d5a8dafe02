#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "data/TDispositivo.h"
#include "data/TEvento.h"
#include "receiver/TMensagemAntiga.h"

namespace rx {

class IContextoMotor;
class TControleGravacao;
class TControleKeepAlive;
class TDicionarioEventos;

// The old protocol's messages once a connection is identified: event blocks,
// keep-alives, time requests, state reports and module notices. Each message
// is an unframed 8-bit text whose first byte names its kind; TMensagemAntiga
// reads it onto the device, and what it changed is stored here.
class TControleProtocoloAntigo {
public:
    // ipOrigem: the address of the connection being handled.
    TControleProtocoloAntigo(IContextoMotor& contexto, const QString& ipOrigem, TControleGravacao& gravacao,
                             TControleKeepAlive& keepAlive, const TDicionarioEventos& textos)
        : m_contexto(contexto), FIPOrigem(ipOrigem), m_gravacao(gravacao), m_keepAlive(keepAlive), m_textos(textos) {}

    // Any old-protocol message of an identified connection whose device is
    // neither pending nor blocked: the reply, and in status the text for the
    // software clients.
    QByteArray processaMensagem(std::shared_ptr<dados::TDispositivo>& slot, const QByteArray& mensagem,
                                QByteArray& status);

private:
    QByteArray TrataMensagemAntiga(const std::shared_ptr<dados::TDispositivo>& d, const QByteArray& m,
                                   QByteArray& status);
    QByteArray ProcessarEventosAntigos(const std::shared_ptr<dados::TDispositivo>& d, const QByteArray& m);
    QByteArray ProcessarBlocoAntigo(const std::shared_ptr<dados::TDispositivo>& d, const QByteArray& m,
                                    const TMensagemAntiga::TBloco& bloco);
    void GravaBlocoAntigo(const std::shared_ptr<dados::TDispositivo>& d, dados::TEvento& evento,
                          const TMensagemAntiga::TBloco& bloco);

    IContextoMotor& m_contexto;
    const QString& FIPOrigem;
    TControleGravacao& m_gravacao;
    TControleKeepAlive& m_keepAlive;
    const TDicionarioEventos& m_textos;
};

}  // namespace rx
