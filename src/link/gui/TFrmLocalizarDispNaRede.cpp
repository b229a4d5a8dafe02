/*
 * Runs a network search from a dialog and keeps the device the user picks. Pesquisar empties the
 * list, locks the buttons and starts m_localiza; either of its signals, Concluida or Erro, ends
 * the search through fimDaPesquisa, which releases the buttons and the cursor. selecionar copies
 * the current row into m_selecionado and accepts, so Selecionado stays empty until a row with an
 * address is picked.
 */
#include "link/gui/TFrmLocalizarDispNaRede.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QVBoxLayout>

namespace enlace {

TFrmLocalizarDispNaRede::TFrmLocalizarDispNaRede(TConfigDescoberta config, std::optional<TRedeLocal> rede,
                                                 QWidget* parent)
    : QDialog(parent), m_localiza(config), m_rede(std::move(rede)) {
    setWindowTitle(QStringLiteral("Localização dos dispositivos na rede"));
    btnPesquisar.setText(QStringLiteral("Pesquisar"));
    btnSelecionar.setText(QStringLiteral("Selecionar"));
    btnCancelar.setText(QStringLiteral("Cancelar"));
    m_dispositivos.setHorizontalHeaderLabels(
        {QStringLiteral("Modelo"), QStringLiteral("Endereço IP"), QStringLiteral("Porta")});
    grdDispositivos.setModel(&m_dispositivos);
    grdDispositivos.horizontalHeader()->setStretchLastSection(true);
    grdDispositivos.setColumnWidth(0, 180);
    grdDispositivos.setColumnWidth(1, 140);
    grdDispositivos.setSelectionMode(QAbstractItemView::SingleSelection);
    grdDispositivos.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDispositivos.setMinimumSize(440, 200);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(&btnPesquisar);
    botoes->addStretch();
    botoes->addWidget(&btnSelecionar);
    botoes->addWidget(&btnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(&grdDispositivos);
    layout->addLayout(botoes);

    connect(&btnPesquisar, &QPushButton::clicked, this, &TFrmLocalizarDispNaRede::Pesquisar);
    connect(&btnSelecionar, &QPushButton::clicked, this, &TFrmLocalizarDispNaRede::selecionar);
    connect(&grdDispositivos, &QAbstractItemView::doubleClicked, this, &TFrmLocalizarDispNaRede::selecionar);
    connect(&btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(&m_localiza, &TLocalizaDispositivos::Concluida, this, &TFrmLocalizarDispNaRede::mostra);
    connect(&m_localiza, &TLocalizaDispositivos::Erro, this, [this](const QString& mensagem) {
        // The message box blocks in its own event loop, so the cursor and buttons are restored
        // before it opens.
        fimDaPesquisa();
        QMessageBox::warning(this, windowTitle(), mensagem);
    });
}

void TFrmLocalizarDispNaRede::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // A dialog gets a show event each time it is shown again; the flag limits the automatic search
    // to the first.
    if (!std::exchange(m_mostrado, true)) Pesquisar();
}

void TFrmLocalizarDispNaRede::Pesquisar() {
    // removeRows keeps the column headings, which clear() would drop as well.
    m_dispositivos.removeRows(0, m_dispositivos.rowCount());
    btnPesquisar.setEnabled(false);
    btnSelecionar.setEnabled(false);
    // Override cursors form an application-wide stack, so this push needs its matching restore in
    // fimDaPesquisa.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (m_rede)
        m_localiza.Pesquisa(*m_rede);
    else
        m_localiza.Pesquisa();
}

void TFrmLocalizarDispNaRede::fimDaPesquisa() {
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    btnPesquisar.setEnabled(true);
    btnSelecionar.setEnabled(true);
}

void TFrmLocalizarDispNaRede::mostra(const QList<TDispositivoRede>& dispositivos) {
    // The column order (model, address, port) is what selecionar reads back by number. The model
    // takes ownership of the items.
    for (const TDispositivoRede& d : dispositivos)
        m_dispositivos.appendRow({new QStandardItem(d.modelo), new QStandardItem(d.ip), new QStandardItem(d.porta)});
    if (m_dispositivos.rowCount() > 0) grdDispositivos.selectRow(0);
    fimDaPesquisa();
}

void TFrmLocalizarDispNaRede::selecionar() {
    const int linha = grdDispositivos.LinhaAtual();
    // With no current row the address is left empty, so that case and a row without an address end
    // in the same message.
    const QString ip = linha >= 0 ? m_dispositivos.item(linha, 1)->text() : QString();
    if (ip.isEmpty()) {
        QMessageBox::information(this, windowTitle(),
                                 QStringLiteral("Nenhum produto foi selecionado. Selecione um produto."));
        return;
    }
    m_selecionado = TDispositivoRede{m_dispositivos.item(linha, 0)->text(), ip, m_dispositivos.item(linha, 2)->text()};
    accept();
}

}  // namespace enlace
