#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QTimer>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "receiver/TArmazenador.h"
#include "receiver/TBufferRecepcao.h"
#include "receiver/TDispositivosLidos.h"
#include "receiver/TFilaDeRespostas.h"

namespace dados {
class TAcessoBD;
}

namespace rx {

class TArmazenamento;

// The whole messages waiting to be handled, in arrival order, and their
// handling in batches. Those that arrived together are handled in one
// transaction of the receiver's access object, so their events share one
// commit, and with grouped writes, so their events go to the server several
// in one statement; their answers go out after the commit. When a batch
// cannot be committed (one event that cannot be stored fails its whole
// group), each of its messages is handled again under a commit of its own,
// writing at once, so one bad message costs no other and its handler sees
// its own failure.
// While the database connection is lost, nothing is handled or answered.
//
// With a store of its own (UsaArmazenamento) the batch's grouped rows are not
// written on the access object's connection but handed to the store, which
// commits them on its own while the next messages are read and handled; what
// a message left to do after the commit (its answers) waits, per connection
// in the order of the messages (TFilaDeRespostas), for the commit of its own
// rows only; while the store is busy the rows of the next batches gather into
// one. A message that stored nothing is answered at once unless an
// earlier message of its connection still waits. A message whose rows the
// store cannot commit, even alone, has its in-memory changes undone and is
// handled again alone, writing at once, in its place in its connection's
// order. Before a batch goes to be handled, the devices' rows its
// identifications look up are read by the store, many in one read, while the
// batch waits (reading and answering go on): each identification then finds
// its row without a statement of its own, and its writes go with the batch's.
// Work other than messages that writes rows (the supervision pass) joins the
// queue as a task, its rows committed by the store with the messages'.
// A connection has a share of each batch (kParteDoLote messages of the batch
// being handled or gathered): its messages beyond it wait for the next
// batch, so a device that streams cannot fill the batches everyone else's
// messages wait for. A task waits behind the messages held back before it,
// unless they are of a connection that streams.
// A connection with more messages waiting than its share (one that streams)
// has a smaller share, kParteDoJorro: the rows it adds lengthen the commit
// of every batch it is in, and so the wait of the others' messages there.
// It has no share while its rows are in a batch the store is committing: a
// batch that writes a row of the same device as one being committed waits
// for that commit (TArmazenamento), so a device in every batch would keep
// the two stores from ever committing at the same time.
// A keep-alive (UsaSemEspera) waits for none of this: it is handled ahead of
// the queue even while the store is saturated, its answer in its
// connection's order.
class TLoteMensagens {
public:
    static constexpr int kParteDoLote = 64;
    static constexpr int kParteDoJorro = 4;

    // Handles one message of a connection (by its order of acceptance).
    using Tratamento = std::function<void(quint64 ordem, const ReceivedMessage& mensagem)>;
    // A message of the connection has been handled, committed or not.
    using Tratada = std::function<void(quint64 ordem)>;
    using RegistroDeErro = std::function<void(const QString& mensagem)>;

    // acesso: the connection the batches' transactions run on; loteMaximo:
    // messages handled under one commit at most.
    TLoteMensagens(dados::TAcessoBD& acesso, int loteMaximo, Tratamento trata, Tratada tratada,
                   RegistroDeErro registraErro);

    // The batches' rows go to armazenamento from now on; aoPerder runs when
    // the store lost its connection with a batch whose commit is unknown.
    void UsaArmazenamento(TArmazenamento* armazenamento, std::function<void()> aoPerder);
    // semBanco tells that the database is out of reach: the messages are
    // then dropped unanswered, as when the connection is found lost.
    void UsaSemBanco(std::function<bool()> semBanco) { m_semBanco = std::move(semBanco); }
    // The store's result of a batch handed to it, in order.
    void Gravado(const TResultadoDaGravacao& resultado);
    // The store can take a batch: the rows gathered meanwhile go.
    void ArmazenamentoLivre();
    // Rows another connection held locked are free again: the messages set
    // aside for them are handled again, ahead of the queue.
    void Destravadas();
    // Whether rows handed to the store, or gathering for it, wait for their commit.
    bool Gravando() const { return !m_gravando.empty(); }

    // The keys of CLIENTE a message's identification looks devices up by
    // (none for most messages), read ahead with a store: see Lidos.
    using ChavesALer = std::function<QStringList(quint64 ordem, const ReceivedMessage& mensagem)>;
    void UsaLeituraAntecipada(ChavesALer chaves) { m_chavesALer = std::move(chaves); }
    // The rows read ahead for the batch being handled.
    TDispositivosLidos& Lidos() { return m_lidos; }

    // Whether a message, the first its connection has waiting, need wait for
    // no other connection's (a keep-alive of an identified device): it goes
    // ahead of the queue, handled even while the store is saturated or a read
    // ahead is under way. Should it write rows after all, they join the
    // batch gathering for the store; its answers keep their connection's order.
    using SemEspera = std::function<bool(quint64 ordem, const ReceivedMessage& mensagem)>;
    void UsaSemEspera(SemEspera semEspera) { m_semEspera = std::move(semEspera); }

    // Queues a message; the queue is handled once the event loop is free.
    void Enfileira(quint64 ordem, const ReceivedMessage& mensagem);
    // The connection's messages queued and not yet handled.
    int NaFila(quint64 ordem) const { return m_naFila.value(ordem); }
    // Queues work that writes, handled in its turn as a message of no
    // connection: its grouped rows go to the store with a batch's, and what
    // it leaves to run after the commit waits for that commit.
    void EnfileiraTarefa(std::function<void()> tarefa);

    // While a batch is being handled: acao undoes an in-memory change of that
    // handling should its transaction not commit (the batch then runs again,
    // or message by message). Outside a batch it is dropped.
    void AoDesfazer(std::function<void()> acao);
    // Runs acao once the batch being handled is committed; it is dropped when
    // the batch is rolled back. Outside a batch it runs at once.
    void AposConfirmar(std::function<void()> acao);
    // While a message is being handled: its answers wait, besides, for the
    // commit of the rows of that key the store has from earlier batches, and
    // are dropped should that batch not be committed whole.
    void AguardaGravacaoDe(const QString& chave);

private:
    void processaFila();
    qsizetype separaParte();
    bool temParte(quint64 ordem, int nestas) const;
    // The connection has more messages waiting than kParteDoLote: it streams.
    bool jorra(quint64 ordem) const { return m_naFila.value(ordem) > kParteDoLote; }
    void tratada(quint64 ordem);
    bool semBanco() const { return m_acesso.ConexaoPerdida() || (m_semBanco && m_semBanco()); }
    bool leAntes(qsizetype fim);
    struct MensagemNaFila;
    void trataParte(QList<MensagemNaFila>& lista, qsizetype fim);
    void trataUmAUm(const QList<MensagemNaFila>& lista, qsizetype fim);
    void trataLote(const QList<MensagemNaFila>& lista, qsizetype inicio, qsizetype fim);
    void trataRetendo(const QList<MensagemNaFila>& lista, qsizetype fim);
    void entregaAoArmazenamento(const QList<MensagemNaFila>& lista, qsizetype fim, dados::TTransacaoRetida retida,
                                const std::vector<size_t>& finsLinhas, const std::vector<size_t>& finsAcoes);
    TFilaDeRespostas::Acoes trataSozinha(const MensagemNaFila& mensagem);
    quint64 aguardado(const QStringList& chaves) const;
    TFilaDeRespostas::TEntrada* acrescentaResposta(quint64 ordem, quint64 lote, quint64 aguardado,
                                                   TFilaDeRespostas::Acoes acoes);
    void trataUmAUmRetendo(const QList<MensagemNaFila>& lista, qsizetype fim);
    struct LoteGravando;
    void poeAParte(LoteGravando& lote, const std::vector<size_t>& aParte);
    void entregaSePuder();
    void desfazTentativa();
    static void desfaz(std::vector<std::function<void()>>& acoes);

    struct MensagemNaFila {
        quint64 ordem;  // the connection; 0 for a task
        ReceivedMessage mensagem;
        std::function<void()> tarefa;  // runs instead of the message's handling
        bool lida = false;             // its keys were read ahead (or it needs none)
    };
    void trata(const MensagemNaFila& m);
    // A message whose rows the store is committing.
    struct MensagemGravando {
        MensagemNaFila mensagem;
        std::vector<std::function<void()>> desfazer;
        TFilaDeRespostas::TEntrada* respostas;
    };
    struct LoteGravando {
        quint64 numero;
        std::vector<MensagemGravando> mensagens;  // those that left rows, in order
        QSet<QString> chaves;                     // of its rows
    };

    dados::TAcessoBD& m_acesso;
    int m_loteMaximo;
    Tratamento m_trata;
    Tratada m_tratada;
    RegistroDeErro m_registraErro;
    QList<MensagemNaFila> m_fila;
    SemEspera m_semEspera;
    QList<MensagemNaFila> m_semEsperar;         // messages ahead of the queue (UsaSemEspera)
    QHash<quint64, int> m_naParte;              // messages of each connection in the batch handled or gathering
    QHash<quint64, int> m_naFila;               // messages of each connection in the queue
    QHash<quint64, quint64> m_comLinhasNoLote;  // the last batch with rows of each connection, until its commit
    QTimer m_processaFila;
    bool m_emLote = false;
    // Of the batch attempt running, per message, and the message being handled.
    std::vector<std::vector<std::function<void()>>> m_desfazer;
    std::vector<QStringList> m_aguarda;  // the keys whose commit each message's answers wait for
    size_t m_atual = 0;

    std::function<bool()> m_semBanco;
    TArmazenamento* m_armazenamento = nullptr;
    std::function<void()> m_aoPerderArmazenamento;
    TFilaDeRespostas m_respostas;
    std::deque<LoteGravando> m_gravando;       // handed to the store, and last the one gathering
    std::optional<TLoteParaGravar> m_aGravar;  // the rows gathering while the store is busy
    QList<MensagemNaFila> m_aParte;            // set aside: their rows are of a row another connection holds locked
    QHash<QString, quint64> m_loteDaChave;     // the last batch with rows of each key, until it is answered
    // By batch: the answers of messages of other batches that wait for it (AguardaGravacaoDe).
    std::map<quint64, std::vector<TFilaDeRespostas::TEntrada*>> m_aguardando;
    quint64 m_ultimoLote = 0;

    ChavesALer m_chavesALer;
    TDispositivosLidos m_lidos;
    bool m_lendo = false;  // a read ahead is under way: the next batch waits for it
};

}  // namespace rx
