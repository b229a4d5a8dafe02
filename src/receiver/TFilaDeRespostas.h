#pragma once

#include <QtGlobal>
#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace rx {

// Per connection, what its messages left to do once what they stored is
// committed (their answers, mostly), in the order of the messages: an entry
// runs once its batch is committed and every earlier entry of the same
// connection has run. A message that stored nothing waits for no commit, only
// for the entries in front of it: a keep-alive is answered at once unless an
// event of its own connection before it waits for its commit.
class TFilaDeRespostas {
public:
    using Acoes = std::vector<std::function<void()>>;

    struct TEntrada {
        quint64 lote;  // the batch it waits for; 0: none
        Acoes acoes;
    };

    // A message of the connection (by its order of acceptance) left acoes,
    // to run once the batch lote is committed (0: nothing to wait for). Runs
    // them at once when nothing is in front; otherwise answers the entry, so
    // that what it runs can still be replaced (Substitui) until then.
    TEntrada* Acrescenta(quint64 conexao, quint64 lote, Acoes acoes);
    // What the entry runs becomes acoes (none: the message's answers are
    // dropped).
    static void Substitui(TEntrada& entrada, Acoes acoes) { entrada.acoes = std::move(acoes); }
    // The batch is over, and so is every batch before it: their entries run,
    // each connection's in turn.
    void Resolvido(quint64 lote);

private:
    bool pronta(const TEntrada& entrada) const { return entrada.lote <= m_resolvidoAte; }
    void executaProntas(quint64 conexao);

    std::map<quint64, std::deque<TEntrada>> m_porConexao;  // only connections with entries waiting
    quint64 m_resolvidoAte = 0;
};

}  // namespace rx
