#pragma once

#include <QWidget>
#include <functional>

#include "console/TTarefaEmSegundoPlano.h"

class QLabel;
class QProgressBar;

namespace console {

// A line of a window that runs its long work (reading, laying out, writing
// or printing a report) on a worker thread and shows how far it has got: a
// text and a bar, moving back and forth while the total is not known. The
// controls it is given stay disabled while work runs; the line hides when it
// ends. The window's thread stays free all the while.
class TProgressoTarefa : public QWidget {
    Q_OBJECT

public:
    using TFim = std::function<void(const QString& erro)>;

    TProgressoTarefa(QList<QWidget*> controles, QWidget* parent);

    // Starts trabalho with the text rotulo; fim runs on this thread when it
    // ends, with the error's text (empty: done). false while work runs.
    bool Executa(const QString& rotulo, TTarefaEmSegundoPlano::TTrabalho trabalho, TFim fim);
    bool EmExecucao() const { return m_tarefa.EmExecucao(); }
    // The progress shown: done and total (0 and 0 while the total is not known).
    std::pair<int, int> Avanco() const;

private:
    void termina(const QString& erro);

    QList<QWidget*> m_controles;
    TTarefaEmSegundoPlano m_tarefa;
    QLabel* m_rotulo;
    QProgressBar* m_barra;
    TFim m_fim;
};

}  // namespace console
