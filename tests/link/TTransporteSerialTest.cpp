/*
 * Tests the serial transport by running OnLine through it to a simulated panel on a
 * pseudo-terminal, and checks how ports open or fail to. A command started with Executa moves
 * forward only inside roda, which ticks the link and steps the manual clock; its outcome reaches
 * desfechos through ComandoConcluido. The cable tests open the port before they start a command.
 */
#include <gtest/gtest.h>

#include "LinhaSerial.h"
#include "PainelNoCabo.h"
#include "link/ConectaPorTelefone.h"
#include "link/OnLine.h"
#include "link/TTransporteSerial.h"
#include "platform/ManualClock.h"

using namespace enlace;

// This macro has to stand outside any namespace, hence the fully qualified type name.
Q_DECLARE_METATYPE(enlace::TDesfecho)

namespace {

// A panel on the programmer's cable: each frame it takes is answered in one
// write followed by the byte the panel sends after a frame.
class TTransporteSerialTest : public ::testing::Test {
protected:
    TTransporteSerialTest() {
        estado.Produto = 160;
        estado.VersaoParametro = 0x35;
        transporte.Estado = {.cabo = true, .conectado = true, .modemComandos = false};
        transporte.defineContexto({160, 0x35});
        online =
            std::make_unique<OnLine>(clock, tempos, estado, transporte, TModoEnlace{.cabo = true, .conectado = true});
        QObject::connect(online.get(), &OnLine::ComandoConcluido, [this](quint8, TDesfecho d) { desfechos << d; });
    }

    // Runs until the link has no further deadline, or for 2000 rounds at most, so a link that
    // never settles fails the test's checks instead of hanging it.
    void roda() {
        for (int i = 0; i < 2000 && online->msAteProximo(); ++i) {
            testsupport::pause(2);
            if (const auto ms = online->msAteProximo(); ms && *ms > 0 && transporte.Porta().Aberta()) {
                // Replies come in real time; only pauses between sends are skipped.
                if (*ms <= tempos.pausaEnvioMs) clock.advanceMs(*ms);
            }
            online->tick();
        }
    }

    // The order of declaration matters: porta takes its map from linha, transporte takes clock,
    // tempos and porta, and painel and travaReset are references into cabo.
    platform::ManualClock clock;
    TTemposEnlace tempos;
    TEstadoProgramacao estado;
    PainelNoCabo cabo{160, 0x35};
    sim::SimPainelProgramacao& painel = cabo.painel;
    bool& travaReset = cabo.travaReset;
    LinhaSerial linha{[this](const QByteArray& b) { return cabo.responde(b); }};
    TPortaSerial porta{linha.mapa};
    TTransporteSerial transporte{clock, tempos, porta};
    std::unique_ptr<OnLine> online;
    QList<TDesfecho> desfechos;
};

}  // namespace

TEST_F(TTransporteSerialTest, CableReadsBlocksAndWritesAPage) {
    ASSERT_TRUE(porta.Abre(1, VelocidadeCabo(160))) << porta.Erro().toStdString();
    estado.BlocosTransferir[10] = 1;  // blocks 10 and 11
    ASSERT_TRUE(online->Executa(0x88));
    roda();
    ASSERT_EQ(desfechos, QList<TDesfecho>{TDesfecho::Respondido});
    for (int i = 10 * 24; i < 12 * 24; ++i) ASSERT_EQ(estado.MatrizPainel[i], painel.imagem[i]) << i;

    // Without this the blocks of the read would still be marked and the write would cover them as
    // well.
    estado.LimpaBlocosTransferir();
    estado.MatrizPC.fill(0x5A);
    for (int b : {20, 21}) estado.BlocosTransferir[b] = 1;
    ASSERT_TRUE(online->Executa(0xCA));
    roda();
    EXPECT_EQ(desfechos.last(), TDesfecho::Respondido);
    EXPECT_EQ(painel.imagem[20 * 24], 0x5A);
    // Bytes 480 and 527 are the first and last of blocks 20 and 21, so both ends of the written
    // page are checked.
    EXPECT_EQ(painel.imagem[21 * 24 + 23], 0x5A);
    EXPECT_FALSE(transporte.TravaReset);
}

// The lock answer ends the command as refused, not as answered, and the transport's own flag tells
// this cause from other refusals.
TEST_F(TTransporteSerialTest, ResetLockAnswerRefusesAndIsMarked) {
    ASSERT_TRUE(porta.Abre(1, VelocidadeCabo(4)));
    travaReset = true;
    estado.BlocosTransferir[0] = 1;
    ASSERT_TRUE(online->Executa(0x88));
    roda();
    EXPECT_EQ(desfechos, QList<TDesfecho>{TDesfecho::Recusado});
    EXPECT_TRUE(transporte.TravaReset);
}

TEST_F(TTransporteSerialTest, PortThatDoesNotExistIsRefusedWithItsReason) {
    TPortaSerial ausente({{2, "/dev/nao-existe"}});
    EXPECT_FALSE(ausente.Abre(2, kVelocidadeModem));
    EXPECT_FALSE(ausente.Erro().isEmpty());
    EXPECT_FALSE(ausente.Aberta());
}

// An empty result means the port opened; otherwise the result holds the message to show. The last
// argument picks its form: with true the reason is the caption, with false the caption is empty
// and the reason starts the text.
TEST(ConectaPorTelefoneTest, OpensTheModemPortOrSaysWhy) {
    LinhaSerial linha([](const QByteArray&) { return QList<QByteArray>{}; });
    TPortaSerial porta({{1, linha.pty.dispositivo()}, {7, "/dev/nao-existe"}});
    EXPECT_FALSE(ConectaPorTelefone(porta, 1, true));
    EXPECT_TRUE(porta.Aberta());
    const auto painel = ConectaPorTelefone(porta, 7, true);
    ASSERT_TRUE(painel);
    EXPECT_EQ(painel->legenda, "Porta serial inválida!");
    const auto lk70 = ConectaPorTelefone(porta, 7, false);
    ASSERT_TRUE(lk70);
    EXPECT_TRUE(lk70->legenda.isEmpty());
    EXPECT_TRUE(lk70->texto.startsWith("Porta serial configurada inválida!"));
    EXPECT_TRUE(BotaoCallback("Conectar por Callback"));
    EXPECT_FALSE(BotaoCallback("Conectar"));
}
