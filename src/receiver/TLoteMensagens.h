#pragma once

#include <QList>
#include <QString>
#include <QTimer>
#include <exception>
#include <functional>
#include <vector>

#include "receiver/TBufferRecepcao.h"

namespace dados {
class TAcessoBD;
}

namespace rx {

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
class TLoteMensagens {
public:
    // Handles one message of a connection (by its order of acceptance).
    using Tratamento = std::function<void(quint64 ordem, const ReceivedMessage& mensagem)>;
    // A message of the connection has been handled, committed or not.
    using Tratada = std::function<void(quint64 ordem)>;
    using RegistroDeErro = std::function<void(const QString& mensagem)>;

    // acesso: the connection the batches' transactions run on; loteMaximo:
    // messages handled under one commit at most.
    TLoteMensagens(dados::TAcessoBD& acesso, int loteMaximo, Tratamento trata, Tratada tratada,
                   RegistroDeErro registraErro);

    // Queues a message; the queue is handled once the event loop is free.
    void Enfileira(quint64 ordem, const ReceivedMessage& mensagem);

    // While a batch is being handled: acao undoes an in-memory change of that
    // handling should its transaction not commit (the batch then runs again,
    // or message by message). Outside a batch it is dropped.
    void AoDesfazer(std::function<void()> acao);
    // Runs acao once the batch being handled is committed; it is dropped when
    // the batch is rolled back. Outside a batch it runs at once.
    void AposConfirmar(std::function<void()> acao);

private:
    void processaFila();
    void trataUmAUm(qsizetype fim, const std::exception& falhaDoLote);
    void trataLote(qsizetype inicio, qsizetype fim);
    void desfazTentativa();

    struct MensagemNaFila {
        quint64 ordem;  // the connection
        ReceivedMessage mensagem;
    };

    dados::TAcessoBD& m_acesso;
    int m_loteMaximo;
    Tratamento m_trata;
    Tratada m_tratada;
    RegistroDeErro m_registraErro;
    QList<MensagemNaFila> m_fila;
    QTimer m_processaFila;
    bool m_emLote = false;
    std::vector<std::function<void()>> m_desfazer;  // of the batch attempt running
};

}  // namespace rx
