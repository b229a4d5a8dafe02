/*
 * Exercises the generic chain of action, service and DAO with a small entity, from writing and
 * reading to releasing the instances. Two column descriptions cover the same table T_ITEM, one
 * addressed by key and one treated as a one-row table, so a write through one can be observed
 * through the other. The chain objects are shared single instances, so the fixture creates the
 * table before each test and releases both actions after it.
 */
#include <gtest/gtest.h>

#include "data/EntidadeChain.h"
#include "support/TestDatabase.h"

using namespace dados;

namespace {

struct TItem {
    QString codigo;
    QString nome;
    int quantidade = 0;
    bool ativo = false;
    // Appears in neither column list, so neither writes nor reads may touch it.
    QString extra = "não mapeado";
};

enum class TColItem { CODIGO, NOME, QUANTIDADE, ATIVO };

using namespace coluna;

// Each entry joins a column to the function that takes its value from the entity and the one that
// puts it back. The lambdas capture nothing, which lets them be plain function pointers in a
// constexpr array.
constexpr TColuna<TItem, TColItem> ColunasItem[] = {
    {TColItem::CODIGO, "CODIGO", Texto(10), [](const TItem& e) -> QVariant { return e.codigo; },
     [](TItem& e, const QVariant& v) { e.codigo = v.toString(); }},
    {TColItem::NOME, "NOME", Texto(20), [](const TItem& e) -> QVariant { return e.nome; },
     [](TItem& e, const QVariant& v) { e.nome = v.toString(); }},
    {TColItem::QUANTIDADE, "QUANTIDADE", Inteiro, [](const TItem& e) -> QVariant { return e.quantidade; },
     [](TItem& e, const QVariant& v) { e.quantidade = v.toInt(); }},
    {TColItem::ATIVO, "ATIVO", FlagTF, [](const TItem& e) -> QVariant { return e.ativo; },
     [](TItem& e, const QVariant& v) { e.ativo = v.toBool(); }},
};
const TTabela<TItem, TColItem> TabelaItem{"T_ITEM", ColunasItem};

class TItemDao : public TEntidadeDao<TItemDao, TabelaItem> {
public:
    using TEntidadeDao::TEntidadeDao;

    // A query beyond the generic operations, reached from the action through its -> operator. It
    // also pins the stored form of the flag: true is the letter T in the database.
    int contaAtivos() { return Dao.retornaDados("select count(*) as N from T_ITEM where ATIVO = 'T'").Inteiro(0, "N"); }
};

// A one-row table, as the settings tables are; it reads only the name.
enum class TColUnico { NOME, QUANTIDADE };
constexpr TColuna<TItem, TColUnico> ColunasUnico[] = {
    {TColUnico::NOME, "NOME", Texto(20), [](const TItem& e) -> QVariant { return e.nome; },
     [](TItem& e, const QVariant& v) { e.nome = v.toString(); }},
    {TColUnico::QUANTIDADE, "QUANTIDADE", Inteiro, [](const TItem& e) -> QVariant { return e.quantidade; }, nullptr},
};
// The final true marks the one-row form, whose updates and reads use no key. QUANTIDADE has a null
// setter, so this description writes it but does not read it.
const TTabela<TItem, TColUnico> TabelaUnico{"T_ITEM", ColunasUnico, true};

class TUnicoDao : public TEntidadeDao<TUnicoDao, TabelaUnico> {
public:
    using TEntidadeDao::TEntidadeDao;
};

using TItemAction = TAction<TItemDao>;

class EntidadeChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before getInstance so that T_ITEM is created in this test's own database.
        db.useForAccessObject();
        TAcessoBD::getInstance().ExecutaSQL(
            "create table T_ITEM (CODIGO varchar(10) not null primary key, NOME varchar(20), "
            "QUANTIDADE integer, ATIVO varchar(1))");
    }
    void TearDown() override {
        // Releases both chains while db still exists, so the next test builds its own. Tests that
        // never used the second action come through here too, so releasing an absent instance has
        // to be accepted.
        TItemAction::FreeInstance();
        TAction<TUnicoDao>::FreeInstance();
    }
    testsupport::TestDatabase db;
};

}  // namespace

TEST_F(EntidadeChainTest, WritesReadsAndDeletesThroughTheAction) {
    auto& acao = TItemAction::getInstance();
    // The quote in both key and text would break a statement that had the values pasted into it.
    acao.criar({"A'1", "d'Ávila", 3, true});
    acao.criar({"B", "outro", 1, false});
    // Turns B from inactive to active, which is why the count below is 2 and not 1.
    acao.atualizar({"B", "mudado", 2, true});

    const auto lido = acao.lerPorId("A'1");
    // Stops the test when nothing was found, as the lines below dereference the result.
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->nome, "d'Ávila");
    EXPECT_EQ(lido->quantidade, 3);
    EXPECT_TRUE(lido->ativo);
    EXPECT_EQ(acao->contaAtivos(), 2);

    acao.apagar("A'1");
    EXPECT_FALSE(acao.lerPorId("A'1"));
}

TEST_F(EntidadeChainTest, ReadIntoAPassedEntityOverwritesOnlyMappedFieldsAndNothingWhenMissing) {
    auto& acao = TItemAction::getInstance();
    acao.criar({"A", "nome", 5, true});
    TItem alvo{"x", "y", 9, false, "guardado"};
    EXPECT_FALSE(acao.lerPorId("NENHUM", alvo));
    EXPECT_EQ(alvo.nome, "y");
    ASSERT_TRUE(acao.lerPorId("A", alvo));
    EXPECT_EQ(alvo.nome, "nome");
    EXPECT_EQ(alvo.extra, "guardado");
}

TEST_F(EntidadeChainTest, OneRowTableUpdatesEveryRowAndReadsTheFirst) {
    auto& itens = TItemAction::getInstance();
    itens.criar({"A", "um", 0, false});
    itens.criar({"B", "dois", 0, false});
    auto& unico = TAction<TUnicoDao>::getInstance();
    // CODIGO is not in this description, so the empty code given here is not written and both rows
    // can still be found by their keys.
    unico.atualizar({"", "todas", 7});
    EXPECT_EQ(itens.lerPorId("A")->nome, "todas");
    EXPECT_EQ(itens.lerPorId("B")->quantidade, 7);
    // The key is ignored, and either row would satisfy this, since both now hold the same name.
    EXPECT_EQ(unico.lerPorId("")->nome, "todas");
}

TEST_F(EntidadeChainTest, ReleasingTheActionReleasesTheChainAndANewOneWorks) {
    // An action can be had only through getInstance; constructing one directly throws.
    EXPECT_THROW(TItemAction direto, EAcessoDireto);
    TItemAction::getInstance().criar({"A", "um", 0, false});
    TItemAction::FreeInstance();
    EXPECT_FALSE(TItemAction::hasInstance());
    EXPECT_FALSE(TService<TItemDao>::hasInstance());
    EXPECT_FALSE(TItemDao::hasInstance());
    // The row outlives the chain because it is in the database, and the new chain finds it there.
    EXPECT_TRUE(TItemAction::getInstance().lerPorId("A"));
}
