/*
 * Edits a list of URLs one at a time and shows the public IP on request. Each grid row carries its
 * id in Qt::UserRole beside the address, and editing and deleting go by that id. "Novo" empties
 * m_idOriginal, "Editar" fills it, and "Gravar" passes it to Grava with the typed text. The IP is
 * apart from the list: btnAtualizarClick asks m_ipPublico, and the answer arrives through the
 * signal Resposta.
 */
#include "console/gui/TPaginaInternet.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "console/gui/BalaoDeErro.h"
#include "console/gui/TBotoesCadastro.h"

namespace console {

TPaginaInternet::TPaginaInternet(TCadastroUrls& cadastro, TIpPublico& ip, QWidget* parent)
    : QWidget(parent), m_cadastro(cadastro), m_ipPublico(ip) {
    auto* layout = new QVBoxLayout(this);
    m_grade = new QTableWidget(0, 1, this);
    m_grade->setHorizontalHeaderLabels({QString::fromUtf8("ENDEREÇO")});
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->verticalHeader()->hide();
    m_grade->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    auto* campo = new QHBoxLayout;
    m_rotuloUrl = new QLabel("URL:", this);
    m_url = new QLineEdit(this);
    m_url->setMaxLength(TCadastroUrls::TamanhoEndereco);
    campo->addWidget(m_rotuloUrl);
    campo->addWidget(m_url, 1);

    auto* botoes = new QHBoxLayout;
    m_botoes = new TBotoesCadastro({"Novo", "Editar", "Apagar", "Gravar", "Cancelar"}, *botoes, this);

    auto* caixaIp = new QGroupBox(this);
    auto* linhaIp = new QHBoxLayout(caixaIp);
    m_ip = new QLabel(TIpPublico::TextoInicial, caixaIp);
    // Reserves room for the failure text, so that the layout need not widen when it replaces the
    // first one.
    m_ip->setMinimumWidth(m_ip->fontMetrics().horizontalAdvance(TIpPublico::TextoFalha));
    auto* atualizar = new QPushButton("Atualizar", caixaIp);
    linhaIp->addWidget(new QLabel(QString::fromUtf8("Meu ip é"), caixaIp));
    linhaIp->addWidget(m_ip);
    linhaIp->addWidget(atualizar);
    linhaIp->addStretch();

    layout->addWidget(m_grade, 1);
    layout->addLayout(campo);
    layout->addLayout(botoes);
    layout->addWidget(caixaIp);
    connect((*m_botoes)["Novo"], &QPushButton::clicked, this, &TPaginaInternet::btnNovoClick);
    connect((*m_botoes)["Editar"], &QPushButton::clicked, this, &TPaginaInternet::btnEditarClick);
    connect((*m_botoes)["Apagar"], &QPushButton::clicked, this, &TPaginaInternet::btnApagarClick);
    connect((*m_botoes)["Gravar"], &QPushButton::clicked, this, &TPaginaInternet::btnGravarClick);
    connect((*m_botoes)["Cancelar"], &QPushButton::clicked, this, &TPaginaInternet::btnCancelarClick);
    connect(atualizar, &QPushButton::clicked, this, &TPaginaInternet::btnAtualizarClick);
    connect(m_grade, &QTableWidget::currentCellChanged, this, &TPaginaInternet::mostraSelecionado);
    // With this page as the context, the connection ends when the page is destroyed, and a late
    // answer does not reach its label.
    connect(&ip, &TIpPublico::Resposta, this, [this](const QString& texto) {
        m_ip->setText(texto);
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    });
    Recarrega();
}

void TPaginaInternet::Recarrega() {
    const QList<TUrl> urls = m_cadastro.Le();
    m_grade->setRowCount(int(urls.size()));
    for (int i = 0; i < urls.size(); ++i) {
        auto* item = new QTableWidgetItem(urls[i].endereco);
        // The id travels with the item, so a row's position never has to match an id.
        item->setData(Qt::UserRole, urls[i].id);
        m_grade->setItem(i, 0, item);
    }
    editando(false);
    // The current row may have kept its number while its address changed, which emits no signal.
    mostraSelecionado();
}

std::optional<int> TPaginaInternet::idSelecionado() const {
    // Both no current row and a cell without an item end as nullopt.
    const QTableWidgetItem* item = m_grade->currentRow() >= 0 ? m_grade->item(m_grade->currentRow(), 0) : nullptr;
    if (!item) return std::nullopt;
    return item->data(Qt::UserRole).toInt();
}

void TPaginaInternet::mostraSelecionado() {
    const QTableWidgetItem* item = m_grade->currentRow() >= 0 ? m_grade->item(m_grade->currentRow(), 0) : nullptr;
    m_url->setText(item ? item->text() : QString());
}

void TPaginaInternet::editando(bool sim) {
    m_botoes->Editando(sim);
    m_rotuloUrl->setEnabled(sim);
    m_url->setEnabled(sim);
    m_grade->setEnabled(!sim);
    // Must follow setEnabled, since a disabled field does not take the focus.
    if (sim) m_url->setFocus();
}

void TPaginaInternet::btnNovoClick() {
    m_idOriginal.reset();
    m_url->clear();
    editando(true);
}

void TPaginaInternet::btnEditarClick() {
    m_idOriginal = idSelecionado();
    // Tests whether there is an id, not its value: an id of 0 would open the edit too. With no row
    // selected nothing happens.
    if (m_idOriginal) editando(true);
}

void TPaginaInternet::btnApagarClick() {
    if (const std::optional<int> id = idSelecionado()) m_cadastro.Apaga(*id);
    Recarrega();
}

void TPaginaInternet::btnGravarClick() {
    // Checked before Grava is called; on a problem the edit stays open for the text to be
    // corrected.
    if (const std::optional<QString> problema = TCadastroUrls::Valida(m_url->text())) {
        MostrarErroComBallonHint(m_url, *problema);
        return;
    }
    // Editing the row with id 7 passes the new text and 7, while a new address passes an empty
    // optional. The list is read again only if Grava answers true.
    if (m_cadastro.Grava(m_url->text(), m_idOriginal)) Recarrega();
}

void TPaginaInternet::btnCancelarClick() {
    // m_idOriginal may stay as it is: "Novo" and "Editar" set it again before "Gravar" is enabled.
    editando(false);
    mostraSelecionado();
}

void TPaginaInternet::btnAtualizarClick() {
    // Each click adds a cursor to Qt's stack, so two clicks before an answer add two; the handler
    // of Resposta removes them until none is left. Set before Atualiza, so that even an answer
    // given during the call finds it there to remove.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_ipPublico.Atualiza();
}

}  // namespace console
