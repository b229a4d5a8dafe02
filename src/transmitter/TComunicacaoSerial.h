#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "platform/Clock.h"
#include "transmitter/THeartBeat_serial.h"
#include "transmitter/TSoftwareCliente.h"

namespace tx {

// What the program does after bytes arrived from the monitoring software.
struct TRecepcao {
    bool reconhecimento = false;          // the bytes held 0x06, '?' or '*'
    std::optional<qint64> marcarEnviado;  // id of the event to mark sent
    bool enviarProximo = false;           // send the next pending event now
};

// State of the serial link to the monitoring software, without any I/O: the
// heartbeat schedule and its unanswered count, the link-failure flag, and
// what an acknowledgement acknowledges.
//
// Acknowledgements carry no id. One marks an event sent only when the last
// frame written was that event, and then exactly that event; a heartbeat
// written after an event takes its place, so the event stays pending and,
// since every acknowledgement asks for the next send, goes out again.
class TComunicacaoSerial {
public:
    // Stores a new value of STATUS.FALHA_COMUNICACAO; true when it was stored.
    using GravaFalhaComunicacao = std::function<bool(const QString& valor)>;

    // `falhaComunicacao` is the value last read from STATUS.
    TComunicacaoSerial(const platform::Clock& clock, QString falhaComunicacao, GravaFalhaComunicacao grava);

    // The link settings were (re)loaded: the unanswered count starts at 0 and,
    // unless the link is switched off ("F"), the heartbeat timer restarts at the
    // normal interval. With "F" the timer keeps its state.
    void configura(const TSoftwareCliente& cliente);
    const TSoftwareCliente& softCliente() const { return m_cliente; }

    // Heartbeat timer: re-arm the program's timer after every call below.
    std::optional<qint64> msAteHeartBeat() const { return m_heartBeat.msAteProximoTick(); }
    bool heartBeatDevido() const { return m_heartBeat.tickDevido(); }
    qint64 intervaloHeartBeat() const { return m_heartBeat.intervalo(); }

    // The heartbeat timer ticked. Counts the previous heartbeat when it went
    // unanswered and raises the link-failure flag past the allowed attempts.
    // True when the heartbeat message must be written now.
    bool tickHeartBeat(bool portaAberta);

    // The event `id` is to go out. True when its message must be written now;
    // false on a closed port (nothing changes) or a link that is neither on nor
    // off (nothing is written, but the state moves as if it had been).
    bool iniciaEnvioEvento(qint64 id, bool portaAberta);

    // The port closed: no frame written before it awaits an answer any more.
    void portaFechada() { m_ultimoEventoEscrito.reset(); }

    // Bytes received from the monitoring software.
    TRecepcao trataRecepcao(const QByteArray& recebido);

    // The database event of a new event starts a send only while no heartbeat
    // answer is awaited.
    bool aguardandoReconhecimentoHeartBeat() const { return m_aguardandoHeartBeat; }
    qint64 contHeartBeatPerdidos() const { return m_heartBeat.contHeartBeatPerdidos(); }
    QString falhaComunicacao() const { return m_falhaComunicacao; }

private:
    void AtualizaFalhaComunicacao(const QString& valor);

    THeartBeat_serial m_heartBeat;
    TSoftwareCliente m_cliente;
    QString m_falhaComunicacao;
    GravaFalhaComunicacao m_grava;
    bool m_aguardandoHeartBeat = true;            // no answer yet since start
    std::optional<qint64> m_ultimoEventoEscrito;  // set while the last frame written is this event
};

}  // namespace tx
