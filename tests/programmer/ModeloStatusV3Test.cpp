/*
 * Fills StatusPainelV3 records by hand and checks the window state that ExibeStatusV3 derives from
 * them for a given window and version; EstadoCriacaoV3 is checked for the state at creation. The
 * result maps control names to optional properties. A missing name or an unset property means that
 * nothing is asked of that control, which differs from an explicit false: comparing an unset
 * optional with false fails.
 */
#include <gtest/gtest.h>

#include "programmer/ModeloStatusV3.h"

using namespace programador;

namespace {

// Sets only the number of partitions in use; the other fields keep their defaults until a test
// fills them.
StatusPainelV3 comParticoes(quint8 quantas) {
    StatusPainelV3 s;
    s.QtdParticoes = quantas;
    return s;
}

}  // namespace

TEST(ExibeStatusV3, ZoneStateAndBypassPermission) {
    StatusPainelV3 s;
    // 0x87 and 0x07 differ only in the top bit and give the same picture. With the bit set the
    // bypass box is enabled; without it the box is disabled and imgChkBoxInbZona02 is made
    // visible.
    s.EstadoZonas[0] = 0x87;
    s.EstadoZonas[1] = 0x07;
    s.EstadoZonas[2] = 0x09;  // no picture: the zone keeps what it shows
    const TEstadoJanela e = ExibeStatusV3(s, TJanelaMonitor::Zentra32, 0x40);
    EXPECT_EQ(e["ImgZona1"].figura, "ZONA_ABERTA");
    EXPECT_EQ(e["ChkBoxInbZona01"].habilitado, true);
    EXPECT_EQ(e["ChkBoxInbZona01"].visivel, true);
    EXPECT_EQ(e["imgChkBoxInbZona01"].visivel, false);
    EXPECT_EQ(e["ImgZona2"].figura, "ZONA_ABERTA");
    EXPECT_EQ(e["ChkBoxInbZona02"].habilitado, false);
    EXPECT_EQ(e["imgChkBoxInbZona02"].visivel, true);
    EXPECT_FALSE(e["ImgZona3"].figura);
    EXPECT_TRUE(e.contains("ChkBoxInbZona32"));
    // The smaller window has no box for zone 13, so the name must be absent and not merely hidden.
    EXPECT_FALSE(ExibeStatusV3(s, TJanelaMonitor::Zentra8v3, 0x40).contains("ChkBoxInbZona13"));
}

TEST(ExibeStatusV3, PartitionPainting) {
    // The low bits select the state and 0x80 sounds the siren: 0x82 is state 2, armed, with the
    // siren on. Both armed states offer only disarming. State 4 hides the partition and disables
    // both buttons, but the siren picture is still set; its empty figura means that no picture is
    // assigned.
    const struct {
        quint8 estado;
        quint8 qtd;
        std::optional<QString> figura, sirene;
        std::optional<bool> visivel, armar, desarmar;
    } casos[] = {
        {0x01, 1, "PARTICAO_DESARMADA", "SIRENE_PARADA", true, true, false},
        {0x82, 1, "PARTICAO_ARMADA", "SIRENE_TOCANDO", true, false, true},
        {0x03, 1, "PARTICAO_ARMADA_STAY", "SIRENE_PARADA", true, false, true},
        {0x84, 1, {}, "SIRENE_TOCANDO", false, false, false},
    };
    for (const auto& c : casos) {
        // The status is built afresh for each row, so nothing carries over from the row before.
        const TEstadoJanela e = ExibeStatusV3(
            [&] {
                StatusPainelV3 s = comParticoes(c.qtd);
                s.EstadoParticoes[0] = c.estado;
                return s;
            }(),
            TJanelaMonitor::Zentra32, 0x40);
        EXPECT_EQ(e["imgStatusPart1"].figura, c.figura) << int(c.estado);
        EXPECT_EQ(e["imgSirenePart1"].figura, c.sirene) << int(c.estado);
        EXPECT_EQ(e["imgStatusPart1"].visivel, c.visivel) << int(c.estado);
        EXPECT_EQ(e["btn1ArmarPart1"].habilitado, c.armar) << int(c.estado);
        EXPECT_EQ(e["btn1DesarmarPart1"].habilitado, c.desarmar) << int(c.estado);
    }
    StatusPainelV3 s = comParticoes(1);
    s.EstadoParticoes[0] = 0x84;
    EXPECT_EQ(ExibeStatusV3(s, TJanelaMonitor::Zentra32, 0x40)["imgStatusPart1"].habilitado, false);
    // Partitions beyond those in use are not painted; a state without meaning changes nothing.
    s.EstadoParticoes = {0x05, 0x01, 0x01, 0x01};
    // The two names are absent for different reasons: slot 0 holds 0x05, which has no painting,
    // while slot 1 holds a valid 0x01 but only one partition is in use.
    const TEstadoJanela e = ExibeStatusV3(s, TJanelaMonitor::Zentra32, 0x40);
    EXPECT_FALSE(e.contains("imgStatusPart1"));
    EXPECT_FALSE(e.contains("imgStatusPart2"));
}

TEST(ExibeStatusV3, ElectricFence) {
    // The fence uses the controls numbered 9, whatever the number of partitions. State 1 offers
    // arming and state 2 disarming, but version 0x40 also wants presente to be 2: the pair 1, 1 is
    // refused at 0x40 and accepted at 0x34.
    const struct {
        quint8 presente, estado, versao;
        bool armar, desarmar;
    } casos[] = {
        {1, 1, 0x40, false, false},  // present, not commandable
        {2, 1, 0x40, true, false},
        {1, 1, 0x34, true, false},  // older versions arm it freely
        {2, 2, 0x40, false, true},
    };
    for (const auto& c : casos) {
        StatusPainelV3 s = comParticoes(2);
        s.EletrificadorPresente = c.presente;
        s.EstadoEletrificador = c.estado;
        const TEstadoJanela e = ExibeStatusV3(s, TJanelaMonitor::Zentra20v3, c.versao);
        EXPECT_EQ(e["imgStatusPart9"].visivel, true);
        EXPECT_EQ(e["btn1ArmarPart9"].habilitado, c.armar) << int(c.presente) << int(c.versao);
        EXPECT_EQ(e["btn1DesarmarPart9"].habilitado, c.desarmar) << int(c.presente) << int(c.versao);
    }
    StatusPainelV3 s = comParticoes(2);
    // A state without a fence present must not bring the controls up. They are explicitly hidden
    // and disabled, and no picture is chosen.
    s.EstadoEletrificador = 1;
    const TEstadoJanela semCerca = ExibeStatusV3(s, TJanelaMonitor::Zentra32, 0x40);
    EXPECT_EQ(semCerca["imgStatusPart9"].visivel, false);
    EXPECT_EQ(semCerca["imgSirenePart9"].visivel, false);
    EXPECT_EQ(semCerca["btn1ArmarPart9"].habilitado, false);
    EXPECT_FALSE(semCerca["imgStatusPart9"].figura);
    // Even a commandable fence adds no entry in a window that lacks these controls.
    s.EletrificadorPresente = 2;
    EXPECT_FALSE(ExibeStatusV3(s, TJanelaMonitor::Zentra8v3, 0x40).contains("btn1ArmarPart9"));
}

TEST(ExibeStatusV3, PGMsTroublesSignalAndTexts) {
    StatusPainelV3 s;
    // The low nibble holds the outputs and the high nibble the permissions: 0x31 has bit 0 for PGM
    // 1 on, and bits 4 and 5 allowing commands to PGMs 1 and 2. A commandable PGM gets only the
    // button that changes its state.
    s.PGMs = 0x31;  // PGM 1 on and commandable, PGM 2 off and commandable, 3 and 4 not commandable
    s.Problemas = {0x02, 0xC0, 0x00, 0x04};
    // This reading is shown as "00" with the lowest picture, not as 99 or 153.
    s.NivelSinal = 0x99;
    // Shown as "12,5 V", with a decimal comma.
    s.NivelBateria = 175;
    s.TipoConexaoIP1 = 7;
    s.TipoConexaoIP2 = 40;
    const TEstadoJanela e = ExibeStatusV3(s, TJanelaMonitor::Zentra32, 0x40);
    EXPECT_EQ(e["ImgPGM1"].figura, "CONEXAO_OK");
    EXPECT_EQ(e["btn1DesacionaPGM1"].habilitado, true);
    EXPECT_EQ(e["btn1AcionaPGM1"].habilitado, false);
    EXPECT_EQ(e["ImgPGM2"].figura, "CONEXAO_PROB");
    EXPECT_EQ(e["btn1AcionaPGM2"].habilitado, true);
    EXPECT_EQ(e["btn1AcionaPGM3"].habilitado, false);
    EXPECT_EQ(e["btn1DesacionaPGM3"].habilitado, false);
    EXPECT_EQ(e["ImgProbSupervisao_Sensor_Sem_Fio"].figura, "PROBLEMA");
    EXPECT_EQ(e["ImgProbAC"].figura, "PROBLEMA");
    EXPECT_EQ(e["ImgEMAIL"].figura, "PROBLEMA");
    EXPECT_EQ(e["ImgProbSMS"].figura, "OK");
    EXPECT_EQ(e["lblNivelGPRS"].texto, "00");
    EXPECT_EQ(e["imgGPRS"].figura, "nivelgprs_0");
    EXPECT_EQ(e["lblTensaoBat"].texto, "12,5 V");  // both power troubles: the reading is still shown
    EXPECT_EQ(e["lblTipoDaConexaoIP1"].texto, "Ethernet");
    EXPECT_FALSE(e.contains("lblTipoConexaoIP2"));

    // The same status in other windows: entries are made only for the controls each window has,
    // even when the trouble bit is set.
    const TEstadoJanela v3 = ExibeStatusV3(s, TJanelaMonitor::Zentra20v3, 0x40);
    EXPECT_FALSE(v3.contains("ImgProbSupervisao_Sensor_Sem_Fio"));
    EXPECT_FALSE(v3.contains("ImgProbRedeACTeclado"));
    EXPECT_FALSE(ExibeStatusV3(s, TJanelaMonitor::Zentra8v3, 0x40).contains("ImgPGM1"));
}

// The fence flag is written to all five controls in both cases, so a window without the fence gets
// an explicit false. The battery image height does not depend on the flag.
TEST(EstadoCriacaoV3, FenceControlsFollowTheVersion) {
    for (bool comCerca : {true, false}) {
        const TEstadoJanela e = EstadoCriacaoV3(TJanelaMonitor::Zentra32, comCerca);
        for (const char* nome :
             {"lblStatusPart9", "imgStatusPart9", "imgSirenePart9", "btn1ArmarPart9", "btn1DesarmarPart9"}) {
            EXPECT_EQ(e[nome].visivel, comCerca) << nome;
            EXPECT_EQ(e[nome].habilitado, comCerca) << nome;
        }
        EXPECT_EQ(e["ImgNivelBat"].altura, -2);
    }
    // Asking for the fence does not add it to a window that has no place for it.
    EXPECT_FALSE(EstadoCriacaoV3(TJanelaMonitor::Zentra8v3, true).contains("btn1ArmarPart9"));
}
