/*
 * Keeps the keys read apart from the rows found, so that a key read without a row proves absence.
 * Junta gathers reads, Toma consumes them and Limpa discards the rest.
 */
#include "receiver/TDispositivosLidos.h"

namespace rx {

using namespace dados;

TDispositivosLidos::TDispositivosLidos(const QStringList& chaves, QHash<QString, TDispositivo> linhas)
    : m_lidas(chaves.begin(), chaves.end()), m_linhas(std::move(linhas)) {}

void TDispositivosLidos::Junta(const TDispositivosLidos& outra) {
    m_lidas.unite(outra.m_lidas);
    m_linhas.insert(outra.m_linhas);
}

void TDispositivosLidos::Limpa() {
    m_lidas.clear();
    m_linhas.clear();
}

TDispositivosLidos::TAchado TDispositivosLidos::Toma(const QString& chave, const QString& derivada,
                                                     TDispositivo& linha) {
    // Both keys are needed: an unread one could still have a row, and NaoExiste would be
    // unfounded.
    if (!m_lidas.contains(chave) || !m_lidas.contains(derivada)) return TAchado::NaoLido;
    m_lidas.remove(chave);
    m_lidas.remove(derivada);
    for (const QString& k : {chave, derivada}) {
        const auto it = m_linhas.find(k);
        if (it == m_linhas.end()) continue;
        linha = std::move(*it);
        // Both rows go, even when only one was taken.
        m_linhas.remove(chave);
        m_linhas.remove(derivada);
        return TAchado::Existe;
    }
    return TAchado::NaoExiste;
}

}  // namespace rx
