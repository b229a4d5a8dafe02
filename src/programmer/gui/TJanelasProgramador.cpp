#include "programmer/gui/TJanelasProgramador.h"

#include <QMessageBox>

#include "link/Conversoes.h"
#include "link/FechamentoProgresso.h"
#include "link/OnLine.h"
#include "link/TDM.h"
#include "link/TTransporteRelay.h"
#include "link/TTransporteSerial.h"
#include "link/TabelaComandos.h"
#include "link/TextosAguarde.h"
#include "link/gui/TFrmTesteComando.h"
#include "link/gui/TfrmStatus.h"
#include "programmer/TStatusPainel.h"
#include "programmer/gui/TfrmMain.h"
#include "widgets/CaixaMensagem.h"

namespace programador {

using enlace::TJanela;

namespace {

// The blocks whose reception lets an editor show the device's version (the
// module editors show it always).
constexpr int kBlocoIdentificacao147 = 25;
constexpr int kBlocoIdentificacao70 = 50;

// The editors whose block reads the progress close checks.
bool LeDispositivo(TJanela j) {
    return TEditoresEnlace::EditorPainel(j) || j == TJanela::EditorReceptora || j == TJanela::EditorT520Eth;
}

}  // namespace

TJanelasProgramador::TJanelasProgramador() = default;
TJanelasProgramador::~TJanelasProgramador() = default;

void TJanelasProgramador::DefineJanelaPrincipal(TfrmMain* janela) { m_principal = janela; }

void TJanelasProgramador::DefineRelay(enlace::TTransporteRelay* relay) { m_relay = relay; }

void TJanelasProgramador::MostraLixeira(bool cheia) {
    if (m_principal) m_principal->MostraLixeira(cheia);
}

bool TJanelasProgramador::ExisteEditor147() const {
    for (IEditorEnlace* e : m_editores.Todos())
        if (TEditoresEnlace::Editor147(e->Janela())) return true;
    return false;
}

// The wireless lists name zones and users as the open Zentra 32 editor shows them.
QString TJanelasProgramador::TextoControle(const QString& nome) const {
    const IEditorEnlace* e = m_editores.Editor(TJanela::EditorZentra32);
    return e ? e->TextoControle(nome) : QString();
}

// A wireless device that could not be stored: the Zentra 32 editor comes
// forward and the message shows.
void TJanelasProgramador::MostraErroDispositivos(const QString& mensagem) {
    if (IEditorEnlace* e = m_editores.Editor(TJanela::EditorZentra32)) e->TrazParaFrente();
    MostraMensagem(enlace::TCaixaErro::Nota, mensagem);
}

void TJanelasProgramador::DecodificaStatus147(const QByteArray& resposta) {
    if (m_status) m_status->DecodificaStatus147(resposta);
}

void TJanelasProgramador::DecodificaStatus70(const QByteArray& resposta) {
    if (m_status) m_status->DecodificaStatus70(resposta);
}

QString TJanelasProgramador::MarcaTamanhoSenha() const { return m_status ? m_status->MarcaTamanhoSenha() : QString(); }

QString TJanelasProgramador::DataHoraPainel(bool painel147) const {
    if (!m_status) return {};
    return painel147 ? m_status->StatusV3().DataHoraPainel : m_status->Status().DataHoraPainel;
}

void TJanelasProgramador::ReiniciaStatus() {
    if (m_status) m_status->Reinicia();
}

std::optional<quint8> TJanelasProgramador::ComandoEnlace(TJanela janela) const {
    const IEditorEnlace* e = m_editores.Editor(janela);
    if (!e) return std::nullopt;
    if (!e->Enlace()) return e->ComandoModulo();
    return e->Enlace()->Comando();
}

// The window's link writes, or is about to write, the date and time.
bool TJanelasProgramador::EnviandoDataHora(TJanela janela) const {
    const IEditorEnlace* e = m_editores.Editor(janela);
    return e && e->Enlace() && e->Enlace()->EnviarDataHora();
}

bool TJanelasProgramador::EnganaSecretariaMarcada(TJanela janela) const {
    const IEditorEnlace* e = m_editores.Editor(janela);
    return e && e->EnganaSecretariaMarcada();
}

QString TJanelasProgramador::TempoEnganaSecretaria(TJanela janela) const {
    const IEditorEnlace* e = m_editores.Editor(janela);
    return e ? e->TempoEnganaSecretaria() : QString();
}

void TJanelasProgramador::PressionaDesconectar(TJanela janela) {
    if (IEditorEnlace* e = m_editores.Editor(janela)) e->PressionaDesconectar();
}

void TJanelasProgramador::IniciaEnlace(TJanela janela) {
    IEditorEnlace* e = m_editores.Editor(janela);
    if (!e) return;
    if (!e->Enlace()) e->IniciaEnlace();
    e->IniciaStatus();
}

// --- the progress window ---

enlace::TfrmStatus& TJanelasProgramador::Progresso() {
    if (!m_progresso) {
        m_progresso = std::make_unique<enlace::TfrmStatus>(enlace::TDM::TituloPrograma());
        QObject::connect(m_progresso.get(), &enlace::TfrmStatus::Cancelar, [this] { cancelaPeloUsuario(); });
        QObject::connect(m_progresso.get(), &enlace::TfrmStatus::Fechada, [this] { aoFecharProgresso(); });
        QObject::connect(m_progresso.get(), &enlace::TfrmStatus::MostraDepuracao, [this] { MostraDepuracao(); });
    }
    return *m_progresso;
}

void TJanelasProgramador::MostraDepuracao() {
    if (!m_dm) return;
    if (!m_depuracao) m_depuracao = std::make_unique<enlace::TFrmTesteComando>(m_dm->Depuracao);
    m_depuracao->show();
    m_depuracao->raise();
}

// The wait text of the data module's command; nothing shows while a link
// error's message does.
void TJanelasProgramador::IniciaProgresso(int maximo) {
    if (!m_dm) return;
    const enlace::TAguarde aguarde = aguardeAtual();
    m_textoAguarde = aguarde.texto;
    if (aguarde.texto.isEmpty() || m_dm->ErroExibido()) return;
    enlace::TfrmStatus& janela = Progresso();
    janela.MostraAguarde(aguarde, maximo);
    if (aguarde.maximo == enlace::TMaximoGauge::Inalterado) janela.Gauge1.setRange(0, maximo);
}

// The wait text of the command in course; of a monitor operation (0x36)
// the operation's, while a panel editor or monitor shows.
enlace::TAguarde TJanelasProgramador::aguardeAtual() const {
    const quint8 comando = m_dm->ComandoEmCurso();
    if (comando == enlace::kComandoStatus && m_dm->EditorOuMonitorVisivel())
        if (const enlace::OnLine* o = operacaoEmCurso())
            return enlace::TextoAguardeOperacao(o->SubComando(), o->Parametros()[0],
                                                !enlace::EhPainel147(m_dm->Produto));
    return enlace::TextoAguarde(comando, m_dm->EnviandoDataHora());
}

// The link of a showing window that performs a monitor operation.
const enlace::OnLine* TJanelasProgramador::operacaoEmCurso() const {
    for (IEditorEnlace* e : m_editores.Todos())
        if (const enlace::OnLine* o = e->Enlace(); o && e->Visivel() && o->Comando() == enlace::kComandoStatus)
            return o;
    return nullptr;
}

// After a status's progress the links no longer take their next status
// reply as the first: of the product's monitor in monitor mode, else of
// every open window.
void TJanelasProgramador::limpaPrimeiroStatus() {
    const auto monitor = m_dm->ModoMonitor ? m_dm->FormMonitorAberto() : std::nullopt;
    for (IEditorEnlace* e : m_editores.Todos())
        if (e->Enlace() && (!monitor || e->Janela() == *monitor)) e->Enlace()->LimpaPrimeiroStatus();
}

void TJanelasProgramador::AvancaProgresso(int passo) {
    if (m_progresso) m_progresso->Gauge1.setValue(m_progresso->Gauge1.value() + passo);
}

void TJanelasProgramador::PosicionaProgresso(int posicao) {
    if (m_progresso) m_progresso->Gauge1.setValue(posicao);
}

void TJanelasProgramador::EncerraAguarde() {
    if (m_dm && m_textoAguarde.contains(QStringLiteral("status"))) limpaPrimeiroStatus();
    if (m_progresso) m_progresso->FechaPeloPrograma();
}

// The user's cancel: the current command of every window's link ends; on the
// cable, an editor that has not received its identification block disconnects.
void TJanelasProgramador::cancelaPeloUsuario() {
    for (IEditorEnlace* e : m_editores.Todos()) {
        if (e->Enlace()) e->Enlace()->Cancela();
        e->AbortaModulo();
    }
    if (!m_dm || !m_dm->ModoCabo) return;
    for (IEditorEnlace* e : m_editores.Todos()) {
        const TJanela j = e->Janela();
        const int bloco = TEditoresEnlace::Editor147(j) ? kBlocoIdentificacao147 : kBlocoIdentificacao70;
        const bool modulo = e->ComandoModulo().has_value();
        const bool recebido = modulo ? e->IdentidadeModuloRecebida() : bool(m_dm->BlocosRecebidos[bloco]);
        if (LeDispositivo(j) && !recebido) e->PressionaDesconectar();
    }
}

// What the progress window's close looks at: a device read is the read's
// wait text with an editor that reads devices showing.
enlace::TEntradaFechamento TJanelasProgramador::entradaFechamento() const {
    const enlace::TDM& dm = *m_dm;
    bool leitura = false;
    if (m_textoAguarde == enlace::TextoAguarde(0x88).texto)
        for (IEditorEnlace* e : m_editores.Todos()) leitura = leitura || (LeDispositivo(e->Janela()) && e->Visivel());
    return {.travaReset = dm.Serial().TravaReset,
            .leituraDispositivo = leitura,
            .falhaLink = dm.Erros().FalhaLink,
            .cancelado = m_progresso->Cancelado(),
            .caboOuEthernet = dm.ModoCabo,
            .produto = dm.Produto};
}

// The close after a transfer: the transfer's time in the debug window, the
// reset lock, the 147-block monitors' version set-up, and after a device
// read its product and version checks.
void TJanelasProgramador::aoFecharProgresso() {
    if (!m_dm) return;
    enlace::TDM& dm = *m_dm;
    dm.Depuracao.FimTransferencia();
    const enlace::TFechamento fechamento = enlace::FechaProgresso(entradaFechamento(), dm.MatrizTela);
    if (fechamento.desfecho == enlace::TDesfechoFechamento::TravaReset) {
        MostraMensagem(enlace::TCaixaErro::Aviso, fechamento.mensagem);
        DesconectaEditores();
        dm.Serial().TravaReset = false;
        return;
    }
    ajustaMonitores147();
    switch (fechamento.desfecho) {
        case enlace::TDesfechoFechamento::ProdutoIncompativel:
            dm.ProdutoIncompativel = true;
            DesconectaEditores();
            return MostraMensagem(enlace::TCaixaErro::Nota, fechamento.mensagem);
        case enlace::TDesfechoFechamento::VersaoIncompativel:
            dm.ProdutoIncompativel = false;
            aplicaVersao(fechamento.versao);
            dm.VersaoRecusada = true;
            DesconectaEditores();
            return MostraMensagem(enlace::TCaixaErro::Nota, fechamento.mensagem);
        case enlace::TDesfechoFechamento::Aceito:
            dm.ProdutoIncompativel = false;
            aplicaVersao(fechamento.versao);
            return mostraVersao(fechamento.versao);
        default: return;
    }
}

void TJanelasProgramador::ajustaMonitores147() {
    for (IEditorEnlace* e : m_editores.Todos())
        if (TEditoresEnlace::Monitor147(e->Janela())) e->AjustaVersao(m_dm->VersaoPainel);
}

// The link core's new-record path reaches the 70-block editor.
void TJanelasProgramador::AjustaNomesZonas(quint8 versao, int produto) {
    for (IEditorEnlace* e : m_editores.Todos())
        if (e->Janela() == enlace::TJanela::Editor70) e->AjustaNomesZonas(versao, produto);
}

void TJanelasProgramador::DefineTagOpcoesGerais(int tag) {
    for (IEditorEnlace* e : m_editores.Todos())
        if (e->Janela() == enlace::TJanela::Editor70) e->DefineTagOpcoesGerais(tag);
}

// The device's version becomes the data module's and goes to the showing editors.
void TJanelasProgramador::aplicaVersao(quint8 versao) {
    m_dm->VersaoPainel = versao;
    for (IEditorEnlace* e : m_editores.Todos())
        if (LeDispositivo(e->Janela()) && e->Visivel()) e->AjustaVersao(versao);
}

// The version label of each showing editor that received its identification block.
void TJanelasProgramador::mostraVersao(quint8 versao) {
    const QString texto = enlace::VersaoParaTexto(versao, m_dm->Produto);
    for (IEditorEnlace* e : m_editores.Todos()) {
        const TJanela j = e->Janela();
        const bool recebido = TEditoresEnlace::Editor147(j) ? m_dm->BlocosRecebidos[kBlocoIdentificacao147]
                              : j == TJanela::Editor70      ? m_dm->BlocosRecebidos[kBlocoIdentificacao70]
                                                            : LeDispositivo(j);
        if (recebido && e->Visivel()) e->MostraVersao(texto);
    }
}

// --- the link errors' effects ---

void TJanelasProgramador::MostraMensagem(enlace::TCaixaErro caixa, const QString& texto) {
    const QMessageBox::Icon icone = caixa == enlace::TCaixaErro::Aviso ? QMessageBox::Warning : QMessageBox::NoIcon;
    QString linhas = texto;
    widgets::CaixaMensagem(icone, linhas.replace('\r', '\n'), QMessageBox::Ok, QMessageBox::Ok);
}

void TJanelasProgramador::CancelaProgresso() {
    if (m_progresso) m_progresso->FechaCancelado();
}

void TJanelasProgramador::TerminaEnlaces147(bool enlaces, bool pollers) {
    for (IEditorEnlace* e : m_editores.Todos())
        if (TEditoresEnlace::Editor147(e->Janela())) e->TerminaEnlace(enlaces, pollers);
}

void TJanelasProgramador::DesconectaTodos(bool sem70) {
    if (m_progresso && m_progresso->isVisible()) {
        if (m_dm) m_dm->ModoCabo = false;
        m_progresso->FechaCancelado();
    }
    if (m_relay) m_relay->Desliga();
    for (IEditorEnlace* e : m_editores.Todos())
        if (TEditoresEnlace::Editor147(e->Janela())) e->PressionaDesconectar();
    if (sem70) return;
    if (IEditorEnlace* e70 = m_editores.Editor(TJanela::Editor70)) {
        e70->TerminaEnlace(true, true);
        e70->PressionaDesconectar();
    }
}

void TJanelasProgramador::TrazEditoresParaFrente() {
    for (IEditorEnlace* e : m_editores.Todos()) e->TrazParaFrente();
}

void TJanelasProgramador::DesconectaEditores() {
    if (m_dm) m_dm->DesconectaEditores();
}

}  // namespace programador
