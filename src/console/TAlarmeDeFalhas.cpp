#include "console/TAlarmeDeFalhas.h"

#include "console/Sons.h"

namespace console {

TAlarmeDeFalhas::TAlarmeDeFalhas(platform::SoundPlayer& som, TAcoes acoes) : m_som(som), m_acoes(std::move(acoes)) {}

void TAlarmeDeFalhas::Tick(TFalhas falhas, const dados::TConfiguracoes& config, bool comunicacaoAtivada,
                           const dados::TConfigArquivoIni& ini) {
    if (m_somIniciado) {
        m_som.stop();
        m_somIniciado = false;
    }
    indica(TIndicador::DispPendente, falhas.testFlag(TFalha::fDispPendente), config.Alarme_disp_pendente_ativado(),
           ini);

    const bool semInternet = falhas.testFlag(TFalha::fInternet);
    registraInternet(semInternet);
    indica(TIndicador::Internet, semInternet, config.Alarme_falha_internet_ativado(), ini);

    const bool semReceptor = falhas.testFlag(TFalha::fServicoRx);
    if (semReceptor && m_acoes.reconectaReceptor) m_acoes.reconectaReceptor();
    indica(TIndicador::ServicoRx, semReceptor, config.Alarme_falha_servico_ativado(), ini);

    if (comunicacaoAtivada)
        indica(TIndicador::SoftMonit, falhas.testFlag(TFalha::fSoftMonit), config.Alarme_falha_com_serial_ativado(),
               ini);
    else
        m_estados[int(TIndicador::SoftMonit)] = {TFigura::Desabilitado, false, true};
}

void TAlarmeDeFalhas::indica(TIndicador indicador, bool falha, bool alarme, const dados::TConfigArquivoIni& ini) {
    TEstadoIndicador& estado = m_estados[int(indicador)];
    estado.riscado = false;
    if (!falha) {
        estado.figura = TFigura::Ok;
        estado.vermelho = false;
        return;
    }
    estado.figura = TFigura::Falha;
    estado.vermelho = !estado.vermelho;
    if (alarme && !m_som.isPlaying()) {
        TocaSomDeFalha(m_som, ini);
        m_somIniciado = true;
    }
}

void TAlarmeDeFalhas::registraInternet(bool falha) {
    if (falha == m_falhaInternetGravada || !m_acoes.gravaFalhaInternet) return;
    if (m_acoes.gravaFalhaInternet(falha)) m_falhaInternetGravada = falha;
}

}  // namespace console
