/*
 * Reads the device list on a worker and hands it over by signal. Inicia prepares a result and a
 * lost-connection flag that the worker fills; when the task ends, the handler set up in the
 * constructor emits them as Lidos or Falhou. The worker writes them only before that end, so they
 * need no lock.
 */
#include "console/TRecargaDispositivos.h"

#include "console/ConsultasConsole.h"
#include "data/TConexaoPropria.h"

namespace console {

TRecargaDispositivos::TRecargaDispositivos(dados::TConfigArquivoIni config, dados::TCredenciaisBD credenciais,
                                           QObject* parent)
    : QObject(parent), m_config(std::move(config)), m_credenciais(std::move(credenciais)) {
    connect(&m_tarefa, &TTarefaEmSegundoPlano::Terminada, this, [this](const QString& erro) {
        if (erro.isEmpty())
            emit Lidos(*m_lidos);
        else
            emit Falhou(erro, *m_perdida);
    });
}

bool TRecargaDispositivos::Inicia(const TLeituraVisaoDeDados& leitura) {
    // Checked before m_lidos and m_perdida are replaced, since the running reload's end still
    // reads them.
    if (m_tarefa.EmExecucao()) return false;
    auto lidos = std::make_shared<TDispositivosLidos>();
    lidos->leitura = leitura;
    auto perdida = std::make_shared<bool>(false);
    m_lidos = lidos;
    m_perdida = perdida;
    return m_tarefa.Inicia(
        [config = m_config, credenciais = m_credenciais, lidos, perdida](const TTarefaEmSegundoPlano::TAvanco&) {
            try {
                dados::TConexaoPropria conexao(config, credenciais);
                dados::TAcessoBD& acesso = conexao.Acesso();
                lidos->pendente = HaDispositivoPendente(acesso);
                lidos->dispositivos = AbreVisaoDeDados(acesso, lidos->leitura);
                lidos->total = Conta(acesso, TContagem::Clientes);
                lidos->onLine = Conta(acesso, TContagem::OnLine);
                lidos->offLine = Conta(acesso, TContagem::OffLine);
            } catch (const dados::EErroBancoDados& e) {
                *perdida = e.ehConexaoPerdida();
                // Rethrown so that the task reports the error text; the flag alone would not make
                // the reload count as failed.
                throw;
            }
        });
}

}  // namespace console
