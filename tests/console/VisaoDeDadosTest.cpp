#include <gtest/gtest.h>

#include <QSet>

#include "console/VisaoDeDados.h"
#include "support/TestDatabase.h"

using namespace console;
using namespace dados;
using testsupport::TestDatabase;

namespace {

using C = TColCliente;
using E = TExibirDispositivos;

QString Nome(C c) { return TabelaCliente.Nome(c); }

// The seeded devices, in CONTA_A order. Three hold the letters "ab": a name
// in lower case, a name in upper case and an account of the sixteen; one
// name has accented letters.
const QList<C> ColunasSemente{C::ID_PRODUTO, C::CONTA_A, C::TIPO, C::SITUACAO, C::STATUS, C::NOME, C::CONTA_7};
const QList<QVariantList> Semente{
    {"P01", "0001", "T520", "LIBERADO", "ON-LINE", "Posto Norte", "0701"},
    {"P02", "0002", "T520NOVO", "PENDENTE", "OFF-LINE", "Cabana", "0702"},
    {"P03", "0003", "T520ORVEL", "LIBERADO", "OFF-LINE", "Loja", "0703"},
    {"P04", "0004", "ZENTRA20/ORVEL", "BLOQUEADO", "ON-LINE", "ABRIGO", "0704"},
    {"P05", "0005", "ZENTRA20ORVEL", "LIBERADO", "OFF-LINE", "Sede", "0705"},
    {"P06", "0006", "ZENTRA100MORV", "LIBERADO", "ON-LINE", "Central", "7aB1"},
    {"P07", "0007", "VORSANO400", "LIBERADO", "OFF-LINE", "O'Brien", "0707"},
    {"P08", "0008", "VORSANO200", "PENDENTE", "OFF-LINE", "São João", "0708"},
};

class VisaoDeDadosTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.useForAccessObject();
        QStringList marcas;
        for (qsizetype i = 0; i < ColunasSemente.size(); ++i) marcas << "?";
        const QString insert = "insert into " + TabelaCliente.Nome() + " (" +
                               TabelaCliente.Nomes(ColunasSemente).join(", ") + ") values (" + marcas.join(", ") + ")";
        for (const QVariantList& linha : Semente) acesso().ExecutaSQL(insert, linha);
    }

    static TAcessoBD& acesso() { return TAcessoBD::getInstance(); }

    // The devices the read lists, by ID_PRODUTO, in the order read; the read
    // presents exactly the columns of its view.
    static QStringList le(const TLeituraVisaoDeDados& leitura) {
        const TClientDataSet dados = AbreVisaoDeDados(acesso(), leitura);
        EXPECT_EQ(dados.Campos(), TabelaCliente.Nomes(leitura.colunas));
        QStringList ids;
        for (int i = 0; i < dados.RecordCount(); ++i) ids << dados.Texto(i, Nome(C::ID_PRODUTO));
        return ids;
    }

    TestDatabase db;
};

}  // namespace

// The filters and the search as the main window gives them. Every word and
// the search text are bound: the statement holds placeholders only, so a
// quote or a piece of SQL in them is a value like any other.
TEST_F(VisaoDeDadosTest, FiltrosEPesquisaListamOsDispositivos) {
    const struct {
        QStringList lista;
        QString nome;
        E atual;
        E exibir;
        QStringList ids;
    } casos[] = {
        {{"TODOS", "ON-LINE", "TODOS"}, "", E::Todos, E::Todos, {"P01", "P04", "P06"}},
        {{"LIBERADO", "OFF-LINE", "TODOS"}, "", E::Todos, E::Todos, {"P03", "P05", "P07"}},
        {{"TODOS", "TODOS", "T520"}, "", E::Todos, E::T520, {"P01", "P02"}},
        {{"TODOS", "TODOS", "T520ORVEL"}, "", E::Todos, E::T520, {"P03"}},
        {{"TODOS", "TODOS", "ZENTRA20ORVEL"}, "", E::Todos, E::Zentra20, {"P04", "P05"}},
        {{"TODOS", "TODOS", "TODOS"}, "ab", E::Todos, E::Todos, {"P02", "P04", "P06"}},
        {{"TODOS", "TODOS", "TODOS"}, "AB", E::Todos, E::Todos, {"P02", "P04", "P06"}},
        {{"LIBERADO", "TODOS", "TODOS"}, "ab", E::Todos, E::Todos, {"P06"}},
        {{"TODOS", "TODOS", "T520"}, "cab", E::Todos, E::T520, {"P02"}},
        {{"TODOS", "TODOS", "TODOS"}, "o'brien", E::Todos, E::Todos, {"P07"}},
        {{"TODOS", "TODOS", "TODOS"}, "joão", E::Todos, E::Todos, {"P08"}},
        {{"TODOS", "TODOS", "TODOS"}, "' or '1'='1", E::Todos, E::Todos, {}},
        {{"TODOS", "TODOS", "TODOS"}, QString(50, 'x'), E::Todos, E::Todos, {}},
        {{"TODOS", "O'NLINE", "TODOS"}, "", E::Todos, E::Todos, {}},
        {{"TODOS", "TODOS", "X' OR 'A'='A"}, "", E::Zentra32, E::Zentra32, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE((c.lista.join(",") + " / " + c.nome).toStdString());
        const TLeituraVisaoDeDados leitura = LerVisaoDeDados(c.lista, c.nome, c.atual);
        EXPECT_EQ(leitura.exibir, c.exibir);
        EXPECT_EQ(leitura.colunas, ColunasDaVisao(c.exibir));
        EXPECT_FALSE(leitura.sql.contains('\'')) << leitura.sql.toStdString();
        EXPECT_EQ(leitura.sql.count('?'), leitura.parametros.size());
        EXPECT_TRUE(leitura.sql.endsWith(" order by " + Nome(C::CONTA_A)));
        EXPECT_EQ(le(leitura), c.ids);
    }
}

// The values are bound in the order of the placeholders: filter words by
// position, another spelling right after its word, then the search pattern
// once for the name and each of the sixteen accounts.
TEST_F(VisaoDeDadosTest, ValoresLigadosNaOrdem) {
    const TLeituraVisaoDeDados leitura = LerVisaoDeDados({"PENDENTE", "TODOS", "T520"}, "o'b", E::Todos);
    QVariantList esperados{"PENDENTE", "T520", "T520NOVO"};
    for (int i = 0; i < 17; ++i) esperados << "%O'B%";
    EXPECT_EQ(leitura.parametros, esperados);
    EXPECT_TRUE(le(leitura).isEmpty());
}

// Each device word of the main window's type filter chooses its data set, and
// every data set reads its columns from the database. A word of no family
// keeps the data set the grid shows.
TEST_F(VisaoDeDadosTest, PalavraDoTipoEscolheOConjuntoDeDados) {
    const struct {
        const char* tipo;
        E exibir;
    } casos[] = {
        {"TODOS", E::Todos},
        {"T520", E::T520},
        {"T520ORVEL", E::T520},
        {"T520ETHERNET", E::T520},
        {"T-520+", E::T520Kesli},
        {"ZENTRA20ORVEL", E::Zentra20},
        {"ZENTRA20ETHERNET", E::Zentra20},
        {"ZENTRA20", E::Zentra20},
        {"ZENTRA8ORVEL", E::Zentra20},
        {"ZENTRAVORTA", E::Zentra20},
        {"ZENTRA20MORV", E::Zentra20},
        {"ZENTRA32ZOLT", E::Zentra32},
        {"ZENTRAGRELM32", E::ZentraGrelm32},
        {"ZENTRA100MORV", E::Zentra100},
        {"VORSANO400", E::Vorsano400},
        {"VORSANO200", E::Vorsano200},
        {"OUTRO", E::Vorsano200},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        const TLeituraVisaoDeDados leitura = LerVisaoDeDados({"TODOS", "TODOS", c.tipo}, "", E::Vorsano200);
        EXPECT_EQ(leitura.exibir, c.exibir);
        le(leitura);
    }
}

// What each data set presents: the whole row for all devices, and for each
// family the columns its devices report (no duplicates).
TEST(VisaoDeDados, ColunasDeCadaConjunto) {
    EXPECT_EQ(ColunasDaVisao(E::Todos), TabelaCliente.Conjunto(TodaLinha));
    EXPECT_EQ(ColunasDaVisao(E::Todos).size(), 79);
    const struct {
        E exibir;
        QList<C> tem;
        QList<C> naoTem;
    } casos[] = {
        {E::T520, {C::CONTA_A, C::PGM1, C::DOWNLOAD, C::IP_ORIGEM}, {C::MAC, C::NUMERO_DE_SERIE, C::CONTA_B, C::ID}},
        {E::T520Kesli, {C::NUMERO_DE_SERIE, C::PGM1, C::DOWNLOAD}, {C::MAC, C::CONTA_B}},
        {E::Zentra20, {C::MAC, C::CONTA_B, C::SIRENE_B, C::FREQUENCIA}, {C::CONTA_C, C::PART_C, C::ID, C::PGM1}},
        {E::Zentra32, {C::ID, C::CONTA_D, C::PART_D, C::SIRENE_D}, {C::CONTA_5, C::DOWNLOAD}},
        {E::ZentraGrelm32, {C::ID, C::CONTA_D, C::SIRENE_D}, {C::CONTA_5}},
        {E::Zentra100, {C::ID, C::CONTA_16, C::PART_16, C::SIRENE_16}, {C::PGM1, C::ENT2, C::DOWNLOAD}},
        {E::Vorsano400, {C::ID, C::MAC, C::PART_A, C::SIRENE_A, C::IP}, {C::CONTA_B, C::PART_B, C::FREQUENCIA}},
        {E::Vorsano200, {C::ID, C::PROBLEMA}, {C::CONTA_B, C::NUMERO_DE_SERIE}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.exibir));
        const QList<C> colunas = ColunasDaVisao(c.exibir);
        EXPECT_EQ(QSet<C>(colunas.begin(), colunas.end()).size(), colunas.size());
        for (C comum : {C::ID_PRODUTO, C::STATUS, C::NOME, C::TIMEOUT_DESCONECTAR, C::INTERVALO_KEEP_ALIVE_ETH,
                        C::HAB_KEEP_ALIVE_AUT, C::IP_ORIGEM})
            EXPECT_TRUE(colunas.contains(comum)) << Nome(comum).toStdString();
        for (C t : c.tem) EXPECT_TRUE(colunas.contains(t)) << Nome(t).toStdString();
        for (C n : c.naoTem) EXPECT_FALSE(colunas.contains(n)) << Nome(n).toStdString();
    }
}

TEST(VisaoDeDados, ListaDeFiltrosTemTresPalavras) {
    EXPECT_THROW(LerVisaoDeDados({"TODOS", "TODOS"}, "", E::Todos), std::invalid_argument);
}
