/*
 * Runs a worker process and sorts the lines it prints: a report replaces the one before it, any
 * other line queues in m_linhas until espera takes it. inicia must succeed before commands are
 * sent. Output arrives through Qt signals, so events must be handled while a caller waits.
 */
#include "bench/ProcessoAuxiliar.h"

#include "bench/Espera.h"

namespace bench {

ProcessoAuxiliar::ProcessoAuxiliar(QString nome, QObject* parent) : QObject(parent), m_nome(std::move(nome)) {
    // The worker's error output goes straight to this process's own, so only protocol lines reach
    // le.
    m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(&m_processo, &QProcess::readyReadStandardOutput, this, &ProcessoAuxiliar::le);
}

ProcessoAuxiliar::~ProcessoAuxiliar() {
    if (m_processo.state() == QProcess::NotRunning) return;
    m_processo.kill();
    m_processo.waitForFinished(5000);
}

bool ProcessoAuxiliar::inicia(const QString& programa, const QStringList& argumentos) {
    m_processo.start(programa, argumentos);
    return m_processo.waitForStarted(10000) && espera("pronto", 60000).has_value();
}

void ProcessoAuxiliar::envia(const QByteArray& comando) { m_processo.write(comando + '\n'); }

QHash<QByteArray, qint64> ProcessoAuxiliar::campos(const QByteArray& linha) {
    QHash<QByteArray, qint64> c;
    for (const QByteArray& parte : linha.split(' ')) {
        const qsizetype igual = parte.indexOf('=');
        // Skips the leading word, which has no "="; a value that is not a number becomes 0.
        if (igual > 0) c.insert(parte.left(igual), parte.mid(igual + 1).toLongLong());
    }
    return c;
}

void ProcessoAuxiliar::le() {
    m_buffer += m_processo.readAllStandardOutput();
    qsizetype fim;
    // Output comes in arbitrary pieces: after "ok ini" nothing is taken, and "ciar\n" completes
    // the line. An unfinished rest stays in the buffer.
    while ((fim = m_buffer.indexOf('\n')) >= 0) {
        const QByteArray linha = m_buffer.left(fim).trimmed();
        m_buffer.remove(0, fim + 1);
        if (linha.startsWith("estado ") || linha.startsWith("perturbacao ")) {
            m_relato = campos(linha);
            m_relatoEm = m_relato.value("t");
            emit relato();
        } else if (!linha.isEmpty()) {
            m_linhas.append(linha);
        }
    }
}

std::optional<QByteArray> ProcessoAuxiliar::espera(const QByteArray& prefixo, int timeoutMs) {
    std::optional<QByteArray> achada;
    esperaAte(
        [&] {
            for (qsizetype i = 0; i < m_linhas.size(); ++i)
                if (m_linhas[i].startsWith(prefixo)) {
                    // Only the matching line is removed; those before it keep waiting for their
                    // own callers.
                    achada = m_linhas.takeAt(i);
                    return true;
                }
            // Looked at after the lines, so an answer already queued is found even if the worker
            // has since ended; otherwise its end cuts the wait short.
            return !vivo();
        },
        timeoutMs);
    return achada;
}

std::optional<QByteArray> ProcessoAuxiliar::pede(const QByteArray& comando, const QByteArray& prefixo, int timeoutMs) {
    envia(comando);
    // A queued line with this prefix is taken at once, so the prefix should fit only this
    // command's answer.
    return espera(prefixo, timeoutMs);
}

}  // namespace bench
