#include <gtest/gtest.h>

#include "RespostaFixture.h"
#include "link/Quadros.h"
#include "link/TEnvioComando.h"
#include "platform/ManualClock.h"

using namespace enlace;

namespace {

// Steps the clock to each of the exchange's deadlines and notes the times
// at which frames went out.
struct Troca {
    platform::ManualClock clock;
    TTemposEnlace tempos;
    TEnvioComando envio{clock, tempos};
    QList<qint64> envios;

    void avancaAte(qint64 ms, const std::function<void()>& aCadaEnvio = {}) {
        while (envio.emCurso() && clock.elapsedMs() < ms) {
            clock.advanceMs(std::min(*envio.msAteProximo(), ms - clock.elapsedMs()));
            if (envio.tick()) {
                envios << clock.elapsedMs();
                if (aCadaEnvio) aCadaEnvio();
            }
        }
    }
    void responde(const QByteArray& r) {
        // The block read's judge: the reply of the block asked for.
        envio.trataResposta(r, {}, [this](const TResposta& x) {
            return x.resultado == TResultadoResposta::Valida && x.quadro[4] == envio.quadro()[2];
        });
    }
};

TEST(TEnvioComandoTest, SemRespostaSeisEnviosNoCaboDistantes15sEDepoisEsgota) {
    Troca t;
    t.envio.inicia(QuadroLeituraBlocos(10), 4, 10000);
    t.avancaAte(1000000);
    ASSERT_EQ(t.envios.size(), 6);
    for (int i = 1; i < 6; ++i) EXPECT_EQ(t.envios[i] - t.envios[i - 1], 15300);
    EXPECT_EQ(t.envio.desfecho(), TDesfecho::EnviosEsgotados);
    EXPECT_EQ(t.clock.elapsedMs(), t.envios.last() + 10000);  // the last send gets its whole wait
}

TEST(TEnvioComandoTest, OcupadoPorLimite) {
    struct Caso {
        int limite;
        int envios;
        TDesfecho desfecho;
    };
    // Through the receiver (12): the fifth busy reply drops the command;
    // on a cable (4) the fourth send is the last.
    for (const Caso& c : {Caso{12, 5, TDesfecho::Ocupado}, Caso{50, 5, TDesfecho::Ocupado},
                          Caso{4, 4, TDesfecho::EnviosEsgotados}}) {
        Troca t;
        t.envio.inicia(QuadroLeituraBlocos(10), c.limite, 10000);
        t.avancaAte(1000000, [&] { t.responde("KRV\xaa\xaa"); });
        EXPECT_EQ(t.envios.size(), c.envios) << c.limite;
        EXPECT_EQ(t.envio.desfecho(), c.desfecho) << c.limite;
    }
}

TEST(TEnvioComandoTest, RecusaCheckErradoERespostaValida) {
    Troca t;
    t.envio.inicia(QuadroLeituraBlocos(10), 12, 10000);
    t.avancaAte(300);
    QByteArray ruim = Resposta(0x88, "\x0a", 54);
    ruim[53] = char(ruim[53] ^ 1);
    t.responde(ruim);
    t.responde(Resposta(0x88, "\x0c", 54));  // another block: not taken
    EXPECT_TRUE(t.envio.emCurso());
    t.responde(Resposta(0x88, "\x0a", 54));
    EXPECT_EQ(t.envio.desfecho(), TDesfecho::Respondido);
    EXPECT_EQ(t.envio.resposta().quadro, Resposta(0x88, "\x0a", 54));

    t.envio.inicia(QuadroLeituraBlocos(10), 12, 10000);
    t.avancaAte(1000);
    t.responde("KRV\x99\x99");
    EXPECT_EQ(t.envio.desfecho(), TDesfecho::Recusado);
}

}  // namespace
