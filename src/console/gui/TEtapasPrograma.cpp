#include "console/gui/TEtapasPrograma.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <cstdio>

#include "console/ConsultasConsole.h"
#include "console/TAtualizacaoBanco.h"
#include "console/TLogin.h"
#include "console/TUsuarios.h"
#include "console/TdmLocal.h"
#include "console/TdmMain.h"
#include "console/gui/TMensagensCaixa.h"
#include "console/gui/TfrmCadUserMestre.h"
#include "console/gui/TfrmLogin.h"
#include "console/gui/TfrmMain.h"
#include "console/gui/TfrmSubModal.h"
#include "data/TConfigArquivoIniDAO.h"
#include "platform/Clock.h"
#include "platform/MemoriaResidual.h"
#include "platform/ReinicioServidorFirebird.h"
#include "platform/ServidorFirebirdProprio.h"

namespace console {

namespace {

dados::TConfigArquivoIniDAO& ini() { return dados::TConfigArquivoIniDAO::getInstance(); }

// The master registration on an empty USUARIO, else the login dialog, over
// the backdrop. When dialogs answer by themselves nobody types: the dialog's
// title goes to standard error and it is left as by its cancel button.
template <class Dialogo>
std::optional<TEstadoLogin> executa(TLogin& login, IMensagens& mensagens) {
    TfrmSubModal fundo;
    Dialogo dialogo(login, mensagens, &fundo);
    if (TMensagensCaixa::DialogosAutomaticos()) {
        std::fprintf(stderr, "%s\n", qPrintable(dialogo.windowTitle()));
        return std::nullopt;
    }
    if (!fundo.Execute(dialogo)) return std::nullopt;
    return dialogo.Estado();
}

}  // namespace

TEtapasPrograma::TEtapasPrograma(IMensagens& mensagens, std::function<void()> fecharJanela,
                                 std::function<void()> logoff)
    : m_mensagens(mensagens),
      m_fecharJanela(std::move(fecharJanela)),
      m_logoff(std::move(logoff)),
      m_instancia(platform::kLockConsole),
      m_servicos(QCoreApplication::applicationDirPath()) {}

TEtapasPrograma::~TEtapasPrograma() = default;

QString TEtapasPrograma::VersaoFirebirdEsperada() { return ini().LerArquivoINI().VersaoFirebird; }

bool TEtapasPrograma::TravaInstancia() { return m_instancia.tryLock(); }

// The server of the root named by FIREBIRD (as scripts/run starts the
// console), at the host and port of config.ini.
void TEtapasPrograma::ReiniciaServidor() {
    const auto config = ini().LerArquivoINI();
    platform::ServidorFirebirdProprio servidor(qEnvironmentVariable("FIREBIRD"), config.DB_IP,
                                               config.DB_Porta.toUShort());
    platform::ReinicioServidorFirebird(
        servidor, platform::Clock::system(), [](int ms) { QThread::msleep(ms); }, config.TempoReinicioServidor * 1000)
        .Executa();
}

bool TEtapasPrograma::VerificaBanco() {
    TdmMain verificacao(ini().LerArquivoINI(), ini().LerCredenciais(), m_mensagens);
    return verificacao.Conecta() && verificacao.AlteraTriggerEventos();
}

bool TEtapasPrograma::CriaHub() {
    m_hub = std::make_unique<TdmLocal>(ini().LerArquivoINI(), ini().LerCredenciais(), m_mensagens, m_som, m_servicos);
    return m_hub->DataModuleCreate();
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
    m_hub->SetJanelaPrincipal(m_janela.get());
}

void TEtapasPrograma::MostraJanela() {
    m_janela->CarregaPerfilDoUsuario(m_hub->GetStringAcesso());
    m_janela->AplicaGerenciamentoDeUsuarios(m_hub->GetConfig().GerenciamentoDeUsuarioHabilitado());
    m_janela->setWindowTitle("Veltra Com " + QCoreApplication::applicationVersion());
    m_janela->showMaximized();
}

void TEtapasPrograma::EscondeJanela() { m_janela->hide(); }

void TEtapasPrograma::DestroiHub() {
    if (!m_hub) return;
    m_hub->AtualizaArquivoIni();
    m_hub->SetJanelaPrincipal(nullptr);
    m_janela.reset();
    m_hub.reset();
}

bool TEtapasPrograma::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto != m_janela.get() || evento->type() != QEvent::Close) return false;
    evento->ignore();
    // After the close event: leaving destroys the window.
    QMetaObject::invokeMethod(this, m_fecharJanela, Qt::QueuedConnection);
    return true;
}

}  // namespace console
