#pragma once

#include <QAbstractEventDispatcher>
#include <QHash>
#include <QList>
#include <atomic>
#include <chrono>
#include <set>
#include <tuple>
#include <unordered_map>

class QSocketNotifier;
struct epoll_event;

namespace platform {

// An event dispatcher for Linux that waits on epoll. Qt's own dispatcher hands
// every registered descriptor to poll() at each turn of the loop, so a thread
// that holds thousands of sockets pays for all of them every time a queued
// call or a timer wakes it; here a descriptor is told to the kernel once, when
// its notifier is enabled, and a turn costs only what is ready.
//
// It behaves as Qt's dispatcher does: notifiers are level-triggered (a
// notifier fires again while its descriptor stays readable), a hang-up or an
// error fires every enabled notifier of the descriptor (the ends of many
// descriptors spread over several turns, behind the ones that bring data:
// see kFinsPorVolta), posted events are sent at the start of each turn,
// timers fire in the order of their deadlines, each at most once a turn. wakeUp and interrupt may be called from any thread.
// There are no user input events to exclude. Timers of every type are kept to
// the millisecond.
//
// Install it before the thread's loop exists: QThread::setEventDispatcher for
// a worker thread, QCoreApplication::setEventDispatcher before the application
// object of a program without windows (a window system brings its own
// dispatcher).
class TDespachanteEpoll : public QAbstractEventDispatcher {
    Q_OBJECT
public:
    // Descriptors whose peer has gone (closed, hung up, failed) activated in
    // one turn at most, after every descriptor that brings data.
    static constexpr int kFinsPorVolta = 128;

    explicit TDespachanteEpoll(QObject* parent = nullptr);
    ~TDespachanteEpoll() override;

    bool processEvents(QEventLoop::ProcessEventsFlags flags) override;

    void registerSocketNotifier(QSocketNotifier* notifier) override;
    void unregisterSocketNotifier(QSocketNotifier* notifier) override;

    void registerTimer(int timerId, qint64 interval, Qt::TimerType timerType, QObject* object) override;
    bool unregisterTimer(int timerId) override;
    bool unregisterTimers(QObject* object) override;
    QList<TimerInfo> registeredTimers(QObject* object) const override;
    int remainingTime(int timerId) override;

    void wakeUp() override;
    void interrupt() override;

private:
    using Relogio = std::chrono::steady_clock;

    // The notifiers of one descriptor, by QSocketNotifier::Type.
    struct Notificadores {
        QSocketNotifier* porTipo[3] = {};
        quint32 eventos() const;
        bool vazio() const { return !porTipo[0] && !porTipo[1] && !porTipo[2]; }
    };
    struct Temporizador {
        qint64 intervaloMs;
        Qt::TimerType tipo;
        QObject* objeto;
        Relogio::time_point prazo;
        quint64 ordem;            // registration order: equal deadlines fire in it
        bool emAtivacao = false;  // its event is being handled: a nested loop does not fire it again
    };
    using Chave = std::tuple<Relogio::time_point, quint64, int>;  // deadline, order, timer id

    void atualizaInteresse(int fd, bool novo);
    int esperaMs(bool podeEsperar, bool incluiTemporizadores) const;
    int espera(bool incluiNotificadores, int timeoutMs);
    int ativaNotificadores(const epoll_event* prontos, int quantos);
    bool acrescentaPendentes(const epoll_event& pronto);
    int ativaTemporizadores();
    void agenda(int id, Temporizador& t, Relogio::time_point prazo);
    void esvaziaDespertar();

    int m_epoll;
    int m_despertar;  // eventfd: wakeUp from any thread
    std::atomic<bool> m_despertado{false};
    std::atomic<bool> m_interrompido{false};

    QHash<int, Notificadores> m_notificadores;
    QList<QSocketNotifier*> m_pendentes;  // ready in this turn, not yet activated

    std::unordered_map<int, Temporizador> m_temporizadores;
    std::set<Chave> m_agenda;
    quint64 m_proximaOrdem = 0;
};

}  // namespace platform
