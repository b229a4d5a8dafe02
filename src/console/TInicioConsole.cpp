/*
 * Takes the console from start-up to exit by calling the steps of IEtapasConsole in a fixed order.
 * Inicia, Logoff and Sair are the ways in, and they share executaLogin, verificaVersao and
 * encerra. m_hubCriado carries over between calls and tells encerra whether there is a hub to take
 * down.
 */
#include "console/TInicioConsole.h"

namespace console {

const QString TInicioConsole::MensagemOutraInstancia = "Esse software já está sendo executado";
const QString TInicioConsole::MensagemSemManutencao =
    "Não foi possível fazer manutenção no banco de dados.\r\n"
    "Verifique se existe mais de uma instância do banco de dados Firebird utilizando a mesma porta.";
const QString TInicioConsole::PerguntaSair = "Encerrar Veltra Com?";

bool TInicioConsole::VersaoCompativel(const QString& versaoServidor, const QString& esperada) {
    // An empty expected version matches no server, although startsWith alone would accept it for
    // any text. The comparison is textual: "3.0" accepts "3.0.7" and also "3.01".
    return !esperada.isEmpty() && versaoServidor.startsWith(esperada);
}

TInicioConsole::Resultado TInicioConsole::Inicia() {
    if (!m_etapas.TravaInstancia()) {
        m_mensagens.Erro(MensagemOutraInstancia);
        return Resultado::Encerrado;
    }
    // The start-up goes on: the connection that follows may still succeed.
    if (const QString falha = m_etapas.ReiniciaServidor(); !falha.isEmpty()) m_mensagens.Erro(falha);
    if (!m_etapas.VerificaBanco()) return Resultado::Encerrado;
    // Set before CriaHub, so that encerra still calls DestroiHub and FechaServicos when the
    // creation fails.
    m_hubCriado = true;
    if (!m_etapas.CriaHub()) return encerra();
    m_etapas.SilenciaServicos();
    verificaVersao();
    if (!m_etapas.AtualizaBanco() || !executaLogin()) return encerra();
    if (!m_etapas.ExisteJanela()) m_etapas.CriaJanela();
    m_etapas.MostraJanela();
    return Resultado::Executando;
}

TInicioConsole::Resultado TInicioConsole::Logoff() {
    m_etapas.EscondeJanela();
    if (!executaLogin()) return encerra();
    m_etapas.MostraJanela();
    return Resultado::Executando;
}

TInicioConsole::Resultado TInicioConsole::Sair(bool semPergunta) {
    if (!semPergunta && !m_mensagens.Pergunta(PerguntaSair)) return Resultado::Executando;
    m_etapas.SilenciaServicos();
    verificaVersao();
    return encerra();
}

bool TInicioConsole::executaLogin() {
    if (!m_etapas.Login()) return false;
    // No window exists until the first login has succeeded. After a Logoff the window is only
    // hidden, so the services are left running.
    if (!m_etapas.ExisteJanela()) {
        m_etapas.FechaServicos();
        m_etapas.AbreServicos();
    }
    return true;
}

void TInicioConsole::verificaVersao() {
    if (VersaoCompativel(m_etapas.VersaoDoServidor(), m_versaoEsperada))
        m_etapas.ExecutaManutencao();
    else
        m_mensagens.Aviso(MensagemSemManutencao);
}

TInicioConsole::Resultado TInicioConsole::encerra() {
    if (m_hubCriado) {
        m_etapas.DestroiHub();
        m_etapas.FechaServicos();
        // Cleared so that a later encerra does not destroy the hub twice.
        m_hubCriado = false;
    }
    return Resultado::Encerrado;
}

}  // namespace console
