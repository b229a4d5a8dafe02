#include <gtest/gtest.h>

#include "RecordingSoundPlayer.h"
#include "console/TAlarmeDeFalhas.h"

using namespace console;

namespace {

using I = TIndicador;
using F = TFigura;

class TAlarmeDeFalhasTest : public ::testing::Test {
protected:
    TAlarmeDeFalhasTest() {
        config.setAlarme_disp_pendente_ativado(true);
        config.setAlarme_falha_internet_ativado(true);
        config.setAlarme_falha_servico_ativado(true);
        config.setAlarme_falha_com_serial_ativado(true);
    }

    void tick(TFalhas falhas, bool comunicacaoAtivada = true) { alarme.Tick(falhas, config, comunicacaoAtivada, ini); }

    RecordingSoundPlayer som;
    QStringList gravacoes;  // STATUS.FALHA_INTERNET as written
    bool gravacaoFalha = false;
    int reconexoes = 0;
    dados::TConfiguracoes config;
    dados::TConfigArquivoIni ini{"/dados/"};
    TAlarmeDeFalhas alarme{som,
                           {[this](bool falha) {
                                if (gravacaoFalha) return false;
                                gravacoes << (falha ? "T" : "F");
                                return true;
                            },
                            [this] { ++reconexoes; }}};
};

}  // namespace

// Each indicator shows its failure picture and blinks its label while its
// failure lasts, and goes back to the ok picture and a black label after.
TEST_F(TAlarmeDeFalhasTest, IndicadoresPiscamEnquantoDuraAFalha) {
    const struct {
        TFalha falha;
        I indicador;
    } casos[] = {{TFalha::fDispPendente, I::DispPendente},
                 {TFalha::fInternet, I::Internet},
                 {TFalha::fServicoRx, I::ServicoRx},
                 {TFalha::fSoftMonit, I::SoftMonit}};
    for (const auto& c : casos) {
        tick(c.falha);
        EXPECT_EQ(alarme.Estado(c.indicador), (TEstadoIndicador{F::Falha, true, false})) << int(c.indicador);
        tick(c.falha);
        EXPECT_EQ(alarme.Estado(c.indicador), (TEstadoIndicador{F::Falha, false, false}));
        tick(c.falha);
        EXPECT_TRUE(alarme.Estado(c.indicador).vermelho);
        for (const auto& outro : casos)
            if (outro.indicador != c.indicador) {
                EXPECT_EQ(alarme.Estado(outro.indicador), TEstadoIndicador{});
            }
        tick({});
        EXPECT_EQ(alarme.Estado(c.indicador), TEstadoIndicador{});
    }
}

// Every tick stops the failure sound an earlier tick started and starts it
// again while a failure with its alarm on lasts: one loop at a time.
TEST_F(TAlarmeDeFalhasTest, SomDeFalhaRecomecaACadaTickEParaSemFalha) {
    tick(TFalha::fDispPendente | TFalha::fServicoRx);
    tick(TFalha::fDispPendente);
    tick({});
    tick({});
    EXPECT_EQ(som.registro, QStringList({"builtin:loop", "stop", "builtin:loop", "stop"}));

    // A failure whose alarm is off blinks without sound.
    som.registro.clear();
    config.setAlarme_falha_servico_ativado(false);
    tick(TFalha::fServicoRx);
    EXPECT_TRUE(som.registro.isEmpty());
    EXPECT_EQ(alarme.Estado(I::ServicoRx).figura, F::Falha);

    // A sound already playing (the event sound) is not cut by the alarm.
    som.tocando = true;
    tick(TFalha::fDispPendente);
    EXPECT_TRUE(som.registro.isEmpty());
}

// Losing the internet writes "T" once, not every 500 ms; regaining it writes
// "F" once. A write that fails is tried again at the next tick.
TEST_F(TAlarmeDeFalhasTest, FalhaInternetGravadaUmaVezPorMudanca) {
    for (int i = 0; i < 5; ++i) tick(TFalha::fInternet);
    for (int i = 0; i < 5; ++i) tick({});
    EXPECT_EQ(gravacoes, QStringList({"T", "F"}));

    gravacaoFalha = true;
    tick(TFalha::fInternet);
    gravacaoFalha = false;
    tick(TFalha::fInternet);
    tick(TFalha::fInternet);
    EXPECT_EQ(gravacoes, QStringList({"T", "F", "T"}));
}

// A lost link to the receiver asks for a reconnection at every tick.
TEST_F(TAlarmeDeFalhasTest, ReceptorPerdidoPedeReconexao) {
    tick({});
    tick(TFalha::fServicoRx);
    tick(TFalha::fServicoRx);
    EXPECT_EQ(reconexoes, 2);
}

// The monitoring link switched off: the "disabled" picture and a struck-through
// black label, and no alarm for its failure.
TEST_F(TAlarmeDeFalhasTest, ComunicacaoDesativadaNaoAlarma) {
    tick(TFalha::fSoftMonit, false);
    tick(TFalha::fSoftMonit, false);
    EXPECT_EQ(alarme.Estado(I::SoftMonit), (TEstadoIndicador{F::Desabilitado, false, true}));
    EXPECT_TRUE(som.registro.isEmpty());
    tick(TFalha::fSoftMonit, true);
    EXPECT_EQ(alarme.Estado(I::SoftMonit), (TEstadoIndicador{F::Falha, true, false}));
}
