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

signals:
    void requested();

private:
    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace platform
