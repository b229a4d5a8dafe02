/*
 * Plays the receiving end of the serial line for the transmitter tests. Bytes read from the
 * pseudo-terminal gather in m_buffer, from which whole frames are cut one at a time, and whatever
 * follows a frame stays there for the next call. proximoQuadro polls for a frame through
 * esperaAte, which keeps the Qt event loop running meanwhile.
 */
#include "transmitter/ReceptorSimulado.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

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
    // cond is called before the loop, at each 5 ms tick and once more at the end, so it must bear
    // being called again after it has held.
    if (!cond()) loop.exec();
    return cond();
}

ReceptorSimulado::ReceptorSimulado(int protocolo) : m_protocolo(protocolo) {}

void ReceptorSimulado::le() { m_buffer += m_linha.le(); }

// Sur-Gard frames end with DC4, Ademco 685 and MCDI frames with CR; CM+
// frames have fixed lengths: 22 bytes for an event ('$'), 23 for a heartbeat.
std::optional<QByteArray> ReceptorSimulado::cortaQuadro() {
    if (m_buffer.isEmpty()) return std::nullopt;
    qsizetype tamanho = -1;
    if (m_protocolo == kCmPlus) {
        // Anything that does not start with '$' is measured as a heartbeat.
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
            // esperaAte calls this again after success; without the check a second frame could
            // replace the first, which would be lost.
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

void ReceptorSimulado::responde(const QByteArray& bytes) { m_linha.escreve(bytes); }

bool ReceptorSimulado::ehHeartBeat(const QByteArray& quadro) const {
    switch (m_protocolo) {
        case 0: return quadro.startsWith('1');
        case kCmPlus: return quadro.startsWith('\'');
        // Ademco 685 events and heartbeats both start with a line feed, so the text tells them
        // apart.
        default: return quadro.contains("OKAY");
    }
}

}  // namespace txtest
