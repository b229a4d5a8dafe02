#pragma once

#include <QList>

#include "link/ITransporte.h"
#include "link/OnLine.h"
#include "link/TCortaRespostas.h"
#include "platform/ManualClock.h"
#include "sim/SimPainelProgramacao.h"

// A transport whose far end is a simulated panel: every frame sent is kept and
// handed to the panel; its answers wait until the test delivers them, cut
// into whole replies as a link reader does.
class TransporteFalso : public enlace::ITransporte {
public:
    explicit TransporteFalso(sim::SimPainelProgramacao* painel = nullptr, qint64 tempoRespostaMs = 10000)
        : m_painel(painel), m_tempoResposta(tempoRespostaMs) {}

    void envia(const QByteArray& quadro) override {
        enviados << quadro;
        m_corta.limpa();
        m_pendentes.clear();
        if (m_painel) m_pendentes << m_painel->recebe(quadro).escritas;
    }
    void defineContexto(enlace::TContextoResposta contexto) override { m_corta.defineContexto(contexto); }
    qint64 tempoRespostaMs() const override { return m_tempoResposta; }

    // Delivers what the panel wrote since the last send.
    void entrega() {
        const QList<QByteArray> escritas = std::exchange(m_pendentes, {});
        for (const QByteArray& e : escritas)
            for (const QByteArray& r : m_corta.recebe(e, 0)) emit resposta(r);
    }

    QList<QByteArray> enviados;

private:
    sim::SimPainelProgramacao* m_painel;
    qint64 m_tempoResposta;
    enlace::TCortaRespostas m_corta{enlace::TCortaRespostas::Modo::ComTag, 30000};
    QList<QByteArray> m_pendentes;
};

// Runs a link on its manual clock until the command ends (at most `passos`
// steps), the panel's answers delivered between its deadlines.
template <class Enlace>
void RodaEnlace(Enlace& online, TransporteFalso& transporte, platform::ManualClock& clock, int passos = 100000) {
    for (int i = 0; i < passos; ++i) {
        transporte.entrega();
        const auto ms = online.msAteProximo();
        if (!ms) break;
        clock.advanceMs(*ms);
        online.tick();
    }
    transporte.entrega();
}
