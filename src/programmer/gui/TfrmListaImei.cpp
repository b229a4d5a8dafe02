/*
 * Shows the receiver's devices in a list and hands the chosen row to CriarNovo. Row 0 is reserved:
 * Button1Click sends an empty entry for it whatever its text, so the lines from m_lista must begin
 * with the line for a client without a device.
 */
#include "programmer/gui/TfrmListaImei.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <exception>

#include "widgets/CaixaMensagem.h"

namespace programador {

TfrmListaImei::TfrmListaImei(dados::TAcessoBD& acesso, QWidget* parent)
    : QDialog(parent),
      lstImei(new QListWidget(this)),
      Button1(new QPushButton("Criar novo ...", this)),
      m_lista(acesso) {
    auto* titulo = new QLabel("Lista de IMEI's do software Veltra Com", this);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(lstImei, 1);
    layout->addWidget(Button1, 0, Qt::AlignRight);
    connect(Button1, &QPushButton::clicked, this, &TfrmListaImei::Button1Click);
    connect(lstImei, &QListWidget::itemDoubleClicked, this, &TfrmListaImei::Button1Click);
    resize(420, 320);
}

void TfrmListaImei::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    setWindowTitle(QApplication::applicationDisplayName());
    // Rows of an earlier answer stay when the window is shown again; just the selection returns to
    // the top.
    if (lstImei->count() == 0) lstImei->addItem(kImeiVazio);
    lstImei->setCurrentRow(0);
}

void TfrmListaImei::PreencheLista(const QString& resposta) {
    try {
        // Worked out before the clear, so a failure leaves the old rows in place.
        const QStringList linhas = m_lista.Preenche(resposta);
        lstImei->clear();
        lstImei->addItems(linhas);
        lstImei->setCurrentRow(0);
    } catch (const std::exception& e) {
        widgets::MensagemErro(QString::fromUtf8(e.what()), this);
    }
}

void TfrmListaImei::Button1Click() {
    const int linha = lstImei->currentRow();
    if (linha < 0) return;
    const QString entrada = linha == 0 ? QString() : lstImei->item(linha)->text();
    // Closed before the signal, as a directly connected slot runs to its end before emit returns.
    close();
    emit CriarNovo(entrada);
}

}  // namespace programador
