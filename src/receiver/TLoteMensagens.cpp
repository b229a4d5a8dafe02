#include "receiver/TLoteMensagens.h"

#include <algorithm>
#include <iterator>

#include "data/TAcessoBD.h"
#include "receiver/TArmazenamento.h"

namespace rx {

using namespace dados;

TLoteMensagens::TLoteMensagens(TAcessoBD& acesso, int loteMaximo, Tratamento trata, Tratada tratada,
                               RegistroDeErro registraErro)
    : m_acesso(acesso),
      m_loteMaximo(loteMaximo),
      m_trata(std::move(trata)),
      m_tratada(std::move(tratada)),
      m_registraErro(std::move(registraErro)) {
    m_processaFila.setSingleShot(true);
    m_processaFila.setInterval(0);
    QObject::connect(&m_processaFila, &QTimer::timeout, [this] { processaFila(); });
}

void TLoteMensagens::UsaArmazenamento(TArmazenamento* armazenamento, std::function<void()> aoPerder) {
    m_armazenamento = armazenamento;
    m_aoPerderArmazenamento = std::move(aoPerder);
}

void TLoteMensagens::Enfileira(quint64 ordem, const ReceivedMessage& mensagem) {
    if (m_semEspera && m_naFila.value(ordem) == 0 && m_semEspera(ordem, mensagem))
        m_semEsperar.append({ordem, mensagem, {}, true});
    else
        m_fila.append({ordem, mensagem, {}});
    ++m_naFila[ordem];
    if (!m_processaFila.isActive()) m_processaFila.start();
}

void TLoteMensagens::EnfileiraTarefa(std::function<void()> tarefa) {
    m_fila.append({0, {}, std::move(tarefa), true});
    if (!m_processaFila.isActive()) m_processaFila.start();
}

void TLoteMensagens::trata(const MensagemNaFila& m) {
    if (m.tarefa)
        m.tarefa();
    else
        m_trata(m.ordem, m.mensagem);
}

// The keys that the messages up to fim need read and were not read yet go to
// the store in one read; the batch waits for the rows (true). Messages that
// came meanwhile are read the same way before the batch goes.
bool TLoteMensagens::leAntes(qsizetype fim) {
    if (!m_chavesALer) return false;
    QStringList chaves;
    for (qsizetype i = 0; i < fim; ++i) {
        MensagemNaFila& m = m_fila[i];
        if (std::exchange(m.lida, true)) continue;
        chaves += m_chavesALer(m.ordem, m.mensagem);
    }
    if (chaves.isEmpty()) return false;
    chaves.removeDuplicates();
    m_lendo = true;
    m_armazenamento->Le(chaves, [this, chaves](const std::optional<TLinhasPorChave>& linhas) {
        m_lendo = false;
        if (linhas) m_lidos.Junta(TDispositivosLidos(chaves, *linhas));
        if (!m_fila.isEmpty() && !m_processaFila.isActive()) m_processaFila.start();
    });
    return true;
}

// Handles the messages that arrived since the last time, a batch under one
// commit. Those that wait for nothing (UsaSemEspera) go first, in a batch of
// their own, even while the others wait for the store or a read ahead.
// While the store has as many batches as it can overlap, the other messages
// wait (and their connections, once their queue is full, are not read).
void TLoteMensagens::processaFila() {
    if (!m_semEsperar.isEmpty()) trataParte(m_semEsperar, m_semEsperar.size());
    if (m_lendo) return;  // taken up again once the rows are read
    // Enough gathered for the store: the rest waits for it (ArmazenamentoLivre).
    if (m_aGravar && m_gravando.back().mensagens.size() >= size_t(m_loteMaximo)) return;
    if (!m_aGravar) m_naParte.clear();
    const qsizetype fim = separaParte();
    if (fim == 0) return;  // all beyond their share: taken up when the store takes the batch gathering
    if (m_armazenamento && !semBanco() && leAntes(fim)) return;
    for (qsizetype i = 0; i < fim; ++i)
        if (!m_fila[i].tarefa) ++m_naParte[m_fila[i].ordem];
    trataParte(m_fila, fim);
    m_lidos.Limpa();  // read for this batch: the rows may change after it
    if (!m_fila.isEmpty()) m_processaFila.start();
}

// The first fim messages of the list, handled as one batch and taken off it.
// When the batch cannot be committed, each of its messages is handled again
// under a commit of its own, so one bad message costs no other. While the
// database is out of reach (its loss is reported once, elsewhere) the
// messages are dropped unanswered: the devices send them again.
void TLoteMensagens::trataParte(QList<MensagemNaFila>& lista, qsizetype fim) {
    try {
        if (semBanco())
            ;
        else if (m_armazenamento)
            trataRetendo(lista, fim);
        else
            trataLote(lista, 0, fim);
    } catch (const std::exception& e) {
        if (!semBanco()) {
            m_registraErro(QString("Falha ao gravar um lote de mensagens: %1").arg(QString::fromUtf8(e.what())));
            if (m_armazenamento)
                trataUmAUmRetendo(lista, fim);
            else
                trataUmAUm(lista, fim);
        }
    }
    for (qsizetype i = 0; i < fim; ++i)
        if (!lista[i].tarefa) tratada(lista[i].ordem);
    lista.remove(0, fim);
}

void TLoteMensagens::tratada(quint64 ordem) {
    if (--m_naFila[ordem] == 0) m_naFila.remove(ordem);
    m_tratada(ordem);
}

// Whether a connection that has nestas messages in this batch so far may put
// one more: it has room in its share (the smaller one when it has more
// messages waiting than kParteDoLote: it streams), and, when it streams, its
// rows are in no batch the store is committing (this one would wait for that
// commit).
bool TLoteMensagens::temParte(quint64 ordem, int nestas) const {
    const bool jorro = jorra(ordem);
    if (m_naParte.value(ordem) + nestas >= (jorro ? kParteDoJorro : kParteDoLote)) return false;
    if (!jorro) return true;
    const auto lote = m_comLinhasNoLote.constFind(ordem);
    return lote == m_comLinhasNoLote.cend() || (m_aGravar && m_aGravar->numero == *lote);
}

// The messages of this batch go to the front of the queue, in their order:
// each connection's first ones up to its share of the batch (counting what it
// has in the batch gathering for the store, if any), and the tasks met before
// any message was held back. A task passes the messages held back of a
// connection that streams: that connection had messages handled in the last
// batches, so what the task finds of its last contact holds, and the task
// (with everything behind it) would otherwise wait for the stream's whole
// backlog, several of its small shares. Those held back keep their order right
// behind them; the queue past the last message looked at is left as it is.
qsizetype TLoteMensagens::separaParte() {
    QHash<quint64, int> nesta;  // each connection's messages taken so far
    QList<MensagemNaFila> retidas;
    bool seguraTarefa = false;  // a message held back that a task may not pass
    bool tarefaRetida = false;  // what comes after a task held back waits with it
    qsizetype fim = 0, i = 0;
    for (; i < m_fila.size() && fim < m_loteMaximo; ++i) {
        MensagemNaFila& m = m_fila[i];
        const bool cabe = !tarefaRetida && (m.tarefa ? !seguraTarefa : temParte(m.ordem, nesta[m.ordem]));
        if (!cabe) {
            tarefaRetida = tarefaRetida || bool(m.tarefa);
            seguraTarefa = seguraTarefa || (!m.tarefa && !jorra(m.ordem));
            retidas.append(std::move(m));
            continue;
        }
        if (!m.tarefa) ++nesta[m.ordem];
        if (fim != i) m_fila[fim] = std::move(m);
        ++fim;
    }
    std::move(retidas.begin(), retidas.end(), m_fila.begin() + fim);
    return fim;
}

void TLoteMensagens::trataUmAUm(const QList<MensagemNaFila>& lista, qsizetype fim) {
    for (qsizetype i = 0; i < fim && !semBanco(); ++i) {
        try {
            trataLote(lista, i, i + 1);
        } catch (const std::exception& erro) {
            if (!semBanco()) m_registraErro(QString("Mensagem não tratada: %1").arg(QString::fromUtf8(erro.what())));
        }
    }
}

void TLoteMensagens::trataLote(const QList<MensagemNaFila>& lista, qsizetype inicio, qsizetype fim) {
    m_emLote = true;
    try {
        m_acesso.EmTransacao(
            [&] {
                desfazTentativa();  // after a deadlock the batch runs again from where it started
                for (qsizetype i = inicio; i < fim; ++i) {
                    m_atual = size_t(i - inicio);
                    trata(lista[i]);
                }
            },
            fim - inicio > 1);
    } catch (...) {
        desfazTentativa();
        m_emLote = false;
        throw;
    }
    m_desfazer.clear();
    m_emLote = false;
}

// The batch is handled with its grouped rows held back: they go to the store,
// and what each message left to do after the commit waits for its own rows.
void TLoteMensagens::trataRetendo(const QList<MensagemNaFila>& lista, qsizetype fim) {
    std::vector<size_t> finsLinhas, finsAcoes;
    TTransacaoRetida retida;
    m_emLote = true;
    try {
        retida = m_acesso.EmTransacaoRetendo([&] {
            desfazTentativa();
            finsLinhas.clear();
            finsAcoes.clear();
            for (qsizetype i = 0; i < fim; ++i) {
                m_atual = size_t(i);
                trata(lista[i]);
                finsLinhas.push_back(m_acesso.LinhasRetidas());
                finsAcoes.push_back(m_acesso.AcoesRetidas());
            }
        });
    } catch (...) {
        desfazTentativa();
        m_emLote = false;
        throw;
    }
    m_emLote = false;
    entregaAoArmazenamento(lista, fim, std::move(retida), finsLinhas, finsAcoes);
}

// Each message's actions join its connection's answers: those of a message
// that left rows wait for the batch's commit by the store; the others (and
// all of them when the connection wrote the rows itself) only for their turn.
void TLoteMensagens::entregaAoArmazenamento(const QList<MensagemNaFila>& lista, qsizetype fim, TTransacaoRetida retida,
                                            const std::vector<size_t>& finsLinhas,
                                            const std::vector<size_t>& finsAcoes) {
    auto desfazer = std::exchange(m_desfazer, {});
    desfazer.resize(size_t(fim));
    auto aguarda = std::exchange(m_aguarda, {});
    aguarda.resize(size_t(fim));
    if (!retida.linhas.empty() && !m_aGravar) {
        m_aGravar = TLoteParaGravar{++m_ultimoLote, {}, {}};
        m_gravando.push_back({m_ultimoLote, {}, {}});
    }
    const quint64 numero = retida.linhas.empty() ? 0 : m_aGravar->numero;
    const size_t base = numero == 0 ? 0 : m_aGravar->linhas.size();
    for (const TLinhaEmGrupo& linha : retida.linhas)
        if (const QString chave = ChaveDaLinha(linha); !chave.isEmpty()) {
            m_loteDaChave.insert(chave, numero);
            m_gravando.back().chaves.insert(chave);
        }
    if (numero != 0)
        m_aGravar->linhas.insert(m_aGravar->linhas.end(), std::make_move_iterator(retida.linhas.begin()),
                                 std::make_move_iterator(retida.linhas.end()));
    size_t linhas = 0, acoes = 0;
    for (size_t i = 0; i < size_t(fim); ++i) {
        TFilaDeRespostas::Acoes suas(std::make_move_iterator(retida.aposConfirmar.begin() + qsizetype(acoes)),
                                     std::make_move_iterator(retida.aposConfirmar.begin() + qsizetype(finsAcoes[i])));
        acoes = finsAcoes[i];
        const bool gravou = numero != 0 && finsLinhas[i] > linhas;
        TFilaDeRespostas::TEntrada* entrada =
            acrescentaResposta(lista[qsizetype(i)].ordem, gravou ? numero : 0, aguardado(aguarda[i]), std::move(suas));
        if (!gravou) continue;
        if (lista[qsizetype(i)].ordem != 0) m_comLinhasNoLote.insert(lista[qsizetype(i)].ordem, numero);
        m_gravando.back().mensagens.push_back({lista[qsizetype(i)], std::move(desfazer[i]), entrada});
        m_aGravar->fins.push_back(base + finsLinhas[i]);
        linhas = finsLinhas[i];
    }
    entregaSePuder();
}

// The last batch not yet answered with rows of any of these keys; 0: none.
quint64 TLoteMensagens::aguardado(const QStringList& chaves) const {
    quint64 lote = 0;
    for (const QString& chave : chaves) lote = std::max(lote, m_loteDaChave.value(chave));
    return lote;
}

// A message's answers join its connection's: they wait for the commit of its
// own rows (lote) and of the batch it waits for (aguardado), and are dropped
// should that one not be committed whole.
TFilaDeRespostas::TEntrada* TLoteMensagens::acrescentaResposta(quint64 ordem, quint64 lote, quint64 aguardado,
                                                               TFilaDeRespostas::Acoes acoes) {
    TFilaDeRespostas::TEntrada* entrada = m_respostas.Acrescenta(ordem, std::max(lote, aguardado), std::move(acoes));
    if (entrada && aguardado != 0 && aguardado != lote) m_aguardando[aguardado].push_back(entrada);
    return entrada;
}

void TLoteMensagens::entregaSePuder() {
    if (!m_aGravar || !m_armazenamento->Livre()) return;
    m_armazenamento->Grava(std::move(*m_aGravar));
    m_aGravar.reset();
}

void TLoteMensagens::ArmazenamentoLivre() {
    entregaSePuder();
    if (!m_fila.isEmpty() && !m_processaFila.isActive()) m_processaFila.start();
}

// After a batch that could not be handled: each message alone, writing at
// once, its answers in its connection's turn.
void TLoteMensagens::trataUmAUmRetendo(const QList<MensagemNaFila>& lista, qsizetype fim) {
    for (qsizetype i = 0; i < fim && !semBanco(); ++i) {
        TFilaDeRespostas::Acoes acoes = trataSozinha(lista[i]);
        const auto aguarda = std::exchange(m_aguarda, {});
        acrescentaResposta(lista[i].ordem, 0, aguarda.empty() ? 0 : aguardado(aguarda.front()), std::move(acoes));
    }
}

// One message under a commit of its own, writing at once; its actions after
// that commit, none when it could not be handled (logged).
TFilaDeRespostas::Acoes TLoteMensagens::trataSozinha(const MensagemNaFila& m) {
    if (semBanco()) return {};
    m_emLote = true;
    try {
        TTransacaoRetida retida = m_acesso.EmTransacaoRetendo(
            [&] {
                desfazTentativa();
                m_atual = 0;
                trata(m);
            },
            false);
        m_desfazer.clear();
        m_emLote = false;
        return std::move(retida.aposConfirmar);
    } catch (const std::exception& erro) {
        desfazTentativa();
        m_emLote = false;
        if (!semBanco()) m_registraErro(QString("Mensagem não tratada: %1").arg(QString::fromUtf8(erro.what())));
        return {};
    }
}

// The store's result of the oldest batch it has. A lost connection leaves
// the batch unanswered, its in-memory changes undone, as when the receiver's
// own connection is lost; messages whose rows failed are handled again alone.
void TLoteMensagens::Gravado(const TResultadoDaGravacao& resultado) {
    if (m_gravando.empty() || m_gravando.front().numero != resultado.numero) return;
    LoteGravando lote = std::move(m_gravando.front());
    m_gravando.pop_front();
    for (const QString& chave : lote.chaves)
        if (m_loteDaChave.value(chave) == resultado.numero) m_loteDaChave.remove(chave);
    const auto aguardando = m_aguardando.extract(resultado.numero);
    if (aguardando && (resultado.perdida || !resultado.falhas.empty() || !resultado.aParte.empty()))
        for (TFilaDeRespostas::TEntrada* entrada : aguardando.mapped()) TFilaDeRespostas::Substitui(*entrada, {});
    for (const MensagemGravando& m : lote.mensagens)
        if (m_comLinhasNoLote.value(m.mensagem.ordem) == resultado.numero) m_comLinhasNoLote.remove(m.mensagem.ordem);
    if (resultado.perdida) {
        if (!semBanco())  // once: the batches under way then are lost with it
            m_registraErro(QString("Falha ao gravar um lote de mensagens: %1").arg(resultado.erro));
        for (auto it = lote.mensagens.rbegin(); it != lote.mensagens.rend(); ++it) {
            desfaz(it->desfazer);
            if (it->respostas) TFilaDeRespostas::Substitui(*it->respostas, {});
        }
        if (m_aoPerderArmazenamento) m_aoPerderArmazenamento();
    } else {
        poeAParte(lote, resultado.aParte);
    }
    if (!resultado.perdida && !resultado.falhas.empty()) {
        m_registraErro(QString("Falha ao gravar um lote de mensagens: %1").arg(resultado.erro));
        for (auto it = resultado.falhas.rbegin(); it != resultado.falhas.rend(); ++it)
            desfaz(lote.mensagens[*it].desfazer);
        for (const size_t falha : resultado.falhas) {
            MensagemGravando& m = lote.mensagens[falha];
            TFilaDeRespostas::Acoes acoes = trataSozinha(m.mensagem);
            m_aguarda.clear();
            if (m.respostas) TFilaDeRespostas::Substitui(*m.respostas, std::move(acoes));
        }
    }
    m_respostas.Resolvido(resultado.numero);
    if (!m_fila.isEmpty() && !m_processaFila.isActive()) m_processaFila.start();
}

// Messages whose rows are of a row another connection holds locked: nothing
// of them is committed; their in-memory changes are undone and their answers
// dropped (the devices' events wait unacknowledged), and they are handled
// again once the lock is gone (Destravadas). Reported once while any waits.
void TLoteMensagens::poeAParte(LoteGravando& lote, const std::vector<size_t>& aParte) {
    if (aParte.empty()) return;
    if (m_aParte.isEmpty())
        m_registraErro(
            QString("Linha de CLIENTE travada por outra conexão: as mensagens do dispositivo esperam "
                    "até que ela seja liberada."));
    for (auto it = aParte.rbegin(); it != aParte.rend(); ++it) desfaz(lote.mensagens[*it].desfazer);
    for (const size_t m : aParte) {
        MensagemGravando& gravando = lote.mensagens[m];
        if (gravando.respostas) TFilaDeRespostas::Substitui(*gravando.respostas, {});
        MensagemNaFila mensagem = gravando.mensagem;
        mensagem.lida = bool(mensagem.tarefa);  // an identification's row is read again
        m_aParte.append(std::move(mensagem));
    }
}

void TLoteMensagens::Destravadas() {
    if (m_aParte.isEmpty()) return;
    for (const MensagemNaFila& m : std::as_const(m_aParte))
        if (!m.tarefa) ++m_naFila[m.ordem];
    m_fila = std::exchange(m_aParte, {}) + m_fila;
    if (!m_processaFila.isActive()) m_processaFila.start();
}

void TLoteMensagens::AoDesfazer(std::function<void()> acao) {
    if (!m_emLote) return;
    if (m_desfazer.size() <= m_atual) m_desfazer.resize(m_atual + 1);
    m_desfazer[m_atual].push_back(std::move(acao));
}

void TLoteMensagens::AposConfirmar(std::function<void()> acao) { m_acesso.AposConfirmar(std::move(acao)); }

void TLoteMensagens::AguardaGravacaoDe(const QString& chave) {
    if (!m_emLote || !m_armazenamento) return;
    if (m_aguarda.size() <= m_atual) m_aguarda.resize(m_atual + 1);
    m_aguarda[m_atual].append(chave);
}

void TLoteMensagens::desfaz(std::vector<std::function<void()>>& acoes) {
    for (auto it = acoes.rbegin(); it != acoes.rend(); ++it) (*it)();
    acoes.clear();
}

// The attempt's changes, last message first.
void TLoteMensagens::desfazTentativa() {
    m_aguarda.clear();
    auto porMensagem = std::exchange(m_desfazer, {});
    for (auto it = porMensagem.rbegin(); it != porMensagem.rend(); ++it) desfaz(*it);
}

}  // namespace rx
