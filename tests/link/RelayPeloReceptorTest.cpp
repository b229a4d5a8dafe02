#include <gtest/gtest.h>

#include "link/OnLine.h"
#include "link/OnLineModulo.h"
#include "link/TTransporteRelay.h"
#include "sim/SimPainelProgramacao.h"
#include "support/ReceptorEmExecucao.h"

using namespace enlace;
using testsupport::waitUntil;

namespace {

// A 70-block panel on the real receiver's device port: the frames the
// receiver passes on reach the simulated panel, whose untagged replies go
// back on the same connection; the programmer reaches it through the
// receiver's programmer port.
class RelayPeloReceptorTest : public ReceptorEmExecucao {
protected:
    static constexpr int kBlocos70 = 70;

    void liga() {
        inicia();
        ligaA(painelAntigoLiberado("356000000000005"));
    }
    // The relay and the link to an identified, released device.
    void ligaA(sim::SimPainelAntigo& dispositivo) {
        p = &dispositivo;
        p->limparRecebido();
        QObject::connect(p, &sim::SimConexao::atividade, p, [this] { respondeQuadros(); });
        for (int i = 0; i < kBlocos70 * 24; ++i) painel.imagem[i] = quint8(i * 7 + 1);
        relay = std::make_unique<TTransporteRelay>(
            platform::Clock::system(), tempos, TConfigRelay{"127.0.0.1", quint16(portaDispositivos + 1), p->chave()});
        relay->Liga();
        ASSERT_TRUE(waitUntil([&] { return relay->DispositivoOnLine(); }, EsperaMs));
        estado.Produto = 4;
        estado.DigitosSenha = 6;  // no masked password bytes: the read copies the image as it is
        online = std::make_unique<OnLine>(platform::Clock::system(), tempos, estado, *relay, TModoEnlace{});
    }
    void TearDown() override {
        online.reset();
        relay.reset();
        ReceptorEmExecucao::TearDown();
    }

    // Cuts whole frames out of what the panel received and answers each.
    void respondeQuadros() {
        const QByteArray& r = p->recebido();
        while (m_lidos < r.size()) {
            if (quint8(r[m_lidos]) != 0xB3) {
                ++m_lidos;
                continue;
            }
            if (m_lidos + 1 >= r.size()) return;
            const int n = sim::SimPainelProgramacao::tamanhoQuadro(quint8(r[m_lidos + 1]));
            if (n <= 0) {
                ++m_lidos;
                continue;
            }
            if (m_lidos + n > r.size()) return;
            const QByteArray quadro = r.mid(m_lidos, n);
            m_lidos += n;
            for (const QByteArray& escrita : painel.recebe(quadro).escritas) p->enviar(escrita);
        }
    }

    void executa(quint8 comando) {
        QObject::connect(online.get(), &OnLine::ErroConexao, [this](int c) { erros << c; });
        ASSERT_TRUE(online->Executa(comando));
        ASSERT_TRUE(waitUntil([&] { return online->Comando() == 0; }, 4 * EsperaMs));
        ASSERT_TRUE(erros.isEmpty()) << erros.first() << " frames " << painel.quadrosRecebidos.size();
    }

    sim::SimPainelProgramacao painel{sim::SimPainelProgramacao::Modo::Direto, 4, 0x35};
    sim::SimPainelAntigo* p = nullptr;
    TTemposEnlace tempos{.pausaEnvioMs = 20};
    TEstadoProgramacao estado;
    std::unique_ptr<TTransporteRelay> relay;
    std::unique_ptr<OnLine> online;
    qsizetype m_lidos = 0;
    QList<int> erros;
};

TEST_F(RelayPeloReceptorTest, Le70BlocosEGravaDeVolta) {
    liga();
    for (int b = 0; b < kBlocos70; ++b) estado.BlocosTransferir[b] = 1;
    executa(0x88);
    for (int i = 0; i < kBlocos70 * 24; ++i) ASSERT_EQ(estado.MatrizPainel[i], painel.imagem[i]) << i;

    for (int b = 0; b < kBlocos70; ++b) estado.BlocosTransferir[b] = 1;
    estado.MatrizPC.fill(0x5A);
    executa(0xCA);
    for (int i = 0; i < kBlocos70 * 24; ++i) ASSERT_EQ(painel.imagem[i], 0x5A) << i;
    for (int b = 0; b < kBlocos70; ++b) EXPECT_EQ(estado.BlocosTransferir[b], 0) << b;
}

// A receiver module (64 blocks) through the real receiver: the block link
// reads every pair into the device copy and writes the image back.
TEST_F(RelayPeloReceptorTest, ModuleBlockLinkReadsAndWrites64Blocks) {
    painel = sim::SimPainelProgramacao(sim::SimPainelProgramacao::Modo::Direto, 7, 0x12);
    liga();
    if (HasFatalFailure()) return;
    TImagensModulo imagens;
    OnLineModulo modulo(kOnLineReceptora, platform::Clock::system(), tempos, *relay, estado.BlocosTransferir, imagens);
    QObject::connect(&modulo, &OnLineModulo::ErroConexao, [this](int c) { erros << c; });
    const auto executa = [&](quint8 comando) {
        ASSERT_TRUE(modulo.Executa(comando));
        ASSERT_TRUE(waitUntil([&] { return modulo.Comando() == 0; }, 4 * EsperaMs));
        ASSERT_TRUE(erros.isEmpty()) << erros.first();
    };
    modulo.Inicia();
    for (int b = 0; b < kBlocosModulo; b += 2) estado.BlocosTransferir[b] = 1;
    executa(OnLineModulo::kLer);
    for (int i = 0; i < kTamanhoMatrizModulo; ++i) ASSERT_EQ(imagens.MatrizDispositivo[i], painel.imagem[i]) << i;

    imagens.Matriz.fill(0x5A);
    for (int b : {4, 48, 51}) estado.BlocosTransferir[b] = 1;
    executa(OnLineModulo::kGravar);
    for (int b : {4, 48, 51})
        for (int i = 0; i < kBytesPorBloco; ++i) ASSERT_EQ(painel.imagem[b * kBytesPorBloco + i], 0x5A) << b;
}

}  // namespace

TEST_F(RelayPeloReceptorTest, ModuleWithA6CharacterKeyGetsItsDiagnosis) {
    inicia();
    sim::SimPainelAntigo& modulo = conectado<sim::SimPainelAntigo>(sim::TipoModuloAntigo::Dorvex, "123456");
    modulo.identificar();
    ASSERT_TRUE(modulo.waitForReply([](const QByteArray& r) { return sim::isLiberado(r); }, EsperaMs));
    ASSERT_EQ(modulo.chave(), "123456");
    ligaA(modulo);
    if (HasFatalFailure()) return;

    QList<QByteArray> diagnosticos;
    QObject::connect(online.get(), &OnLine::DiagnosticoRecebido,
                     [&](quint8, const QByteArray& r) { diagnosticos << r; });
    bool janelaAberta = false;
    relay->DefineDiagnostico70Aberto([&] { return janelaAberta; });

    // With the diagnosis window closed the reply is dropped: the command waits and is then stopped.
    int lidas = 0;
    QObject::connect(relay.get(), &ITransporte::atividade, [&] { ++lidas; });
    ASSERT_TRUE(online->Executa(0x93));
    ASSERT_TRUE(waitUntil([&] { return lidas > 0; }, EsperaMs));  // the reply came
    EXPECT_EQ(online->Comando(), 0x93);
    online->Cancela();

    janelaAberta = true;
    executa(0x93);
    ASSERT_EQ(diagnosticos.size(), 1);
    // "KRV" and the reply from its reply byte: exactly the 6-character key removed.
    EXPECT_EQ(diagnosticos[0], "KRV" + painel.resposta(0x93, QByteArray(4, '\0')));
}
