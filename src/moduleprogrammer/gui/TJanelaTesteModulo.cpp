/*
 * Builds the module test window and keeps its widgets in step with two objects that hold the
 * state: the manual rules and the automatic step machine. Clicks go to those objects, whose mudou
 * signals bring control back to atualiza, which reads the state again and repaints. Status bytes
 * arrive from the protocol, light the indicators and are passed on to the step machine. Commands
 * leave through envia. The constructor makes only the left column; a subclass must then call
 * defineTeste, which adds the right one, before a status arrives.
 */
#include "moduleprogrammer/gui/TJanelaTesteModulo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "moduleprogrammer/TProtocoloModulo.h"
#include "moduleprogrammer/gui/TListaPassos.h"
#include "moduleprogrammer/gui/TfrmMainProgramadorT520.h"
#include "widgets/CaixaMensagem.h"

namespace t520 {

namespace {

struct TGrupoSaida {
    const char* legenda;
    int tag;
    bool nesko;  // shown in the nesko window too
};
constexpr TGrupoSaida kSaidas[] = {
    {" PGM 1 ", TTesteManual::kPGM1, true},
    {" PGM 2 ", TTesteManual::kPGM2, false},
    {" Relé de Retorno ", TTesteManual::kReleRetorno, false},
    {" Relé Online ", TTesteManual::kReleOnline, true},
};

// One bit of the status and the pair of indicators that show it.
struct TIndicador {
    // Selects which of the two status bytes mascara is applied to, so the same mask can occur once
    // for each byte.
    bool entrada;  // the inputs byte, else the outputs byte
    quint8 mascara;
    const char* legenda;
    const char* nomeSim;
    const char* textoSim;
    const char* nomeNao;
    const char* textoNao;
    bool nesko;
};
constexpr TIndicador kIndicadores[] = {
    {false, 0x01, "PGM 1", "ImgPGM1Acion", "Acionada", "ImgPGM1Des", "Desacionada", true},
    {false, 0x02, "PGM 2", "ImgPGM2Acion", "Acionada", "ImgPGM2Des", "Desacionada", false},
    {false, 0x04, "Relé de Retorno", "ImgReleRetAcion", "Acionado", "ImgReleRetDes", "Desacionado", false},
    {false, 0x08, "Relé Online", "ImgReleOnlineAcion", "Acionado", "ImgReleOnlineDes", "Desacionado", true},
    {true, 0x01, "Entrada 1", "LblIn1Fechada", "Fechada", "LblIn1Aberta", "Aberta", false},
    {true, 0x02, "Entrada 2", "LblIn2Fachada", "Fechada", "LblIn2Aberta", "Aberta", false},
    {true, 0x04, "Chave Teste", "LblChTesteFechada", "Fechada", "LblChTesteAberta", "Aberta", true},
    {true, 0x08, "Linha Telefônica", "LblLTdet", "Detectada", "LblLTnDet", "Não Detectada", false},
    {true, 0x10, "Alarme", "LblAlarmeDet", "Detectado", "LblAlarmeNdet", "Não Detectado", true},
};

QLabel* rotulo(const char* nome, const QString& texto, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    return l;
}

}  // namespace

// m_teste is still empty here, so nothing in this constructor may touch the step machine or the
// widgets of its panel.
TJanelaTesteModulo::TJanelaTesteModulo(TProtocoloModulo& protocolo, bool nesko, QWidget* parent)
    : QDialog(parent), m_protocolo(protocolo), m_nesko(nesko), m_manual(*this) {
    setModal(true);
    auto* layout = new QHBoxLayout(this);
    auto* esquerda = new QWidget(this);
    new QVBoxLayout(esquerda);
    criaSaidas(esquerda);
    criaIndicadores(esquerda);
    layout->addWidget(esquerda);

    connect(&m_protocolo, &TProtocoloModulo::statusTeste, this, &TJanelaTesteModulo::mostraStatus);
    connect(&m_manual, &TTesteManual::mudou, this, &TJanelaTesteModulo::atualiza);
    m_tmrAtencao.setInterval(500);
    connect(&m_tmrAtencao, &QTimer::timeout, this, [this] { ImgAtencao->setVisible(!ImgAtencao->isVisible()); });
}

void TJanelaTesteModulo::criaSaidas(QWidget* pai) {
    for (const TGrupoSaida& g : kSaidas) {
        if (m_nesko && !g.nesko) continue;
        auto* grupo = new QGroupBox(g.legenda, pai);
        auto* l = new QHBoxLayout(grupo);
        for (const auto& [texto, tag] :
             {std::pair{"Acionar", TTesteManual::kAcionar}, std::pair{"Desacionar", TTesteManual::kDesacionar}}) {
            auto* b = new QPushButton(texto, grupo);
            // The row and the action tag are captured by copy, so the handler does not depend on
            // the loop variables.
            connect(b, &QPushButton::clicked, this, [this, g, tag] { m_manual.saida(g.tag, tag); });
            l->addWidget(b);
        }
        pai->layout()->addWidget(grupo);
    }
}

void TJanelaTesteModulo::criaIndicadores(QWidget* pai) {
    auto* grupo = new QGroupBox(" Status ", pai);
    auto* grade = new QGridLayout(grupo);
    for (const TIndicador& i : kIndicadores) {
        if (m_nesko && !i.nesko) continue;
        // Read before any widget is added, since adding the caption makes the count grow; the
        // three labels of an indicator must share one row.
        const int linha = grade->rowCount();
        grade->addWidget(new QLabel(i.legenda, grupo), linha, 0);
        QLabel* sim = rotulo(i.nomeSim, i.textoSim, grupo);
        QLabel* nao = rotulo(i.nomeNao, i.textoNao, grupo);
        sim->setStyleSheet("color: green");
        sim->hide();
        // Both labels start hidden, so no state is claimed until the first status comes in.
        nao->hide();
        grade->addWidget(sim, linha, 1);
        grade->addWidget(nao, linha, 2);
        // Pairs are stored in table order without the skipped rows; mostraStatus relies on that
        // same order.
        m_indicadores << std::pair{sim, nao};
    }
    ChkBoxModoAuto = new QCheckBox("Modo Automático", grupo);
    ChkBoxModoAuto->setObjectName("ChkBoxModoAuto");
    btnAtualizar = new QPushButton("Atualizar", grupo);
    btnAtualizar->setObjectName(m_nesko ? "BtnAtualizar" : "Button1");
    CheckBox1 = new QCheckBox("Atualizar automaticamente", grupo);
    CheckBox1->setObjectName("CheckBox1");
    grade->addWidget(ChkBoxModoAuto, grade->rowCount(), 0, 1, 3);
    grade->addWidget(btnAtualizar, grade->rowCount(), 0);
    // The button just added created the last row, so the count less one puts this box beside it,
    // across columns 1 and 2.
    grade->addWidget(CheckBox1, grade->rowCount() - 1, 1, 1, 2);
    // clicked is not emitted by setChecked, so atualiza can write the boxes without calling these
    // handlers again.
    connect(ChkBoxModoAuto, &QCheckBox::clicked, &m_manual, &TTesteManual::ChkBoxModoAutoClick);
    connect(CheckBox1, &QCheckBox::clicked, &m_manual, &TTesteManual::CheckBox1Click);
    connect(btnAtualizar, &QPushButton::clicked, &m_manual, &TTesteManual::atualizar);
    pai->layout()->addWidget(grupo);
    auto* sair = new QPushButton("&Sair", pai);
    connect(sair, &QPushButton::clicked, this, &QDialog::close);
    pai->layout()->addWidget(sair);
}

// The order matters: criaTesteAutomatico reads the steps from m_teste and connects buttons to it,
// and atualiza then needs the widgets made there. Meant to be called once, as each call adds
// another panel to the window.
void TJanelaTesteModulo::defineTeste(std::unique_ptr<TTesteAutomatico> teste) {
    m_teste = std::move(teste);
    connect(m_teste.get(), &TTesteAutomatico::mudou, this, &TJanelaTesteModulo::atualiza);
    connect(&m_manual, &TTesteManual::saiuDoModoAutomatico, m_teste.get(), &TTesteAutomatico::escondeErro);
    criaTesteAutomatico();
    atualiza();
}

void TJanelaTesteModulo::criaTesteAutomatico() {
    auto* painel = new QWidget(this);
    auto* l = new QVBoxLayout(painel);
    InstalLblStatus = new TListaPassos(m_teste->linhas(), painel);
    l->addWidget(InstalLblStatus);
    auto* status = new QGroupBox(" Status ", painel);
    auto* ls = new QHBoxLayout(status);
    LblTesteOK = rotulo("LblTesteOK", "Teste      OK", status);
    LblErro = rotulo("LblErro", "Erro", status);
    LblTestando = rotulo("LblTestando", "Testando", status);
    LblTesteOK->setStyleSheet("color: green");
    LblErro->setStyleSheet("color: red");
    for (QLabel* r : {LblTesteOK, LblErro, LblTestando}) ls->addWidget(r);
    l->addWidget(status);
    auto* acao = new QGroupBox(" Ação a ser efetuada ", painel);
    auto* la = new QVBoxLayout(acao);
    ImgAtencao = rotulo("ImgAtencao", "⚠", acao);
    LblAcao = rotulo("LblAcao", {}, acao);
    LblAcao2 = rotulo("LblAcao2", {}, acao);
    for (QLabel* r : {ImgAtencao, LblAcao, LblAcao2}) la->addWidget(r);
    l->addWidget(acao);
    // lblTempo stays null in the nesko window, which is why atualiza tests it before writing the
    // time.
    if (!m_nesko) {
        lblTempo = rotulo("lblTempo", {}, painel);
        l->addWidget(lblTempo);
    }
    BtnInciarteste = new QPushButton("Iniciar teste", painel);
    BtnInciarteste->setObjectName("BtnInciarteste");
    btnCancelar = new QPushButton("Cancelar", painel);
    btnCancelar->setObjectName("btnCancelar");
    l->addWidget(BtnInciarteste);
    l->addWidget(btnCancelar);
    connect(BtnInciarteste, &QPushButton::clicked, m_teste.get(), &TTesteAutomatico::BtnInciartesteClick);
    connect(btnCancelar, &QPushButton::clicked, m_teste.get(), &TTesteAutomatico::btnCancelarClick);
    layout()->addWidget(painel);
}

// The index i advances only for rows this window shows, so the skip must be the same as in
// criaIndicadores. In the nesko window, outputs 0x08 and inputs 0x04 light pairs 1 (Relé Online)
// and 2 (Chave Teste), while pairs 0 and 3 show their inactive label.
void TJanelaTesteModulo::mostraStatus(quint8 saidas, quint8 entradas) {
    int i = 0;
    for (const TIndicador& ind : kIndicadores) {
        if (m_nesko && !ind.nesko) continue;
        const bool ligado = (ind.entrada ? entradas : saidas) & ind.mascara;
        m_indicadores[i].first->setVisible(ligado);
        m_indicadores[i].second->setVisible(!ligado);
        ++i;
    }
    m_teste->defineStatus(saidas, entradas);
}

// Repaints everything from the current state instead of tracking what changed, so it can be called
// at any moment after construction. Without a step machine it stops after the manual controls.
void TJanelaTesteModulo::atualiza() {
    {
        const QSignalBlocker b1(ChkBoxModoAuto), b2(CheckBox1);
        ChkBoxModoAuto->setChecked(m_manual.modoAutomatico());
        CheckBox1->setChecked(m_manual.atualizarAutomaticamente());
    }
    CheckBox1->setEnabled(m_manual.atualizarAutomaticamenteHabilitado());
    btnAtualizar->setEnabled(m_manual.atualizarHabilitado());
    if (!m_teste) return;
    // Starting needs both the automatic mode of the manual rules and the step machine's own
    // consent.
    BtnInciarteste->setEnabled(m_manual.modoAutomatico() && m_teste->iniciarHabilitado());
    btnCancelar->setEnabled(m_teste->cancelarHabilitado());
    InstalLblStatus->mostra(*m_teste);
    using R = TTesteAutomatico::Resultado;
    LblTesteOK->setVisible(m_teste->resultado() == R::Ok);
    LblErro->setVisible(m_teste->resultado() == R::Erro);
    LblTestando->setVisible(m_teste->resultado() == R::Testando);
    LblAcao->setText(m_teste->acao());
    // Indexed by the numeric value of corAcao(), so the colours must follow the order of that
    // enum, and a new value there needs an entry here.
    static const char* const kCores[] = {"black", "red", "green"};
    LblAcao->setStyleSheet(QString("color: %1").arg(kCores[int(m_teste->corAcao())]));
    LblAcao2->setText(m_teste->acao2());
    LblAcao->setVisible(!m_teste->acao().isEmpty());
    LblAcao2->setVisible(!m_teste->acao2().isEmpty());
    // A running timer is left alone: starting it again at each refresh would restart the 500 ms
    // interval, and frequent refreshes would stop the blinking.
    if (m_teste->piscando() && !m_tmrAtencao.isActive()) m_tmrAtencao.start();
    if (!m_teste->piscando()) {
        m_tmrAtencao.stop();
        ImgAtencao->hide();
    }
    // Written only on success, so the last time stays on screen when a later test runs or fails.
    if (lblTempo && m_teste->resultado() == R::Ok)
        lblTempo->setText(QString("Tempo do Teste Automático: %1 Seg.").arg(m_teste->segundos()));
}

void TJanelaTesteModulo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_protocolo.defineTesteAtivo(true);
    m_manual.aoMostrar();
}

// Undoes what showing the window began, however it gets hidden: the protocol's test flag is
// cleared, automatic updating is switched off as if the box had been unticked, and the test is
// cancelled. The cancel is sent even when no test is running.
void TJanelaTesteModulo::hideEvent(QHideEvent* event) {
    m_protocolo.defineTesteAtivo(false);
    m_manual.CheckBox1Click(false);
    if (m_teste) m_teste->btnCancelarClick();
    QDialog::hideEvent(event);
}

// The arguments are a count and a fill character, so a command is one byte long, even for the
// value zero.
void TJanelaTesteModulo::envia(char comando) { m_protocolo.EnviaAoModulo(QByteArray(1, comando)); }

// Only an explicit Yes gives true; any other result of the box counts as No.
bool TJanelaTesteModulo::pergunta(const QString& texto, bool aviso) {
    return widgets::CaixaMensagem(aviso ? QMessageBox::Warning : QMessageBox::Question, texto,
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No, this) == QMessageBox::Yes;
}

void TJanelaTesteModulo::erro(const QString& texto) { widgets::MensagemErro(texto, this); }

}  // namespace t520
