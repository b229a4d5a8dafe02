#include <gtest/gtest.h>

#include "JanelasFalsas.h"
#include "LinhaSerial.h"
#include "PainelNoCabo.h"
#include "data/TAcessoBD.h"
#include "link/TDM.h"
#include "link/TTransporteDM.h"
#include "link/TTransporteRelay.h"
#include "link/TTransporteSerial.h"
#include "support/TestDatabase.h"

using namespace enlace;
using testsupport::TestDatabase;
using testsupport::waitUntil;

namespace {

// Changes the panel's answers to the n-th frame (from 0) before they go on the line.
using Alteracao = std::function<void(int, QList<QByteArray>&)>;

// The data module on a programmer's cable to the simulated panel, over a
// pseudo-terminal, its waits shortened.
class CaboDoDM {
public:
    explicit CaboDoDM(Alteracao altera = {}) : m_altera(std::move(altera)) {
        dm.Tempos.pausaEnvioMs = 20;
        dm.Tempos.tempoRespostaMs = 400;
        dm.Tempos.intervaloReenvioMs = 500;
        dm.Produto = 160;
        dm.VersaoParametro = 0x35;
        dm.DefineMapaPortas(linha.mapa);
    }

    // Opens the cable and reads blocks 10 and 11 through the data module's
    // way out; the command's outcome.
    std::optional<TDesfecho> leBlocos() {
        dm.VelocidadeCabo = VelocidadeCabo(160);
        if (!dm.ConectaCabo(1)) return std::nullopt;
        dm.Transporte().defineContexto({160, 0x35});
        OnLine online(platform::Clock::system(), dm.Tempos, dm, dm.Transporte(), dm.ModoEnlace());
        dm.LigaOnLine(online);
        std::optional<TDesfecho> desfecho;
        QObject::connect(&online, &OnLine::ComandoConcluido, [&](quint8, TDesfecho d) { desfecho = d; });
        dm.BlocosTransferir[10] = 1;
        if (!online.Executa(0x88)) return std::nullopt;
        waitUntil([&] { return desfecho.has_value(); });
        return desfecho;
    }

    TestDatabase banco{TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{banco.open("krv2")};
    TJanelasFalsas janelas;
    TDM dm{acesso, janelas};
    PainelNoCabo cabo{160, 0x35};

private:
    Alteracao m_altera;
    int m_quadros = 0;

public:
    LinhaSerial linha{[this](const QByteArray& b) {
        QList<QByteArray> saida = cabo.responde(b);
        if (!saida.isEmpty() && m_altera) m_altera(m_quadros++, saida);
        return saida;
    }};
};

}  // namespace

// With the port open and the device not on line through the receiving
// program, the data module's frames take the serial line, and the line's
// flags are the data module's own.
TEST(TDMSerialTest, CableLinkReadsBlocksThroughTheDataModule) {
    CaboDoDM c;
    TTransporteRelay relay(platform::Clock::system(), c.dm.Tempos, {});
    c.dm.LigaRelay(relay);
    ASSERT_EQ(c.leBlocos(), TDesfecho::Respondido);
    for (int i = 10 * 24; i < 12 * 24; ++i) ASSERT_EQ(c.dm.MatrizPainel[i], c.cabo.painel.imagem[i]) << i;
    auto& via = static_cast<TTransporteDM&>(c.dm.Transporte());
    EXPECT_EQ(via.Escolhido(), &c.dm.Serial());
    EXPECT_TRUE(c.dm.Serial().Estado.cabo);
    EXPECT_FALSE(c.dm.Serial().Estado.modemComandos);
    c.dm.DesconectaCabo();
    EXPECT_EQ(via.Escolhido(), nullptr) << "no way open: frames are dropped";
    EXPECT_FALSE(c.dm.ModoCabo);
    EXPECT_FALSE(c.dm.Serial().Estado.conectado);
}

// The debug counters after an answered read, a resend after a silent wait,
// a reply whose check byte fails (ignored, so its wait runs out too), and a
// busy reply (sent again after the resend spacing).
TEST(TDMSerialTest, DebugCountersFollowRepliesTimeOutsAndCheckBytes) {
    struct Caso {
        const char* nome;
        Alteracao altera;
        int enviados, corretos, timeouts, checks, ocupados = 0;
    };
    const Caso casos[] = {
        {"answered", [](int, QList<QByteArray>&) {}, 1, 1, 0, 0},
        {"first frame unanswered",
         [](int n, QList<QByteArray>& s) {
             if (n == 0) s.clear();
         },
         2, 1, 1, 0},
        {"first reply's check byte wrong",
         [](int n, QList<QByteArray>& s) {
             if (n == 0) s[0][s[0].size() - 2] = char(s[0][s[0].size() - 2] ^ 0x01);
         },
         2, 1, 1, 1},
        {"first reply busy",
         [](int n, QList<QByteArray>& s) {
             if (n == 0) s = {QByteArray("KRV\xAA\xAA\r")};
         },
         2, 1, 0, 0, 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        CaboDoDM c(caso.altera);
        ASSERT_EQ(c.leBlocos(), TDesfecho::Respondido);
        const TDepuracaoEnlace& d = c.dm.Depuracao;
        EXPECT_EQ(d.Enviados, caso.enviados);
        EXPECT_EQ(d.RxCorreto, caso.corretos);
        EXPECT_EQ(d.ErroTimeout, caso.timeouts);
        EXPECT_EQ(d.ErroCheckSum, caso.checks);
        EXPECT_EQ(d.ErroTX, caso.ocupados);
    }
}

// "Lixo TX" goes in front of frames only while the debug window shows, and
// "Intervalo" holds the next send without blocking.
TEST(TDMSerialTest, JunkTextAndIntervalApplyToEachSend) {
    LinhaSerial linha([](const QByteArray&) { return QList<QByteArray>{}; });
    TestDatabase banco{TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{banco.open("krv2")};
    TJanelasFalsas janelas;
    TDM dm{acesso, janelas};
    dm.DefineMapaPortas(linha.mapa);
    ASSERT_TRUE(dm.PortaSerial().Abre(1, 19200));
    dm.ModoCabo = true;
    dm.Depuracao.LixoTX = "xx";
    dm.EnviaQuadro("\xB3\x36");
    ASSERT_TRUE(waitUntil([&] { return linha.recebidos.size() >= 2; }));
    EXPECT_EQ(linha.recebidos, QByteArray("\xB3\x36"));

    dm.Depuracao.JanelaVisivel = true;
    dm.Depuracao.IntervaloMs = 300;
    linha.recebidos.clear();
    dm.EnviaQuadro("\xB3\x36");
    dm.EnviaQuadro("ATH0\r");
    auto& via = static_cast<TTransporteDM&>(dm.Transporte());
    EXPECT_EQ(via.Retidos(), 1);
    ASSERT_TRUE(waitUntil([&] { return linha.recebidos.size() >= 9; }));
    EXPECT_EQ(linha.recebidos, QByteArray("xx\xB3\x36"
                                          "ATH0\r"));
    EXPECT_EQ(dm.Depuracao.Enviados, 3);
}
