#include "receiver/TFilaDeRespostas.h"

namespace rx {

TFilaDeRespostas::TEntrada* TFilaDeRespostas::Acrescenta(quint64 conexao, quint64 lote, Acoes acoes) {
    const auto it = m_porConexao.find(conexao);
    if (lote <= m_resolvidoAte && it == m_porConexao.end()) {
        for (auto& acao : acoes) acao();
        return nullptr;
    }
    std::deque<TEntrada>& fila = it != m_porConexao.end() ? it->second : m_porConexao[conexao];
    // A deque keeps its elements in place as entries come and go at its ends.
    return &fila.emplace_back(TEntrada{lote, std::move(acoes)});
}

void TFilaDeRespostas::Resolvido(quint64 lote) {
    m_resolvidoAte = std::max(m_resolvidoAte, lote);
    std::vector<quint64> conexoes;
    for (const auto& [conexao, fila] : m_porConexao)
        if (pronta(fila.front())) conexoes.push_back(conexao);
    for (const quint64 conexao : conexoes) executaProntas(conexao);
}

// An action may send, close a connection or let a device go: each is taken
// out of the queue before it runs.
void TFilaDeRespostas::executaProntas(quint64 conexao) {
    for (;;) {
        const auto it = m_porConexao.find(conexao);
        if (it == m_porConexao.end()) return;
        if (it->second.empty() || !pronta(it->second.front())) {
            if (it->second.empty()) m_porConexao.erase(it);
            return;
        }
        Acoes acoes = std::move(it->second.front().acoes);
        it->second.pop_front();
        if (it->second.empty()) m_porConexao.erase(it);
        for (auto& acao : acoes) acao();
    }
}

}  // namespace rx
