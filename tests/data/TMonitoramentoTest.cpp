/*
 * Checks the settings object TMonitoramento by its setters alone, then its trip to and from the
 * MONITORAMENTO table through TMonitoramentoAction. The fixture opens a second connection, outra,
 * through which tests inspect or change the stored columns, so the action's reads and writes are
 * judged from outside. The text rules the setters enforce are seen to hold for values read from
 * the table too.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "OuvinteDeEvento.h"
#include "data/TMonitoramento.h"
#include "data/TmtCheck.h"
#include "support/TestDatabase.h"

using namespace dados;

namespace {

class MonitoramentoTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.useForAccessObject();
        outra = db.open("outra");
    }
    // The action is a shared instance, while each test gets a new fixture with its own db; freeing
    // it here keeps one test's action from reaching the next.
    void TearDown() override { TMonitoramentoAction::FreeInstance(); }

    static TMonitoramentoAction& acao() { return TMonitoramentoAction::getInstance(); }
    // Answers "<sem linha>" both when there is no row and when the select fails. The name is
    // pasted into the SQL, so it must be a plain column name.
    QString coluna(const QString& nome) {
        QSqlQuery q(outra);
        q.exec("select " + nome + " from MONITORAMENTO");
        return q.next() ? q.value(0).toString() : "<sem linha>";
    }

    testsupport::TestDatabase db;
    QSqlDatabase outra;
};

}  // namespace

TEST(Monitoramento, ReceiverNumberAndGroupArePaddedOrCutAndNeverEmpty) {
    TMonitoramento m;
    // Two characters are kept: "7" gains a leading zero, while "123" loses its end and becomes
    // "12". The group keeps one, so "45" becomes "4".
    m.setNum_receptora("7");
    EXPECT_EQ(m.Num_receptora(), "07");
    m.setNum_receptora("123");
    EXPECT_EQ(m.Num_receptora(), "12");
    m.setGrupo_receptora("45");
    EXPECT_EQ(m.Grupo_receptora(), "4");
    try {
        m.setNum_receptora("");
        FAIL();
    } catch (const EmtCheckFailed& e) {
        EXPECT_EQ(e.message(),
                  "TMonitoramento.SetNum_receptora : Num_receptora failed test : Must not be an empty String");
    }
    EXPECT_THROW(m.setGrupo_receptora(""), EmtCheckFailed);
    // The refused empty strings changed nothing: the values set before them remain.
    EXPECT_EQ(m.Num_receptora(), "12");
    EXPECT_EQ(m.Grupo_receptora(), "4");
}

TEST_F(MonitoramentoTest, ShippedRowIsReadColumnByColumn) {
    const std::optional<TMonitoramento> m = acao().lerPorId("");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Porta_Serial(), 0);
    EXPECT_TRUE(m->Comunicacao_Ativada());
    EXPECT_EQ(m->Num_receptora(), "01");
    EXPECT_EQ(m->Grupo_receptora(), "1");
    EXPECT_EQ(m->baudrate(), 9600);
    EXPECT_EQ(m->databits(), 8);
    EXPECT_EQ(m->stopbit(), TStopBits::sbOne);
    EXPECT_EQ(m->paridade(), TParity::ptNone);
    EXPECT_EQ(m->Protocolo(), TProtocoloComunicacao::pcSurgard);
    EXPECT_EQ(m->Formato_Data_MCDI(), "DD/MM");
    EXPECT_FALSE(m->Software_SSM());
    EXPECT_EQ(m->Intevalo_heartbeat(), 30u);
    EXPECT_EQ(m->Intevalo_heartbeat_perdido(), 10u);
    EXPECT_EQ(m->Num_tentativas_heartbeat(), 3);
    // The expected text is the single character with code 6, not the digit "6".
    EXPECT_EQ(m->Caractere_Resposta(), QString(QChar(6)));
}

TEST_F(MonitoramentoTest, SavedRowStoresOrdinalsAndIsAnnouncedToOtherConnections) {
    // Subscribed before the save, because an event reaches only listeners already registered when
    // it is posted.
    OuvinteDeEvento ouvinte(outra, "MONIT");
    ASSERT_TRUE(ouvinte.inscrito());

    TMonitoramento m = *acao().lerPorId("");
    m.setPorta_Serial(3);
    m.setComunicacao_Ativada(false);
    m.setNum_receptora("9");
    m.setGrupo_receptora("2");
    m.setbaudrate(19200);
    m.setdatabits(7);
    m.setstopbit(TStopBits::sbTwo);
    m.setparidade(TParity::ptEven);
    m.setProtocolo(TProtocoloComunicacao::pcCMPLUS);
    m.setFormato_Data_MCDI("MM/DD");
    m.setSoftware_SSM(true);
    // Getter and setter spellings differ: the 45 set here is read by Intevalo_heartbeat and stored
    // in FREQ_HEARTBEAT.
    m.setIntervalo_heartbeat(45);
    m.setIntervalo_heartbeat_perdido(15);
    m.setGetNum_tentativas_heartbeat(5);
    acao().atualizar(m);

    EXPECT_TRUE(ouvinte.recebeu());
    // The order must match the expected string below, which is compared by position.
    const QStringList colunas = {"PORTA_SERIAL",
                                 "COMUNICACAO_ATIVADA",
                                 "NUM_RECEPTORA",
                                 "GRUPO_RECEPTORA",
                                 "BAUDRATE",
                                 "DATABITS",
                                 "STOPBIT",
                                 "PARIDADE",
                                 "PROTOCOLO",
                                 "FORMATO_DATA_MCDI",
                                 "SOFTWARE_SSM",
                                 "FREQ_HEARTBEAT",
                                 "FREQ_HEARTBEAT_APOS_FALHA",
                                 "NUM_TENTATIVAS_HEARTBEAT"};
    QStringList gravado;
    for (const QString& c : colunas) gravado << coluna(c);
    // Enumerations are stored as numbers (sbTwo 2, ptEven 2, pcCMPLUS 3), booleans as T or F, and
    // "9" in its padded form "09".
    EXPECT_EQ(gravado.join(' '), "3 F 09 2 19200 7 2 2 3 MM/DD T 45 15 5");

    const TMonitoramento lido = *acao().lerPorId("");
    EXPECT_EQ(lido.stopbit(), TStopBits::sbTwo);
    EXPECT_EQ(lido.paridade(), TParity::ptEven);
    EXPECT_EQ(lido.Protocolo(), TProtocoloComunicacao::pcCMPLUS);
    EXPECT_EQ(lido.Num_receptora(), "09");
    EXPECT_EQ(lido.Intevalo_heartbeat(), 45u);
    EXPECT_EQ(lido.Num_tentativas_heartbeat(), 5);
    EXPECT_TRUE(lido.Software_SSM());
    EXPECT_FALSE(lido.Comunicacao_Ativada());
}

TEST_F(MonitoramentoTest, StoredOrdinalReadsItsValue) {
    // Written past the setters, so the "07" read below shows that reading pads as well.
    QSqlQuery(outra).exec("update MONITORAMENTO set PARIDADE = 1, NUM_RECEPTORA = '7'");
    const TMonitoramento m = *acao().lerPorId("");
    EXPECT_EQ(m.paridade(), TParity::ptOdd);
    EXPECT_EQ(m.Num_receptora(), "07");
}

TEST_F(MonitoramentoTest, EmptyReceiverNumberFailsTheReadAndLeavesThePassedObject) {
    TMonitoramento alvo = *acao().lerPorId("");
    // Set in memory only, 1200 differs from the 4800 stored next, so a read that overwrote part of
    // alvo before throwing would show.
    alvo.setbaudrate(1200);
    QSqlQuery(outra).exec("update MONITORAMENTO set NUM_RECEPTORA = '', BAUDRATE = 4800");
    EXPECT_THROW(acao().lerPorId("", alvo), EmtCheckFailed);
    EXPECT_EQ(alvo.baudrate(), 1200);
    EXPECT_EQ(alvo.Num_receptora(), "01");
}
