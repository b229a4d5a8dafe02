/*
 * Takes one frame through timed sends and reply waits without doing any input or output itself:
 * tick() hands back the bytes to write, and the caller feeds replies in. A single state and
 * deadline carry the progress, from pause to wait to spacing and round again, until termina()
 * fixes the outcome. A new object counts as finished, so inicia() has to come first.
 */
#include "link/TEnvioComando.h"

#include <algorithm>

namespace enlace {

// Clears the previous exchange but keeps the observer and the reply checker. The first send also
// waits for the pause.
void TEnvioComando::inicia(const QByteArray& quadro, int limiteEnvios, qint64 tempoRespostaMs,
                           const QByteArray& reenvio) {
    m_quadro = quadro;
    m_reenvio = reenvio;
    m_limite = limiteEnvios;
    m_tempoResposta = tempoRespostaMs;
    m_contador = 0;
    m_envios = 0;
    m_ultimo = false;
    m_semResposta = false;
    m_resposta = {TResultadoResposta::SemTag, {}};
    m_desfecho.reset();
    m_estado = Estado::Pausa;
    m_prazo = m_clock.elapsedMs() + m_tempos.pausaEnvioMs;
}

std::optional<qint64> TEnvioComando::msAteProximo() const {
    if (m_estado == Estado::Fim) return std::nullopt;
    return std::max<qint64>(0, m_prazo - m_clock.elapsedMs());
}

std::optional<QByteArray> TEnvioComando::tick() {
    const qint64 agora = m_clock.elapsedMs();
    if (m_estado == Estado::Fim || agora < m_prazo) return std::nullopt;
    switch (m_estado) {
        case Estado::Pausa:
            // Replaces the current frame itself, so later replies are checked against the resend
            // frame.
            if (m_envios > 0 && !m_reenvio.isEmpty()) m_quadro = m_reenvio;
            // Tested before counting: with limit 3 and no busy replies, the fifth send finds the
            // count at 4 and becomes the last.
            if (m_contador > m_limite) m_ultimo = true;
            ++m_contador;
            ++m_envios;
            m_ultimoEnvio = agora;
            m_estado = Estado::Aguarda;
            m_prazo = agora + m_tempoResposta;
            return m_quadro;
        case Estado::Aguarda:
            m_semResposta = true;
            informa(TOcorrenciaEnvio::TempoEsgotado);
            fimDaEspera();
            break;
        case Estado::Espaca:
            m_estado = Estado::Pausa;
            m_prazo = agora + m_tempos.pausaEnvioMs;
            break;
        case Estado::Fim: break;
    }
    // Runs again because the new deadline may already have passed; it stops at a frame, a future
    // deadline or the end.
    return tick();
}

void TEnvioComando::fimDaEspera() {
    if (m_ultimo) return termina(TDesfecho::EnviosEsgotados);
    m_estado = Estado::Espaca;
    // Measured from the send, not from now: sent at 5000 with spacing 1000 gives 6000, already due
    // if the wait ended at 6200.
    m_prazo = m_ultimoEnvio + m_tempos.intervaloReenvioMs;
}

void TEnvioComando::reenviaJa() {
    m_semResposta = true;
    if (m_ultimo) return termina(TDesfecho::EnviosEsgotados);
    m_estado = Estado::Pausa;
    m_prazo = m_clock.elapsedMs() + m_tempos.pausaEnvioMs;
}

void TEnvioComando::trataResposta(const QByteArray& recebido, TContextoResposta contexto, const Juiz& juiz) {
    if (m_estado != Estado::Aguarda) return;
    const TResposta r = m_conferente ? m_conferente(recebido, m_quadro) : ConfereResposta(recebido, m_quadro, contexto);
    switch (r.resultado) {
        case TResultadoResposta::CheckErrado:
            informa(TOcorrenciaEnvio::CheckErrado);
            if (m_falhaReenvia) reenviaJa();
            return;
        case TResultadoResposta::TamanhoErrado:
            if (m_falhaReenvia) reenviaJa();
            return;
        case TResultadoResposta::SemTag: return;
        case TResultadoResposta::Recusada: return termina(TDesfecho::Recusado);
        case TResultadoResposta::Ocupado:
            informa(TOcorrenciaEnvio::Ocupado);
            // A send and its busy reply add two, so with a high enough send limit the fifth
            // straight busy reply finds 9 and ends the exchange.
            if (m_contador >= kLimiteOcupado) return termina(TDesfecho::Ocupado);
            ++m_contador;
            m_semResposta = true;
            return fimDaEspera();
        default: break;
    }
    // A reply the judge declines leaves the wait running with its deadline unchanged.
    if (!juiz(r)) return;
    m_resposta = r;
    informa(TOcorrenciaEnvio::RespostaCorreta);
    termina(TDesfecho::Respondido);
}

void TEnvioComando::encerraEspera() {
    if (m_estado != Estado::Aguarda) return;
    m_semResposta = true;
    fimDaEspera();
}

void TEnvioComando::termina(TDesfecho desfecho) {
    // The first outcome stands; para() after the end changes nothing.
    if (m_estado == Estado::Fim) return;
    m_estado = Estado::Fim;
    m_desfecho = desfecho;
}

}  // namespace enlace
