#include <gtest/gtest.h>

#include "receiver/TMensagemAntiga.h"

using namespace dados;
using namespace rx;

namespace {

// A 16-byte event block of partition "01", zone 001, flags 0x01.
QByteArray bloco(char tipo, const QByteArray& conta) {
    return tipo + conta +
           "1130"
           "01"
           "001"
           "1"
           "\x01";
}

TDispositivo painel() {
    TDispositivo d = TDispositivo::Modulo("356000000000005", true, "ZENTRA20");
    d.setConta("1111");
    return d;
}

}  // namespace

// The message's first block names the partition whose account it carries;
// its account is taken (digits as sent corrected) only when it passes the
// account check, even when a later block of the message is the one handled.
TEST(TMensagemAntigaTest, APanelTakesTheFirstBlocksAccountOnlyWhenItPassesTheAccountCheck) {
    struct Caso {
        QByteArray primeiraConta;
        const char* conta;
    } casos[] = {{"9:8;", "9A8B"},
                 {"-234", "1111"},
                 {"12\xFF"
                  "4",
                  "1111"}};
    for (const Caso& c : casos) {
        const QByteArray mensagem = bloco('%', c.primeiraConta) + bloco('%', "1234");
        const QList<TMensagemAntiga::TBloco> blocos = TMensagemAntiga::Blocos(mensagem);
        ASSERT_EQ(blocos.size(), 2);
        TDispositivo d = painel();
        TMensagemAntiga::AplicaBloco(d, mensagem, blocos[1]);
        EXPECT_EQ(d.Conta(), c.conta) << c.primeiraConta.toStdString();
    }
}

// A message shorter than a field its kind reads is refused whole: the module
// report "A" cut before its signal byte leaves the device as it was.
TEST(TMensagemAntigaTest, AModuleReportCutShortChangesNothing) {
    const QByteArray relato = QByteArray("A10101") + char(0x12) + "1" + char(0x1F);
    TDispositivo d = TDispositivo::Modulo("123456", true, "OUTRO");
    ASSERT_TRUE(TMensagemAntiga::Aplica(d, relato).salvar);
    EXPECT_EQ(d.Ent1() + d.Pgm1() + d.Download() + d.NivelSinal(), "FECHADAACIONADASIM1F");

    TDispositivo curto = TDispositivo::Modulo("123456", true, "OUTRO");
    EXPECT_THROW(TMensagemAntiga::Aplica(curto, relato.chopped(1)), std::length_error);
    EXPECT_EQ(curto.Ent1() + curto.Pgm1() + curto.Versao() + curto.Download(), "");
}

// A 147-block panel's GPRS and Ethernet diagnoses and a panel's refusal reach
// the programmer through the receiver with the panel's key in front.
TEST(TMensagemAntigaTest, DiagnosesAndRefusalOfAPanelAreRelayedToTheProgrammer) {
    const TDispositivo d = painel();
    ASSERT_TRUE(d.IsZentraOrVorsanoFamily());
    for (quint8 tipo : {0x95, 0xA4, 0x99}) {
        const QByteArray m = QByteArray(1, char(tipo)) + QByteArray("\x01\x02", 2);
        EXPECT_EQ(TMensagemAntiga::StatusParaSoftware(d, m), "KRV" + d.ID_Produto().toLatin1() + m) << int(tipo);
    }
}
