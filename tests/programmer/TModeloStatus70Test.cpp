/*
 * Checks how status replies from the panel become changes to the window's widgets. A reply is
 * given as byte positions and values, decoded by DecodificaStatus() and passed to the model, whose
 * Exibe() returns the properties to set under each widget's name. The model remembers what it
 * painted and may leave unchanged widgets out, so an absent name is a result too, and each test
 * starts with a new model. The last two tests need no reply: they cover the date check and the
 * state before one arrives.
 */
#include <gtest/gtest.h>

#include "Respostas.h"
#include "programmer/DecodificaStatus.h"
#include "programmer/TModeloStatus70.h"

using namespace programador;

namespace {

// A model and the status of a reply, applied as the window's painter does
// after each reply.
struct Monitor70 {
    TModeloStatus70 modelo;
    // Read again at each reply, so a test can change the product between two of them.
    int produto = 4;

    // Every reply is decoded on top of the initial status, not the previous one, so whatever
    // carries over from reply to reply lives in the model alone.
    TEstadoJanela resposta(std::initializer_list<std::pair<int, quint8>> bytes) {
        modelo.InvalidaCopias();
        const auto s = DecodificaStatus(RespostaStatus(33, bytes), StatusPainel::Inicial(), produto);
        EXPECT_TRUE(s);
        return modelo.Exibe(*s, produto, 0x30);
    }
};

}  // namespace

TEST(TModeloStatus70, ZonesBoxesAndDisabledZones) {
    Monitor70 m;
    // Zone 2 has its bit in byte 4 (0x03 covers zones 1 and 2) and also in byte 7 (0x02);
    // inhibited wins over open in the picture. Zone 3 has neither bit and shows closed.
    const TEstadoJanela e = m.resposta({{4, 0x03}, {7, 0x02}, {14, 0x01}, {29, 0xFE}});
    EXPECT_EQ(e["ImgZona01"].figura, "ZONA_ABERTA");
    EXPECT_EQ(e["ImgZona02"].figura, "ZONA_INIBIDA");
    EXPECT_EQ(e["ImgZona03"].figura, "ZONA_FECHADA");
    EXPECT_EQ(e["ChkBoxInbZona01"].habilitado, true);
    EXPECT_EQ(e["imgChkBoxInbZona01"].visivel, false);
    EXPECT_EQ(e["ChkBoxInbZona02"].visivel, false);
    EXPECT_EQ(e["imgChkBoxInbZona02"].visivel, true);
    EXPECT_EQ(e["pnlImgZona01"].visivel, true);
    EXPECT_EQ(e["pnlImgZona02"].visivel, false);
}

TEST(TModeloStatus70, PartitionsPGMsSirensAndConnections) {
    Monitor70 m;
    const TEstadoJanela e = m.resposta({{10, 0x1D}, {12, 0x14}, {13, 0x33}});
    EXPECT_EQ(e["ImgStatusPart1"].figura, "PARTICAO_ARMADA");
    // The leading spaces are part of the label's text and are compared exactly.
    EXPECT_EQ(e["LblStatusPart1"].texto, "       Armada");
    EXPECT_EQ(e["pngbtnArmarPartA"].habilitado, false);
    EXPECT_EQ(e["pngbtnDesarmarPartA"].habilitado, true);
    EXPECT_EQ(e["ImgStatusPart2"].figura, "PARTICAO_ARMADA");
    EXPECT_EQ(e["LblStatusPart2"].texto, "   Armada Stay");
    EXPECT_EQ(e["ImgStatusPart2"].visivel, true);
    EXPECT_EQ(e["ImgPGM1"].figura, "CONEXAO_OK");
    EXPECT_EQ(e["LblPGM1"].texto, "   Ligada");
    EXPECT_EQ(e["pngbtnDesacionaPGM1"].habilitado, true);
    // Off and disabled are different states: PGM 2 is off and can be switched on, while PGM 3 is
    // disabled, loses its picture and has its button greyed.
    EXPECT_EQ(e["ImgPGM2"].figura, "CONEXAO_PROB");
    EXPECT_EQ(e["LblPGM2"].texto, "Desligada");
    EXPECT_EQ(e["pngbtnAcionaPGM2"].habilitado, true);
    EXPECT_EQ(e["ImgPGM3"].visivel, false);
    EXPECT_EQ(e["LblPGM3"].texto, "Desabilitada");
    EXPECT_EQ(e["pngbtnAcionaPGM3"].habilitado, false);
    EXPECT_EQ(e["ImgConex1"].figura, "CONEXAO_OK");
    EXPECT_EQ(e["LblConex1"].texto, "   Ativada");
    EXPECT_EQ(e["TrkBarAtualizacao"].minimo, 6);
    EXPECT_EQ(e["LblConex2"].texto, "Desativada");
    EXPECT_EQ(e["ImgStatusSir1"].figura, "PROBLEMA");
    EXPECT_EQ(e["LblStatusSir1"].texto, "  Acionada");
    EXPECT_EQ(e["LblStatusSir2"].visivel, true);
}

TEST(TModeloStatus70, PartitionBNotInUse) {
    Monitor70 m;
    // The bits of 0x0C are also set in the 0x1D of the test above, where partition B reads as
    // armed. Here byte 13 isn't given, and B gets no figure at all, only a hidden picture and
    // disabled buttons.
    const TEstadoJanela e = m.resposta({{10, 0x0C}});
    EXPECT_EQ(e["pngbtnArmarPartB"].habilitado, false);
    EXPECT_EQ(e["pngbtnDesarmarPartB"].habilitado, false);
    EXPECT_EQ(e["ImgStatusPart2"].visivel, false);
    EXPECT_EQ(e["LblParticao2"].habilitado, false);
    EXPECT_FALSE(e["ImgStatusPart2"].figura);
    EXPECT_EQ(e["ImgStatusPart1"].figura, "PARTICAO_DESARMADA");
    EXPECT_EQ(e["LblStatusPart1"].texto, "     Desarmada");
}

TEST(TModeloStatus70, UnchangedItemsAreSkippedAndTheirButtonsLeftAlone) {
    Monitor70 m;
    m.resposta({{10, 0x01}, {11, 0x01}, {12, 0x01}});
    // The same reply again: only the items repainted at every reply come back.
    const TEstadoJanela igual = m.resposta({{10, 0x01}, {11, 0x01}, {12, 0x01}});
    // A missing entry leaves the widget as it is, so a button's state isn't overwritten by a reply
    // that brings nothing new. This holds although InvalidaCopias() runs before each reply.
    EXPECT_FALSE(igual.contains("pngbtnArmarPartA"));
    EXPECT_FALSE(igual.contains("pngbtnDesarmarPartA"));
    EXPECT_FALSE(igual.contains("ImgProb9"));
    EXPECT_FALSE(igual.contains("ImgConex1"));
    EXPECT_FALSE(igual.contains("ImgStatusSir1"));
    EXPECT_FALSE(igual.contains("ImgProbModCel"));
    EXPECT_EQ(igual["ImgProb1"].figura, "PROBLEMA");
    EXPECT_EQ(igual["ImgZona01"].figura, "ZONA_FECHADA");
    EXPECT_TRUE(igual.contains("ImgNivelBat"));
    EXPECT_TRUE(igual.contains("ImgNivelGPRS"));
    EXPECT_TRUE(igual.contains("ChkBoxInbZona01"));
    EXPECT_TRUE(igual.contains("pngbtnAcionaPGM1"));

    // Byte 11 stays the same while bytes 10 and 12 fall from 1 to 0, which brings the skipped
    // button and ImgProb9 back with their new states.
    const TEstadoJanela mudou = m.resposta({{10, 0x00}, {11, 0x01}, {12, 0x00}});
    EXPECT_EQ(mudou["pngbtnArmarPartA"].habilitado, true);
    EXPECT_EQ(mudou["ImgProb9"].figura, "OK");
}

TEST(TModeloStatus70, PartitionBInUseRepaintsBothPartitionsAtEveryReply) {
    Monitor70 m;
    m.resposta({{10, 0x01}, {13, 0x01}});
    // Same byte 10 as in the test above, where the repeated reply left this button out; byte 13
    // set to 0x01 is what makes it return.
    EXPECT_EQ(m.resposta({{10, 0x01}, {13, 0x01}})["pngbtnDesarmarPartA"].habilitado, true);
}

TEST(TModeloStatus70, BatteryAndSignal) {
    Monitor70 m;
    const TEstadoJanela e = m.resposta({{17, 159}, {18, 37}});
    EXPECT_EQ(e["ImgNivelBat"].altura, -39);
    EXPECT_EQ(e["LblNivelBateria"].texto, "60%");
    EXPECT_EQ(e["LblNivelGPRS"].texto, "25");
    EXPECT_EQ(e["ImgNivelGPRS"].figura, "nivelgprs_4");
    // The reading is still 159, which gave 60% above; bit 0x02 of byte 11 overrides it.
    EXPECT_EQ(m.resposta({{17, 159}, {11, 0x02}})["LblNivelBateria"].texto, "0%");  // battery trouble
    // For this product byte 17 is shown in volts, in another label and with a decimal comma: 175
    // gives "12,5 V".
    m.produto = 30;
    EXPECT_EQ(m.resposta({{17, 175}})["lblTensaoBat"].texto, "12,5 V");
}

TEST(TModeloStatus70, DateCheckOncePerShowing) {
    TModeloStatus70 modelo;
    // The current day is passed in, so the result doesn't depend on the computer's clock.
    const QDate hoje(2026, 12, 17);
    EXPECT_TRUE(modelo.PedeDataHora("17/12/2019 10:00:00", hoje));
    // The date is still seven years off, but this showing has already asked; NovaExibicao() allows
    // the question again.
    EXPECT_FALSE(modelo.PedeDataHora("17/12/2019 10:00:15", hoje));
    modelo.NovaExibicao();
    EXPECT_FALSE(modelo.PedeDataHora("17/12/2026 10:00:00", hoje));
    // Each date differs from today in one part only: day, month or year. A comparison that ignored
    // one of them would miss its case.
    for (const char* data : {"18/12/2026 00:00:00", "17/11/2026 00:00:00", "17/12/2025 00:00:00"}) {
        modelo.NovaExibicao();
        EXPECT_TRUE(modelo.PedeDataHora(data, hoje)) << data;
    }
}

TEST(TModeloStatus70, WhatTheWindowShowsWhenItAppears) {
    // No reply has come yet, so the battery label holds dashes in place of a level. Product 4 uses
    // the percent label; the second call, for product 5, shows the voltage label and hides the
    // percent one.
    const TEstadoJanela percent = TModeloStatus70::EstadoAoMostrar(4, 0x30, 0, false);
    EXPECT_EQ(percent["ImgNivelBat"].altura, 2);
    EXPECT_EQ(percent["LblNivelBateria"].visivel, true);
    EXPECT_EQ(percent["LblNivelBateria"].texto, "---");
    EXPECT_EQ(percent["PngBtnEnvDataHora"].habilitado, false);
    const TEstadoJanela volts = TModeloStatus70::EstadoAoMostrar(5, 0, 0x20, true);
    EXPECT_EQ(volts["lblTensaoBat"].visivel, true);
    EXPECT_EQ(volts["LblNivelBateria"].visivel, false);
    EXPECT_EQ(volts["PngBtnEnvDataHora"].habilitado, true);
}
