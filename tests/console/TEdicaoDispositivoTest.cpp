// The device edit dialog's work and the deletion of a device, on a test
// database, with a stand-in for the receiver's device port.
#include <gtest/gtest.h>

#include "MensagensGravadas.h"
#include "ServidorDeTeste.h"
#include "console/TEdicaoDispositivo.h"
#include "console/TExclusaoDispositivo.h"
#include "data/TAcessoBD.h"
#include "support/TestDatabase.h"
#include "support/Wait.h"

using namespace console;
using namespace dados;
using testsupport::pause;
using testsupport::waitUntil;

namespace {

// An access string with all 31 rights granted, so that no refusal holds back the deletions below.
const QString Todos(31, 'T');

class TEdicaoDispositivoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the first use of TAcessoBD::getInstance(), through which the helpers
        // below reach the test database.
        db.useForAccessObject();
        ASSERT_TRUE(receptor.escuta());
        cliente.ConfiguraClientSocket("127.0.0.1", receptor.porta());
        // Waits for the announcement too, so that it is entry 0 of the received list before a test
        // sends anything; comandos() relies on this to skip it.
        ASSERT_TRUE(waitUntil([&] { return !receptor.conexoes.empty() && !recebidas().isEmpty(); }));
    }

    QList<QByteArray>& recebidas() { return receptor.ultima().mensagens; }
    // The messages after the announcement: n of them, and no more once the
    // line has settled.
    QList<QByteArray> comandos(int n = 0) {
        // The extra one is the announcement. With n = 0 the condition already holds, and the pause
        // that follows is what gives an unwanted command time to arrive.
        EXPECT_TRUE(waitUntil([&] { return recebidas().size() >= n + 1; }));
        pause(300);
        return recebidas().mid(1);
    }

    // The account is the first four characters of the id, such as "SERI" for "SERIE00001". The
    // name "ANTIGO" lets a test tell an untouched row from a saved one.
    void insere(const QString& id, const QString& tipo, const QString& versao, const QString& situacao,
                const QString& status = "ON-LINE") {
        TAcessoBD::getInstance().ExecutaSQL(
            "insert into CLIENTE (ID_PRODUTO, CONTA_A, TIPO, VERSAO, SITUACAO, STATUS, NOME) "
            "values (?, ?, ?, ?, ?, ?, 'ANTIGO')",
            {id, id.left(4), tipo, versao, situacao, status});
    }
    TClientDataSet linha(const QString& id) {
        return TAcessoBD::getInstance().ExecutaLeitura("select * from CLIENTE where ID_PRODUTO = ?", {id});
    }
    // Queries the database again at each call, so it shows what is stored now. The row must exist,
    // since row 0 is read without a check.
    QString coluna(const QString& id, const QString& nome) { return linha(id).Texto(0, nome); }

    testsupport::TestDatabase db;
    ServidorDeTeste receptor;
    MensagensGravadas mensagens;
    // The tests here send no acknowledgement. With a short wait the link would report "Falha ao
    // enviar comando!" and upset the checks on mensagens.erros; 60 seconds outlasts them.
    TClienteReceptor cliente{mensagens, {.esperaConfirmacaoMs = 60000}};
    TEdicaoDispositivo edicao{cliente, mensagens};
};

TEST_F(TEdicaoDispositivoTest, LeALinhaEAjustaOsIntervalos) {
    insere("SERIE00001", "ZENTRA20", "3.0", "PENDENTE");
    TAcessoBD::getInstance().ExecutaSQL(
        "update CLIENTE set TIMEOUT_KEEP_ALIVE_GPRS = 5, TIMEOUT_KEEP_ALIVE_ETHERNET = 8, TIMEOUT_DESCONECTAR = 2, "
        "HAB_KEEP_ALIVE_AUT = 0, INTERVALO_KEEP_ALIVE_GPRS = 3, INTERVALO_KEEP_ALIVE_ETH = 3");
    TDadosEdicao e = TEdicaoDispositivo::Le(linha("SERIE00001"), 0);
    EXPECT_EQ(e.situacao, TSituacaoEscolhida::Nenhuma);  // a pending device shows neither
    EXPECT_EQ(e.timeoutDesconectar, 2);
    // HAB_KEEP_ALIVE_AUT = 0 is read as not manual; the next test shows the other side, where
    // manual is stored as 1.
    EXPECT_FALSE(e.keepAliveManual);

    e.timeoutKeepAliveGprs = 6;
    e.AjustaIntervalos();
    // Automatic intervals are the timeout less one, replacing the stored 3: GPRS goes from 6 to 5
    // and Ethernet from 8 to 7.
    EXPECT_EQ(e.intervaloKeepAliveGprs, 5);
    EXPECT_EQ(e.intervaloKeepAliveEth, 7);
    e.keepAliveManual = true;
    e.timeoutKeepAliveGprs = 9;
    e.AjustaIntervalos();
    EXPECT_EQ(e.intervaloKeepAliveGprs, 5);  // manual intervals are the operator's
}

TEST_F(TEdicaoDispositivoTest, GravaOsCamposPelaChaveSemComando) {
    insere("ABC123", "T520", "", "BLOQUEADO");
    TDadosEdicao e = TEdicaoDispositivo::Le(linha("ABC123"), 0);
    e.nome = "LOJA O'BRIEN";  // any text, stored as given
    e.telefone = "5511999990000";
    e.situacao = TSituacaoEscolhida::Liberado;
    e.timeoutKeepAliveGprs = 7;
    e.timeoutKeepAliveEthernet = 9;
    e.timeoutDesconectar = 2;
    e.keepAliveManual = true;
    // Chosen to differ from the automatic values, which would be 6 and 8 for timeouts of 7 and 9,
    // so the checks below prove that manual intervals are stored as entered.
    e.intervaloKeepAliveGprs = 4;
    e.intervaloKeepAliveEth = 3;
    ASSERT_TRUE(edicao.Grava({"ABC123", "T520", ""}, e));

    const TClientDataSet d = linha("ABC123");
    EXPECT_EQ(d.Texto(0, "NOME"), "LOJA O'BRIEN");
    EXPECT_EQ(d.Texto(0, "TELEFONE"), "5511999990000");
    EXPECT_EQ(d.Texto(0, "SITUACAO"), "LIBERADO");
    EXPECT_EQ(d.Inteiro(0, "TIMEOUT_KEEP_ALIVE_GPRS"), 7);
    EXPECT_EQ(d.Inteiro(0, "TIMEOUT_KEEP_ALIVE_ETHERNET"), 9);
    EXPECT_EQ(d.Inteiro(0, "TIMEOUT_DESCONECTAR"), 2);
    EXPECT_EQ(d.Inteiro(0, "HAB_KEEP_ALIVE_AUT"), 1);
    EXPECT_EQ(d.Inteiro(0, "INTERVALO_KEEP_ALIVE_GPRS"), 4);
    EXPECT_EQ(d.Inteiro(0, "INTERVALO_KEEP_ALIVE_ETH"), 3);
    // Going from BLOQUEADO to LIBERADO changes only the row: no command goes to the receiver.
    EXPECT_TRUE(comandos().isEmpty());
    EXPECT_TRUE(mensagens.erros.isEmpty());
}

TEST_F(TEdicaoDispositivoTest, BloquearEnviaOBloqueioDoProtocoloDoDispositivo) {
    // Same model, with versions either side of the change in protocol: 5.1 gets the 16-byte
    // message and 4.9 the one ending in ",N".
    insere("SERIE00001", "ZENTRA32ZOLT", "5.1", "LIBERADO");
    insere("SERIE00002", "ZENTRA32ZOLT", "4.9", "LIBERADO");
    for (const QString id : {"SERIE00001", "SERIE00002"}) {
        TDadosEdicao e = TEdicaoDispositivo::Le(linha(id), 0);
        e.situacao = TSituacaoEscolhida::Bloqueado;
        const TDispositivoComandado d{id.toLatin1(), "ZENTRA32ZOLT", coluna(id, "VERSAO")};
        ASSERT_TRUE(edicao.Grava(d, e));
        EXPECT_EQ(coluna(id, "SITUACAO"), "BLOQUEADO");
    }
    EXPECT_EQ(comandos(2),
              (QList<QByteArray>{MontaComando(TComando::Bloqueio, {"SERIE00001", "ZENTRA32ZOLT", "5.1"}).value(),
                                 MontaComando(TComando::Bloqueio, {"SERIE00002", "ZENTRA32ZOLT", "4.9"}).value()}));
    // Index 1 is the first command, because index 0 holds the announcement.
    EXPECT_EQ(recebidas().at(1).size(), 16);
    EXPECT_TRUE(recebidas().at(2).endsWith(",N"));
}

// A device's situation changes only by the operator's choice.
TEST_F(TEdicaoDispositivoTest, PendenteGravadoSemEscolhaContinuaPendente) {
    insere("SERIE00001", "ZENTRA20", "", "PENDENTE");
    // Le gives Nenhuma for a pending device. Leaving it so makes Grava keep the SITUACAO column
    // while the other fields are still saved.
    TDadosEdicao e = TEdicaoDispositivo::Le(linha("SERIE00001"), 0);
    e.nome = "NOVO";
    ASSERT_TRUE(edicao.Grava({"SERIE00001", "ZENTRA20", ""}, e));
    EXPECT_EQ(coluna("SERIE00001", "SITUACAO"), "PENDENTE");
    EXPECT_EQ(coluna("SERIE00001", "NOME"), "NOVO");
    EXPECT_TRUE(comandos().isEmpty());
}

TEST_F(TEdicaoDispositivoTest, FalhaAoGravarMostraErro1) {
    insere("SERIE00001", "ZENTRA20", "", "LIBERADO");
    TDadosEdicao e = TEdicaoDispositivo::Le(linha("SERIE00001"), 0);
    e.nome = QString(80, 'X');  // wider than the column
    EXPECT_FALSE(edicao.Grava({"SERIE00001", "ZENTRA20", ""}, e));
    EXPECT_EQ(mensagens.erros, QStringList{"Erro 1"});
    // The row keeps its old name, so the refused save left it as it was.
    EXPECT_EQ(coluna("SERIE00001", "NOME"), "ANTIGO");
}

TEST_F(TEdicaoDispositivoTest, ApagarDesconectaEApagaDepois) {
    insere("ABC123", "T520", "", "LIBERADO", "ON-LINE");
    // The deletion itself is passed in as a function that reports whether exactly one row went,
    // and runs after the 200 ms delay given last.
    TExclusaoDispositivo exclusao(
        cliente, mensagens,
        [](const QString& id) {
            return TAcessoBD::getInstance().ExecutaSQL("delete from CLIENTE where ID_PRODUTO = ?", {id}) == 1;
        },
        200);
    exclusao.Apagar({"ABC123", "T520", ""}, "ON-LINE", Todos);
    EXPECT_EQ(mensagens.perguntas, QStringList{"Deseja mesmo excluir esse registro?"});
    EXPECT_EQ(linha("ABC123").RecordCount(), 1);  // not yet: the disconnect goes first
    ASSERT_TRUE(waitUntil([&] { return linha("ABC123").IsEmpty(); }));
    // The row is already gone here, yet the disconnect still reached the receiver, and it was the
    // only command sent.
    EXPECT_EQ(comandos(1), QList<QByteArray>{MontaComando(TComando::Desconectar, {"ABC123", "T520", ""}).value()});
}

TEST_F(TEdicaoDispositivoTest, ApagarDispositivoOffLineNaoEnviaNada) {
    insere("SERIE00001", "T-520+", "", "LIBERADO", "OFF-LINE");
    int apagados = 0;
    // This callback only counts its calls and leaves the row in place; the count it returns, 1,
    // converts to true.
    TExclusaoDispositivo exclusao(
        cliente, mensagens, [&](const QString&) { return ++apagados; }, 50);
    // With "OFF-LINE" passed as the status, the deletion still runs after its delay but no
    // disconnect is sent.
    exclusao.Apagar({"SERIE00001", "T-520+", ""}, "OFF-LINE", Todos);
    ASSERT_TRUE(waitUntil([&] { return apagados == 1; }));
    EXPECT_TRUE(comandos().isEmpty());
}

}  // namespace
