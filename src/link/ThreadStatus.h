#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

#include "link/ITransporte.h"
#include "link/OnLine.h"
#include "link/TTemposEnlace.h"
#include "platform/Clock.h"

namespace enlace {

// Asks the panel for its status every period while the bound link is idle,
// and notices a dead link: when three periods pass without a byte from the
// device it stops and reports code 24 once. A state machine on the main
// thread; the owner's timer is armed from msAteProximo().
class ThreadStatus : public QObject {
    Q_OBJECT
public:
    ThreadStatus(const platform::Clock& clock, const TTemposEnlace& tempos, ITransporte& transporte,
                 QObject* parent = nullptr);

    // Binds the link whose command it watches; the miss counter starts again.
    void DefineOnLine(const OnLine* online);
    // Starts polling: the first poll goes out at once.
    void Inicia();
    // The 70-block monitor's update rate in seconds (0: never poll); while
    // that monitor is hidden the period is the default.
    void DefinePeriodo(int segundos);
    void Para();

    int FalhasStatus() const { return m_falhas; }
    bool Terminado() const { return m_terminado; }

    std::optional<qint64> msAteProximo() const;
    void tick();

signals:
    void ErroConexao(int codigo);
    void EncerraAguarde();
    // The 70-block monitor's label for the period.
    void RotuloAtualizacao(const QString& texto);

private:
    void rearma();

    const platform::Clock& m_clock;
    const TTemposEnlace& m_tempos;
    ITransporte& m_transporte;
    const OnLine* m_online = nullptr;
    QTimer m_timer;
    qint64 m_periodoMs;
    std::optional<qint64> m_ultimoPoll;
    int m_falhas = 0;
    bool m_ativo = false;
    bool m_terminado = false;
};

}  // namespace enlace
