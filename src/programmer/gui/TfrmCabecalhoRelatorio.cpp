/*
 * Builds the company form from the CamposEmpresa table, which gives each line edit its label,
 * width and allowed characters, and keeps the edits in a hash by column name. That hash ties form
 * and record together: carrega, run at the end of the constructor, fills the edits from the stored
 * data, and Salvar collects them again for m_empresa to write. A failure of either ends in a
 * message box and leaves the page open.
 */
#include "programmer/gui/TfrmCabecalhoRelatorio.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <exception>

#include "widgets/CaixaMensagem.h"

namespace programador {

namespace {

const QString kEstado = QStringLiteral("ESTADO");

// The state list follows the city in the form.
const QString kAntesDoEstado = QStringLiteral("CIDADE");

}  // namespace

TfrmCabecalhoRelatorio::TfrmCabecalhoRelatorio(dados::TAcessoBD& acesso, QWidget* parent)
    : QWidget(parent),
      cmbEstado(new QComboBox(this)),
      btnSalvar(new QPushButton("Salvar", this)),
      btnCancelar(new QPushButton("Cancelar", this)),
      m_empresa(acesso) {
    auto* titulo = new QLabel(QString::fromUtf8("Cabeçaho do relatório do buffer"), this);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.3);
    titulo->setFont(fonte);

    auto* grupo = new QGroupBox("Empresa", this);
    auto* form = new QFormLayout(grupo);
    cmbEstado->addItems(EstadosEmpresa());
    cmbEstado->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // permitidos goes unescaped into a character class, so 0-9 there is a range and a literal
    // bracket needs its backslash in the table; an empty one sets no validator.
    for (const TCampoEmpresa& c : CamposEmpresa()) {
        auto* campo = new QLineEdit(grupo);
        campo->setMaxLength(c.largura);
        // Backspace is an edit, not a character: the validator never sees it.
        if (*c.permitidos)
            campo->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[%1]*").arg(QLatin1String(c.permitidos))), campo));
        form->addRow(QString::fromUtf8(c.rotulo), campo);
        m_campos.insert(QString::fromLatin1(c.coluna), campo);
        // Rows stand in the order they are added, so the state goes in while the loop passes the
        // city.
        if (kAntesDoEstado == QLatin1String(c.coluna)) form->addRow("Estado:", cmbEstado);
    }

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(grupo);
    layout->addStretch();
    layout->addLayout(botoes);

    connect(btnSalvar, &QPushButton::clicked, this, &TfrmCabecalhoRelatorio::Salvar);
    connect(btnCancelar, &QPushButton::clicked, this, [this] { window()->close(); });
    carrega();
}

void TfrmCabecalhoRelatorio::carrega() {
    try {
        const TDadosEmpresa dados = m_empresa.Le();
        // setText cuts to the maximum length but does not apply the validator, so stored
        // characters outside the allowed set still show.
        for (auto c = m_campos.cbegin(); c != m_campos.cend(); ++c) c.value()->setText(dados.value(c.key()));
        // A state not in the list gives index -1, no choice; Salvar then leaves ESTADO out of the
        // data.
        cmbEstado->setCurrentIndex(EstadosEmpresa().indexOf(dados.value(kEstado)));
    } catch (const std::exception& e) {
        widgets::MensagemErro(QString::fromUtf8(e.what()), this);
    }
}

void TfrmCabecalhoRelatorio::Salvar() {
    TDadosEmpresa dados;
    for (auto c = m_campos.cbegin(); c != m_campos.cend(); ++c) dados.insert(c.key(), c.value()->text());
    if (cmbEstado->currentIndex() >= 0) dados.insert(kEstado, cmbEstado->currentText());
    try {
        m_empresa.Grava(dados);
    } catch (const std::exception& e) {
        widgets::MensagemErro(QString::fromUtf8(e.what()), this);
    }
}

}  // namespace programador
