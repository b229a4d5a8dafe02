#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/TAcessoBD.h"
#include "data/TDispositivo.h"

namespace rx {

// Rows of CLIENTE by key.
using TLinhasPorChave = QHash<QString, dados::TDispositivo>;

// The grouped rows one batch of messages left to store.
struct TLoteParaGravar {
    quint64 numero = 0;
    std::vector<dados::TLinhaEmGrupo> linhas;
    std::vector<size_t> fins;  // per message of the batch that left rows: the end of its rows in linhas
    // Keys of rows another connection holds locked: the messages with rows of
    // them are set aside without being tried.
    QSet<QString> travadas;
};

// The key of a grouped row (see TEscritaEmGrupo::chaveDoFim); empty when it has none.
QString ChaveDaLinha(const dados::TLinhaEmGrupo& linha);

// How the rows of a batch went.
struct TResultadoDaGravacao {
    quint64 numero = 0;
    // The connection of the store is lost or cannot be opened: nothing of the
    // batch is known to be committed.
    bool perdida = false;
    QString erro;                // why the batch could not be committed whole; empty when it was
    std::vector<size_t> falhas;  // the messages (by position in fins) whose rows failed even alone
    // The messages set aside, uncommitted, because their rows are of a key
    // another connection holds locked (in order), and those keys.
    std::vector<size_t> aParte;
    QSet<QString> travadas;
};

// Writes and commits the rows of batches of messages on a database connection
// of its own, opened (again, once lost) in the thread it lives in when work
// comes; it also reads devices' rows by key for the receiver, and tells
// which keys' rows another connection holds locked. A batch goes in one
// transaction with grouped writes, but for the messages with rows of a key
// known to be locked, which are set aside untried; when it cannot be
// committed, the rows of each of its messages go again in a transaction of
// their own, so one row that cannot be stored costs no other message, and a
// message that meets another connection's lock is set aside with every
// message after it of the same key (one lock is waited for once).
class TArmazenador : public QObject {
public:
    using AbreConexao = std::function<std::unique_ptr<dados::TSessaoBD>()>;
    using Preparo = std::function<void(dados::TAcessoBD& acesso)>;
    // Called in the store's thread: the batch's rows are sent, its commit
    // comes next (called again should its transaction run again).
    using Escrito = std::function<void(quint64 numero)>;
    using Gravado = std::function<void(const TResultadoDaGravacao& resultado)>;

    // preparo, when given, runs on each new access object (tests make the
    // store slow or failing with it).
    TArmazenador(AbreConexao abre, Preparo preparo, Escrito escrito, Gravado gravado);
    // Closes the connection: call it in the store's thread.
    ~TArmazenador() override;

    void Grava(const TLoteParaGravar& lote);
    // The rows of CLIENTE with these keys; none when they cannot be read.
    std::optional<TLinhasPorChave> Le(const QStringList& chaves);
    // Those of these keys whose CLIENTE rows another connection still holds
    // locked (each waited for as a write would; all when the database is out
    // of reach).
    QSet<QString> Travadas(const QSet<QString>& chaves);
    // Drops the connection: the next batch or read opens a new one.
    void Fecha() { m_acesso.reset(); }

private:
    bool abre(QString& erro);
    void gravaMensagem(const TLoteParaGravar& lote, size_t mensagem);
    void divide(const TLoteParaGravar& lote, const std::vector<size_t>& mensagens, TResultadoDaGravacao& resultado);
    static bool conflito(const std::exception& e);

    AbreConexao m_abre;
    Preparo m_preparo;
    Escrito m_escrito;
    Gravado m_gravado;
    std::unique_ptr<dados::TAcessoBD> m_acesso;
};

}  // namespace rx
