#include "console/gui/TEtapasPrograma.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <cstdio>

#include "console/ConsultasConsole.h"
#include "console/TAtualizacaoBanco.h"
#include "console/TCadastroUrls.h"
#include "console/TExpurgoEventos.h"
#include "console/TLogin.h"
#include "console/TManutencaoAgendada.h"
#include "console/TManutencaoBanco.h"
#include "console/TUsuarios.h"
#include "console/TVigiaInternet.h"
#include "console/TdmLocal.h"
#include "console/TdmMain.h"
#include "console/gui/TMensagensCaixa.h"
#include "console/gui/TfrmBkpRestBD.h"
#include "console/gui/TfrmCadUserMestre.h"
#include "console/gui/TfrmLogin.h"
#include "console/gui/TfrmMain.h"
#include "data/TConfigArquivoIniDAO.h"
#include "platform/Clock.h"
#include "platform/MemoriaResidual.h"
#include "platform/ReinicioServidorFirebird.h"
#include "platform/ServidorFirebirdProprio.h"
#include "widgets/TfrmSubModal.h"

namespace console {

namespace {

dados::TConfigArquivoIniDAO& ini() { return dados::TConfigArquivoIniDAO::getInstance(); }

// The master registration on an empty USUARIO, else the login dialog, over
// the backdrop. When dialogs answer by themselves nobody types: the dialog's
// title goes to standard error and it is left as by its cancel button.
template <class Dialogo>
std::optional<TEstadoLogin> executa(TLogin& login, IMensagens& mensagens) {
    widgets::TfrmSubModal fundo;
    Dialogo dialogo(login, mensagens, &fundo);
    if (TMensagensCaixa::DialogosAutomaticos()) {
        std::fprintf(stderr, "%s\n", qPrintable(dialogo.windowTitle()));
        return std::nullopt;
    }
    if (!fundo.Execute(dialogo)) return std::nullopt;
    return dialogo.Estado();
}

// The restart of the server of the root named by FIREBIRD (as scripts/run
// starts the console), at the host and port of config.ini; it blocks for up to
// twice TEMPO_REINICIO_SERVIDOR and may run on any thread; it answers why it
// could not restart the server, or nothing.
std::function<QString()> ReinicioDoServidor() {
    const auto config = ini().LerArquivoINI();
    return [raiz = qEnvironmentVariable("FIREBIRD"), host = config.DB_IP, porta = config.DB_Porta.toUShort(),
            limiteMs = config.TempoReinicioServidor * 1000] {
        platform::ServidorFirebirdProprio servidor(raiz, host, porta);
        return platform::ReinicioServidorFirebird(
                   servidor, platform::Clock::system(), [](int ms) { QThread::msleep(ms); }, limiteMs)
            .Executa();
    };
}

}  // namespace

TEtapasPrograma::TEtapasPrograma(IMensagens& mensagens, std::function<void()> fecharJanela,
                                 std::function<void()> logoff, std::function<void()> fecharSemPergunta)
    : m_mensagens(mensagens),
      m_fecharJanela(std::move(fecharJanela)),
      m_logoff(std::move(logoff)),
      m_fecharSemPergunta(std::move(fecharSemPergunta)),
      m_instancia(platform::kLockConsole),
      m_servicos(QCoreApplication::applicationDirPath()) {}

TEtapasPrograma::~TEtapasPrograma() = default;

QString TEtapasPrograma::VersaoFirebirdEsperada() { return ini().LerArquivoINI().VersaoFirebird; }

bool TEtapasPrograma::TravaInstancia() { return m_instancia.tryLock(); }

QString TEtapasPrograma::ReiniciaServidor() { return ReinicioDoServidor()(); }

bool TEtapasPrograma::VerificaBanco() {
    TdmMain verificacao(ini().LerArquivoINI(), ini().LerCredenciais(), m_mensagens);
    return verificacao.Conecta() && verificacao.AlteraTriggerEventos();
}

bool TEtapasPrograma::CriaHub() {
    m_expurgo = std::make_unique<TExpurgoEventos>(ini().LerArquivoINI(), ini().LerCredenciais());
    m_hub = std::make_unique<TdmLocal>(ini().LerArquivoINI(), ini().LerCredenciais(), m_mensagens, m_som, m_servicos,
                                       m_expurgo.get());
    // The maintenance's restore reports a server that did not come back.
    m_manutencao = std::make_unique<TManutencaoBanco>(*m_hub, ini().LerCredenciais(), m_mensagens,
                                                      [reinicio = ReinicioDoServidor()] { reinicio(); });
    return m_hub->DataModuleCreate();
}

void TEtapasPrograma::ExecutaManutencao() { manutencao(false); }

void TEtapasPrograma::manutencao(bool reabreServicos) {
    TfrmBkpRestBD::IniciarBackup(*m_manutencao, reabreServicos, m_janela.get());
}

QString TEtapasPrograma::VersaoDoServidor() {
    try {
        return console::VersaoDoServidor(dados::TAcessoBD::getInstance());
    } catch (const std::exception&) {
        return {};
    }
}

bool TEtapasPrograma::AtualizaBanco() {
    return TAtualizacaoBanco(dados::TAcessoBD::getInstance(), m_mensagens).Executa();
}

bool TEtapasPrograma::Login() {
    if (!m_hub->LerConfiguracoes()) return false;
    std::optional<TEstadoLogin> estado = TLogin::SemGerenciamento();
    if (m_hub->GetConfig().GerenciamentoDeUsuarioHabilitado()) {
        dados::TAcessoBD& acesso = dados::TAcessoBD::getInstance();
        TLogin login(acesso);
        estado = TUsuarios(acesso).Vazio() ? executa<TfrmCadUserMestre>(login, m_mensagens)
                                           : executa<TfrmLogin>(login, m_mensagens);
        if (!estado) return false;
    }
    m_hub->SetStringAcesso(estado->acesso);
    m_hub->SetStringPermissaoProgramador(estado->permissaoProgramador);
    m_hub->SetStringPermissaoMonitorar(estado->permissaoMonitorar);
    m_hub->SetUsuarioMestre(estado->mestre);
    m_hub->RegistraEventosDoBanco();
    m_hub->ConfiguraClientSocket();
    return true;
}

void TEtapasPrograma::CriaJanela() {
    m_janela = std::make_unique<TfrmMain>(*m_hub, m_mensagens);
    m_janela->installEventFilter(this);
    platform::liberaMemoriaResidualDiariamente(*m_janela);
    // Queued: leaving or a login nobody completes destroys the window.
    connect(m_janela.get(), &TfrmMain::SairPedido, this, m_fecharJanela, Qt::QueuedConnection);
    connect(m_janela.get(), &TfrmMain::LogoffPedido, this, m_logoff, Qt::QueuedConnection);
    connect(m_janela.get(), &TfrmMain::ManutencaoPedida, this, [this] { manutencao(true); });
    connect(m_expurgo.get(), &TExpurgoEventos::Iniciado, m_janela.get(), &TfrmMain::ConfigureBackupProgressBar);
    connect(m_expurgo.get(), &TExpurgoEventos::Terminado, m_janela.get(), &TfrmMain::HideProgressBar);
    m_hub->SetJanelaPrincipal(m_janela.get());
    iniciaVigiaInternet();
    m_agendada = std::make_unique<TManutencaoAgendada>(*m_hub, m_mensagens, m_som, platform::Clock::system(),
                                                       QCoreApplication::applicationDirPath() + "/");
    connect(m_agendada.get(), &TManutencaoAgendada::ExecutarManutencao, this, [this] { manutencao(true); });
    connect(m_agendada.get(), &TManutencaoAgendada::FecharSemPergunta, this, m_fecharSemPergunta, Qt::QueuedConnection);
}

// The list of sites is read once, here on the main thread; the watch opens no
// connection of its own.
void TEtapasPrograma::iniciaVigiaInternet() {
    QStringList urls;
    if (m_hub->Conectado() && !m_hub->RealizandoBakupRestauracao()) {
        try {
            urls = TCadastroUrls::Enderecos(dados::TAcessoBD::getInstance());
        } catch (const std::exception& e) {
            m_mensagens.Erro("Erro ao ler URL: " + QString::fromUtf8(e.what()));
        }
    }
    m_vigia = std::make_unique<TVigiaInternet>(urls);
    connect(m_vigia.get(), &TVigiaInternet::Resultado, m_hub.get(), &TdmLocal::UpdateInternetStatus);
    m_vigia->start(QThread::LowPriority);
}

// The window applies the rights of the user who logged in as it shows.
void TEtapasPrograma::MostraJanela() {
    m_janela->setWindowTitle("Veltra Com " + QCoreApplication::applicationVersion());
    m_janela->showMaximized();
}

// Logoff: nothing stays granted, and the windows the user had open close.
void TEtapasPrograma::EscondeJanela() {
    m_hub->Logoff();
    m_janela->FechaJanelas();
    m_janela->AplicaDireitos();
    m_janela->hide();
}

void TEtapasPrograma::DestroiHub() {
    if (!m_hub) return;
    m_hub->AtualizaArquivoIni();
    m_hub->SetJanelaPrincipal(nullptr);
    m_agendada.reset();
    m_vigia.reset();
    m_janela.reset();
    m_manutencao.reset();
    m_hub.reset();
    m_expurgo.reset();
}

bool TEtapasPrograma::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto != m_janela.get() || evento->type() != QEvent::Close) return false;
    evento->ignore();
    // After the close event: leaving destroys the window.
    QMetaObject::invokeMethod(this, m_fecharJanela, Qt::QueuedConnection);
    return true;
}

}  // namespace console
