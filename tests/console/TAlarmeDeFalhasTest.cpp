#include <gtest/gtest.h>

#include <QDir>

#include "RecordingSoundPlayer.h"
#include "console/TAlarmeDeFalhas.h"
#include "platform/ProcessSoundPlayer.h"
#include "support/TocadorSubstituto.h"
#include "support/Wait.h"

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
                 {TFalha::fSoftMonit, I::SoftMonit},
                 {TFalha::fBancoDados, I::BancoDados}};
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

// The failure sound is one loop, started once while failures with their
// alarm on last (one after the other too), and stopped when none is left.
TEST_F(TAlarmeDeFalhasTest, SomDeFalhaTocaUmaVezEnquantoDuraAFalha) {
    tick(TFalha::fDispPendente | TFalha::fServicoRx);
    tick(TFalha::fDispPendente);
    tick(TFalha::fInternet);
    tick({});
    tick({});
    EXPECT_EQ(som.registro, QStringList({"builtin:loop", "stop"}));

    // The database away sounds as the receiving service's failure does.
    som.registro.clear();
    tick(TFalha::fBancoDados);
    tick({});
    EXPECT_EQ(som.registro, QStringList({"builtin:loop", "stop"}));

    // A failure whose alarm is off blinks without sound.
    som.registro.clear();
    config.setAlarme_falha_servico_ativado(false);
    tick(TFalha::fServicoRx | TFalha::fBancoDados);
    EXPECT_TRUE(som.registro.isEmpty());
    EXPECT_EQ(alarme.Estado(I::ServicoRx).figura, F::Falha);
    EXPECT_EQ(alarme.Estado(I::BancoDados).figura, F::Falha);

    // A sound already playing (the event sound) is not cut by the alarm; the
    // loop starts once it has ended.
    som.tocando = true;
    tick(TFalha::fDispPendente);
    EXPECT_TRUE(som.registro.isEmpty());
    som.tocando = false;
    tick(TFalha::fDispPendente);
    EXPECT_EQ(som.registro, QStringList({"builtin:loop"}));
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

// With the real player: an alarm that lasts for many ticks is one player
// process, ended at the first tick without a failure.
TEST_F(TAlarmeDeFalhasTest, UmTocadorEnquantoDuraOAlarme) {
    testsupport::TocadorSubstituto tocador(testsupport::TocadorSubstituto::Modo::Toca);
    QStringList log;
    platform::ProcessSoundPlayer tocando(tocador.programa(), [&](const QString& l) { log << l; });
    TAlarmeDeFalhas comSom(tocando, {});
    for (int i = 0; i < 20; ++i) {
        comSom.Tick(TFalha::fServicoRx, config, true, ini);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return tocador.recebido().size() > 10000; }));
    const QStringList inicios = tocador.inicios();
    ASSERT_EQ(inicios.size(), 1);
    comSom.Tick({}, config, true, ini);
    EXPECT_FALSE(tocando.isPlaying());
    EXPECT_TRUE(testsupport::waitUntil([&] { return !QDir("/proc/" + inicios[0]).exists(); }));
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
}
