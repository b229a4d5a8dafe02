/*
 * Carries the edited pages into the database, the hub, config.ini and the report header, in that
 * order. The pages are copied onto copies of the hub's settings, so a failed write leaves the hub
 * untouched. The changes of port and address are worked out first, because they compare against
 * the values the hub is about to lose.
 */
#include "console/TSalvarConfiguracoes.h"

#include "data/TAcessoBD.h"

namespace console {

using namespace dados;

const QString TSalvarConfiguracoes::PerguntaPorta =
    "Para configurar a porta de comunicação, é necessário desconectar todos os clientes.\nDeseja continuar?";
const QString TSalvarConfiguracoes::AvisoReinicio =
    "Reinicie o software para habilitar as alterações nas abas Conexão com internet.";

bool TSalvarConfiguracoes::Salvar(TPaginasConfiguracao& paginas) {
    const int portaGravada = m_hub.GetConfig().Porta();
    const bool novaPorta = paginas.Texto(TCampo::PortaIP).toInt() != portaGravada;
    if (novaPorta && !m_mensagens.Pergunta(PerguntaPorta))
        paginas.Texto(TCampo::PortaIP) = QString::number(portaGravada);
    // Compared again because a refusal has put the old port back: with 5000 stored, 5001 typed and
    // the question declined, novaPorta is true but mudouPorta is false, and no device is
    // disconnected.
    const bool mudouPorta = paginas.Texto(TCampo::PortaIP).toInt() != portaGravada;
    const bool mudouEndereco = paginas.Texto(TCampo::EnderecoIPServidor) != m_hub.GetConfig().Endereco_IP_Servidor();

    TConfiguracoes config = m_hub.GetConfig();
    TMonitoramento monit = m_hub.GetMonit();
    TEventosInternos eventos = m_hub.GetEventosInternos();
    paginas.CopiaEm(config);
    paginas.CopiaEm(monit);
    paginas.CopiaEm(eventos);
    if (!gravaLinhas(config, monit, eventos)) return false;
    m_hub.SetConfig(config);
    m_hub.SetMonit(monit);
    m_hub.SetEventosInternos(eventos);
    // Comes after SetConfig, so the hub already holds the new port and address when the link is
    // renewed.
    if (mudouPorta || mudouEndereco) m_hub.AtualizarParametrosClientSocket();
    if (mudouPorta) m_hub.DesconectaTodosDispositivos();

    TConfigArquivoIni ini = m_hub.GetConfigArqIni();
    paginas.CopiaEm(ini);
    m_hub.SetConfigArqIni(ini);
    m_hub.AtualizaArquivoIni();
    m_hub.SetConfigRelatorio(paginas.Cabecalho());
    m_mensagens.Aviso(AvisoReinicio);
    return true;
}

bool TSalvarConfiguracoes::gravaLinhas(const TConfiguracoes& config, const TMonitoramento& monit,
                                       const TEventosInternos& eventos) {
    // The try encloses the whole transaction, so an exception from any of the three updates passes
    // through EmTransacao before it is shown here.
    try {
        TAcessoBD::getInstance().EmTransacao([&] {
            TConfiguracoesAction::getInstance().atualizar(config);
            TMonitoramentoAction::getInstance().atualizar(monit);
            TEventosInternosAction::getInstance().atualizar(eventos);
        });
        return true;
    } catch (const std::exception& e) {
        m_mensagens.Erro("Erro ao gravar as configurações; nada foi alterado: " + QString::fromUtf8(e.what()));
        return false;
    }
}

}  // namespace console
