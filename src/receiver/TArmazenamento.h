#pragma once

#include <QObject>
#include <QSet>
#include <QThread>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "receiver/TArmazenador.h"

namespace rx {

// The receiver's store: stores (TArmazenador) each on a thread and a database
// connection of its own, to which the batches' rows are handed, so that the
// thread that reads the sockets never waits for the database to commit. A
// batch goes to a free store once the rows of the batch before it are sent,
// so that one store's commit overlaps the next batch's rows and commit on the
// other; a batch that writes a row of the same key (a device's) as a batch
// not yet committed waits for that commit, so the two stores never wait for
// each other's locks, and rows of the same device are committed in the order
// they were written. The results come back on the thread that made the store,
// in the order the batches were handed. One more connection, on a thread of
// its own, reads devices' rows for the receiver, so that a read never waits
// behind a commit.
// A device row another connection holds locked stalls no other device: the
// batch that meets the lock commits the other messages and sets aside those
// with rows of that device (TArmazenador); from then on the messages with
// rows of a key known to be locked are set aside untried, while one more
// connection, on a thread of its own, tries the lock every kSondaMs until it
// is gone, and then says so (AoDestravar): the messages set aside can go
// again.
class TArmazenamento : public QObject {
public:
    struct Opcoes {
        int armazenadores = 2;
        TArmazenador::AbreConexao abre;  // runs in the stores' threads
        TArmazenador::Preparo preparo;   // tests
    };
    using Gravado = std::function<void(const TResultadoDaGravacao& resultado)>;

    // gravado: each batch's result, in order; livre: a batch can be handed
    // now (see Livre).
    TArmazenamento(Opcoes opcoes, Gravado gravado, std::function<void()> livre);
    // Waits for the commits under way; their results are dropped.
    ~TArmazenamento() override;

    // Whether a batch handed now starts at once: a store is free and no
    // other is sending rows. Until then the next batch keeps gathering rows.
    bool Livre() const;
    void Grava(TLoteParaGravar lote);
    static constexpr int kSondaMs = 1000;
    // aoDestravar runs whenever rows found locked are free again.
    void AoDestravar(std::function<void()> aoDestravar) { m_aoDestravar = std::move(aoDestravar); }
    // Reads the rows of CLIENTE with these keys; lido gets them (none when
    // they could not be read) on this object's thread.
    void Le(const QStringList& chaves, std::function<void(const std::optional<TLinhasPorChave>& linhas)> lido);
    // The database is back after an outage: every connection made before it
    // is dropped, before the next batch or read, so that none of them (they
    // all died with the server, whether or not they were used meanwhile)
    // fails what is handed to it later.
    void Reabre();

private:
    struct TArmazenadorEmThread {
        QThread* thread;
        TArmazenador* armazenador;
        bool livre = true;
    };

    TArmazenadorEmThread novoArmazenador(const Opcoes& opcoes, size_t indice);
    void despacha();
    bool esperaPorChave(const QSet<QString>& chaves) const;
    void escrito(quint64 numero);
    void gravado(size_t indice, const TResultadoDaGravacao& resultado);
    void sonda();

    Gravado m_gravado;
    std::function<void()> m_livre;
    std::vector<TArmazenadorEmThread> m_armazenadores;
    TArmazenadorEmThread m_leitor{};
    TArmazenadorEmThread m_sonda{};  // tries the locks of m_travadas
    QSet<QString> m_travadas;        // keys of rows another connection holds locked
    bool m_sondando = false;
    std::function<void()> m_aoDestravar;
    std::deque<TLoteParaGravar> m_aEnviar;
    std::optional<quint64> m_enviando;                     // the batch whose rows are being sent
    std::deque<quint64> m_emAndamento;                     // handed, by order: answered in this order
    std::map<quint64, TResultadoDaGravacao> m_prontos;     // answered before a batch in front
    std::map<quint64, QSet<QString>> m_chavesEmAndamento;  // of the batches handed to a store, not yet answered
};

}  // namespace rx
