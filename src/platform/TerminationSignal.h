#pragma once

#include <QObject>

class QSocketNotifier;

namespace platform {

// SIGTERM (how the system and the stop scripts ask a program to end) as a
// Qt signal on the thread that made this object. The handler only writes to
// a pipe; the notifier reads it in the event loop, where anything may run.
// One instance per process.
class TerminationSignal : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;

    // The Firebird client library sets a SIGTERM handler of its own at the
    // process's first attachment, which closes every connection from a
    // thread of its own before the program's orderly end runs. The data
    // layer calls this after each attachment: SIGTERM goes back to the
    // instance (nothing happens without one).
    static void takeBack();

signals:
    void requested();

private:
    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace platform
