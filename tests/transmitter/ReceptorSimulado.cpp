#include "transmitter/ReceptorSimulado.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <stdexcept>

namespace txtest {

namespace {
constexpr char DC4 = 0x14;
constexpr char CR = 0x0D;
constexpr int kTamanhoEventoCmPlus = 22;
constexpr int kTamanhoHeartBeatCmPlus = 23;
constexpr int kCmPlus = 3;
}  // namespace

bool esperaAte(const std::function<bool()>& cond, int limiteMs) {
    const QDeadlineTimer prazo(limiteMs);
    QEventLoop loop;
    QTimer sonda;
    QObject::connect(&sonda, &QTimer::timeout, &loop, [&] {
        if (cond() || prazo.hasExpired()) loop.quit();
    });
    sonda.start(5);
    if (!cond()) loop.exec();
    return cond();
}

ReceptorSimulado::ReceptorSimulado(int protocolo) : m_protocolo(protocolo) {
    char nome[256] = {};
    if (openpty(&m_mestre, &m_fdEscravo, nome, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
    termios modo{};
    tcgetattr(m_fdEscravo, &modo);
    cfmakeraw(&modo);  // no echo, no line editing, before the transmitter opens it
    tcsetattr(m_fdEscravo, TCSANOW, &modo);
    fcntl(m_mestre, F_SETFL, fcntl(m_mestre, F_GETFL) | O_NONBLOCK);
    // Not inherited by the program the test starts: a copy of the master held
    // there would keep the line up after this end closes it.
    for (int fd : {m_mestre, m_fdEscravo}) fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
    m_escravo = QString::fromLocal8Bit(nome);
}

ReceptorSimulado::~ReceptorSimulado() {
    ::close(m_mestre);
    ::close(m_fdEscravo);
}

void ReceptorSimulado::le() {
    char bytes[4096];
    ssize_t n;
    while ((n = ::read(m_mestre, bytes, sizeof bytes)) > 0) m_buffer.append(bytes, int(n));
}

// Sur-Gard frames end with DC4, Ademco 685 and MCDI frames with CR; CM+
// frames have fixed lengths: 22 bytes for an event ('$'), 23 for a heartbeat.
std::optional<QByteArray> ReceptorSimulado::cortaQuadro() {
    if (m_buffer.isEmpty()) return std::nullopt;
    qsizetype tamanho = -1;
    if (m_protocolo == kCmPlus) {
        const qsizetype esperado = m_buffer.startsWith('$') ? kTamanhoEventoCmPlus : kTamanhoHeartBeatCmPlus;
        if (m_buffer.size() >= esperado) tamanho = esperado;
    } else {
        const qsizetype fim = m_buffer.indexOf(m_protocolo == 0 ? DC4 : CR);
        if (fim >= 0) tamanho = fim + 1;
    }
    if (tamanho < 0) return std::nullopt;
    const QByteArray quadro = m_buffer.left(tamanho);
    m_buffer.remove(0, tamanho);
    return quadro;
}

std::optional<QByteArray> ReceptorSimulado::proximoQuadro(int limiteMs) {
    std::optional<QByteArray> quadro;
    esperaAte(
        [&] {
            if (!quadro) {
                le();
                quadro = cortaQuadro();
            }
            return quadro.has_value();
        },
        limiteMs);
    return quadro;
}

bool ReceptorSimulado::semDados() {
    le();
    return m_buffer.isEmpty();
}

void ReceptorSimulado::responde(const QByteArray& bytes) {
    if (::write(m_mestre, bytes.constData(), size_t(bytes.size())) != bytes.size())
        throw std::runtime_error("write to the pseudo-terminal failed");
}

bool ReceptorSimulado::ehHeartBeat(const QByteArray& quadro) const {
    switch (m_protocolo) {
        case 0: return quadro.startsWith('1');
        case kCmPlus: return quadro.startsWith('\'');
        default: return quadro.contains("OKAY");
    }
}

}  // namespace txtest
