#include "programmer/editors/gui/TfrmCadZentra32.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "campos/TMotorCampos.h"
#include "campos/gui/TLigadorCampos.h"
#include "link/TDM.h"
#include "programmer/editors/LayoutZentra32.h"
#include "programmer/editors/MembroZentra32.h"
#include "programmer/editors/TabelaZentra32.h"
#include "widgets/CaixaMensagem.h"
#include "widgets/TBalao.h"

namespace programador {

namespace {

constexpr const char* kPropriedadeBit = "bit";  // the binder's mark of a group's check box
constexpr const char* kCanal = "cbbCanalDeComunicacao";
constexpr int kBalaoContaMs = 10000;
constexpr const char* kGrafico = "chtEficienciaDeSinal";

void Risca(QWidget* w, bool riscar) {
    QFont fonte = w->font();
    fonte.setStrikeOut(riscar);
    w->setFont(fonte);
}

}  // namespace

TfrmCadZentra32::TfrmCadZentra32(TContextoEditor147 contexto, QWidget* pai)
    : TfrmCadZentra32(std::make_unique<TEditorZentra32>(contexto.dm), std::move(contexto), pai) {}

TfrmCadZentra32::TfrmCadZentra32(std::unique_ptr<TEditorZentra32> modelo, TContextoEditor147 contexto, QWidget* pai)
    : TfrmEditorPainel(enlace::TJanela::EditorZentra32, MembroZentra32(), LayoutZentra32(), TabelaZentra32(),
                       modelo->quadro(), modelo->motor(), std::move(contexto), pai),
      m_modelo(std::move(modelo)) {
    montaControlesSim();
    montaBotoesCanal();
    m_digitos = new QLabel(this);
    m_digitos->setObjectName("LblNumDigitosNoPainel");
    formulario(kPaginaUsuariosZentra32, QStringLiteral("Usuários"))->insertRow(0, m_digitos);
    for (int n = 1; n <= 4; ++n) {
        const QString nome = QStringLiteral("edtTempPGM%1").arg(n, 2, 10, QChar('0'));
        auto* edit = qobject_cast<QLineEdit*>(ligador().widget(nome));
        connect(edit, &QLineEdit::editingFinished, this,
                [this, nome, edit] { m_modelo->deixouTempoPGM(nome, edit->text()); });
    }
    for (const char* conta : {"edtConta1", "edtConta2", "edtConta3", "edtConta4"}) {
        auto* edit = qobject_cast<QLineEdit*>(ligador().widget(conta));
        connect(edit, &QLineEdit::editingFinished, this, [edit] {
            if (TEditorZentra32::ContaCompleta(edit->text())) return;
            edit->setFocus();
            widgets::TBalao::DaJanela(edit).mostra(edit, {}, TEditorZentra32::kMensagemConta, kBalaoContaMs);
        });
    }
    // A link that starts or ends clears the channel chart.
    connect(&conexao(), &TConexaoEditor147::iniciado, this, &TfrmCadZentra32::limpaGrafico);
    connect(&conexao(), &TConexaoEditor147::encerrado, this, &TfrmCadZentra32::limpaGrafico);
    connect(m_modelo.get(), &TEditorZentra32::aparenciaMudou, this, &TfrmCadZentra32::aplicaAparencia);
    // A load (file, factory file, stored row) may change what can be sent.
    connect(m_modelo.get(), &TEditorZentra32::aparenciaMudou, this, &TfrmCadZentra32::atualizaBotoes);
    connect(m_modelo.get(), &TEditorZentra32::mensagem, this,
            [this](const QString& texto) { widgets::MensagemErro(texto, this); });
    aplicaAparencia();
    atualizaBotoes();
}

TfrmCadZentra32::~TfrmCadZentra32() { desmonta(); }

void TfrmCadZentra32::montaControlesSim() {
    QFormLayout* gprs = formulario(6, QStringLiteral("GPRS"));
    for (int sim = 1; sim <= 2; ++sim) {
        auto* naoDetectar = new QCheckBox(QStringLiteral("Não detectar operadora automaticamente"));
        naoDetectar->setObjectName(QStringLiteral("ChkBoxNaoDetectarOp%1Auto").arg(sim));
        auto* pin = new QCheckBox(QStringLiteral("Configurar PIN"));
        pin->setObjectName(QStringLiteral("ChkBoxProgPIN%1").arg(sim));
        // Above the SIM's APN and its PIN.
        int linha = 0;
        gprs->getWidgetPosition(ligador().widget(QStringLiteral("edtAPN%1").arg(sim)), &linha, nullptr);
        gprs->insertRow(linha, naoDetectar);
        gprs->getWidgetPosition(ligador().widget(QStringLiteral("edtPIN%1").arg(sim)), &linha, nullptr);
        gprs->insertRow(linha, pin);
        connect(naoDetectar, &QCheckBox::clicked, this,
                [this, sim](bool marcado) { m_modelo->defineNaoDetectarOperadora(sim, marcado); });
        connect(pin, &QCheckBox::clicked, this,
                [this, sim](bool marcado) { m_modelo->defineConfigurarPIN(sim, marcado); });
        m_naoDetectar << naoDetectar;
        m_configurarPIN << pin;
    }
}

void TfrmCadZentra32::montaBotoesCanal() {
    QFormLayout* opcoes = formulario(kPaginaSemFioZentra32, QString::fromUtf8("Opcões"));
    m_enviaCanal = new QPushButton(QStringLiteral("Enviar configurações do canal"));
    m_enviaCanal->setObjectName("btnEnviaCanalDeComunic");
    m_detectaCanal = new QPushButton(QStringLiteral("Detectar canal mais eficiente"));
    m_detectaCanal->setObjectName("btnCanalDeComunicacao");
    opcoes->addRow(m_enviaCanal);
    opcoes->addRow(m_detectaCanal);
    connect(m_enviaCanal, &QPushButton::clicked, this,
            [this] { m_modelo->quadro().enviarCanal(m_modelo->motor().valor(kCanal).toInt()); });
    connect(m_detectaCanal, &QPushButton::clicked, this, [this] { m_modelo->quadro().detectarCanal(); });
}

// The enabling the rules decided, the boxes they disable struck out, and the
// captions that follow the values.
void TfrmCadZentra32::aplicaAparencia() {
    for (const QString& nome : campos()) {
        QWidget* w = ligador().widget(nome);
        if (!w) continue;
        w->setEnabled(m_modelo->habilitado(nome));
        if (qobject_cast<QGroupBox*>(w))
            for (QCheckBox* caixa : w->findChildren<QCheckBox*>()) {
                const QVariant bit = caixa->property(kPropriedadeBit);
                if (!bit.isValid()) continue;
                const bool habilitada = m_modelo->habilitado(TEditorZentra32::NomeDaCaixa(nome, bit.toInt()));
                caixa->setEnabled(habilitada);
                Risca(caixa, !habilitada);
            }
    }
    for (int sim = 1; sim <= 2; ++sim) {
        m_naoDetectar[sim - 1]->setChecked(m_modelo->naoDetectarOperadora(sim));
        m_configurarPIN[sim - 1]->setChecked(m_modelo->configurarPIN(sim));
    }
    if (QLabel* autoTeste = rotulo("edtTempGeraisAutoTeste")) autoTeste->setText(m_modelo->rotuloAutoTeste());
}

void TfrmCadZentra32::limpaGrafico() {
    for (QProgressBar* barra : ligador().widget(kGrafico)->findChildren<QProgressBar*>()) barra->setValue(0);
}

void TfrmCadZentra32::botoesAtualizados(bool ligado) {
    m_enviaCanal->setEnabled(ligado);
    m_detectaCanal->setEnabled(ligado);
    m_digitos->setText(ligado ? QStringLiteral("%1 dígitos").arg(m_modelo->digitosSenha())
                              : QStringLiteral("Painel desconectado"));
    m_digitos->setStyleSheet(ligado ? QStringLiteral("color: blue") : QStringLiteral("color: red"));
}

}  // namespace programador
