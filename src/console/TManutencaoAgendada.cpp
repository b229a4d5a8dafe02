/*
 * Checks on a timer whether maintenance is due and then either hands over to the manager program
 * or asks for the maintenance in place, both through signals. Tick makes the choice, and
 * m_fechando, once set, turns later ticks into no-ops.
 */
#include "console/TManutencaoAgendada.h"

#include <QFileInfo>

#include "console/Sons.h"
#include "console/TdmLocal.h"
#include "platform/Programs.h"

namespace console {

const QString TManutencaoAgendada::Mensagem = "Clique no botão OK para reorganizar a base de dados.";
const QString TManutencaoAgendada::ProgramaGerenciador = "GerenciadorSistemaVeltracom";

TManutencaoAgendada::TManutencaoAgendada(TdmLocal& hub, IMensagens& mensagens, platform::SoundPlayer& som,
                                         const platform::Clock& relogio, QString pastaProgramas, QObject* parent)
    : QObject(parent),
      m_hub(hub),
      m_mensagens(mensagens),
      m_tocador(som),
      m_agenda(relogio),
      m_pastaProgramas(std::move(pastaProgramas)) {
    connect(&m_tick, &QTimer::timeout, this, &TManutencaoAgendada::Tick);
    connect(&m_som, &QTimer::timeout, this, [this] { TocaSomDeFalha(m_tocador, m_hub.GetConfigArqIni()); });
    m_tick.start(IntervaloMs);
}

void TManutencaoAgendada::Tick() {
    if (m_fechando || m_hub.RealizandoBakupRestauracao() || !m_agenda.Vencida(m_hub.GetConfig())) return;
    // The timer works through the event loop, so the sound repeats during the message only if Erro
    // keeps events running.
    m_som.start(IntervaloSomMs);
    const QString gerenciador = platform::arquivoDoPrograma(m_pastaProgramas, ProgramaGerenciador);
    // Decided before the message, so that a Tick arriving while it is open returns at once when
    // the console is about to close.
    m_fechando = QFileInfo(gerenciador).isExecutable();
    m_mensagens.Erro(Mensagem);
    if (m_fechando) {
        platform::iniciaPrograma(m_pastaProgramas, ProgramaGerenciador);
        // The sound timer is not stopped on this path.
        emit FecharSemPergunta();
        return;
    }
    m_som.stop();
    m_tocador.stop();
    emit ExecutarManutencao();
}

}  // namespace console
