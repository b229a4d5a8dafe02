#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "data/IDispositivoListener.h"
#include "data/TDispositivo.h"

namespace rx {

// The internal events the receiver raises, with the text each is stored under.
enum class TDescricaoEventosInternos {
    intCliente_Desconectado_Servidor,
    intReset_Sistema,
    intRestauracao_Keep_Alive,
    intFalha_Keep_Alive,
    intIMEI_Pendente,
};

// What the receiver's data module asks of the message engine. Every call runs
// on the main thread; an empty reply, status text or software text means
// nothing to send.
class IMotorMensagens {
public:
    virtual ~IMotorMensagens() = default;

    // The remote address of the connection whose message comes next.
    virtual void AtualizaIPOrigem(const QString& endereco) = 0;

    // The first old-protocol message of a connection: identification. Leaves
    // dispositivo empty when the message identifies nothing.
    virtual QByteArray CreateNewDevice(std::shared_ptr<dados::TDispositivo>& dispositivo, const QByteArray& mensagem,
                                       QByteArray& status) = 0;
    // Any other old-protocol message of an identified connection.
    virtual QByteArray processaMensagem(std::shared_ptr<dados::TDispositivo>& dispositivo, const QByteArray& mensagem,
                                        QByteArray& status) = 0;
    // One new-protocol frame other than the software clients' (console
    // commands and relay frames); may identify the connection.
    virtual QByteArray processaMensagemNovoProtocolo(std::shared_ptr<dados::TDispositivo>& dispositivo,
                                                     const QByteArray& quadro, QByteArray& textoSoftware) = 0;

    // The answer to any frame of a blocked new-protocol device: the keep-alive
    // reply to that frame, with the refusal flag.
    virtual QByteArray RespostaBloqueado(const dados::TDispositivo& dispositivo, const QByteArray& quadro) = 0;

    // A released device heard from is "ON-LINE", in memory and in its row
    // (which the programmers' on-line query reads); written only when it was
    // not.
    virtual void MarcaOnLine(dados::TDispositivo& dispositivo) = 0;

    // Builds and stores an internal event; the device's data go with the
    // kinds that concern a device. A failure is logged and answered false.
    virtual bool GerarEventoInterno(TDescricaoEventosInternos tipo, const QString& IMEI = {}, const QString& MAC = {},
                                    const QString& Nome = {}, const QString& Conta = {}) = 0;

    // The listener every identified device reports its keep-alive faults to.
    virtual void SetObserverDispositivo(dados::IDispositivoListener* observador) = 0;

    // The receiver holds the device port: the start-up event is stored and
    // every device set off line, the first time only (a receiver that does not
    // hold it writes nothing, the devices being another's). Database failures
    // reach the caller.
    virtual void IniciaRecepcao() = 0;

    // The listening ports the settings ask for.
    virtual quint16 PortaDispositivos() const = 0;
    virtual quint16 PortaProgramador() const = 0;
    // Rereads the settings after the database reported a change.
    virtual void RecarregaConfiguracoes() = 0;
    // The database reported a change of EVENTOS_EXTERNOS.
    virtual void EventosExternosMudaram() = 0;
    // The database connection was lost and is back: a batch whose commit
    // went unanswered may have been committed all the same, so the devices'
    // last stored events are read again from their rows, and a resend of an
    // event stored then is taken for the repeat it is.
    virtual void EsqueceUltimosEventos() = 0;
};

}  // namespace rx
