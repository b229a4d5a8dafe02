/*
 * Checks what is shown for the signal and battery readings: captions, figure names and gauge
 * heights. The battery takes two steps: window, product and version choose a range, then the raw
 * reading is placed in it as a percentage or a voltage.
 */
#include <gtest/gtest.h>

#include "programmer/FigurasStatus.h"
#include "programmer/MedidorBateria.h"

using namespace programador;

TEST(FigurasStatus, SignalCaptionAndSteps) {
    // The caption is the level in two hex digits, so 22 shows "16". The pairs 8 and 9, 22 and 23,
    // 36 and 37, 49 and 50 sit on either side of a step; 50 falls back to figure 0 but keeps its
    // caption, while 0x99 shows "00".
    const struct {
        quint8 nivel;
        const char* texto;
        const char* figura;
    } casos[] = {
        {0x99, "00", "nivelgprs_0"}, {0, "00", "nivelgprs_0"},  {1, "01", "nivelgprs_1"},  {8, "08", "nivelgprs_1"},
        {9, "09", "nivelgprs_2"},    {22, "16", "nivelgprs_2"}, {23, "17", "nivelgprs_3"}, {36, "24", "nivelgprs_3"},
        {37, "25", "nivelgprs_4"},   {49, "31", "nivelgprs_4"}, {50, "32", "nivelgprs_0"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(TextoSinal(c.nivel), c.texto) << int(c.nivel);
        EXPECT_EQ(FiguraSinal(c.nivel), c.figura) << int(c.nivel);
    }
}

TEST(FigurasStatus, BatteryRangeByWindowProductAndVersion) {
    // Product 5 appears twice because its version decides: 0x14 gives a percentage range and 0x20
    // a voltage range.
    const struct {
        TJanelaMonitor janela;
        int produto;
        quint8 versao;
        int lo, hi;
        bool volts;
    } casos[] = {
        {TJanelaMonitor::Zentra20, 4, 0x30, 135, 175, false},   {TJanelaMonitor::Zentra20, 5, 0x14, 130, 158, false},
        {TJanelaMonitor::Zentra20, 6, 0x15, 44, 124, false},    {TJanelaMonitor::Zentra20, 5, 0x20, 147, 182, true},
        {TJanelaMonitor::Zentra20, 30, 0x00, 147, 182, true},   {TJanelaMonitor::Zentra20, 43, 0x00, 147, 182, true},
        {TJanelaMonitor::Zentra8v3, 162, 0x00, 147, 182, true},
    };
    for (const auto& c : casos) {
        const TFaixaBateria f = FaixaBateria(c.janela, c.produto, c.versao);
        EXPECT_EQ(f.lo, c.lo) << c.produto;
        EXPECT_EQ(f.hi, c.hi) << c.produto;
        EXPECT_EQ(f.volts, c.volts) << c.produto;
    }
}

TEST(FigurasStatus, BatteryGaugeAndCaption) {
    // Heights inside the range follow 2 minus the filled part of 69. For 159, 24 / 40 is 60 %,
    // 41.4 fills 41, and 2 - 41 is -39. Readings above it stop at -69, or -73 for z32; those below
    // rest at 2.
    const TFaixaBateria percent{135, 175, false}, volts{147, 182, true};
    const auto z20 = TJanelaMonitor::Zentra20, z32 = TJanelaMonitor::Zentra32;
    const struct {
        quint8 r;
        TJanelaMonitor janela;
        TFaixaBateria faixa;
        // With bateria set and rede clear the gauge is empty and a voltage gives way to "---",
        // whatever the reading.
        bool bateria, rede;
        int altura;
        const char* rotulo;
        // Voltages are the reading over 14: 175 gives 12,5 and 10 gives 0.71, written ",7 V"
        // without a leading zero.
        const char* texto;
    } casos[] = {
        {159, z20, percent, false, false, -39, "LblNivelBateria", "60%"},
        {155, z20, percent, false, false, -32, "LblNivelBateria", "50%"},  // 34.5 fills 34
        {136, z20, percent, false, false, 0, "LblNivelBateria", "2%"},     // 2.5 % shows 2
        {159, z20, percent, true, false, 2, "LblNivelBateria", "0%"},
        {120, z20, percent, false, false, 2, "LblNivelBateria", "0%"},
        {176, z20, percent, false, false, -69, "LblNivelBateria", "100%"},
        {175, z20, volts, false, false, -53, "lblTensaoBat", "12,5 V"},
        {190, z20, volts, false, false, -69, "lblTensaoBat", "13,6 V"},
        {190, z32, volts, false, false, -73, "lblTensaoBat", "13,6 V"},
        {100, z32, volts, false, false, 2, "lblTensaoBat", "7,1 V"},
        {100, z32, volts, true, true, 2, "lblTensaoBat", "7,1 V"},
        {10, z32, volts, true, true, 2, "lblTensaoBat", "---"},  // 147-block: not above 1 V
        {10, z20, volts, true, true, 2, "lblTensaoBat", ",7 V"},
        {100, z32, volts, true, false, 2, "lblTensaoBat", "---"},
        {190, z20, volts, true, false, 2, "lblTensaoBat", "---"},
    };
    for (const auto& c : casos) {
        const TLeituraBateria b = LeBateria(c.r, c.janela, c.faixa, c.bateria, c.rede);
        EXPECT_EQ(b.altura, c.altura) << int(c.r);
        EXPECT_EQ(b.rotulo, c.rotulo) << int(c.r);
        EXPECT_EQ(b.texto, c.texto) << int(c.r);
    }
    // 168 / 14 is exactly 12, so no comma or decimal is written.
    EXPECT_EQ(TextoTensao(168), "12 V");
}
