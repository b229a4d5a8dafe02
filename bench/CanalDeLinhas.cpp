/*
 * Turns reads of standard input into trimmed, non-empty lines: bytes gather in m_buffer until a
 * newline arrives, so a command split across two reads is emitted whole.
 */
#include "bench/CanalDeLinhas.h"

#include <unistd.h>

#include <cstdio>

namespace bench {

CanalDeLinhas::CanalDeLinhas(QObject* parent) : QObject(parent), m_notificador(STDIN_FILENO, QSocketNotifier::Read) {
    connect(&m_notificador, &QSocketNotifier::activated, this, &CanalDeLinhas::le);
}

void CanalDeLinhas::escreve(const QByteArray& linha) {
    std::fwrite(linha.constData(), 1, size_t(linha.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void CanalDeLinhas::le() {
    char bloco[4096];
    const ssize_t n = ::read(STDIN_FILENO, bloco, sizeof bloco);
    // Zero is the end of input, negative an error. Without disabling the notifier it would keep
    // firing on the ended input.
    if (n <= 0) {
        m_notificador.setEnabled(false);
        emit fechado();
        return;
    }
    m_buffer.append(bloco, n);
    qsizetype fim;
    while ((fim = m_buffer.indexOf('\n')) >= 0) {
        const QByteArray l = m_buffer.left(fim).trimmed();
        m_buffer.remove(0, fim + 1);
        if (!l.isEmpty()) emit linha(l);
    }
}

}  // namespace bench
