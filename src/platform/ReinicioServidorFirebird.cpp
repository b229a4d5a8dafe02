#include "platform/ReinicioServidorFirebird.h"

namespace platform {

ReinicioServidorFirebird::ReinicioServidorFirebird(IServidorFirebird& servidor, const Clock& relogio,
                                                   std::function<void(int)> dorme, int limiteFaseMs)
    : m_servidor(servidor), m_relogio(relogio), m_dorme(std::move(dorme)), m_limiteFaseMs(limiteFaseMs) {}

void ReinicioServidorFirebird::Executa() {
    if (!m_servidor.Proprio()) return;
    fase([this] { return m_servidor.Rodando(); }, [this] { m_servidor.Parar(); });
    fase([this] { return !m_servidor.Rodando(); }, [this] { m_servidor.Iniciar(); });
}

void ReinicioServidorFirebird::fase(const std::function<bool()>& continua, const std::function<void()>& comando) {
    const qint64 inicio = m_relogio.elapsedMs();
    for (int passo = 0; continua() && m_relogio.elapsedMs() - inicio < m_limiteFaseMs; ++passo) {
        if (passo % PassosEntreComandos == 0) comando();
        m_dorme(PassoMs);
    }
    m_dorme(PassoMs);
}

}  // namespace platform
