#include <gtest/gtest.h>

#include <utility>

#include "data/TAcessoBD.h"
#include "data/TEventoDao.h"
#include "receiver/TLoteMensagens.h"
#include "support/TestDatabase.h"
#include "support/Wait.h"

using namespace dados;
using namespace rx;

namespace {

// Each message stores a row of EVENTOS whose ID is the connection's order; a
// message "falha" fails after storing it. aoTratar, when set, runs as each
// message is handled.
class TLoteMensagensTest : public ::testing::Test {
protected:
    void trata(quint64 ordem, const ReceivedMessage& m) {
        acesso.ExecutaSQL("insert into EVENTOS (ID, CONTA) values (?, '1234')", {ordem});
        lote.AoDesfazer([this, ordem] { desfeitas << ordem; });
        if (aoTratar) aoTratar(ordem);
        if (m.bytes == "falha") throw std::runtime_error("this message cannot be stored");
    }
    QString ids() {
        const TClientDataSet linhas = acesso.ExecutaLeitura("select ID from EVENTOS order by ID");
        QStringList lista;
        for (int i = 0; i < linhas.RecordCount(); ++i) lista << linhas.Texto(i, "ID");
        return lista.join(' ');
    }
    static ReceivedMessage mensagem(const QByteArray& bytes) { return {MessageKind::Unframed, bytes}; }

    testsupport::TestDatabase db;
    TAcessoBD acesso{db.open("lote")};
    std::function<void(quint64 ordem)> aoTratar;
    QList<quint64> tratadas, desfeitas;
    QStringList erros;
    TLoteMensagens lote{acesso, 2, [this](quint64 o, const ReceivedMessage& m) { trata(o, m); },
                        [this](quint64 o) { tratadas << o; }, [this](const QString& e) { erros << e; }};
};

}  // namespace

// Messages that arrive together share one commit, up to the batch's size; a
// batch that cannot be committed is undone and each of its messages handled
// again under a commit of its own, so the bad one costs no other.
TEST_F(TLoteMensagensTest, ABatchThatFailsIsUndoneAndItsMessagesHandledOneByOne) {
    for (quint64 ordem : {901, 902, 903}) lote.Enfileira(ordem, mensagem(ordem == 902 ? "falha" : "ok"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return tratadas.size() == 3; }));

    EXPECT_EQ(ids(), "901 903");
    EXPECT_EQ(tratadas, (QList<quint64>{901, 902, 903}));
    // The batch 901-902 undone (last first), then 902 alone; 903's batch committed.
    EXPECT_EQ(desfeitas, (QList<quint64>{902, 901, 902}));
    EXPECT_EQ(erros.size(), 2);
    EXPECT_TRUE(erros.value(0).startsWith("Falha ao gravar um lote de mensagens"));
    EXPECT_TRUE(erros.value(1).startsWith("Mensagem não tratada"));
}

TEST_F(TLoteMensagensTest, AnUndoAskedForOutsideABatchIsDropped) {
    lote.AoDesfazer([this] { desfeitas << 0; });
    lote.Enfileira(904, mensagem("falha"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return tratadas.size() == 1; }));
    EXPECT_EQ(desfeitas, (QList<quint64>{904, 904}));
}

// Another access object of the same process, on a connection of its own,
// keeps its own transactions: what it rolls back while a batch is open takes
// nothing of the batch with it, and what it commits stays when the batch is
// rolled back.
TEST_F(TLoteMensagensTest, AnotherAccessObjectOnItsOwnConnectionSharesNoTransactionWithTheBatch) {
    TAcessoBD outro(db.open("outro"));
    const auto insere = [&](int id) { outro.ExecutaSQL("insert into EVENTOS (ID, CONTA) values (?, '1234')", {id}); };
    aoTratar = [&](quint64) {
        EXPECT_THROW(outro.EmTransacao([&] {
            insere(1905);
            throw std::runtime_error("the other connection's work fails");
        }),
                     std::runtime_error);
    };
    lote.Enfileira(905, mensagem("ok"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return tratadas.size() == 1; }));
    EXPECT_EQ(ids(), "905");

    bool inserido = false;  // once: the message is handled again alone
    aoTratar = [&](quint64) {
        if (!std::exchange(inserido, true)) insere(1906);
    };
    lote.Enfileira(906, mensagem("falha"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return tratadas.size() == 2; }));
    EXPECT_EQ(ids(), "905 1906");
}

// Events of a batch go to the server grouped; when one of them cannot be
// stored its group fails, and the messages handled again one by one store
// and acknowledge (after their own commit) every other event of the batch.
TEST(TLoteMensagensGrupos, ABatchWithOneUnstorableEventStoresAndAcknowledgesTheOthers) {
    testsupport::TestDatabase db;
    TAcessoBD acesso(db.open("grupos"));
    acesso.ExecutaSQL("create exception E_EVENTO 'evento recusado'");
    acesso.ExecutaSQL(
        "create trigger EVENTO_RECUSADO for EVENTOS before insert position 10 as begin "
        "if (new.DESCRICAO = 'RECUSADO') then exception E_EVENTO; end");
    TEventoDao eventos(acesso);
    QList<quint64> confirmadas, tratadas;
    QStringList erros;
    TLoteMensagens lote(
        acesso, 50,
        [&](quint64 ordem, const ReceivedMessage& m) {
            TEvento e = TEvento::Interno("3253", QString::fromLatin1(m.bytes), "0000", "000", "00");
            e.setNome(QString::number(ordem));
            try {
                eventos.criarComNovoID(e);
            } catch (const EErroBancoDados&) {
                return;  // the engine answers nothing for an event it could not store
            }
            acesso.AposConfirmar([&, ordem] { confirmadas << ordem; });
        },
        [&](quint64 ordem) { tratadas << ordem; }, [&](const QString& e) { erros << e; });
    for (quint64 ordem = 1; ordem <= 40; ++ordem)
        lote.Enfileira(ordem, {MessageKind::Unframed, ordem == 17 ? "RECUSADO" : "ACEITO"});
    ASSERT_TRUE(testsupport::waitUntil([&] { return tratadas.size() == 40; }));

    QList<quint64> esperadas;
    for (quint64 ordem = 1; ordem <= 40; ++ordem)
        if (ordem != 17) esperadas << ordem;
    EXPECT_EQ(confirmadas, esperadas);
    const TClientDataSet linhas = acesso.ExecutaLeitura("select NOME from EVENTOS order by ID");
    QList<quint64> guardadas;
    for (int i = 0; i < linhas.RecordCount(); ++i) guardadas << linhas.Texto(i, "NOME").toULongLong();
    EXPECT_EQ(guardadas, esperadas);
    EXPECT_EQ(erros.size(), 1);  // the batch's failure; alone, the event failed in its handler
}

// A connection has a share of each batch: one that sent many messages at
// once has the rest of them handled in later batches, after the others'
// messages of the first; with more waiting than its share it streams, and
// its share is the smaller one. A task passes the messages held back of a
// connection that streams, and what came after the task follows it. Each
// connection's own messages keep their order.
TEST(TLoteMensagensParte, AConnectionBeyondItsShareWaitsForTheNextBatch) {
    testsupport::TestDatabase db;
    TAcessoBD acesso(db.open("parte"));
    QStringList ordem;
    TLoteMensagens lote(
        acesso, 1000, [&](quint64, const ReceivedMessage& m) { ordem << QString::fromLatin1(m.bytes); }, [](quint64) {},
        [](const QString&) {});
    // More than a share waiting, and after the stream's first share, less.
    const int muitas = TLoteMensagens::kParteDoLote + TLoteMensagens::kParteDoJorro - 2;
    for (int n = 1; n <= muitas; ++n) lote.Enfileira(1, {MessageKind::Unframed, "A" + QByteArray::number(n)});
    lote.Enfileira(2, {MessageKind::Unframed, "B"});
    lote.EnfileiraTarefa([&] { ordem << "tarefa"; });
    lote.Enfileira(3, {MessageKind::Unframed, "C"});
    ASSERT_TRUE(testsupport::waitUntil([&] { return ordem.size() == muitas + 3; }));

    // First batch: the stream's smaller share, B, the task and C. Second: the
    // rest of the stream, within a share.
    QStringList esperada;
    for (int n = 1; n <= TLoteMensagens::kParteDoJorro; ++n) esperada << "A" + QString::number(n);
    esperada << "B"
             << "tarefa"
             << "C";
    for (int n = TLoteMensagens::kParteDoJorro + 1; n <= muitas; ++n) esperada << "A" + QString::number(n);
    EXPECT_EQ(ordem, esperada);
}
