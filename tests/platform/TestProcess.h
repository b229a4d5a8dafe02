#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <functional>
#include <memory>

#include "support/ChildProcess.h"

namespace platformtest {

// Runs the event loop until cond holds or the bound passes.
inline bool waitUntil(const std::function<bool()>& cond, int boundMs = 10000) {
    const QDeadlineTimer deadline(boundMs);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (cond() || deadline.hasExpired()) loop.quit();
    });
    poll.start(5);
    if (!cond()) loop.exec();
    return cond();
}

// A program started for a test, with the lines it printed so far. Killed when
// the test ends.
class TestProcess {
public:
    TestProcess(const QString& program, const QStringList& args) {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        testsupport::endWithTest(m_process);
        m_process.start(program, args);
    }
    ~TestProcess() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // True once the program printed this exact line (waits, bounded).
    bool printed(const QByteArray& line, int boundMs = 10000) {
        return waitUntil(
            [&] {
                m_output += m_process.readAllStandardOutput();
                return m_output.split('\n').contains(line);
            },
            boundMs);
    }
    bool printedNow(const QByteArray& line) {
        m_output += m_process.readAllStandardOutput();
        return m_output.split('\n').contains(line);
    }
    bool finished(int boundMs = 10000) {
        return waitUntil([&] { return m_process.state() == QProcess::NotRunning; }, boundMs);
    }
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
    QByteArray m_output;
};

}  // namespace platformtest
