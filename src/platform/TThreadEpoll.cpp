/*
 * Runs tasks on a worker thread while the caller blocks: the constructor starts the loop, the
 * destructor ends it.
 */
#include "platform/TThreadEpoll.h"

#include <exception>

#include "platform/TDespachanteEpoll.h"

namespace platform {

TThreadEpoll::TThreadEpoll(const QString& nome) {
    m_thread.setObjectName(nome);
    // Must come before start(), which would otherwise install Qt's default dispatcher; the thread
    // takes ownership of this one.
    m_thread.setEventDispatcher(new TDespachanteEpoll);
    m_thread.start();
}

TThreadEpoll::~TThreadEpoll() {
    m_thread.quit();
    m_thread.wait();
}

// The dispatcher itself lives on the thread, so it carries the call there.
void TThreadEpoll::executa(const std::function<void()>& tarefa) {
    std::exception_ptr erro;
    // Blocking keeps tarefa and erro, both captured by reference, alive until the task ends. A
    // call from the worker itself would deadlock.
    QMetaObject::invokeMethod(
        m_thread.eventDispatcher(),
        [&] {
            try {
                tarefa();
            } catch (...) {
                erro = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (erro) std::rethrow_exception(erro);
}

}  // namespace platform
