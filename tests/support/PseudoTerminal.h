#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

// A pseudo-terminal pair standing for a serial line: the program under test
// opens the slave as its port (by its device path), the test works the master.
// The slave is raw (no echo, no line editing) before the program opens it, and
// held open here so that the master never sees the line hang up; neither end
// is inherited by a program the test starts.
class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // The slave's device path ("/dev/pts/N").
    QString dispositivo() const { return m_escravo; }
    // The master's descriptor (non-blocking), e.g. for a socket notifier.
    int mestre() const { return m_mestre; }

    // What the program wrote since the last read; empty when nothing.
    QByteArray le();
    // Writes to the program; throws when the write fails.
    void escreve(const QByteArray& bytes);

private:
    int m_mestre = -1;
    int m_fdEscravo = -1;
    QString m_escravo;
};

}  // namespace testsupport
