#pragma once

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <QTimer>
#include <atomic>

#include "console/ConsultasConsole.h"
#include "console/IExpurgoEventos.h"
#include "console/IJanelaPrincipal.h"
#include "console/IMensagens.h"
#include "console/TAlarmeDeFalhas.h"
#include "console/TCabecalhoRelatorio.h"
#include "console/TClienteReceptor.h"
#include "console/TFalha.h"
#include "console/TRecargaDispositivos.h"
#include "console/TServicos.h"
#include "console/TTemporizadorRelogio.h"
#include "console/VisaoDeDados.h"
#include "data/TAcessoBD.h"
#include "data/TAlertaEventosBanco.h"
#include "data/TConfigArquivoIni.h"
#include "data/TConfigArquivoIniDAO.h"
#include "data/TConfiguracoes.h"
#include "data/TEventosInternos.h"
#include "data/TMonitoramento.h"
#include "platform/Clock.h"
#include "platform/SoundPlayer.h"
#include "platform/TReconexao.h"

namespace console {

// The console's data hub, one for the program's life after the start-up
// checks: its one connection to the shared database (handed to the main
// thread's access object, so the entity chains work on it), the settings
// rows, the database events, the failure indications, the two refresh
// periods of the main window's lists and its failure alarm. It runs on the
// main thread, the maintenance included; the reload of the device list and
// the purge read and write on workers with connections of their own.
//
// Database events are subscribed at every login (when they are not) and
// cancelled before the connection closes. They are ignored while the console
// closes the other programs, while maintenance runs and before the main
// window exists. An event only sets a flag: the lists are read again at the
// next refresh period (1 s for the events, 6 s for the devices), so a burst of
// events costs one read.
//
// Operations that the operator starts and the periodic reads show a failure
// through IMensagens and go no further.
//
// A lost connection (the server stopped or out of reach), found by the
// alerter or by a statement, shows no box: the database indicator says the
// database is away while the connection is opened again every few seconds;
// once it is back, the database events are subscribed again (when they were),
// the settings rows read again and the lists reloaded, since what was posted
// meanwhile is lost. The loss and the return go to standard error once each.
class TdmLocal : public QObject {
    Q_OBJECT

public:
    static constexpr int IntervaloAtualizaEventosMs = 1000;
    static constexpr int IntervaloAtualizaDispositivosMs = 6000;
    static const QStringList EventosDoBanco;
    // A failed read of the device list for the operator's filter or search.
    static const QString MensagemErro2;

    // expurgo may be null (no purge is started).
    TdmLocal(dados::TConfigArquivoIni ini, dados::TCredenciaisBD credenciais, IMensagens& mensagens,
             platform::SoundPlayer& som, TServicos& servicos, IExpurgoEventos* expurgo = nullptr,
             const platform::Clock& relogio = platform::Clock::system(), QObject* parent = nullptr);
    ~TdmLocal() override;  // cancels the events and disconnects

    // Connects and hands the connection to the access object; false (after
    // the error was shown) when the database cannot be opened.
    bool DataModuleCreate() { return GerenciarConexaoIBDatabase(true); }
    // Connects, or cancels the database events and disconnects (maintenance
    // and the program's end). A connection error is shown and answers false.
    bool GerenciarConexaoIBDatabase(bool Conectar);
    bool Conectado() const { return m_banco.isOpen(); }

    // At login: subscribes the database events unless they are, and reads
    // the settings rows.
    bool RegistraEventosDoBanco();
    bool EventosRegistrados() const { return m_alerta.Registrado(); }
    bool LerConfiguracoes();

    // The main window was created (or is gone: nullptr). At creation the
    // transmitter's stored failure and the pending devices are read.
    void SetJanelaPrincipal(IJanelaPrincipal* janela);

    // Settings.
    const dados::TConfigArquivoIni& GetConfigArqIni() const { return FConfigArqIni; }
    // The database's credentials, for a worker thread's own connection.
    const dados::TCredenciaisBD& Credenciais() const { return m_credenciais; }
    void SetConfigArqIni(const dados::TConfigArquivoIni& ini) { FConfigArqIni = ini; }
    const dados::TConfiguracoes& GetConfig() const { return FConfig; }
    void SetConfig(const dados::TConfiguracoes& config) { FConfig = config; }
    const dados::TMonitoramento& GetMonit() const { return FMonit; }
    void SetMonit(const dados::TMonitoramento& monit) { FMonit = monit; }
    const dados::TEventosInternos& GetEventosInternos() const { return FEventosInternos; }
    void SetEventosInternos(const dados::TEventosInternos& eventos) { FEventosInternos = eventos; }
    bool AtualizarConfig();
    bool AtualizarMonitoramento();
    bool AtualizarEventosInternos();
    bool AtualizaArquivoIni();

    // The logged-in user's access.
    const QString& GetStringAcesso() const { return FStringAcesso; }
    void SetStringAcesso(const QString& s) { FStringAcesso = s; }
    const QString& GetStringPermissaoProgramador() const { return FStringPermissaoProgramador; }
    void SetStringPermissaoProgramador(const QString& s) { FStringPermissaoProgramador = s; }
    const QString& GetStringPermissaoMonitorar() const { return FStringPermissaoMonitorar; }
    void SetStringPermissaoMonitorar(const QString& s) { FStringPermissaoMonitorar = s; }
    bool IsUserMaster() const { return FUsuarioMestre; }
    void SetUsuarioMestre(bool mestre) { FUsuarioMestre = mestre; }
    // The login state is cleared at logoff: until the next login nothing is
    // granted.
    void Logoff();
    // Whether each control the rights govern is usable for the user logged
    // in now (see ControlesGuardados).
    QHash<QString, bool> ControlesHabilitados() const;
    // That access string of the profile named Perfil; empty when there is none.
    QString GeraStringAcessoDoPerfil(const QString& Perfil, TCampoPerfil campo);

    // Failure indications.
    TFalhas GetFalhas() const { return FFalhas; }
    void SetFalhas(TFalhas falhas) { FFalhas |= falhas; }
    void UnSetFalhas(TFalhas falhas) { FFalhas &= ~falhas; }
    // The internet watch's result, on the main thread.
    void UpdateInternetStatus(bool haInternet) {
        haInternet ? UnSetFalhas(TFalha::fInternet) : SetFalhas(TFalha::fInternet);
    }
    bool HasImeiPendente() const { return FFalhas.testFlag(TFalha::fDispPendente); }
    bool HasFalhaInternet() const { return FFalhas.testFlag(TFalha::fInternet); }
    bool HasFalhaServico() const { return FFalhas.testFlag(TFalha::fServicoRx); }
    bool HasFalhaSoftMonit() const { return FFalhas.testFlag(TFalha::fSoftMonit); }
    // The connection to the database is lost and being opened again.
    bool BancoAusente() const { return m_reconexao.EmFalta(); }

    // Life cycle.
    bool EncerrandoVeltracom() const { return m_servicos.EncerrandoVeltracom(); }
    bool RealizandoBakupRestauracao() const { return m_realizandoBakupRestauracao; }
    void SetRealizandoBakupRestauracao(bool valor) { m_realizandoBakupRestauracao = valor; }

    // The receiver and the transmitter.
    bool FecharServicos() { return m_servicos.FecharServicos(); }
    void AbrirServicos() { m_servicos.AbrirServicos(); }
    void DesabilitarFuncoesDosServicos() { m_servicos.DesabilitarFuncoesDosServicos(); }
    // The receiver's programmer port, handed to the programmers.
    quint16 PortaProgramador() const;

    // A database event (the alerter's, or a test's).
    void EventoDoBanco(const QString& nome);
    // Runs the refresh periods that have ended (an internal timer calls it
    // every 100 ms).
    void VerificaTemporizadores();
    void tmrAtualizaEventosTimer();
    void tmrAtualizarTelaControleDeDispositivosTimer();

    // The device list: the filters (situation, status, device word) and the
    // search text choose the read, which is run at once (a failure shows
    // MensagemErro2) and at every refresh.
    void LerVisaoDeDados(const QStringList& lista, const QString& nome);
    // The device list as the device changes ask for it, read on a worker;
    // the window shows it when it has been read.
    void AtualizaControleDeDispositivos();
    bool RecarregandoDispositivos() const { return m_recarga.EmExecucao(); }
    // Every device, every column (the device list window); empty after a
    // failure, which was shown.
    dados::TClientDataSet LerTodosDispositivos();
    void VerificaExistenciaDispositivoPedente();
    void AtualizarNumeroEventos();
    // The purge trigger: starts a purge once 100 or more events were sent,
    // unless one runs.
    void AtualizarNumeroEventosEnviados();
    int QuantidadeDeEventosTransferidos() const { return m_quantidadeDeEventosTransferidos; }
    // Shows the newest qtde events.
    void SetQtdeShowEventos(int qtde);
    // Reads the events, the device list and their counts again (after the
    // maintenance).
    void RecarregaListas();

    bool DesconectaTodosDispositivos();
    bool ApagarDispositivo(const QString& id);
    // Releases every pending device through the database's procedure and reads
    // the device list again (which also tests the pending indication again).
    bool LiberarTodosDispositivosPendentes();
    QStringList GetClientAcounts();
    TCabecalhoRelatorio GetConfigCabecalhoRelatorio();
    bool SetConfigRelatorio(const TCabecalhoRelatorio& cabecalho);

    // The link to the receiver. It is opened at login to the receiver's
    // address and device port of the settings row, and again by the failure
    // alarm while it is down; the settings page reopens it on a new address.
    void ConfiguraClientSocket();
    void AtualizarParametrosClientSocket();
    TClienteReceptor& Cliente() { return m_cliente; }
    void SetTemposLigacao(const TTemposLigacao& tempos) { m_cliente.SetTempos(tempos); }

    // The console's sounds (the settings window tests them).
    platform::SoundPlayer& Som() { return m_som; }

    // The main window's failure alarm, every 500 ms.
    void tmrAlarmeDeFalhaTimer();
    const TAlarmeDeFalhas& AlarmeDeFalhas() const { return m_alarme; }

signals:
    // The failure alarm asks for the link to the receiver to be opened again.
    void ReconectarReceptor();

private:
    bool emManutencao() const { return m_realizandoBakupRestauracao; }
    template <class Acao>
    bool protege(const QString& oQue, Acao&& acao);
    bool gravaFalhaInternet(bool falha);
    void desconecta();
    void mostraErro(const QString& texto);
    void leFalhaDoTransmissor();
    void perdeuBanco(const QString& erro);
    bool reconecta();
    void bancoVoltou();
    void dispositivosLidos(const TDispositivosLidos& lidos);
    void dispositivosNaoLidos(const QString& erro, bool conexaoPerdida);

    dados::TConfigArquivoIni FConfigArqIni;
    dados::TCredenciaisBD m_credenciais;
    IMensagens& m_mensagens;
    platform::SoundPlayer& m_som;
    TServicos& m_servicos;
    IExpurgoEventos* m_expurgo;

    QSqlDatabase m_banco;
    dados::TAlertaEventosBanco m_alerta;
    IJanelaPrincipal* m_janela = nullptr;

    dados::TConfiguracoes FConfig;
    dados::TMonitoramento FMonit;
    dados::TEventosInternos FEventosInternos;
    QString FStringAcesso;
    QString FStringPermissaoProgramador;
    QString FStringPermissaoMonitorar;
    bool FUsuarioMestre = false;

    TFalhas FFalhas;
    bool FAtualizarEventos = false;
    bool FAtualizarTelaControleDispositivos = false;
    std::atomic<bool> m_realizandoBakupRestauracao = false;
    int m_quantidadeDeEventosTransferidos = 0;
    bool m_erroStatusMostrado = false;

    TLeituraVisaoDeDados m_leitura;
    const TLeituraVisaoDeDados m_leituraTodos;
    TTemporizadorRelogio m_tmrAtualizaEventos;
    TTemporizadorRelogio m_tmrAtualizarTelaControleDeDispositivos;
    QTimer m_verificacao;
    TAlarmeDeFalhas m_alarme;
    TClienteReceptor m_cliente;
    TRecargaDispositivos m_recarga;
    platform::TReconexao m_reconexao{[this] { return reconecta(); }};
    bool m_eventosAntesDaQueda = false;
    int m_reaberturas = 0;  // names each new connection
};

}  // namespace console
