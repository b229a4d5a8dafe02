#include "support/PseudoTerminal.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

PseudoTerminal::PseudoTerminal() {
    char nome[256] = {};
    if (openpty(&m_mestre, &m_fdEscravo, nome, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
    termios modo{};
    tcgetattr(m_fdEscravo, &modo);
    cfmakeraw(&modo);  // no echo, no line editing, before the program opens it
    tcsetattr(m_fdEscravo, TCSANOW, &modo);
    fcntl(m_mestre, F_SETFL, fcntl(m_mestre, F_GETFL) | O_NONBLOCK);
    // Not inherited by a program the test starts: a copy of the master held
    // there would keep the line up after this end closes it.
    for (int fd : {m_mestre, m_fdEscravo}) fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
    m_escravo = QString::fromLocal8Bit(nome);
}

PseudoTerminal::~PseudoTerminal() {
    ::close(m_mestre);
    ::close(m_fdEscravo);
}

QByteArray PseudoTerminal::le() {
    QByteArray lidos;
    char bytes[4096];
    ssize_t n;
    while ((n = ::read(m_mestre, bytes, sizeof bytes)) > 0) lidos.append(bytes, int(n));
    return lidos;
}

void PseudoTerminal::escreve(const QByteArray& bytes) {
    if (::write(m_mestre, bytes.constData(), size_t(bytes.size())) != bytes.size())
        throw std::runtime_error("write to the pseudo-terminal failed");
}

}  // namespace testsupport
