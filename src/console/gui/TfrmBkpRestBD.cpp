/*
 * Runs a database maintenance cycle behind a modal window and turns its end into the dialog's
 * result. exec() shows the window, the first showEvent() starts the cycle, and Terminado closes
 * it.
 */
#include "console/gui/TfrmBkpRestBD.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace console {

const QString TfrmBkpRestBD::Titulo = "KRV Veltra Com: Realizando manutenção no banco de dados";
const QString TfrmBkpRestBD::Texto = "Aguarde... este processo pode levar alguns minutos.";

TfrmBkpRestBD::TfrmBkpRestBD(TManutencaoBanco& ciclo, bool reabreServicos, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_ciclo(ciclo),
      m_reabreServicos(reabreServicos) {
    setWindowTitle(Titulo);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Texto, this));
    m_progresso = new QProgressBar(this);
    m_progresso->setRange(0, TManutencaoBanco::PassosProgresso);
    m_progresso->setValue(0);
    layout->addWidget(m_progresso);
    setMinimumWidth(420);
    connect(&m_ciclo, &TManutencaoBanco::Progresso, m_progresso, &QProgressBar::setValue);
    // done() is called directly because reject() is overridden to do nothing; through reject() a
    // cycle that ended without a swap would leave the window open.
    connect(&m_ciclo, &TManutencaoBanco::Terminado, this,
            [this](bool trocado) { done(trocado ? Accepted : Rejected); });
}

bool TfrmBkpRestBD::IniciarBackup(TManutencaoBanco& ciclo, bool reabreServicos, QWidget* parent) {
    TfrmBkpRestBD janela(ciclo, reabreServicos, parent);
    return janela.exec() == Accepted;
}

int TfrmBkpRestBD::Progresso() const { return m_progresso->value(); }

void TfrmBkpRestBD::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // A window hidden and shown again gets another show event, which must not start a second
    // cycle.
    if (m_iniciado) return;
    m_iniciado = true;
    m_ciclo.Executa(m_reabreServicos);
}

}  // namespace console
