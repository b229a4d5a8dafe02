/*
 * Ties one background task to a label, a bar and a set of controls. Executa starts the task and
 * locks the controls; its progress signal moves the bar, and its end signal leads to termina,
 * which unlocks them and calls the stored fim.
 */
#include "console/gui/TProgressoTarefa.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace console {

TProgressoTarefa::TProgressoTarefa(QList<QWidget*> controles, QWidget* parent)
    : QWidget(parent), m_controles(std::move(controles)), m_tarefa(this) {
    setObjectName("Progresso");
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 0, 0);
    m_rotulo = new QLabel(this);
    m_barra = new QProgressBar(this);
    linha->addWidget(m_rotulo);
    linha->addWidget(m_barra, 1);
    hide();
    connect(&m_tarefa, &TTarefaEmSegundoPlano::Avanco, this, [this](int feito, int total) {
        m_barra->setRange(0, total);
        m_barra->setValue(feito);
    });
    connect(&m_tarefa, &TTarefaEmSegundoPlano::Terminada, this, &TProgressoTarefa::termina);
}

bool TProgressoTarefa::Executa(const QString& rotulo, TTarefaEmSegundoPlano::TTrabalho trabalho, TFim fim) {
    // Tried first, so a refused start leaves the running task's fim and label untouched.
    if (!m_tarefa.Inicia(std::move(trabalho))) return false;
    m_fim = std::move(fim);
    m_rotulo->setText(rotulo);
    m_barra->setRange(0, 0);
    for (QWidget* c : m_controles) c->setEnabled(false);
    show();
    return true;
}

// QProgressBar holds -1 until it gets a value, hence the floor at 0.
std::pair<int, int> TProgressoTarefa::Avanco() const { return {std::max(0, m_barra->value()), m_barra->maximum()}; }

void TProgressoTarefa::termina(const QString& erro) {
    // Hidden and unlocked before fim is called, so that work started by fim can show and lock
    // again.
    hide();
    for (QWidget* c : m_controles) c->setEnabled(true);
    // The end may start other work (the preview's next save).
    if (TFim fim = std::exchange(m_fim, {})) fim(erro);
}

}  // namespace console
