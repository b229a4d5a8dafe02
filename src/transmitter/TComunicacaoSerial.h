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
    bool descartada = false;              // no frame awaited them: dropped, nothing changed
    bool ficouAtrasado = false;           // ...and with them the monitoring software now counts as late
    bool voltouAoPrazo = false;           // the answer that ended the holding of events
    std::optional<qint64> marcarEnviado;  // id of the event to mark sent
    bool enviarProximo = false;           // send the next pending event now
};

// What goes out next on a free line.
enum class TVez { Nada, HeartBeat, Evento };

// State of the serial link to the monitoring software, without any I/O: the
// heartbeat schedule and its unanswered count, the link-failure flag, and
// what an answer answers.
//
// Answers carry no id, so at most one frame (event or heartbeat) awaits an
// answer at a time, and for at most the after-failure heartbeat interval; an
// answer in that time belongs to it. After a frame left unanswered the line
// stays quiet for twice that interval and answers that come then are
// dropped, so a late answer never belongs to the next frame. Frames that fall
// due while the line is not free (a heartbeat, or an event send asked for)
// go out when it is free again, in the order they fell due.
//
// An answer that comes while no frame awaits one (a quiet line, or an idle
// one) is a stray: the monitoring software answers late, and its answers may
// land in the wait of whatever frame goes next. From then on events are held
// and the link shows its failure, while heartbeats go on, until three
// heartbeats in a row are answered in time with no stray between them. A
// frame that got no byte at all in its wait holds events the same way (the
// link's failure is then left to the unanswered count): its answer may still
// be on its way, and the first late answer would otherwise be taken for the
// next frame's before any stray showed the lateness.
//
// The program arms one timer for msAteProximoPrazo() and calls atualiza()
// when it runs out, and re-arms it after every call below.
class TComunicacaoSerial {
public:
    // Stores a new value of STATUS.FALHA_COMUNICACAO; true when it was stored.
    using GravaFalhaComunicacao = std::function<bool(const QString& valor)>;

    // `falhaComunicacao` is the value last read from STATUS.
    TComunicacaoSerial(const platform::Clock& clock, QString falhaComunicacao, GravaFalhaComunicacao grava);

    // The link settings were (re)loaded: the unanswered count starts at 0 and,
    // unless the link is switched off ("F"), the heartbeat timer restarts at the
    // normal interval, and a heartbeat waiting for a free line is forgotten.
    // With "F" the timer keeps its state.
    void configura(const TSoftwareCliente& cliente);
    const TSoftwareCliente& softCliente() const { return m_cliente; }

    // The timer: none while nothing is due.
    std::optional<qint64> msAteProximoPrazo() const;
    // Handles what fell due: a frame left unanswered, the end of a quiet
    // line, a heartbeat tick (counted when the previous heartbeat went
    // unanswered, raising the link-failure flag past the allowed attempts).
    void atualiza();

    bool linhaLivre() const { return !m_aguardando && !m_silencioAte; }
    // What goes out now on a free line, taken off what waits for it: the
    // program starts it at once with the calls below.
    TVez tomaVez();

    // The heartbeat goes now. True when its message
    // must be written; heartbeatEscrito() once it was.
    bool iniciaEnvioHeartBeat(bool portaAberta);
    void heartBeatEscrito();

    // An event goes now (the line is free). True when its message must be
    // written, eventoEscrito() once it was; false on a closed port (nothing
    // changes) or a link that is neither on nor off (nothing is written, but
    // the state moves as if it had been).
    bool iniciaEnvioEvento(bool portaAberta);
    void eventoEscrito(qint64 id);

    // An event send is asked for: tomaVez() gives it its turn.
    void pedeEnvio();

    // The port closed, or a write failed: no frame awaits an answer any more.
    void portaFechada() { m_aguardando.reset(); }

    // Bytes received from the monitoring software.
    TRecepcao trataRecepcao(const QByteArray& recebido);

    // The database event of a new event starts a send only while no heartbeat
    // answer is awaited.
    bool aguardandoReconhecimentoHeartBeat() const { return m_aguardandoHeartBeat; }
    // Events wait until this many more heartbeats are answered in time.
    int heartBeatsAConfirmar() const { return m_heartBeatsAConfirmar; }
    bool atrasado() const { return m_atrasado; }

    // Heartbeats answered in time in a row that end the holding of events.
    static constexpr int kHeartBeatsNoPrazo = 3;
    // Bytes that come this soon after an answer, while no other frame awaits
    // one, are the rest of it (a serial read may cut an answer in two), not a
    // stray.
    static constexpr qint64 kPausaResposta = 100;
    qint64 contHeartBeatPerdidos() const { return m_heartBeat.contHeartBeatPerdidos(); }
    qint64 intervaloHeartBeat() const { return m_heartBeat.intervalo(); }
    QString falhaComunicacao() const { return m_falhaComunicacao; }

private:
    struct TQuadroAguardando {
        std::optional<qint64> evento;  // none for a heartbeat
        qint64 prazo;                  // elapsed ms by which its answer must come
        bool recebeuBytes = false;     // something came in its wait, if not an acknowledgement
    };

    void aguarda(std::optional<qint64> evento);
    bool eventosRetidos() const { return m_heartBeatsAConfirmar > 0; }
    TRecepcao extraviada();
    void respondido(const TQuadroAguardando& quadro, TRecepcao& r);
    void tickHeartBeat();
    void AtualizaFalhaComunicacao(const QString& valor);

    const platform::Clock& m_clock;
    THeartBeat_serial m_heartBeat;
    TSoftwareCliente m_cliente;
    QString m_falhaComunicacao;
    GravaFalhaComunicacao m_grava;
    bool m_aguardandoHeartBeat = true;  // the last heartbeat (or the start) is unanswered
    std::optional<TQuadroAguardando> m_aguardando;
    std::optional<qint64> m_silencioAte;      // the line is quiet until then
    std::optional<qint64> m_heartBeatDevido;  // since then a heartbeat waits for a free line
    std::optional<qint64> m_envioPedido;      // since then an event send waits for a free line
    int m_heartBeatsAConfirmar = 0;           // events are held until this many are answered in time
    bool m_atrasado = false;                  // a stray came: the link shows its failure meanwhile
    std::optional<qint64> m_restoDaResposta;  // bytes until then continue the last answer
};

}  // namespace tx
