/*
 * Builds the message engine, starts and ends reception, and answers for the ports and settings.
 * The constructor reads the settings rows and hands them to the collaborators, which do the
 * message handling. IniciaRecepcao sets m_recebendo, and the destructor acts only if that flag is
 * set.
 */
#include "receiver/TControle.h"

#include "data/PortaProgramador.h"
#include "data/TConfigArquivoIniDAO.h"
#include "receiver/IContextoMotor.h"
#include "receiver/TComando.h"

namespace rx {

using namespace dados;

namespace {

// The row of a one-row table, read through its chain.
template <class Cadeia>
auto leLinhaUnica(Cadeia&& cadeia, const char* tabela) {
    auto linha = cadeia.lerPorId({});
    // Without its row the constructor fails too, so no engine runs on missing settings.
    if (!linha) throw std::runtime_error(std::string("the table ") + tabela + " has no row");
    return *linha;
}

}  // namespace

// Members are built in the order the header declares them: the settings come before the
// collaborators that receive them, and m_gravacao before those that take it.
TControle::TControle(IContextoMotor& contexto)
    : m_contexto(contexto),
      m_configuracoes(contexto.Acesso()),
      m_eventos(contexto.Acesso()),
      FConfigArqIni(TConfigArquivoIniDAO::getInstance().LerArquivoINI()),
      FConfig(leLinhaUnica(m_configuracoes, "CONFIGURACAO")),
      FEventosInternos(leLinhaUnica(TEventosInternosAction(contexto.Acesso()), "EVENTOS_INTERNOS")),
      m_gravacao(contexto, FEventosInternos),
      m_textos(contexto),
      m_keepAlive(contexto, m_gravacao),
      m_identificacao(contexto, FConfig, FIPOrigem, m_gravacao, m_keepAlive),
      m_protocoloAntigo(contexto, FIPOrigem, m_gravacao, m_keepAlive, m_textos),
      m_protocoloNovo(contexto, m_gravacao, m_keepAlive, m_textos, m_identificacao) {
    m_textos.PreencheVetorDescricaoEvento();
}

void TControle::IniciaRecepcao() {
    if (m_recebendo) return;
    GerarEventoInterno(TDescricaoEventosInternos::intReset_Sistema);
    m_eventos->SetAllOffLine();
    // Set last: if an exception leaves the steps above, a later call runs them again and the
    // destructor leaves the devices alone.
    m_recebendo = true;
}

// A receiver that never held the device port leaves the devices to the one
// that does.
TControle::~TControle() {
    if (!m_recebendo) return;
    // An exception leaving a destructor would end the program, so the failure is only logged.
    try {
        m_eventos->SetAllOffLine();
    } catch (const std::exception& e) {
        m_contexto.registrarLogErro(QString("Falha ao colocar os dispositivos off-line: %1").arg(e.what()));
    }
}

QByteArray TControle::RespostaBloqueado(const TDispositivo& d, const QByteArray& quadro) {
    return TComando::montarComandoKeepAlive(quadro, false, d);
}

quint16 TControle::PortaDispositivos() const { return static_cast<quint16>(FConfig.Porta()); }

quint16 TControle::PortaProgramador() const {
    const TPortaProgramador programador = dados::PortaProgramador(FConfigArqIni, FConfig);
    if (programador.iniInvalido)
        m_contexto.registrarLogErro(QString("PORTA_PROGRAMADOR inválida no config.ini: \"%1\"; usada a porta %2.")
                                        .arg(FConfigArqIni.PortaProgramador)
                                        .arg(programador.porta));
    return programador.porta;
}

// A failed read throws before the assignment, so the previous settings stay in force.
void TControle::RecarregaConfiguracoes() { FConfig = leLinhaUnica(m_configuracoes, "CONFIGURACAO"); }

}  // namespace rx
