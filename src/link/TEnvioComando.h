#pragma once

#include <QByteArray>
#include <functional>
#include <optional>

#include "link/ConfereResposta.h"
#include "link/TTemposEnlace.h"
#include "platform/Clock.h"

namespace enlace {

// What one wait of an exchange came to, for the link debug counters: a reply
// that settled it, a wait that ran out, a reply whose check byte failed, a
// busy reply (counted as "Erro TX": the device did not take the frame).
enum class TOcorrenciaEnvio { RespostaCorreta, TempoEsgotado, CheckErrado, Ocupado };

// How an exchange ended.
enum class TDesfecho {
    Respondido,       // a reply settled it
    Recusado,         // the device refused it (0x99)
    Ocupado,          // busy replies used up the counter
    EnviosEsgotados,  // the send limit was used up without a settled reply
    Parado,           // stopped from outside
};

// One frame sent until a reply settles it, as a state machine on the
// monotonic clock: a pause before every send, the reply wait, and the
// spacing between two sends of the frame. The owner arms one timer from
// msAteProximo() and calls tick() when it fires (and after every call here).
//
// Sends and busy replies count together. Once the count has passed the send
// limit the send is the last one; when its wait ends without a settled reply,
// the exchange has used up its sends. A busy reply while the count is below
// the busy limit counts one and ends that wait; at the busy limit the exchange
// ends as busy. A refusal ends it at once. Replies that fail their length or
// check byte, and replies the judge does not take, are ignored.
class TEnvioComando {
public:
    // The judge: whether a well-formed reply (not refused, not busy) settles the frame.
    using Juiz = std::function<bool(const TResposta&)>;
    using Observador = std::function<void(TOcorrenciaEnvio)>;
    static constexpr int kLimiteOcupado = 8;

    TEnvioComando(const platform::Clock& clock, const TTemposEnlace& tempos) : m_clock(clock), m_tempos(tempos) {}

    // `reenvio`, when given, is the frame of the second and later sends.
    void inicia(const QByteArray& quadro, int limiteEnvios, qint64 tempoRespostaMs, const QByteArray& reenvio = {});
    // A new frame for the next sends of the same exchange (the count goes on).
    void trocaQuadro(const QByteArray& quadro) { m_quadro = quadro; }
    void para() { termina(TDesfecho::Parado); }
    // The send count starts over (the direct link was opened again).
    void zeraContador() {
        m_contador = 0;
        m_ultimo = false;
    }
    // Told of every settled reply, run-out wait and failed check byte.
    void defineObservador(Observador observador) { m_observador = std::move(observador); }
    // A device with replies of its own replaces the command table's check
    // (ConfereResposta); with `falhaReenvia` a reply whose length or check
    // fails ends its wait at once, and the frame goes again (the send counted).
    using Conferente = std::function<TResposta(const QByteArray& recebido, const QByteArray& quadro)>;
    void defineConferente(Conferente conferente, bool falhaReenvia) {
        m_conferente = std::move(conferente);
        m_falhaReenvia = falhaReenvia;
    }

    std::optional<qint64> msAteProximo() const;
    // The frame to send now, if one is due.
    std::optional<QByteArray> tick();
    // A whole tagged reply arrived.
    void trataResposta(const QByteArray& recebido, TContextoResposta contexto, const Juiz& juiz);
    // A reply came that did not settle the frame and the sender will not wait
    // for another: the wait ends as if it had run out (one used send).
    void encerraEspera();

    bool emCurso() const { return m_estado != Estado::Fim; }
    std::optional<TDesfecho> desfecho() const { return m_desfecho; }
    const TResposta& resposta() const { return m_resposta; }
    const QByteArray& quadro() const { return m_quadro; }
    int envios() const { return m_envios; }
    int contador() const { return m_contador; }
    bool semResposta() const { return m_semResposta; }

private:
    enum class Estado { Pausa, Aguarda, Espaca, Fim };
    void termina(TDesfecho desfecho);
    void fimDaEspera();
    void reenviaJa();
    void informa(TOcorrenciaEnvio o) const {
        if (m_observador) m_observador(o);
    }

    const platform::Clock& m_clock;
    const TTemposEnlace& m_tempos;
    Estado m_estado = Estado::Fim;
    qint64 m_prazo = 0;
    qint64 m_ultimoEnvio = 0;
    QByteArray m_quadro;
    QByteArray m_reenvio;
    int m_limite = 0;
    qint64 m_tempoResposta = 0;
    int m_contador = 0;  // sends and busy replies
    int m_envios = 0;
    bool m_ultimo = false;
    bool m_semResposta = false;
    TResposta m_resposta{TResultadoResposta::SemTag, {}};
    std::optional<TDesfecho> m_desfecho;
    Observador m_observador;
    Conferente m_conferente;
    bool m_falhaReenvia = false;
};

}  // namespace enlace
