/*
 * Restarts a server by polling it: one phase runs until the server is down, the next until it is
 * up, both through the same loop with a different condition and command. An empty text means
 * success at each level, so the second phase runs only when the first gave no cause. The caller is
 * held up for as long as the phases and their waits last.
 */
#include "platform/ReinicioServidorFirebird.h"

namespace platform {

const QString ReinicioServidorFirebird::MensagemFalha =
    QStringLiteral("Não foi possível reiniciar o servidor Firebird: ");

ReinicioServidorFirebird::ReinicioServidorFirebird(IServidorFirebird& servidor, const Clock& relogio,
                                                   std::function<void(int)> dorme, int limiteFaseMs)
    : m_servidor(servidor), m_relogio(relogio), m_dorme(std::move(dorme)), m_limiteFaseMs(limiteFaseMs) {}

QString ReinicioServidorFirebird::Executa() {
    if (!m_servidor.Proprio()) return {};
    QString causa = fase([this] { return m_servidor.Rodando(); }, [this] { return m_servidor.Parar(); },
                         QStringLiteral("o servidor não parou em %1 s"));
    if (causa.isEmpty())
        causa = fase([this] { return !m_servidor.Rodando(); }, [this] { return m_servidor.Iniciar(); },
                     QStringLiteral("o servidor não voltou em %1 s"));
    return causa.isEmpty() ? causa : MensagemFalha + causa;
}

QString ReinicioServidorFirebird::fase(const std::function<bool()>& continua, const std::function<QString()>& comando,
                                       const QString& naoAconteceu) {
    const qint64 inicio = m_relogio.elapsedMs();
    for (int passo = 0; continua(); ++passo) {
        // Tested before the command, so none goes out once the bound is reached. With 60000 ms and
        // passes of one second, commands go out on passes 0, 15, 30 and 45, and pass 60 gives up.
        if (m_relogio.elapsedMs() - inicio >= m_limiteFaseMs) {
            m_dorme(PassoMs);
            return naoAconteceu.arg(m_limiteFaseMs / 1000);
        }
        if (passo % PassosEntreComandos == 0)
            if (QString recusa = comando(); !recusa.isEmpty()) return recusa;
        m_dorme(PassoMs);
    }
    // One more wait after the goal is reached, even when it already held on entry.
    m_dorme(PassoMs);
    return {};
}

}  // namespace platform
