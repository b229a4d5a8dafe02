#pragma once

#include <QString>
#include <QThread>
#include <functional>

namespace platform {

// A worker thread whose event loop waits on epoll (TDespachanteEpoll), for a
// program's many sockets while its main thread keeps the windows. Whatever
// owns the sockets is created, used and destroyed on it through executa.
class TThreadEpoll {
public:
    explicit TThreadEpoll(const QString& nome);
    // Ends the loop and waits for the thread.
    ~TThreadEpoll();
    TThreadEpoll(const TThreadEpoll&) = delete;
    TThreadEpoll& operator=(const TThreadEpoll&) = delete;

    // Runs the task on the thread and waits for it to end; what it throws is
    // thrown here.
    void executa(const std::function<void()>& tarefa);
    QThread& thread() { return m_thread; }

private:
    QThread m_thread;
};

}  // namespace platform
