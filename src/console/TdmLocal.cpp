/*
 * Joins the console's shared database connection, its settings rows, the failure flags and the
 * refresh of the main window's lists. Database events mostly raise flags; a 100 ms timer checks
 * the two refresh periods, whose handlers lower the flags and read again, the device list on a
 * worker whose result comes back by signal. Failed reads and writes end in a message, while a lost
 * connection takes a separate path that sets a failure flag and retries until reconecta succeeds.
 * Maintenance closes the connection, so the paths that could run meanwhile test emManutencao
 * first. The window pointer may be null, and is tested before use.
 */
#include "console/TdmLocal.h"

#include <exception>
#include <utility>

#include "console/ConsultasConsole.h"
#include "console/ControlesGuardados.h"
#include "console/DireitosAcesso.h"
#include "console/Sons.h"
#include "data/ConexaoBD.h"
#include "data/PortaProgramador.h"
#include "data/TDispositivoDao.h"
#include "data/TStatus.h"

using namespace dados;

namespace console {

namespace {

const char* const kConexao = "dmLocal";
// The refresh periods are polled at this step, so the end of a period is noticed up to about 100
// ms late.
constexpr int IntervaloVerificacaoMs = 100;

// The device list as the main window opens it: every device, every column.
const QStringList kSemFiltro{FiltroTodos, FiltroTodos, FiltroTodos};

TAcessoBD& acesso() { return TAcessoBD::getInstance(); }

}  // namespace

const QString TdmLocal::MensagemErro2 = "Erro 2: Falha ao acessar banco de dados, finalize o software.";

const QStringList TdmLocal::EventosDoBanco{"CLIENTE",           "CONFIG", "EVENTOS", "FALHA DE PC", "MONIT",
                                           "RESTAURACAO DE PC", "URL"};

// m_leitura starts as the unfiltered read, and m_leituraTodos keeps a copy of it whatever the
// operator filters later. Members are initialised in the order of their declaration in the header,
// so m_leitura must stay declared before m_leituraTodos.
TdmLocal::TdmLocal(TConfigArquivoIni ini, TCredenciaisBD credenciais, IMensagens& mensagens, platform::SoundPlayer& som,
                   TServicos& servicos, IExpurgoEventos* expurgo, const platform::Clock& relogio, QObject* parent)
    : QObject(parent),
      FConfigArqIni(std::move(ini)),
      m_credenciais(std::move(credenciais)),
      m_mensagens(mensagens),
      m_som(som),
      m_servicos(servicos),
      m_expurgo(expurgo),
      m_alerta(EventosDoBanco),
      m_leitura(console::LerVisaoDeDados(kSemFiltro, {}, TExibirDispositivos::Todos)),
      m_leituraTodos(m_leitura),
      m_tmrAtualizaEventos(relogio, IntervaloAtualizaEventosMs),
      m_tmrAtualizarTelaControleDeDispositivos(relogio, IntervaloAtualizaDispositivosMs),
      m_alarme(som, {[this](bool falha) { return gravaFalhaInternet(falha); }, [this] { emit ReconectarReceptor(); }}),
      m_cliente(mensagens),
      m_recarga(FConfigArqIni, m_credenciais) {
    // The alarm's callback only emits the signal; this connection is what opens the link again.
    connect(this, &TdmLocal::ReconectarReceptor, this, &TdmLocal::ConfiguraClientSocket);
    connect(&m_cliente, &TClienteReceptor::LigacaoEstabelecida, this, [this] { UnSetFalhas(TFalha::fServicoRx); });
    connect(&m_cliente, &TClienteReceptor::LigacaoPerdida, this, [this] { SetFalhas(TFalha::fServicoRx); });
    connect(&m_alerta, &TAlertaEventosBanco::EventoDoBanco, this, &TdmLocal::EventoDoBanco);
    connect(&m_alerta, &TAlertaEventosBanco::ConexaoPerdida, this,
            [this] { perdeuBanco(QStringLiteral("a conexão caiu")); });
    // A statement that finds the connection lost reports it here, and the alerter reports through
    // the signal above. Both end in perdeuBanco, which lets only the first report through.
    acesso().setAoPerderConexao([this](const QString& erro) { perdeuBanco(erro); });
    connect(&m_reconexao, &platform::TReconexao::voltou, this, &TdmLocal::bancoVoltou);
    connect(&m_recarga, &TRecargaDispositivos::Lidos, this, &TdmLocal::dispositivosLidos);
    connect(&m_recarga, &TRecargaDispositivos::Falhou, this, &TdmLocal::dispositivosNaoLidos);
    connect(&m_verificacao, &QTimer::timeout, this, &TdmLocal::VerificaTemporizadores);
    m_verificacao.start(IntervaloVerificacaoMs);
}

TdmLocal::~TdmLocal() {
    // The callback captures this object, so it is taken back first: nothing that happens while
    // disconnecting may call into an object being destroyed.
    acesso().setAoPerderConexao({});
    desconecta();
}

// Runs acao and turns an exception into a message that starts with oQue. False means that acao
// stopped at the throw: what it had assigned before that stays assigned, so callers that fill a
// local variable return it as it then stands.
template <class Acao>
bool TdmLocal::protege(const QString& oQue, Acao&& acao) {
    try {
        acao();
        return true;
    } catch (const std::exception& e) {
        mostraErro(oQue + ": " + QString::fromUtf8(e.what()));
        return false;
    }
}

// While the connection is away the database indicator says so: a failed
// read is no news to the operator.
void TdmLocal::mostraErro(const QString& texto) {
    if (!BancoAusente()) m_mensagens.Erro(texto);
}

// ---- Link to the receiver ----------------------------------------------------

void TdmLocal::ConfiguraClientSocket() {
    m_cliente.ConfiguraClientSocket(FConfig.Endereco_IP_Servidor(), quint16(FConfig.Porta()));
}

void TdmLocal::AtualizarParametrosClientSocket() {
    m_cliente.AtualizarParametrosClientSocket(FConfig.Endereco_IP_Servidor(), quint16(FConfig.Porta()));
}

// ---- Connection -------------------------------------------------------------

// Before the connection closes, the workers' connections end too: the
// maintenance swaps the database file only when nobody is attached to it.
bool TdmLocal::GerenciarConexaoIBDatabase(bool Conectar) {
    if (!Conectar) {
        if (m_expurgo) m_expurgo->Para();
        m_recarga.Aguarda();
        desconecta();
        return true;
    }
    if (Conectado()) return true;
    try {
        m_banco = AbreBancoCompartilhado(FConfigArqIni, m_credenciais, kConexao);
    } catch (const std::exception& e) {
        // Frees the name in case the failed opening had registered it, so that the next attempt
        // can use it again.
        QSqlDatabase::removeDatabase(kConexao);
        m_mensagens.Erro(QString::fromUtf8(e.what()));
        return false;
    }
    acesso().setComponenteDataBase(m_banco);
    return true;
}

// The events are cancelled first, while the connection is still open (see
// TAlertaEventosBanco); what they queued is dropped.
void TdmLocal::desconecta() {
    m_alerta.Cancela();
    if (!m_banco.isValid()) return;
    // Qt expects no copy of a connection to be in use when it is removed. The access object's copy
    // is emptied here and m_banco below, before removeDatabase.
    if (TAcessoBD::hasInstance()) acesso().setComponenteDataBase(QSqlDatabase());
    // Taken while m_banco still refers to the connection; after a reconnection the name is no
    // longer kConexao but has a number added.
    const QString nome = m_banco.connectionName();
    m_banco.close();
    m_banco = QSqlDatabase();
    QSqlDatabase::removeDatabase(nome);
}

// ---- A lost connection --------------------------------------------------------

// Reported once, until the connection is back. The maintenance closes and
// opens the connection itself. The connection is opened again later, on the
// timer, never inside the statement that found it lost.
void TdmLocal::perdeuBanco(const QString& erro) {
    if (emManutencao()) return;
    // Stored only for the first report of a loss. A later report during the same outage could find
    // the events already cancelled, and would make reconecta forget to subscribe them again.
    const bool registrados = m_alerta.Registrado();
    if (!m_reconexao.Perdida()) return;
    m_eventosAntesDaQueda = registrados;
    SetFalhas(TFalha::fBancoDados);
    qWarning("Sem conexão com o banco de dados (%s); nova tentativa a cada poucos segundos.", qPrintable(erro));
}

// One attempt: a new connection, the events subscribed again when they
// were, and the settings rows, whose change events may have been lost. The
// lost connection stays until a new one is open, so that meanwhile every
// statement fails at once as lost.
bool TdmLocal::reconecta() {
    // False leaves the database marked as away, to be tried again later; during the maintenance no
    // attempt is made.
    if (emManutencao()) return false;
    QSqlDatabase nova;
    try {
        // The lost connection still holds its name, so each attempt takes a new one: "dmLocal-1",
        // then "dmLocal-2". The counter also grows on failed attempts.
        nova = AbreBancoCompartilhado(FConfigArqIni, m_credenciais, kConexao + QString("-%1").arg(++m_reaberturas));
    } catch (const std::exception&) {
        return false;
    }
    // Only now, with the new connection open, is the old one closed. If a later step fails, the
    // new one stays in m_banco and the next successful opening replaces it in the same way.
    desconecta();
    m_banco = nova;
    acesso().setComponenteDataBase(m_banco);
    if (m_eventosAntesDaQueda && !m_alerta.Registra(m_banco)) return false;
    try {
        // All three rows must be read for the attempt to count. Otherwise the console would go on
        // with settings from before the outage, as their change events may have been missed.
        TConfiguracoesAction::getInstance().lerPorId({}, FConfig);
        TMonitoramentoAction::getInstance().lerPorId({}, FMonit);
        TEventosInternosAction::getInstance().lerPorId({}, FEventosInternos);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void TdmLocal::bancoVoltou() {
    UnSetFalhas(TFalha::fBancoDados);
    qWarning("Conexão com o banco de dados restabelecida.");
    // Without a window there is nothing to refresh, and SetJanelaPrincipal reads the transmitter's
    // failure and the pending devices itself when one is set.
    if (!m_janela) return;
    leFalhaDoTransmissor();
    RecarregaListas();
}

bool TdmLocal::RegistraEventosDoBanco() {
    if (m_alerta.Registrado()) return true;
    if (m_alerta.Registra(m_banco)) return true;
    m_mensagens.Erro("Não foi possível registrar os eventos do banco de dados.");
    return false;
}

bool TdmLocal::LerConfiguracoes() {
    return protege("Erro ao ler as configurações", [this] {
        // The rows are read in turn within one protege: when the second read fails, FConfig has
        // already been read again and FEventosInternos is not reached.
        TConfiguracoesAction::getInstance().lerPorId({}, FConfig);
        TMonitoramentoAction::getInstance().lerPorId({}, FMonit);
        TEventosInternosAction::getInstance().lerPorId({}, FEventosInternos);
    });
}

void TdmLocal::SetJanelaPrincipal(IJanelaPrincipal* janela) {
    m_janela = janela;
    if (!janela) return;
    leFalhaDoTransmissor();
    VerificaExistenciaDispositivoPedente();
}

// The transmitter's stored failure of its link to the monitoring software.
void TdmLocal::leFalhaDoTransmissor() {
    protege("Erro ao ler STATUS", [this] {
        TStatus status;
        // Without a STATUS row the indication stays as it was. With one, "T" sets it and any other
        // text clears it.
        if (!TStatusDao::getInstance().lerPorId({}, status)) return;
        status.Falha_Comunicacao() == "T" ? SetFalhas(TFalha::fSoftMonit) : UnSetFalhas(TFalha::fSoftMonit);
    });
}

// ---- Settings ---------------------------------------------------------------

bool TdmLocal::AtualizarConfig() {
    return protege("Erro ao gravar as configurações",
                   [this] { TConfiguracoesAction::getInstance().atualizar(FConfig); });
}

bool TdmLocal::AtualizarMonitoramento() {
    return protege("Erro ao gravar o monitoramento", [this] { TMonitoramentoAction::getInstance().atualizar(FMonit); });
}

bool TdmLocal::AtualizarEventosInternos() {
    return protege("Erro ao gravar os eventos internos",
                   [this] { TEventosInternosAction::getInstance().atualizar(FEventosInternos); });
}

bool TdmLocal::AtualizaArquivoIni() {
    return protege("Erro ao gravar o config.ini",
                   [this] { TConfigArquivoIniDAO::getInstance().AtualizarArquivoIni(FConfigArqIni); });
}

void TdmLocal::Logoff() {
    FStringAcesso = DireitosAcesso::Nenhum();
    FStringPermissaoProgramador = DireitosAcesso::Nenhum();
    FStringPermissaoMonitorar = DireitosAcesso::Nenhum();
    FUsuarioMestre = false;
}

QHash<QString, bool> TdmLocal::ControlesHabilitados() const {
    return console::ControlesHabilitados(FStringAcesso, FConfig.GerenciamentoDeUsuarioHabilitado());
}

QString TdmLocal::GeraStringAcessoDoPerfil(const QString& Perfil, TCampoPerfil campo) {
    QString texto;
    // After a failure the text is still empty, the same answer as for a profile that does not
    // exist.
    protege("Erro ao ler o perfil", [&] { texto = StringAcessoDoPerfil(acesso(), Perfil, campo); });
    return texto;
}

quint16 TdmLocal::PortaProgramador() const { return dados::PortaProgramador(FConfigArqIni, FConfig).porta; }

// ---- Database events and refresh periods ------------------------------------

void TdmLocal::EventoDoBanco(const QString& nome) {
    if (EncerrandoVeltracom() || emManutencao() || !m_janela) return;
    if (nome == "EVENTOS")
        FAtualizarEventos = true;
    else if (nome == "CLIENTE")
        FAtualizarTelaControleDispositivos = true;
    else if (nome == "CONFIG")
        protege("Erro ao ler as configurações", [this] { TConfiguracoesAction::getInstance().lerPorId({}, FConfig); });
    else if (nome == "MONIT")
        protege("Erro ao ler o monitoramento", [this] { TMonitoramentoAction::getInstance().lerPorId({}, FMonit); });
    else if (nome == "FALHA DE PC")
        SetFalhas(TFalha::fSoftMonit);
    else if (nome == "RESTAURACAO DE PC")
        UnSetFalhas(TFalha::fSoftMonit);
}

void TdmLocal::VerificaTemporizadores() {
    if (m_tmrAtualizaEventos.Vencido()) tmrAtualizaEventosTimer();
    if (m_tmrAtualizarTelaControleDeDispositivos.Vencido()) tmrAtualizarTelaControleDeDispositivosTimer();
}

void TdmLocal::tmrAtualizaEventosTimer() {
    // During the maintenance the flag stays raised, so the read is made at the first period after
    // it.
    if (!FAtualizarEventos || emManutencao()) return;
    // Lowered before the reads, so that an event handled later raises it for the next period. A
    // failed read does not raise it again: the next attempt comes with the next event.
    FAtualizarEventos = false;
    if (m_janela) SetQtdeShowEventos(m_janela->QtdeEventosExibir());
    AtualizarNumeroEventos();
    AtualizarNumeroEventosEnviados();
    if (TocaSomDeChegada(FConfig.Aviso_chegada_eventos(), HasFalhaSoftMonit())) TocaSomDeEvento(m_som, FConfigArqIni);
}

void TdmLocal::tmrAtualizarTelaControleDeDispositivosTimer() {
    if (!FAtualizarTelaControleDispositivos) return;
    // Must come before the call, which raises the flag again when the worker cannot start;
    // lowering it afterwards would lose that request.
    FAtualizarTelaControleDispositivos = false;
    AtualizaControleDeDispositivos();
}

// ---- Lists and counts -------------------------------------------------------

// The operator's filter or search: a failure shows the system's own "Erro 2".
void TdmLocal::LerVisaoDeDados(const QStringList& lista, const QString& nome) {
    // Replaces the filters and the search text but carries over the exibir choice of the current
    // view. It is stored even without a window, so later reloads use the new view.
    m_leitura = console::LerVisaoDeDados(lista, nome, m_leitura.exibir);
    if (!m_janela) return;
    try {
        m_janela->MostraDispositivos(AbreVisaoDeDados(acesso(), m_leitura), m_leitura);
    } catch (const std::exception&) {
        mostraErro(MensagemErro2);
    }
}

// The reload runs on its worker; a change that comes while it runs is read
// at the next period.
void TdmLocal::AtualizaControleDeDispositivos() {
    if (emManutencao()) return;
    // With no window to show a list, only the pending indication is kept up to date, by a direct
    // query instead of the worker.
    if (!m_janela) {
        VerificaExistenciaDispositivoPedente();
        return;
    }
    if (!m_recarga.Inicia(m_leitura)) FAtualizarTelaControleDispositivos = true;
}

void TdmLocal::dispositivosLidos(const TDispositivosLidos& lidos) {
    // The maintenance may have begun, or the window gone, between the start of the read and this
    // signal; the result is then dropped.
    if (emManutencao() || !m_janela) return;
    lidos.pendente ? SetFalhas(TFalha::fDispPendente) : UnSetFalhas(TFalha::fDispPendente);
    // When the operator chose another view meanwhile, that one shows already.
    if (lidos.leitura.sql == m_leitura.sql && lidos.leitura.parametros == m_leitura.parametros)
        m_janela->MostraDispositivos(lidos.dispositivos, lidos.leitura);
    // The counts, like the pending indication above, are taken from the result even when its list
    // was passed over for another view.
    m_janela->MostraRotulo(TRotuloPrincipal::TotalClientes, "Total de clientes: " + QString::number(lidos.total));
    m_janela->MostraRotulo(TRotuloPrincipal::OnLine, "OnLine: " + QString::number(lidos.onLine));
    m_janela->MostraRotulo(TRotuloPrincipal::OffLine, "OffLine: " + QString::number(lidos.offLine));
}

// The worker has a connection of its own, but a loss found there is treated as a loss of the
// shared one and starts the same reconnection, without a message box.
void TdmLocal::dispositivosNaoLidos(const QString& erro, bool conexaoPerdida) {
    if (conexaoPerdida)
        perdeuBanco(erro);
    else
        mostraErro("Erro ao ler os dispositivos: " + erro);
}

TClientDataSet TdmLocal::LerTodosDispositivos() {
    TClientDataSet dispositivos;
    // Uses the fixed unfiltered read, so the operator's current filter or search does not narrow
    // this list.
    protege("Erro ao ler os dispositivos", [&] { dispositivos = AbreVisaoDeDados(acesso(), m_leituraTodos); });
    return dispositivos;
}

void TdmLocal::VerificaExistenciaDispositivoPedente() {
    if (emManutencao()) return;
    protege("Erro ao ler os dispositivos pendentes", [this] {
        if (HaDispositivoPendente(acesso()))
            SetFalhas(TFalha::fDispPendente);
        else
            UnSetFalhas(TFalha::fDispPendente);
    });
}

void TdmLocal::AtualizarNumeroEventos() {
    if (!m_janela) return;
    protege("Erro ao contar os eventos", [this] {
        m_janela->MostraRotulo(TRotuloPrincipal::EventosRecebidos,
                               "Nº de eventos recebidos: " + QString::number(Conta(acesso(), TContagem::Eventos)));
    });
}

void TdmLocal::AtualizarNumeroEventosEnviados() {
    if (emManutencao() || !m_expurgo) return;
    protege("Erro ao contar os eventos enviados", [this] {
        // A running purge is asked about first, which spares the count while one is working. With
        // the threshold at 100, 99 sent events return here and 100 go on to start a purge.
        if (m_expurgo->EmExecucao() || Conta(acesso(), TContagem::EventosEnviados) < EventosEnviadosParaExpurgo) return;
        // Counts the purges that were started, not the events they moved.
        if (m_expurgo->Inicia()) ++m_quantidadeDeEventosTransferidos;
    });
}

void TdmLocal::SetQtdeShowEventos(int qtde) {
    // Also called by the refresh timer and by RecarregaListas, so a closed connection is passed
    // over in silence instead of ending in an error.
    if (!m_janela || !Conectado()) return;
    protege("Erro ao ler os eventos", [&] { m_janela->MostraEventos(UltimosEventos(acesso(), qtde)); });
}

// The events and their count are read before this returns; the device list is only requested, and
// reaches the window later through dispositivosLidos.
void TdmLocal::RecarregaListas() {
    if (!m_janela) return;
    SetQtdeShowEventos(m_janela->QtdeEventosExibir());
    AtualizarNumeroEventos();
    AtualizaControleDeDispositivos();
}

// ---- Operator's operations --------------------------------------------------

bool TdmLocal::DesconectaTodosDispositivos() {
    return protege("Erro ao desconectar os dispositivos", [] { console::DesconectaTodosDispositivos(acesso()); });
}

bool TdmLocal::ApagarDispositivo(const QString& id) {
    return protege("Erro ao apagar o dispositivo", [&] { TDispositivoAction::getInstance().apagar(id); });
}

bool TdmLocal::LiberarTodosDispositivosPendentes() {
    const bool liberados = protege("Erro ao liberar os dispositivos pendentes",
                                   [] { acesso().ExecutaSQL("execute procedure liberar_dispositivos_pendentes"); });
    // Requested even when the procedure failed, so that the list and the pending indication follow
    // what the database holds. The answer concerns the procedure alone, not the reload.
    AtualizaControleDeDispositivos();
    return liberados;
}

QStringList TdmLocal::GetClientAcounts() {
    // Still empty after a failed read, so the caller cannot tell a failure from a base without
    // accounts except by the message shown.
    QStringList contas;
    protege("Erro ao ler as contas", [&] { contas = ContasDosClientes(acesso()); });
    return contas;
}

TCabecalhoRelatorio TdmLocal::GetConfigCabecalhoRelatorio() {
    TCabecalhoRelatorio cabecalho;
    protege("Erro ao ler o cabeçalho do relatório", [&] { cabecalho = LeCabecalhoRelatorio(acesso()); });
    return cabecalho;
}

bool TdmLocal::SetConfigRelatorio(const TCabecalhoRelatorio& cabecalho) {
    return protege("Erro ao gravar o cabeçalho do relatório", [&] { GravaCabecalhoRelatorio(acesso(), cabecalho); });
}

// ---- Failure alarm ----------------------------------------------------------

void TdmLocal::tmrAlarmeDeFalhaTimer() { m_alarme.Tick(FFalhas, FConfig, FMonit.Comunicacao_Ativada(), FConfigArqIni); }

// Writes only the console's own flag of STATUS. A failed write is tried again
// at the next tick, and shown once until a write succeeds. During the
// maintenance there is no connection: the write waits for its end.
bool TdmLocal::gravaFalhaInternet(bool falha) {
    // False tells the alarm that the flag was not written. With the database away this also avoids
    // a statement that is bound to fail at every tick.
    if (emManutencao() || BancoAusente()) return false;
    try {
        TStatus status;
        status.setFalha_Internet(falha ? "T" : "F");
        // The status object is new and has only this field set. Naming the one column keeps its
        // other, unset fields from overwriting what the row holds, such as the transmitter's
        // failure.
        TStatusDao::getInstance().atualizarColunas(status, {TColStatus::FALHA_INTERNET});
        // A successful write arms the message again for the next series of failures.
        m_erroStatusMostrado = false;
        return true;
    } catch (const std::exception& e) {
        // exchange returns the earlier value while setting the flag: the first failure finds false
        // and shows the message, and the following ones find true and stay quiet.
        if (!std::exchange(m_erroStatusMostrado, true))
            mostraErro("Erro ao gravar STATUS: " + QString::fromUtf8(e.what()));
        return false;
    }
}

}  // namespace console
