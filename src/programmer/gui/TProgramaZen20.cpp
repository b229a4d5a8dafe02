#include "programmer/gui/TProgramaZen20.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <exception>

#include "link/TDM.h"
#include "link/TPortaSerial.h"
#include "link/TTemposEnlace.h"
#include "link/TTransporteRelay.h"
#include "platform/IniFile.h"
#include "platform/MessageWindow.h"
#include "platform/PortasSeriaisIni.h"
#include "platform/TerminationSignal.h"
#include "programmer/JanelasPorProduto.h"
#include "programmer/TCadastroUsuarios.h"
#include "programmer/TDiscagemAlarme.h"
#include "programmer/TPedidoTermino.h"
#include "programmer/TStatusPainel.h"
#include "programmer/gui/JanelasConfiguracao.h"
#include "programmer/gui/JanelasEditores.h"
#include "programmer/gui/JanelasUsuarios.h"
#include "programmer/gui/TfrmMain.h"
#include "programmer/gui/TfrmSplash.h"
#include "widgets/CaixaMensagem.h"
#include "widgets/TfrmSubModal.h"

namespace programador {

namespace {

constexpr quint16 kPortaRelayPadrao = 2034;

}  // namespace

TProgramaZen20::TProgramaZen20(QString pastaPrograma)
    : m_pasta(std::move(pastaPrograma)),
      m_log(m_pasta, QStringLiteral("ProgramadorZen20")),
      m_fabrica([this](const QString& linha) { m_log.Registra(linha); }),
      m_inicio(m_pasta, m_janelas, m_log),
      m_encerramento([this](const QString& linha) { m_log.Registra(linha); }),
      m_tempos(std::make_unique<enlace::TTemposEnlace>()) {}

TProgramaZen20::~TProgramaZen20() {
    m_encerramento.Executa();
    m_discagem.reset();
    m_janelas.DefineStatus(nullptr);
    m_janelas.DefineDM(nullptr);
    m_principal.reset();
}

int TProgramaZen20::Executa(const QStringList& argumentos) {
    if (!m_inicio.Inicia(argumentos)) return falhou(m_inicio.Erro());  // logged by the start
    atendeTermino();
    QApplication::setApplicationDisplayName(enlace::TDM::TituloPrograma());
    m_status = std::make_unique<TStatusPainel>(m_inicio.DM());
    m_janelas.DefineStatus(m_status.get());
    m_usuarios = std::make_unique<TCadastroUsuarios>(m_inicio.Acesso());
    RegistraJanelasUsuarios(m_fabrica, *m_usuarios, m_inicio.DM().PermissoesUsuario);
    m_barramento = std::make_unique<platform::MessageWindow>(TfrmMain::kClasse);
    m_barramento->onTrazerParaFrente([this] { trazParaFrente(); });
    if (!m_barramento->listen()) m_log.Registra("message bus: " + m_barramento->errorString());

    ligaRelay();
    ligaEnlaces();
    RegistraJanelasEditores(m_fabrica, m_inicio.DM(), m_janelas.Editores(), *m_tempos, m_relay.get(), m_pasta,
                            m_discagem.get());
    RegistraJanelasConfiguracao(m_fabrica, m_inicio.DM(), *m_usuarios, m_relay.get(), m_pasta);
    m_encerramento.ParaRelay([this] { m_relay->Desliga(); });
    m_encerramento.FechaBanco([this] { m_inicio.FechaBanco(); });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [this] { m_encerramento.Executa(); });

    try {
        if (!abreFormularioInicial()) return 0;
        if (const int resultado = login(); resultado != QDialog::Accepted)
            return resultado == TfrmSplash::kSaidaFalhaBanco ? 1 : 0;  // the login window said why
        if (m_pedidoTermino->pedido()) return 0;
    } catch (const std::exception& e) {
        const QString mensagem = QString::fromUtf8("Não foi possível abrir a primeira janela: ") + e.what();
        m_log.Registra(mensagem);
        return falhou(mensagem);
    }
    m_primeira->show();
    return QApplication::exec();
}

// SIGTERM: the open editors end their links, then every event loop ends
// (an open editor's or dialog's too) and the program leaves with 0 through
// its one shut-down; no question is asked and nothing is saved.
void TProgramaZen20::atendeTermino() {
    m_pedidoTermino = std::make_unique<TPedidoTermino>(m_janelas.Editores(), [this] {
        m_log.Registra(QStringLiteral("asked to end (SIGTERM)"));
        QCoreApplication::exit(0);
    });
    m_sinalTermino = std::make_unique<platform::TerminationSignal>();
    QObject::connect(m_sinalTermino.get(), &platform::TerminationSignal::requested, m_pedidoTermino.get(),
                     &TPedidoTermino::pede);
}

int TProgramaZen20::falhou(const QString& mensagem) {
    if (QGuiApplication::platformName() != "offscreen") widgets::MensagemErro(mensagem);
    return 1;
}

// The relay socket to the receiver's programmer port: CONFIG's port unless
// the command line names one, and the device of direct work.
void TProgramaZen20::ligaRelay() {
    const TLinhaDeComando& linha = m_inicio.Linha();
    enlace::TConfigRelay config;
    const int portaConfig =
        m_inicio.Acesso().ExecutaLeitura("select PORTA_VELTRA_COM from CONFIG").Inteiro(0, "PORTA_VELTRA_COM");
    config.porta =
        linha.PortaRelay.value_or(portaConfig > 0 && portaConfig <= 65535 ? quint16(portaConfig) : kPortaRelayPadrao);
    if (linha.HostRelay) config.host = *linha.HostRelay;
    config.identificador = m_inicio.DM().IdDispositivo.toLatin1();
    m_relay = std::make_unique<enlace::TTransporteRelay>(platform::Clock::system(), *m_tempos, config);
    m_inicio.DM().LigaRelay(*m_relay);
    m_relay->Liga();
}

// The data module's links: its errors and progress through the window side,
// the serial ports' mapping from config.ini, the dial-up service; the
// shut-down ends a dial-up and closes the serial port.
void TProgramaZen20::ligaEnlaces() {
    enlace::TDM& dm = m_inicio.DM();
    m_janelas.DefineDM(&dm);
    m_janelas.DefineRelay(m_relay.get());
    dm.DefineJanelasEnlace(m_janelas);
    dm.DefineMapaPortas(
        platform::leMapaDePortas(platform::IniFile(QDir(m_pasta).filePath(QStringLiteral("config.ini")))));
    m_discagem = std::make_unique<TDiscagemAlarme>(dm, m_janelas.Editores());
    m_encerramento.ParaEnlaces([this, &dm] {
        if (m_discagem->Alarme()) m_discagem->Alarme()->Aborta();
        dm.PortaSerial().Fecha();
    });
}

// Local work: the main window. Direct work: the device's editor (with the
// diagnosis window) or monitor; none for a product without one.
bool TProgramaZen20::abreFormularioInicial() {
    enlace::TDM& dm = m_inicio.DM();
    if (!dm.ModoDireto) {
        m_principal = std::make_unique<TfrmMain>(dm, m_fabrica, m_relay.get());
        m_janelas.DefineJanelaPrincipal(m_principal.get());
        m_primeira = m_principal.get();
        return true;
    }
    dm.AbreTelaInicial();
    const TJanelasProduto janelas = JanelasDiretas(dm.Produto, dm.VersaoParametro, dm.ModoMonitor);
    if (dm.ModoMonitor) {
        dm.AbreTabelas("Abrir", "Direto", dm.IdDispositivo);
        m_primeira = m_fabrica.Cria(janelas.monitor);
    } else {
        m_primeira = m_fabrica.Cria(janelas.editor);
        if (m_primeira) {
            m_fabrica.Cria(janelas.diagnostico, m_primeira);
            dm.AbreTabelas("Abrir", "Direto", dm.IdDispositivo);
            if (dm.Produto == 7 || dm.Produto == 8)
                m_primeira->setProperty("Tag", dm.DtSetPainel.Valor("ID_PAINEL").isNull() ? 0 : 1);
        }
    }
    if (m_primeira) {
        m_primeira->setAttribute(Qt::WA_DeleteOnClose);
        return true;
    }
    m_log.Registra(QString("direct work: product %1 has no window; the program ends").arg(dm.Produto));
    return false;
}

// The login, or the first user of an empty table, behind the wait backdrop:
// QDialog::Accepted to go on, else the window's result (a cancel ends the
// program; a database that cannot be read ends it with a failure).
int TProgramaZen20::login() {
    const TDecisaoLogin decisao = m_inicio.Login();
    if (decisao == TDecisaoLogin::Nenhum) return QDialog::Accepted;
    const QString classe = decisao == TDecisaoLogin::Login ? "TfrmSplash" : "TFrmPrimeiroUser";
    std::unique_ptr<QWidget> janela(m_fabrica.Cria(classe));
    auto* dialogo = qobject_cast<QDialog*>(janela.get());
    if (!dialogo) return QDialog::Accepted;
    widgets::TfrmSubModal aguarde(nullptr, widgets::TfrmSubModal::OpacidadeProgramador);
    aguarde.Execute(*dialogo);
    return dialogo->result();
}

void TProgramaZen20::trazParaFrente() {
    QWidget* janela = QApplication::activeModalWidget();
    if (!janela) janela = m_primeira;
    if (!janela) return;
    janela->showNormal();
    janela->raise();
    janela->activateWindow();
}

}  // namespace programador
