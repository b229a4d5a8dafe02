/*
 * Drives the module link through reads, writes, faults, an abort and an early end, without real
 * time or hardware. A test marks blocks in transferir and starts a command; the link then sends
 * one frame at a time through the fake transport, and the simulated panel answers. Time moves only
 * when the manual clock is advanced to the link's next deadline and tick() is called. A settled
 * block loses its mark and an unsettled one keeps it, which is how the tests tell how far a
 * command got.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "TransporteFalso.h"
#include "link/OnLineModulo.h"
#include "platform/ManualClock.h"
#include "sim/Bytes.h"

using namespace enlace;
using sim::FalhaPainel;
using sim::SimPainelProgramacao;

namespace {

// A receiver module (product 7) on a fake transport, its editor's images and
// the data module's transfer marks, the link on a manual clock.
struct Modulo {
    // The order of these members matters: they are built from top to bottom, and the link is given
    // the clock, times, transport, marks and images declared above it. The spies come last because
    // they connect to the link.
    platform::ManualClock clock;
    TTemposEnlace tempos;
    SimPainelProgramacao sim{SimPainelProgramacao::Modo::ComTag, 7};
    TransporteFalso transporte{&sim};
    TMarcasBlocos transferir{};
    TImagensModulo imagens;
    OnLineModulo online{kOnLineReceptora, clock, tempos, transporte, transferir, imagens};
    QSignalSpy erros{&online, &OnLineModulo::ErroConexao};
    QSignalSpy fim{&online, &OnLineModulo::FimOnLineModulo};
    QSignalSpy concluidos{&online, &OnLineModulo::ComandoConcluido};

    Modulo() {
        // A recognisable fill tells the working image apart from the device copy and from the
        // simulator's own data.
        imagens.Matriz.fill(0x5A);
        online.Inicia();
    }
    QByteArray blocoSim(int b) const {
        return QByteArray(reinterpret_cast<const char*>(sim.imagem.data()) + b * 24, 24);
    }
    QByteArray bloco(const TMatrizModulo& m, int b) const {
        return QByteArray(reinterpret_cast<const char*>(m.data()) + b * 24, 24);
    }
    // Marks the blocks first, since the command finds its work in the marks, then runs the link
    // until it has nothing left to do.
    void executa(quint8 comando, std::initializer_list<int> blocos) {
        for (int b : blocos) transferir[b] = 1;
        ASSERT_TRUE(online.Executa(comando));
        RodaEnlace(online, transporte, clock);
    }
    // The frames sent, each as its command and block.
    QList<int> blocosEnviados() const {
        QList<int> r;
        // Byte 2 of a frame is the block number.
        for (const QByteArray& q : transporte.enviados) r << quint8(q[2]);
        return r;
    }
};

}  // namespace

// One read frame brings two blocks: asking for 48 also stores 49, though only 48 was marked. Block
// 63 is the last of the 64 and comes alone, so two frames fill three blocks.
TEST(OnLineModuloTest, ReadingAPairStoresBothBlocksAndOnlyBlocksOfTheImage) {
    Modulo m;
    QSignalSpy lida(&m.online, &OnLineModulo::LeituraConcluida);
    m.transferir[100] = 1;  // outside the module's 64 blocks: never asked for
    m.executa(OnLineModulo::kLer, {48, 63});
    EXPECT_EQ(m.blocosEnviados(), (QList<int>{48, 63}));
    for (int b : {48, 49, 63}) {
        EXPECT_EQ(m.bloco(m.imagens.MatrizDispositivo, b), m.blocoSim(b)) << b;
        EXPECT_TRUE(m.imagens.BlocosRecebidos[b] && m.imagens.ConhecidosNoEnlace[b]) << b;
    }
    EXPECT_FALSE(m.imagens.BlocosRecebidos[50]);
    EXPECT_EQ(m.imagens.Matriz[0], 0x5A) << "a read writes the device copy only";
    EXPECT_EQ(lida.size(), 1);
    EXPECT_EQ(m.concluidos.at(0).at(1).toBool(), true);
    EXPECT_FALSE(m.transferir[48] || m.transferir[63]);
    EXPECT_TRUE(m.erros.isEmpty());
    EXPECT_TRUE(m.fim.isEmpty()) << "the link stays up";
}

// Even with nothing to transfer, the signals must still come in full, or a waiting window would
// stay open.
TEST(OnLineModuloTest, AReadWithNoMarksOpensAndClosesTheProgressAndShows) {
    Modulo m;
    QSignalSpy progresso(&m.online, &OnLineModulo::IniciaProgresso);
    QSignalSpy lida(&m.online, &OnLineModulo::LeituraConcluida);
    QSignalSpy encerra(&m.online, &OnLineModulo::EncerraAguarde);
    m.executa(OnLineModulo::kLer, {});
    EXPECT_TRUE(m.transporte.enviados.isEmpty());
    EXPECT_EQ(progresso.size(), 1);
    EXPECT_EQ(lida.size(), 1);
    EXPECT_EQ(encerra.size(), 1);
}

TEST(OnLineModuloTest, AWriteSendsTheWorkingBlockAndTakesItAsTheDeviceCopy) {
    Modulo m;
    m.executa(OnLineModulo::kGravar, {4, 62});
    EXPECT_EQ(m.blocosEnviados(), (QList<int>{4, 62}));
    EXPECT_EQ(m.blocoSim(4), QByteArray(24, 0x5A));
    // Block 62's echo carries the identity the module kept; its number is enough.
    EXPECT_NE(m.blocoSim(62), QByteArray(24, 0x5A));
    for (int b : {4, 62}) {
        EXPECT_EQ(m.bloco(m.imagens.MatrizDispositivo, b), QByteArray(24, 0x5A)) << b;
        EXPECT_TRUE(m.imagens.ConhecidosNoEnlace[b]);
    }
    EXPECT_TRUE(m.erros.isEmpty());
}

TEST(OnLineModuloTest, UnansweredFramesEndTheLinkWithError22WithinTheirTries) {
    struct Caso {
        const char* nome;
        quint8 comando;
        FalhaPainel falha;
        int envios;
    };
    // A silent panel or a bad check byte allows five sends, a busy panel three. The frame count
    // covers block 50 alone, since the link ends before it reaches 52.
    for (const Caso& c : {Caso{"silent", OnLineModulo::kLer, FalhaPainel::Silencio, 5},
                          Caso{"busy", OnLineModulo::kGravar, FalhaPainel::Ocupado, 3},
                          Caso{"bad check byte", OnLineModulo::kLer, FalhaPainel::CheckErrado, 5}}) {
        Modulo m;
        QSignalSpy falha(&m.online, &OnLineModulo::FalhaProgresso);
        // The fault is set for 100 answers, far more than the tries, so the panel never recovers
        // during the test.
        m.sim.programaFalha(c.falha, 100);
        m.executa(c.comando, {50, 52});
        EXPECT_EQ(m.blocosEnviados(), QList<int>(c.envios, 50)) << c.nome;
        EXPECT_EQ(m.erros.size(), 1) << c.nome;
        EXPECT_EQ(m.erros.at(0).at(0).toInt(), 22);
        EXPECT_EQ(falha.size(), 1);
        EXPECT_EQ(m.fim.size(), 1);
        EXPECT_TRUE(m.online.Terminado());
        EXPECT_TRUE(m.transferir[50] && m.transferir[52]) << "blocks not moved keep their marks";
        EXPECT_FALSE(m.online.Executa(OnLineModulo::kLer));
    }
}

TEST(OnLineModuloTest, SilenceSendsFiveTimesEachWithItsWholeWait) {
    Modulo m;
    m.sim.programaFalha(FalhaPainel::Silencio, 100);
    QList<qint64> envios;
    m.transferir[10] = 1;
    m.online.Executa(OnLineModulo::kLer);
    // Jumps the clock straight to each deadline. The loop ends when the link reports no deadline;
    // a wait of 0 ms still counts as one, because the optional holds a value.
    while (const auto ms = m.online.msAteProximo()) {
        m.clock.advanceMs(*ms);
        const qsizetype antes = m.transporte.enviados.size();
        m.online.tick();
        if (m.transporte.enviados.size() > antes) envios << m.clock.elapsedMs();
    }
    ASSERT_EQ(envios.size(), 5);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(envios[i] - envios[i - 1], m.tempos.pausaEnvioMs + 3000);
    // The fifth send also gets its full 3000 ms before the link gives up.
    EXPECT_EQ(m.clock.elapsedMs(), envios.last() + 3000);
}

TEST(OnLineModuloTest, AnAnswerForAnotherBlockUsesATryAndTheFrameGoesAgainAtOnce) {
    Modulo m;
    // This transport has no simulator behind it. The second link shares marks and images with the
    // one in Modulo, which stays idle.
    TransporteFalso transporte;  // answers come only from the test
    OnLineModulo online{kOnLineReceptora, m.clock, m.tempos, transporte, m.transferir, m.imagens};
    QSignalSpy erros(&online, &OnLineModulo::ErroConexao);
    m.transferir[48] = 1;
    online.Executa(OnLineModulo::kLer);
    // A well-formed answer with 48 data bytes, wrong only in its block number: 50 where 48 was
    // asked for.
    const QByteArray outro = m.sim.resposta(0x88, sim::umByte(50) + QByteArray(48, '\x11'));
    for (int i = 0; i < 20 && online.msAteProximo(); ++i) {
        m.clock.advanceMs(*online.msAteProximo());
        const qsizetype antes = transporte.enviados.size();
        online.tick();
        // Answers only after a tick that sent a frame, so each try meets exactly one wrong answer.
        // The limit of 20 rounds keeps a link that never gives up from hanging the test.
        if (transporte.enviados.size() > antes) emit transporte.resposta(outro);
    }
    EXPECT_EQ(transporte.enviados.size(), 5);
    EXPECT_EQ(erros.size(), 1);
    EXPECT_LT(m.clock.elapsedMs(), 5 * (m.tempos.pausaEnvioMs + 3000)) << "no wait ran out";
    EXPECT_EQ(m.imagens.MatrizDispositivo[48 * 24], 0) << "nothing stored from another block";
}

TEST(OnLineModuloTest, AbortStopsAWriteAtTheCurrentBlockWithoutAMessage) {
    Modulo m;
    QSignalSpy lida(&m.online, &OnLineModulo::LeituraConcluida);
    for (int b : {4, 5, 6}) m.transferir[b] = 1;
    m.online.Executa(OnLineModulo::kGravar);
    // The first block is settled; the second one is on its way when the window closes.
    while (m.transporte.enviados.size() < 2) {
        // Delivering before the tick settles the first block. The loop stops as soon as the second
        // frame is out, so its answer is still pending when Aborta() is called.
        m.transporte.entrega();
        m.clock.advanceMs(*m.online.msAteProximo());
        m.online.tick();
    }
    m.online.Aborta();
    RodaEnlace(m.online, m.transporte, m.clock);
    // Block 5 was sent but not settled, so it keeps its mark just like 6, which was never sent.
    EXPECT_EQ(m.blocosEnviados(), (QList<int>{4, 5}));
    EXPECT_EQ(m.concluidos.size(), 1);
    EXPECT_FALSE(m.concluidos.at(0).at(1).toBool());
    EXPECT_TRUE(m.erros.isEmpty());
    EXPECT_TRUE(m.fim.isEmpty());
    EXPECT_FALSE(m.transferir[4]);
    EXPECT_TRUE(m.transferir[5] && m.transferir[6]);
    EXPECT_EQ(lida.size(), 0);
    // The link stays: the next command runs.
    EXPECT_TRUE(m.online.Executa(OnLineModulo::kGravar));
}

// Unlike Aborta(), Termina() closes the link itself: FimOnLineModulo comes at once, without an
// error, and no deadline is left although the panel never answered.
TEST(OnLineModuloTest, TheEditorsEndMidCommandEndsTheLink) {
    Modulo m;
    m.sim.programaFalha(FalhaPainel::Silencio, 100);
    m.transferir[4] = 1;
    m.online.Executa(OnLineModulo::kLer);
    m.clock.advanceMs(*m.online.msAteProximo());
    m.online.tick();
    m.online.Termina();
    EXPECT_EQ(m.fim.size(), 1);
    EXPECT_TRUE(m.erros.isEmpty());
    EXPECT_FALSE(m.online.msAteProximo());
}
