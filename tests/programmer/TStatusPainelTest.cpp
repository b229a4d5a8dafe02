/*
 * Feeds hand-built replies to a status decoder and checks both the decoded values and the signals
 * raised. The decoder works on the caller's estado, writing the panel version back into it, so
 * estado is declared first and outlives the decoder. Decoded values stay until a later reply or a
 * restart replaces them.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "Respostas.h"
#include "programmer/TStatusPainel.h"

using namespace programador;

TEST(TStatusPainel, SeventyBlockRepliesSignalOnlyWhenDecoded) {
    enlace::TEstadoProgramacao estado;
    estado.Produto = 4;
    TStatusPainel status(estado);
    QSignalSpy recebida(&status, &TStatusPainel::RespostaRecebida), mudou(&status, &TStatusPainel::StatusMudou);

    status.DecodificaStatus70(RespostaStatus(33, {{12, 0x40}}));
    EXPECT_EQ(status.MarcaTamanhoSenha(), "P");
    status.DecodificaStatus70(RespostaStatus(20, {{12, 0x00}}));  // short: nothing changes
    EXPECT_EQ(status.MarcaTamanhoSenha(), "P");
    // Reception and change are counted apart: the short reply still raises the first signal,
    // giving 2, but not the second, which stays at 1.
    EXPECT_EQ(recebida.count(), 2);
    EXPECT_EQ(mudou.count(), 1);
    status.DecodificaStatus70(RespostaStatus(33));
    EXPECT_EQ(status.MarcaTamanhoSenha(), "O");
}

TEST(TStatusPainel, EveryHundredFortySevenBlockReplyAsksForARepaint) {
    enlace::TEstadoProgramacao estado;
    estado.Produto = 160;
    estado.VersaoParametro = 0x40;
    TStatusPainel status(estado);
    QSignalSpy mudou(&status, &TStatusPainel::StatusV3Mudou);

    QByteArray outra = RespostaStatus(69, {{12, 160}});
    // Both replies in this test hold 160 at 12, yet with 0x88 here the battery level stays 0,
    // while the repaint signal still fires.
    outra[3] = char(0x88);
    status.DecodificaStatus147(outra);
    EXPECT_EQ(mudou.count(), 1);
    EXPECT_EQ(status.StatusV3().NivelBateria, 0);
    EXPECT_EQ(estado.VersaoPainel, 0x40);  // the command line's version when the device's is 0

    status.DecodificaStatus147(RespostaStatus(69, {{12, 160}, {67, 2}}));
    EXPECT_EQ(mudou.count(), 2);
    EXPECT_EQ(status.StatusV3().NivelBateria, 160);
}

TEST(TStatusPainel, RestartForgetsAnEarlierPanel) {
    enlace::TEstadoProgramacao estado;
    TStatusPainel status(estado);
    status.DecodificaStatus147(RespostaStatus(69, {{66, 1}, {67, 2}}));
    status.DecodificaStatus70(RespostaStatus(33, {{12, 0x40}}));
    // Both decoders run first, so the restart has to clear the state of each.
    status.Reinicia();
    EXPECT_EQ(status.StatusV3().EletrificadorPresente, 0);
    EXPECT_EQ(status.StatusV3().EstadoEletrificador, 0);
    EXPECT_EQ(status.Status().Zonas, QString(20, u'D'));
    EXPECT_EQ(status.MarcaTamanhoSenha(), "D");
}
