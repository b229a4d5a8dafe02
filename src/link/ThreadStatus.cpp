/*
 * Polls the panel's status at a set period and declares the link dead when the device stays
 * silent. The single-shot timer is armed again by rearma(), which takes the wait from
 * msAteProximo(); activity on the transport sets the failure count back to 0.
 */
#include "link/ThreadStatus.h"

#include "link/Quadros.h"

namespace enlace {

namespace {

// Periods without a byte from the device before the link counts as dead.
constexpr int kFalhasMaximas = 3;
constexpr int kCodigoEnlaceMorto = 24;

}  // namespace

ThreadStatus::ThreadStatus(const platform::Clock& clock, const TTemposEnlace& tempos, ITransporte& transporte,
                           QObject* parent)
    : QObject(parent), m_clock(clock), m_tempos(tempos), m_transporte(transporte), m_periodoMs(tempos.periodoStatusMs) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ThreadStatus::tick);
    connect(&m_transporte, &ITransporte::atividade, this, [this] { m_falhas = 0; });
}

void ThreadStatus::DefineOnLine(const OnLine* online) {
    m_online = online;
    m_falhas = 0;
}

void ThreadStatus::Inicia() {
    // Para() is final: after it m_ativo stays false here, and the tick merely stops the timer.
    m_ativo = !m_terminado;
    tick();
}

// A period of 0 suspends polling; a later one counts from the last poll, so it may be due at once.
void ThreadStatus::DefinePeriodo(int segundos) {
    const qint64 periodo = qint64(segundos) * 1000;
    if (periodo == m_periodoMs) return;
    m_periodoMs = periodo;
    emit RotuloAtualizacao(QStringLiteral("Atualização (%1 seg.):").arg(segundos));
    rearma();
}

void ThreadStatus::Para() {
    m_ativo = false;
    m_terminado = true;
    m_timer.stop();
}

std::optional<qint64> ThreadStatus::msAteProximo() const {
    if (!m_ativo || m_periodoMs == 0) return std::nullopt;
    if (!m_ultimoPoll) return 0;
    return std::max<qint64>(0, *m_ultimoPoll + m_periodoMs - m_clock.elapsedMs());
}

void ThreadStatus::tick() {
    const auto ms = msAteProximo();
    if (!ms || *ms > 0) return rearma();
    if (m_online && m_online->Comando() == 0) m_transporte.envia(QuadroPollStatus());
    m_ultimoPoll = m_clock.elapsedMs();  // a busy link's period counts too
    // Checked after the poll and before counting: with a 10 s period and no activity, the ticks at
    // 0, 10 and 20 s bring the count to 3, and the one at 30 s ends the link. Ticks that skip the
    // poll count as well.
    if (m_falhas >= kFalhasMaximas) {
        Para();
        emit ErroConexao(kCodigoEnlaceMorto);
        emit EncerraAguarde();
        return;
    }
    ++m_falhas;
    rearma();
}

void ThreadStatus::rearma() {
    const auto ms = msAteProximo();
    // The cap keeps the wait within an int; a tick that comes early just arms the timer again.
    if (ms) m_timer.start(int(std::min<qint64>(*ms, 24 * 3600 * 1000)));
    else m_timer.stop();
}

}  // namespace enlace
