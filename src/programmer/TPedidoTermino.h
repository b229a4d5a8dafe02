#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

#include "platform/Clock.h"

namespace programador {

class TEditoresEnlace;

// The system asks the program to end (SIGTERM, as the console and the stop
// scripts ask): it leaves as by its exit path, without the question. Every
// open editor and monitor ends its link and status poll first (a cable
// closes its port, a modem line hangs up, a panel socket closes); once no
// link is left, or after kEsperaMaximaMs, `sair` runs. Asked twice, it acts
// once.
class TPedidoTermino : public QObject {
    Q_OBJECT
public:
    static constexpr int kEsperaMaximaMs = 10000;  // a modem's hang-up takes 3 s
    static constexpr int kVerificacaoMs = 50;

    TPedidoTermino(TEditoresEnlace& editores, std::function<void()> sair,
                   const platform::Clock& clock = platform::Clock::system(), QObject* parent = nullptr);

    void pede();
    bool pedido() const { return m_pedido; }

private:
    void confere();
    bool algumEnlace() const;

    TEditoresEnlace& m_editores;
    std::function<void()> m_sair;
    const platform::Clock& m_clock;
    QTimer m_verificacao;
    qint64 m_inicio = 0;
    bool m_pedido = false;
};

}  // namespace programador
