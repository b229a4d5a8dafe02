#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

#include "platform/TerminationSignal.h"

namespace console {

// The system asks the console to end (SIGTERM, as the stop scripts send):
// it leaves as by "Sair", without the question. A dialog that is open is
// cancelled first (a login cancelled so ends the program by itself), and
// while the start-up, a logoff or an exit is under way the request waits for
// it to finish. The request is acted on once.
class TEncerramentoPedido : public QObject {
    Q_OBJECT

public:
    static constexpr int NovaTentativaMs = 100;

    // ocupado: a step of the console's life is under way; sair: leave now.
    TEncerramentoPedido(std::function<bool()> ocupado, std::function<void()> sair, QObject* parent = nullptr);

private:
    void tenta();

    std::function<bool()> m_ocupado;
    std::function<void()> m_sair;
    platform::TerminationSignal m_sinal;
    QTimer m_novaTentativa;
    bool m_atendido = false;
};

}  // namespace console
