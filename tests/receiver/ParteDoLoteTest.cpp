#include <gtest/gtest.h>

#include <atomic>

#include "data/TAcessoBD.h"
#include "data/TSessaoQt.h"
#include "receiver/TArmazenamento.h"
#include "receiver/TLoteMensagens.h"
#include "support/ExecutorRetido.h"
#include "support/TestDatabase.h"
#include "support/Wait.h"

using namespace dados;
using namespace rx;
using testsupport::ExecutorRetido;

namespace {

// One row of EVENTOS per message, its key the connection's account (CONTA).
const TEscritaEmGrupo& EscritaDaMensagem() {
    static const TEscritaEmGrupo escrita{
        1, [](int) { return QString("insert into EVENTOS (ID, CONTA) values (?, ?)"); }, 1};
    return escrita;
}

}  // namespace

// Batches whose rows a store commits while retido lets it. Each message
// handled is kept in tratadas, writes its row (those that escreve accepts),
// and its answer, once the row is committed, is kept in respostas.
class ParteDoLote : public ::testing::Test {
protected:
    void inicia(int loteMaximo, int armazenadores) {
        lote = std::make_unique<TLoteMensagens>(
            acesso, loteMaximo, [this](quint64 ordem, const ReceivedMessage& m) { trata(ordem, m); }, [](quint64) {},
            [](const QString&) {});
        TArmazenamento::Opcoes opcoes;
        opcoes.armazenadores = armazenadores;
        opcoes.abre = [this] {
            return std::make_unique<TSessaoQt>(db.open("armazenador" + QString::number(abertas++)));
        };
        opcoes.preparo = [this](TAcessoBD& a) { a.setExecutor(std::make_unique<ExecutorRetido>(retido)); };
        armazenamento = std::make_unique<TArmazenamento>(
            std::move(opcoes), [this](const TResultadoDaGravacao& r) { lote->Gravado(r); },
            [this] { lote->ArmazenamentoLivre(); });
        lote->UsaArmazenamento(armazenamento.get(), {});
    }
    void enfileira(quint64 ordem, const QString& texto) {
        lote->Enfileira(ordem, {MessageKind::Unframed, texto.toLatin1()});
    }
    void trata(quint64 ordem, const ReceivedMessage& m) {
        const QString texto = QString::fromLatin1(m.bytes);
        tratadas << texto;
        if (escreve(texto)) acesso.EscreveEmGrupo(EscritaDaMensagem(), {++linhas, QString::number(ordem)});
        acesso.AposConfirmar([this, texto] { respostas << texto; });
    }

    testsupport::TestDatabase db;
    TAcessoBD acesso{db.open("receptor")};
    std::atomic<bool> retido = true;
    std::atomic<int> abertas = 0;
    std::function<bool(const QString& texto)> escreve = [](const QString&) { return true; };
    QStringList tratadas, respostas;
    int linhas = 0;
    std::unique_ptr<TLoteMensagens> lote;
    std::unique_ptr<TArmazenamento> armazenamento;  // goes first: it answers to lote
};

// A connection with more messages waiting than its share has the smaller
// share of a connection that streams; while its rows are in
// the batch the store is committing, it has no share of the next batch until
// that commit: another connection's message is handled meanwhile, and the
// first connection's messages follow, in their order, once it is committed.
TEST_F(ParteDoLote, AConnectionThatStreamsWaitsForTheCommitOfItsRowsWhileOthersGoOn) {
    inicia(1000, 2);
    const int jorro = 3 * TLoteMensagens::kParteDoLote;
    for (int n = 1; n <= jorro; ++n) enfileira(1, "A" + QString::number(n));
    ASSERT_TRUE(testsupport::waitUntil([&] { return tratadas.size() == TLoteMensagens::kParteDoJorro; }));
    enfileira(2, "B");
    ASSERT_TRUE(testsupport::waitUntil([&] { return tratadas.contains("B"); }));
    EXPECT_EQ(tratadas.size(), TLoteMensagens::kParteDoJorro + 1);  // nothing more of the stream meanwhile

    retido = false;
    ASSERT_TRUE(testsupport::waitUntil([&] { return tratadas.size() == jorro + 1; }));
    tratadas.removeOne("B");
    QStringList esperadas;
    for (int n = 1; n <= jorro; ++n) esperadas << "A" + QString::number(n);
    EXPECT_EQ(tratadas, esperadas);
}

// While the store is saturated (one batch committing, the next one full), a
// keep-alive that is its connection's first message waiting is handled all
// the same, ahead of the messages waiting; its answer goes at once, or, on a
// connection whose earlier event waits for its commit, right after that
// event's answer. A keep-alive behind a message of its own connection waits
// with it.
TEST_F(ParteDoLote, AKeepAliveIsHandledWhileTheStoreIsSaturatedAndAnsweredInItsConnectionsOrder) {
    escreve = [](const QString& texto) { return texto.startsWith('E'); };
    inicia(2, 1);
    lote->UsaSemEspera([](quint64, const ReceivedMessage& m) { return m.bytes.startsWith('K'); });

    enfileira(1, "E1");
    enfileira(2, "E2");
    ASSERT_TRUE(testsupport::waitUntil([&] { return tratadas.size() == 2; }));  // committing
    enfileira(1, "E3");
    enfileira(2, "E4");
    ASSERT_TRUE(testsupport::waitUntil([&] { return tratadas.size() == 4; }));  // gathered, full
    enfileira(5, "E5");
    enfileira(5, "K5");
    enfileira(3, "K3");
    enfileira(1, "K1");
    ASSERT_TRUE(testsupport::waitUntil([&] { return respostas.contains("K3"); }));
    EXPECT_EQ(tratadas, (QStringList{"E1", "E2", "E3", "E4", "K3", "K1"}));
    EXPECT_EQ(respostas, QStringList{"K3"});

    retido = false;
    ASSERT_TRUE(testsupport::waitUntil([&] { return respostas.size() == 8; }));
    const auto daConexao = [&](const QStringList& deles) {
        QStringList r;
        for (const QString& t : respostas)
            if (deles.contains(t)) r << t;
        return r;
    };
    EXPECT_EQ(daConexao({"E1", "E3", "K1"}), (QStringList{"E1", "E3", "K1"}));
    EXPECT_EQ(daConexao({"E5", "K5"}), (QStringList{"E5", "K5"}));
}

// A connection that does not stream but has filled its share of the batch
// gathering for the store has the rest of its messages held back; a task
// queued after them waits for them, and what came after the task waits with
// it, so the task never overtakes what that connection sent before it.
TEST_F(ParteDoLote, ATaskWaitsBehindTheHeldBackMessagesOfAConnectionThatDoesNotStream) {
    inicia(1000, 1);

    enfileira(9, "E");
    ASSERT_TRUE(testsupport::waitUntil([&] { return tratadas.size() == 1; }));  // committing
    const int primeiras = 40, depois = 30;
    for (int n = 1; n <= primeiras; ++n) enfileira(1, "X" + QString::number(n));
    ASSERT_TRUE(testsupport::waitUntil([&] { return tratadas.size() == 1 + primeiras; }));  // gathering
    for (int n = primeiras + 1; n <= primeiras + depois; ++n) enfileira(1, "X" + QString::number(n));
    lote->EnfileiraTarefa([&] { tratadas << "tarefa"; });
    enfileira(2, "Y");
    ASSERT_TRUE(testsupport::waitUntil([&] { return tratadas.size() == 1 + TLoteMensagens::kParteDoLote; }));
    EXPECT_FALSE(tratadas.contains("tarefa"));
    EXPECT_FALSE(tratadas.contains("Y"));

    retido = false;
    ASSERT_TRUE(testsupport::waitUntil([&] { return tratadas.size() == 1 + primeiras + depois + 2; }));
    QStringList esperadas{"E"};
    for (int n = 1; n <= primeiras + depois; ++n) esperadas << "X" + QString::number(n);
    esperadas << "tarefa"
              << "Y";
    EXPECT_EQ(tratadas, esperadas);
}
