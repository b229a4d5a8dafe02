#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace platform {

// A link that came back by itself after it was lost (a database connection, a
// serial port): once lost it is tried again on a timer, first after
// primeiraMs, then each wait twice the one before, up to maximaMs, until an
// attempt succeeds. The owner reports the loss when Perdida() answers true and
// the return when voltou is emitted, so each is reported once.
class TReconexao : public QObject {
    Q_OBJECT
public:
    // One attempt to bring the link back; true when it is back.
    using Tentativa = std::function<bool()>;
    static constexpr int PrimeiraEsperaMs = 1000;
    static constexpr int MaximaEsperaMs = 8000;

    explicit TReconexao(Tentativa tentativa, int primeiraMs = PrimeiraEsperaMs, int maximaMs = MaximaEsperaMs,
                        QObject* parent = nullptr);

    // The link is lost: the attempts start. True only when it was not already
    // lost.
    bool Perdida();
    bool EmFalta() const { return m_emFalta; }
    // The wait before the next attempt.
    int EsperaMs() const { return m_esperaMs; }

signals:
    void voltou();

private:
    void tenta();

    Tentativa m_tentativa;
    int m_primeiraMs;
    int m_maximaMs;
    QTimer m_timer;
    int m_esperaMs = 0;
    bool m_emFalta = false;
};

}  // namespace platform
