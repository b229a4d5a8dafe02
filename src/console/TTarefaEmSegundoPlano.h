#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QThread;

namespace console {

// Runs one piece of work at a time on a thread of its own, so that the
// window's thread stays free while reports are read, laid out and written.
// What the work reports of its progress arrives on this object's thread as
// Avanco; Terminada ends it, with the text of the exception that stopped the
// work (empty when it was done). The work touches no window, and opens a
// database connection of its own when it needs one.
class TTarefaEmSegundoPlano : public QObject {
    Q_OBJECT

public:
    using TAvanco = std::function<void(int feito, int total)>;
    using TTrabalho = std::function<void(const TAvanco& avanco)>;

    explicit TTarefaEmSegundoPlano(QObject* parent = nullptr);
    ~TTarefaEmSegundoPlano() override;  // waits for the work under way

    // false, and nothing starts, while other work is under way.
    bool Inicia(TTrabalho trabalho);
    bool EmExecucao() const { return m_thread != nullptr; }
    // Waits for the work under way to end (one asked to stop); Terminada
    // still comes, from the event loop.
    void Aguarda();

signals:
    void Avanco(int feito, int total);
    void Terminada(const QString& erro);

private:
    QThread* m_thread = nullptr;
};

}  // namespace console
