/*
 * Mirrors a running ConectaAlarme as a list of steps: stage changes move the marks, progress
 * drives the bar, and the end signal closes the dialog as accepted or rejected. Both buttons act
 * directly on the dial-up, so "Cancelar" closes the window through the resulting end signal. The
 * dialog does not start or own the dial-up, which must outlive it.
 */
#include "link/gui/TfrmConectaAlarme.h"

#include <QVBoxLayout>
#include <algorithm>

namespace enlace {

namespace {
const QString kFeito = QStringLiteral("✔ ");
const QString kAtual = QStringLiteral("➜ ");
const QString kAFazer = QStringLiteral("    ");
}  // namespace

TfrmConectaAlarme::TfrmConectaAlarme(ConectaAlarme& alarme, TPassosDiscagem passos, const QString& titulo,
                                     QWidget* parent)
    : QDialog(parent), m_alarme(alarme) {
    setWindowTitle(titulo);
    JvInstallLabel1.setMinimumSize(380, 200);
    JvInstallLabel1.setSelectionMode(QAbstractItemView::NoSelection);
    JvInstallLabel1.setFocusPolicy(Qt::NoFocus);
    JvSpecialProgress1.hide();
    Button1.setText(QStringLiteral("Cancelar"));
    Button2.setText(QStringLiteral("Pressione aqui no segundo ring"));
    Button2.setVisible(passos.aprendeTempo);
    Button2.setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(&JvInstallLabel1);
    layout->addWidget(&JvSpecialProgress1);
    layout->addWidget(&Button2);
    layout->addWidget(&Button1, 0, Qt::AlignRight);

    connect(&Button1, &QPushButton::clicked, &m_alarme, &ConectaAlarme::Aborta);
    connect(&Button2, &QPushButton::clicked, &m_alarme, &ConectaAlarme::PressionaBotao);
    connect(&m_alarme, &ConectaAlarme::EtapaMudou, this, &TfrmConectaAlarme::etapa);
    connect(&m_alarme, &ConectaAlarme::MostraBotao, this, [this] { Button2.setEnabled(true); });
    connect(&m_alarme, &ConectaAlarme::Progresso, this, [this](int posicao, int maximo) {
        JvSpecialProgress1.setRange(0, maximo);
        JvSpecialProgress1.setValue(posicao);
        // The bar leaves at the maximum: 3 of 5 shows it, 5 of 5 hides it.
        JvSpecialProgress1.setVisible(posicao < maximo);
    });
    connect(&m_alarme, &ConectaAlarme::Mensagem, this, [this](const QString& texto) {
        m_linhas << texto;
        // Messages go below the steps, so list rows keep matching the indices of m_passos.passos
        // that marca uses.
        JvInstallLabel1.addItem(kFeito + texto);
    });
    connect(&m_alarme, &ConectaAlarme::Fim, this, [this](bool linkado) { linkado ? accept() : reject(); });
    Preenche_Passos(passos);
    // The dial-up may have started before the window: its stage so far.
    marca(std::max(0, m_passos.indice(m_alarme.Etapa())));
}

// Also reached from Fim(false), in which case Aborta is called after the dial-up has signalled its
// end.
void TfrmConectaAlarme::reject() {
    m_alarme.Aborta();
    QDialog::reject();
}

// Clears added messages along with the old steps. Every new step starts unmarked until marca runs.
void TfrmConectaAlarme::Preenche_Passos(const TPassosDiscagem& passos) {
    m_passos = passos;
    m_linhas.clear();
    JvInstallLabel1.clear();
    for (const QString& p : m_passos.passos) JvInstallLabel1.addItem(kAFazer + p);
}

void TfrmConectaAlarme::etapa(TEtapaDiscagem e) {
    // The list is swapped before the lookup below, because the stage's index must come from the
    // new steps.
    if (e == TEtapaDiscagem::AguardaCallback && m_passos.configurando >= 0) Preenche_Passos(PassosCallback());
    if (e == TEtapaDiscagem::Redisca) Button2.hide();
    const int i = m_passos.indice(e);
    if (i >= 0) marca(i);
}

// Steps before `atual` are done, `atual` is current.
void TfrmConectaAlarme::marca(int atual) {
    // With atual = 2 and four steps, rows 0 and 1 are done, 2 is current and 3 is to do. Each text
    // is rebuilt from m_passos, so marks do not pile up.
    for (int i = 0; i < m_passos.passos.size(); ++i) {
        const QString marca = i < atual ? kFeito : (i == atual ? kAtual : kAFazer);
        JvInstallLabel1.item(i)->setText(marca + m_passos.passos[i]);
    }
}

}  // namespace enlace
