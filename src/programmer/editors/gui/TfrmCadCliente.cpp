/*
 * Assembles the client editor window by adding its own boxes and labels to the forms of
 * TfrmEditorPainel and tying them to TEditorCadCliente. User clicks go to the model, and its
 * aparenciaMudou signal brings back the enabled fields, the SIM boxes' states and the time labels.
 * The controls must exist before the model loads, because the handlers use them without checking.
 * The link state is copied from the frame's flags to the data module whenever the connection
 * changes.
 */
#include "programmer/editors/gui/TfrmCadCliente.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "campos/gui/TLigadorCampos.h"
#include "link/TDM.h"
#include "programmer/editors/LayoutCadCliente.h"
#include "programmer/editors/MembroCadCliente.h"
#include "programmer/editors/TabelaCadCliente.h"
#include "widgets/TBalao.h"

namespace programador {

namespace {

constexpr int kBalaoContaMs = 10000;
constexpr int kPaginaCliente = 0;
constexpr int kPaginaUsuarios = 2;
constexpr int kPaginaComunicacao = 6;
constexpr int kTagOpcoesV2 = 0x3100;
const QString kSubUsuarios = QStringLiteral("Usuários");

// The fields the SIM boxes sit above.
struct TCaixasSim {
    const char* apn;
    const char* pin;
};
// Indexed by SIM number minus one, so SIM 1 is the first entry.
constexpr std::array kCaixasSim = {TCaixasSim{"dbedtAPN1V10", "dbedtPIN1"}, TCaixasSim{"dbedtAPN2", "dbedtPIN2"}};

}  // namespace

TfrmCadCliente::TfrmCadCliente(TContextoEditor147 contexto, QWidget* pai)
    : TfrmCadCliente(std::make_unique<TEditorCadCliente>(contexto.dm), std::move(contexto), pai) {}

TfrmCadCliente::TfrmCadCliente(std::unique_ptr<TEditorCadCliente> modelo, TContextoEditor147 contexto, QWidget* pai)
    : TfrmEditorPainel(enlace::TJanela::Editor70, MembroCadCliente(contexto.dm.Produto), LayoutCadCliente(),
                       TabelaCadCliente(), modelo->quadro(), modelo->motor(), std::move(contexto), pai),
      m_modelo(std::move(modelo)) {
    setObjectName("frmCadCliente");
    montaCliente();
    montaControlesSim();
    m_digitos = new QLabel(this);
    m_digitos->setObjectName("LblNumDigitosNoPainel");
    // Inserted at row 0, above the fields the frame has already placed on this form.
    formulario(kPaginaUsuarios, kSubUsuarios)->insertRow(0, m_digitos);
    connect(&m_modelo->quadro(), &TEditor70::mostraPagina, this, &TfrmCadCliente::mostraPagina);
    connect(m_modelo.get(), &TEditorCadCliente::aparenciaMudou, this, &TfrmCadCliente::aplicaAparencia);
    connect(m_modelo.get(), &TEditorCadCliente::aparenciaMudou, this, &TfrmCadCliente::atualizaBotoes);
    // The data module's link flags follow the editor's link.
    connect(&conexao(), &TConexaoEditor147::mudou, this, [this] {
        const TFlagsEnlace& flags = m_modelo->quadro().Flags;
        // this-> is required: the constructor's parameter has the same name as the method and
        // would be found instead.
        this->contexto().dm.ModoCabo = flags.ModoCabo;
        this->contexto().dm.Conectado = flags.Conectado;
    });
    m_modelo->carrega(campos::EMotivo::Banco);
    // Called directly so that the first display does not depend on the load having emitted
    // aparenciaMudou.
    aplicaAparencia();
    atualizaBotoes();
}

// m_modelo is destroyed before the base class, which was given the model's quadro and motor.
// Calling desmonta() here runs it while both still exist.
TfrmCadCliente::~TfrmCadCliente() { desmonta(); }

// The client's name and panel phone as stored, the answering-machine bypass
// and the codes' switch on the Cliente page; the accounts and codes get the
// short-code balloon.
void TfrmCadCliente::montaCliente() {
    QFormLayout* form = formulario(kPaginaCliente, {});
    // The values are looked up by the column name that the field's definition in the engine gives,
    // so the table remains the one place that maps fields to columns.
    for (const char* campo : {"dbedtNomeCliente", "dbEdtTelPainel"})
        m_modelo->motor().mostraValor(campo, contexto().dm.DtSetPainel.Valor(m_modelo->motor().campo(campo)->coluna));
    m_enganaSecretaria = new QCheckBox(QStringLiteral("Engana secretária eletrônica"));
    m_enganaSecretaria->setObjectName("dbchkEnganaSecretaria");
    // Only a stored "T" ticks the box; null or any other text leaves it clear. No signal is
    // connected, as EnganaSecretariaMarcada reads the box when asked.
    m_enganaSecretaria->setChecked(contexto().dm.DtSetPainel.Valor("CAD_CHK_ENGANA_SEC_ELETRONICA").toString() == "T");
    form->insertRow(2, m_enganaSecretaria);
    m_alterarCodigos = new QCheckBox(QStringLiteral("Alterar códigos de comunicação"));
    m_alterarCodigos->setObjectName("chkAlterarCodigos");
    form->addRow(m_alterarCodigos);
    // toggled also fires when code changes the box, so the model follows either way.
    connect(m_alterarCodigos, &QCheckBox::toggled, m_modelo.get(), &TEditorCadCliente::defineAlterarCodigos);
    for (const char* conta : {"dbedtConta1", "dbEdtCodPainel", "dbEdtCodPC"}) {
        auto* edit = qobject_cast<QLineEdit*>(ligador().widget(conta));
        connect(edit, &QLineEdit::editingFinished, this, [edit] {
            // An incomplete code only brings up the balloon for ten seconds; the text is neither
            // changed nor rejected.
            if (TEditorCadCliente::ContaCompleta(edit->text())) return;
            widgets::TBalao::DaJanela(edit).mostra(edit, {}, TEditorCadCliente::kMensagemConta, kBalaoContaMs);
        });
    }
}

void TfrmCadCliente::montaControlesSim() {
    for (int sim = 1; sim <= 2; ++sim) {
        const TCaixasSim& c = kCaixasSim[sim - 1];
        // Above the SIM's APN (of the layout 1.0 for SIM 1; the other shows in its place) and its PIN.
        QCheckBox* naoDetectar = caixaAcimaDe(c.apn, QStringLiteral("Não detectar operadora automaticamente"),
                                              QStringLiteral("ChkBoxNaoDetectarOp%1Auto").arg(sim));
        QCheckBox* pin =
            caixaAcimaDe(c.pin, QStringLiteral("Configurar PIN"), QStringLiteral("ChkBoxProgPIN%1").arg(sim));
        // clicked fires for the user's action but not for setChecked. With toggled,
        // aplicaAparencia would send the model's own state back to it.
        connect(naoDetectar, &QCheckBox::clicked, this,
                [this, sim](bool marcado) { m_modelo->defineNaoDetectarOperadora(sim, marcado); });
        connect(pin, &QCheckBox::clicked, this,
                [this, sim](bool marcado) { m_modelo->defineConfigurarPIN(sim, marcado); });
        // Appended in SIM order, which aplicaAparencia relies on when it indexes both lists with
        // sim - 1.
        m_naoDetectar << naoDetectar;
        m_configurarPIN << pin;
    }
}

// Brings the controls in line with the model and can be repeated at any time, since it reads
// everything afresh and sends nothing back.
void TfrmCadCliente::aplicaAparencia() {
    aplicaHabilitados([this](const QString& nome) { return m_modelo->habilitado(nome); });
    for (int sim = 1; sim <= 2; ++sim) {
        m_naoDetectar[sim - 1]->setChecked(m_modelo->naoDetectarOperadora(sim));
        m_configurarPIN[sim - 1]->setChecked(m_modelo->configurarPIN(sim));
    }
    for (int n = 1; n <= 4; ++n) {
        // The number is padded to two digits, base 10: n = 3 gives dbedtTempPGM03, while the label
        // text shows a plain 3.
        const QString campo = QStringLiteral("dbedtTempPGM%1").arg(n, 2, 10, QChar('0'));
        // A field without a label gives null and is skipped.
        if (QLabel* r = rotulo(campo))
            r->setText(QStringLiteral("Acionamento da PGM %1 (%2):").arg(n).arg(m_modelo->rotuloTempo(campo)));
    }
    if (QLabel* r = rotulo("dbedtTempGeraisAutoTeste"))
        r->setText(
            QStringLiteral("Frequência de auto teste (%1):").arg(m_modelo->rotuloTempo("dbedtTempGeraisAutoTeste")));
}

void TfrmCadCliente::botoesAtualizados(bool ligado) {
    // The digit text is asked of the model only while linked; otherwise the label says that the
    // panel is disconnected.
    m_digitos->setText(ligado ? m_modelo->textoDigitos() : QStringLiteral("Painel desconectado"));
    m_digitos->setStyleSheet(ligado ? QStringLiteral("color: blue") : QStringLiteral("color: red"));
}

void TfrmCadCliente::AjustaVersao(quint8 versao) {
    // The model takes the version first, then the frame does its own part of the set-up.
    m_modelo->ajustaVersao(versao);
    TfrmEditorPainel::AjustaVersao(versao);
}

bool TfrmCadCliente::EnganaSecretariaMarcada() const { return m_enganaSecretaria->isChecked(); }

// Only the model's step of AjustaVersao is done here, without the frame's; the product is not
// used.
void TfrmCadCliente::AjustaNomesZonas(quint8 versao, int) { m_modelo->ajustaVersao(versao); }

// Every tag other than kTagOpcoesV2 switches the V2 options off, so a call also undoes an earlier
// one.
void TfrmCadCliente::DefineTagOpcoesGerais(int tag) { m_modelo->defineOpcoesV2(tag == kTagOpcoesV2); }

}  // namespace programador
