/*
 * Turns the failure flags of each tick into indicator states and one shared decision about the
 * alarm sound. Tick passes each failure to indica, gathers the answers in one flag and hands it to
 * soa last, so one failure ending cannot silence another. The blink phase, the sound started here
 * and the last internet state written are kept between ticks.
 */
#include "console/TAlarmeDeFalhas.h"

#include "console/Sons.h"

namespace console {

TAlarmeDeFalhas::TAlarmeDeFalhas(platform::SoundPlayer& som, TAcoes acoes) : m_som(som), m_acoes(std::move(acoes)) {}

void TAlarmeDeFalhas::Tick(TFalhas falhas, const dados::TConfiguracoes& config, bool comunicacaoAtivada,
                           const dados::TConfigArquivoIni& ini) {
    bool alarme =
        indica(TIndicador::DispPendente, falhas.testFlag(TFalha::fDispPendente), config.Alarme_disp_pendente_ativado());

    const bool semInternet = falhas.testFlag(TFalha::fInternet);
    registraInternet(semInternet);
    // The |= operator does not short-circuit: indica must run even when the alarm is already set,
    // or this indicator would stop updating and blinking.
    alarme |= indica(TIndicador::Internet, semInternet, config.Alarme_falha_internet_ativado());

    const bool semReceptor = falhas.testFlag(TFalha::fServicoRx);
    if (semReceptor && m_acoes.reconectaReceptor) m_acoes.reconectaReceptor();
    alarme |= indica(TIndicador::ServicoRx, semReceptor, config.Alarme_falha_servico_ativado());
    alarme |=
        indica(TIndicador::BancoDados, falhas.testFlag(TFalha::fBancoDados), config.Alarme_falha_servico_ativado());

    if (comunicacaoAtivada)
        alarme |= indica(TIndicador::SoftMonit, falhas.testFlag(TFalha::fSoftMonit),
                         config.Alarme_falha_com_serial_ativado());
    else
        m_estados[int(TIndicador::SoftMonit)] = {TFigura::Desabilitado, false, true};
    soa(alarme, ini);
}

bool TAlarmeDeFalhas::indica(TIndicador indicador, bool falha, bool alarme) {
    TEstadoIndicador& estado = m_estados[int(indicador)];
    estado.riscado = false;
    if (!falha) {
        estado.figura = TFigura::Ok;
        estado.vermelho = false;
        return false;
    }
    estado.figura = TFigura::Falha;
    // The first failing tick turns a black label red and the next turns it black; recovery resets
    // it, so a new failure starts in red.
    estado.vermelho = !estado.vermelho;
    return alarme;
}

// The loop starts once and plays on while an alarm lasts; a sound that
// plays already (the event sound) is not cut, and the loop starts when it
// has ended. The loop stops when no alarm is left.
void TAlarmeDeFalhas::soa(bool alarme, const dados::TConfigArquivoIni& ini) {
    if (alarme && !m_som.isPlaying()) {
        TocaSomDeFalha(m_som, ini);
        m_somIniciado = true;
    } else if (!alarme && m_somIniciado) {
        m_som.stop();
        m_somIniciado = false;
    }
}

void TAlarmeDeFalhas::registraInternet(bool falha) {
    if (falha == m_falhaInternetGravada || !m_acoes.gravaFalhaInternet) return;
    // The remembered state moves only after a successful write. It starts as false, so a console
    // that starts with the internet working writes nothing until the first failure.
    if (m_acoes.gravaFalhaInternet(falha)) m_falhaInternetGravada = falha;
}

}  // namespace console
