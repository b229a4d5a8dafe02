/*
 * Checks how the single CONFIGURACAO row is read into TConfiguracoes and how it is saved. The
 * fixture puts the access object on the test database and opens a second connection, which reads
 * the raw columns, changes them and listens for the event a save sends. The stored form and the
 * value read back are therefore checked apart from each other.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "OuvinteDeEvento.h"
#include "data/TConfiguracoes.h"
#include "support/TestDatabase.h"

using namespace dados;

namespace {

class ConfiguracoesTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.useForAccessObject();
        outra = db.open("outra");
    }
    // Freed after each case so that no instance outlives the database it worked on.
    void TearDown() override { TConfiguracoesAction::FreeInstance(); }

    static TConfiguracoesAction& acao() { return TConfiguracoesAction::getInstance(); }
    QString coluna(const QString& nome) {
        QSqlQuery q(outra);
        q.exec("select " + nome + " from CONFIGURACAO");
        // The marker keeps a missing row apart from an empty or null column, which would read as
        // empty text.
        return q.next() ? q.value(0).toString() : "<sem linha>";
    }

    testsupport::TestDatabase db;
    QSqlDatabase outra;
};

}  // namespace

TEST_F(ConfiguracoesTest, ShippedRowIsReadColumnByColumn) {
    // The id does not choose the row: the other cases pass an empty one and get the same row.
    const std::optional<TConfiguracoes> c = acao().lerPorId("ignorado");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Porta(), 2033);
    EXPECT_EQ(c->Time_Out_Keep_Alive_GPRS_Default(), 10);
    EXPECT_EQ(c->Time_Out_Keep_Alive_ETHE_Default(), 5);
    EXPECT_EQ(c->Time_Out_Desconectar_Default(), 1);
    EXPECT_TRUE(c->LiberarAutomaticamente());
    EXPECT_EQ(c->Endereco_IP_Servidor(), "127.0.0.1");
    EXPECT_TRUE(c->Alarme_falha_internet_ativado());
    EXPECT_TRUE(c->Alarme_falha_com_serial_ativado());
    EXPECT_TRUE(c->Alarme_disp_pendente_ativado());
    EXPECT_EQ(c->Aviso_chegada_eventos(), "FALHA");
    EXPECT_FALSE(c->Iniciar_Com_Windows_Ativado());
    EXPECT_TRUE(c->Alarme_falha_servico_ativado());
    EXPECT_FALSE(c->GerenciamentoDeUsuarioHabilitado());
    EXPECT_EQ(c->IntervaloKeepAliveGPRS_Default(), 9);
    EXPECT_EQ(c->IntervaloKeepAliveEth_Default(), 4);
    EXPECT_FALSE(c->Habilita_Keep_Alive_Automatico_Default());
    EXPECT_FALSE(c->Habilita_Manutencao());
    EXPECT_EQ(c->Horario_Primei_Mant(), QDateTime(QDate(2000, 1, 1), QTime(3, 0)));
    EXPECT_EQ(c->Dias_Mant(), "FFFFFFF");
}

TEST_F(ConfiguracoesTest, SavedRowIsStoredInItsFormsReadBackAndAnnouncedToOtherConnections) {
    // Subscribed before the save, because an event posted earlier would not be heard.
    OuvinteDeEvento ouvinte(outra, "CONFIG");
    ASSERT_TRUE(ouvinte.inscrito());

    TConfiguracoes c = *acao().lerPorId("");
    c.setPorta(3000);
    c.setLiberarAutomaticamente(false);
    // The apostrophe would end a quoted SQL text early, so it must come back unchanged.
    c.setEndereco_IP_Servidor("10.0.0.'1");
    c.setAviso_chegada_eventos("HAB");
    c.setIniciar_Com_Windows_Ativado(true);
    c.setGerenciamentoDeUsuarioHabilitado(true);
    c.setHabilita_Keep_Alive_Automatico_Default(true);
    c.setHabilita_Manutencao(true);
    // Only the time of day survives: 2026-03-03 becomes 2000-01-01 and the 250 milliseconds go,
    // leaving 14:30:00.000 in the column.
    c.setHorario_Primei_Mant(QDateTime(QDate(2026, 3, 3), QTime(14, 30, 0, 250)));
    c.setDias_Mant("TFTFTFT");
    acao().atualizar(c);

    EXPECT_TRUE(ouvinte.recebeu());
    EXPECT_EQ(coluna("PORTA"), "3000");
    EXPECT_EQ(coluna("LIBERAR_DISP_AUTOMATICAMENTE"), "F");
    EXPECT_EQ(coluna("INICIAR_COM_WINDOWS_ATIVADO"), "T");
    EXPECT_EQ(coluna("GERENCIAMENTO_DE_USUARIOS_HAB"), "T");
    // These two flags are stored as 1, while those above are stored as T or F.
    EXPECT_EQ(coluna("HAB_KEEP_AUT_DEFAULT"), "1");
    EXPECT_EQ(coluna("HABILITA_MANUTENCAO"), "1");
    EXPECT_EQ(coluna("HORARIO_PRIMEI_MANT"), "2000-01-01T14:30:00.000");

    const TConfiguracoes lido = *acao().lerPorId("");
    EXPECT_EQ(lido.Porta(), 3000);
    EXPECT_FALSE(lido.LiberarAutomaticamente());
    EXPECT_EQ(lido.Endereco_IP_Servidor(), "10.0.0.'1");
    EXPECT_EQ(lido.Aviso_chegada_eventos(), "HAB");
    EXPECT_TRUE(lido.Iniciar_Com_Windows_Ativado());
    EXPECT_TRUE(lido.Habilita_Keep_Alive_Automatico_Default());
    EXPECT_TRUE(lido.Habilita_Manutencao());
    EXPECT_EQ(lido.Horario_Primei_Mant(), QDateTime(QDate(2000, 1, 1), QTime(14, 30)));
    EXPECT_EQ(lido.Dias_Mant(), "TFTFTFT");
}

TEST_F(ConfiguracoesTest, StoredValuesOutsideTheWrittenFormsRead) {
    // Each value tests a reading rule. A keep-alive flag of 2 is not 1 and reads false, a
    // lower-case t is not T and reads false, and forty nines read as 35.
    QSqlQuery(outra).exec(
        "update CONFIGURACAO set HAB_KEEP_AUT_DEFAULT = 2, HABILITA_MANUTENCAO = 1, "
        "ALARME_FALHA_INTERNET_ATIVADO = 'F', ALARME_FALHA_SERVICO_ATIVADO = 't', "
        "ENDERECO_IP_SERVIDOR = '" +
        QString(40, '9') + "'");
    const TConfiguracoes c = *acao().lerPorId("");
    EXPECT_FALSE(c.Habilita_Keep_Alive_Automatico_Default());
    EXPECT_TRUE(c.Habilita_Manutencao());
    EXPECT_FALSE(c.Alarme_falha_internet_ativado());
    EXPECT_FALSE(c.Alarme_falha_servico_ativado());
    EXPECT_EQ(c.Endereco_IP_Servidor(), QString(35, '9'));
}

TEST_F(ConfiguracoesTest, TheRowIsNeverCreatedNorDeleted) {
    const TConfiguracoes c = *acao().lerPorId("");
    // Neither call raises an error, yet both leave the table as it was, so the count stays 1.
    acao().criar(c);
    acao().apagar("");
    EXPECT_EQ(coluna("count(*)"), "1");
}
