#pragma once

#include <QByteArray>
#include <QObject>

#include "link/ConfereResposta.h"

namespace enlace {

// One way to the device (the receiving program's programmer port, the direct
// TCP link, the serial line). Its reader cuts whole replies (TCortaRespostas)
// and hands each one, tagged, once; every send drops what was not cut.
class ITransporte : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ITransporte() override = default;

    // Sends one frame; a frame for a closed link is dropped.
    virtual void envia(const QByteArray& quadro) = 0;
    // The product and version that decide the status reply's length.
    virtual void defineContexto(TContextoResposta contexto) = 0;
    // The reply wait after a send on this link.
    virtual qint64 tempoRespostaMs() const = 0;

signals:
    // A whole reply of the device, "KRV" first.
    void resposta(const QByteArray& resposta);
    // Bytes came from the device (the status poll's miss counter starts again).
    void atividade();
};

}  // namespace enlace
