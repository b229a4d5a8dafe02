#include "programmer/editors/gui/TfrmEditor147.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "campos/gui/TLigadorCampos.h"
#include "programmer/editors/TModeloEditor147.h"
#include "widgets/CaixaMensagem.h"
#include "widgets/TBalao.h"

namespace programador {

namespace {

constexpr int kBalaoContaMs = 10000;
// The form a field's widget was placed in.
QFormLayout* FormularioDe(QWidget* widget) {
    if (!widget || !widget->parentWidget()) return nullptr;
    for (QFormLayout* form : widget->parentWidget()->findChildren<QFormLayout*>())
        if (form->indexOf(widget) >= 0) return form;
    return nullptr;
}

}  // namespace

TfrmEditor147::TfrmEditor147(enlace::TJanela janela, const TLayoutEditor& layout,
                             std::span<const campos::TCampo> tabela, TModeloEditor147& modelo,
                             TContextoEditor147 contexto, QWidget* pai)
    : TfrmEditorPainel(janela, modelo.membro(), layout, tabela, modelo.quadro(), modelo.motor(), std::move(contexto),
                       pai),
      m_modelo(modelo) {
    montaControlesSim();
    m_digitos = new QLabel(this);
    m_digitos->setObjectName("LblNumDigitosNoPainel");
    if (QFormLayout* usuarios = FormularioDe(ligador().widget("edtSenhaComumMestre")))
        usuarios->insertRow(0, m_digitos);
    ligaEdits();
    connect(&m_modelo, &TModeloEditor147::aparenciaMudou, this, &TfrmEditor147::aplicaAparencia);
    // A load (file, factory file, stored row) may change what can be sent.
    connect(&m_modelo, &TModeloEditor147::aparenciaMudou, this, &TfrmEditor147::atualizaBotoes);
    connect(&m_modelo, &TModeloEditor147::mensagem, this,
            [this](const QString& texto) { widgets::MensagemErro(texto, this); });
    aplicaAparencia();
    atualizaBotoes();
}

// An emptied PGM time becomes 2 when left; an account left short takes the
// focus back with a balloon.
void TfrmEditor147::ligaEdits() {
    for (const QString& nome : campos()) {
        auto* edit = qobject_cast<QLineEdit*>(ligador().widget(nome));
        if (!edit) continue;
        if (nome.startsWith("edtTempPGM"))
            connect(edit, &QLineEdit::editingFinished, this,
                    [this, nome, edit] { m_modelo.deixouTempoPGM(nome, edit->text()); });
        if (nome.startsWith("edtConta"))
            connect(edit, &QLineEdit::editingFinished, this, [edit] {
                if (TModeloEditor147::ContaCompleta(edit->text())) return;
                edit->setFocus();
                widgets::TBalao::DaJanela(edit).mostra(edit, {}, TModeloEditor147::kMensagemConta, kBalaoContaMs);
            });
    }
}

void TfrmEditor147::montaControlesSim() {
    for (int sim = 1; sim <= 2; ++sim) {
        // Above the SIM's APN and its PIN.
        QCheckBox* naoDetectar =
            caixaAcimaDe(QStringLiteral("edtAPN%1").arg(sim), QStringLiteral("Não detectar operadora automaticamente"),
                         QStringLiteral("ChkBoxNaoDetectarOp%1Auto").arg(sim));
        QCheckBox* pin = caixaAcimaDe(QStringLiteral("edtPIN%1").arg(sim), QStringLiteral("Configurar PIN"),
                                      QStringLiteral("ChkBoxProgPIN%1").arg(sim));
        if (!naoDetectar || !pin) {
            delete naoDetectar;
            delete pin;
            continue;
        }
        connect(naoDetectar, &QCheckBox::clicked, this,
                [this, sim](bool marcado) { m_modelo.defineNaoDetectarOperadora(sim, marcado); });
        connect(pin, &QCheckBox::clicked, this,
                [this, sim](bool marcado) { m_modelo.defineConfigurarPIN(sim, marcado); });
        m_naoDetectar << naoDetectar;
        m_configurarPIN << pin;
    }
}

// The enabling the rules decided, the boxes they disable struck out, and the
// captions that follow the values.
void TfrmEditor147::aplicaAparencia() {
    // A field the user's rights lock stays disabled whatever the rules say.
    aplicaHabilitados([this](const QString& nome) {
        QWidget* w = ligador().widget(nome);
        return m_modelo.habilitado(nome) && !(w && w->property(kPropriedadeTravado).toBool());
    });
    for (int i = 0; i < m_naoDetectar.size(); ++i) {
        m_naoDetectar[i]->setChecked(m_modelo.naoDetectarOperadora(i + 1));
        m_configurarPIN[i]->setChecked(m_modelo.configurarPIN(i + 1));
    }
    if (QLabel* autoTeste = rotulo("edtTempGeraisAutoTeste")) autoTeste->setText(m_modelo.rotuloAutoTeste());
    aparenciaAplicada();
}

void TfrmEditor147::botoesAtualizados(bool ligado) {
    // Made after the frame, which refreshes its buttons while it is built.
    if (!m_digitos) return;
    m_digitos->setText(ligado ? QStringLiteral("%1 dígitos").arg(m_modelo.digitosSenha())
                              : QStringLiteral("Painel desconectado"));
    m_digitos->setStyleSheet(ligado ? QStringLiteral("color: blue") : QStringLiteral("color: red"));
}

}  // namespace programador
