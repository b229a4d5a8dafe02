#include <gtest/gtest.h>

#include "LinhaSerial.h"
#include "link/TDepuracaoEnlace.h"
#include "link/TPortaSerial.h"
#include "link/TTransporteSerial.h"
#include "platform/ManualClock.h"
#include "programmer/modules/TEnlaceTelefoneLK70.h"
#include "sim/SimLK70.h"
#include "sim/SimModem.h"
#include "support/Wait.h"

using namespace programador;
using testsupport::waitUntil;

namespace {

// The telephone link over a pseudo-terminal to a simulated modem whose call
// is up, with a simulated LK70 behind it, on a manual clock.
class TelefoneLK70 : public ::testing::Test {
protected:
    TelefoneLK70() {
        EXPECT_TRUE(porta.Abre(1, enlace::kVelocidadeModem));
        modem.conecta();
        transporte.Estado = {.cabo = false, .conectado = true, .modemComandos = false};
        QObject::connect(&enlace, &TEnlaceTelefoneLK70::erroConexao, [this](int c) { erros << c; });
        QObject::connect(&enlace, &TEnlaceTelefoneLK70::fimAguarde, [this] { ++fimAguarde; });
        QObject::connect(&enlace, &TEnlaceTelefoneLK70::fim, [this] { ++fins; });
    }
    // The wait after the last send runs out.
    void esgotaEspera() {
        clock.advanceMs(*enlace.msAteProximo());
        enlace.tick();
    }
    void aguarda(const std::function<bool()>& condicao) { ASSERT_TRUE(waitUntil(condicao, 5000)); }

    platform::ManualClock clock;
    enlace::TTemposEnlace tempos;
    sim::SimLK70 lk70;
    sim::SimModem modem{lk70};
    LinhaSerial linha{[this](const QByteArray& b) { return modem.recebe(b); }};
    enlace::TPortaSerial porta{linha.mapa};
    enlace::TTransporteSerial transporte{clock, tempos, porta};
    TEditorLK70 editor;
    TEnlaceTelefoneLK70 enlace{clock, transporte, editor, tempos.tempoRespostaMs, false};
    QList<int> erros;
    int fimAguarde = 0;
    int fins = 0;
};

}  // namespace

TEST_F(TelefoneLK70, LeituraEEscritaRespondidas) {
    lk70.modelo = sim::SimLK70::kModeloKesli;
    editor.DefineModelo(true);
    ASSERT_TRUE(enlace.Le());
    EXPECT_FALSE(enlace.Escreve()) << "one exchange at a time";
    aguarda([&] { return enlace.Comando() == 0; });
    EXPECT_EQ(editor.MatrizModulo(), lk70.programacao());
    EXPECT_EQ(enlace.Envios(), 1);
    editor.Motor().altera("EdtTmpPGM", 77);
    ASSERT_TRUE(enlace.Escreve());
    aguarda([&] { return enlace.Comando() == 0; });
    EXPECT_EQ(lk70.escritas, 1);
    EXPECT_EQ(lk70.programacao(), editor.Matriz());
    EXPECT_EQ(fimAguarde, 2);
    EXPECT_TRUE(erros.isEmpty());
    EXPECT_TRUE(enlace.Ligado());
}

// No answer: seven sends 10 s apart, then error 22 and the link's end.
TEST_F(TelefoneLK70, SemRespostaSeteEnviosEErro22) {
    lk70.mudo = true;
    ASSERT_TRUE(enlace.Le());
    for (int n = 1; n <= TEnlaceTelefoneLK70::kEnvios; ++n) {
        aguarda([&] { return lk70.leituras == n; });
        EXPECT_TRUE(erros.isEmpty()) << n;
        esgotaEspera();
    }
    EXPECT_EQ(erros, QList<int>{22});
    EXPECT_EQ(fins, 1);
    EXPECT_FALSE(enlace.Ligado());
    EXPECT_EQ(clock.elapsedMs(), 7 * 10000);
    EXPECT_EQ(lk70.leituras, 7);
}

// The answer to the seventh send counts like any other.
TEST_F(TelefoneLK70, RespostaNaSetimaEsperaETomada) {
    lk70.descartar = 6;
    ASSERT_TRUE(enlace.Le());
    for (int n = 1; n < TEnlaceTelefoneLK70::kEnvios; ++n) {
        aguarda([&] { return lk70.leituras == n; });
        esgotaEspera();
    }
    aguarda([&] { return enlace.Comando() == 0; });
    EXPECT_TRUE(erros.isEmpty());
    EXPECT_EQ(enlace.Envios(), 7);
    EXPECT_EQ(editor.MatrizModulo(), lk70.programacao());
}

// Answers that fail their check send again at once and end within the count;
// short answers wait out each wait.
TEST_F(TelefoneLK70, RespostasErradasTerminamNaContagem) {
    lk70.corromper = true;
    ASSERT_TRUE(enlace.Le());
    aguarda([&] { return !enlace.Ligado(); });
    EXPECT_EQ(lk70.leituras, 7);
    EXPECT_EQ(erros, QList<int>{22});
    EXPECT_EQ(clock.elapsedMs(), 0);
}

TEST_F(TelefoneLK70, RespostasCurtasTerminamNaContagem) {
    lk70.encurtar = 1;
    ASSERT_TRUE(enlace.Le());
    for (int n = 1; n <= TEnlaceTelefoneLK70::kEnvios; ++n) {
        aguarda([&] { return lk70.leituras == n; });
        esgotaEspera();
    }
    EXPECT_EQ(erros, QList<int>{22});
    EXPECT_FALSE(enlace.Ligado());
}

// The progress window's close stops the read silently; the keep-alive goes
// on every 10 s.
TEST_F(TelefoneLK70, AbortarParaSemMensagemEOKeepAliveContinua) {
    lk70.mudo = true;
    ASSERT_TRUE(enlace.Le());
    aguarda([&] { return lk70.leituras == 1; });
    clock.advanceMs(4000);
    enlace.Aborta();
    EXPECT_EQ(enlace.Comando(), 0);
    EXPECT_EQ(fimAguarde, 1);
    EXPECT_TRUE(erros.isEmpty());
    EXPECT_TRUE(enlace.Ligado());
    lk70.mudo = false;
    for (int n = 1; n <= 2; ++n) {
        EXPECT_EQ(enlace.msAteProximo(), 10000);
        esgotaEspera();
        aguarda([&] { return lk70.saudacoesTelefone == n; });
    }
    EXPECT_EQ(lk70.leituras, 1);
    EXPECT_EQ(fins, 0);
}

// The master password the greeting answer carries stays out of the debug log.
TEST(DepuracaoLK70, SenhaDaSaudacaoMascarada) {
    platform::ManualClock clock;
    enlace::TDepuracaoEnlace depuracao(clock);
    for (char modelo : {char(0xBB), char(0x13)}) {
        const QStringList linhas = depuracao.Recebido(QByteArray("KRV") + modelo + "\x93\x75");
        EXPECT_FALSE(linhas.join(' ').contains("[93] [75]")) << linhas.join('|').toStdString();
        EXPECT_TRUE(linhas.join(' ').contains("[2A] [2A]"));
    }
    EXPECT_TRUE(depuracao.Recebido("KRV^").join(' ').contains("[5E]"));
}
