#include <gtest/gtest.h>

#include "LinhaSerial.h"
#include "link/TPortaSerial.h"
#include "programmer/modules/TEnlaceCaboLK70.h"
#include "sim/SimLK70.h"
#include "support/Wait.h"

using namespace programador;
using testsupport::waitUntil;

namespace {

// The cable link on a pseudo-terminal whose far end is a simulated LK70;
// the test ticks the link's clock.
class CaboLK70 : public ::testing::Test {
protected:
    CaboLK70() {
        porta.DefineRTS(true);
        QObject::connect(&enlace, &TEnlaceCaboLK70::aviso, [this](const QString& t) { avisos << t; });
        QObject::connect(&enlace, &TEnlaceCaboLK70::aguarde, [this](const QString& t) { aguardes << t; });
        QObject::connect(&enlace, &TEnlaceCaboLK70::fimAguarde, [this] { ++fimAguarde; });
        QObject::connect(&enlace, &TEnlaceCaboLK70::enlaceMudou, [this](bool c) { looks << c; });
        QObject::connect(&enlace, &TEnlaceCaboLK70::fimEnlace, [this](bool c) { fins << c; });
    }
    void tica(int vezes) {
        for (int i = 0; i < vezes; ++i) enlace.tick();
    }
    // Connected through the chooser's port and the greeting.
    void conecta() {
        ASSERT_TRUE(porta.Abre(1, TEnlaceCaboLK70::kVelocidade));
        enlace.Conecta();
        tica(1);
        ASSERT_TRUE(waitUntil([&] { return enlace.Conectado(); }, 5000));
    }
    // One frame of the running exchange: 1.1 s of ticks, then the module's turn.
    void quadro(const std::function<int()>& contador, int esperado) {
        tica(TEnlaceCaboLK70::kTicksEntreQuadros);
        ASSERT_TRUE(waitUntil([&] { return contador() == esperado; }, 5000)) << contador();
    }

    sim::SimLK70 lk70;
    LinhaSerial linha{[this](const QByteArray& b) { return lk70.recebe(b); }};
    enlace::TPortaSerial porta{linha.mapa};
    TEditorLK70 editor;
    TEnlaceCaboLK70 enlace{editor, porta, false};
    QStringList avisos;
    QStringList aguardes;
    int fimAguarde = 0;
    QList<bool> looks;
    QList<bool> fins;
};

}  // namespace

// Tag + 0x13 is the Kesli model: the read then takes 30-byte answers.
TEST_F(CaboLK70, SaudacaoKesliELeituraDe30Bytes) {
    lk70.modelo = sim::SimLK70::kModeloKesli;
    lk70.imagem[9] = char(0x58);
    lk70.imagem[10] = char(0x93);
    conecta();
    EXPECT_EQ(linha.recebidos, TEnlaceCaboLK70::kSaudacao);
    EXPECT_TRUE(editor.ModeloKesli());
    EXPECT_EQ(looks, QList<bool>{true});
    EXPECT_EQ(aguardes, QStringList{TEnlaceCaboLK70::kIniciando});
    EXPECT_EQ(fimAguarde, 1);
    ASSERT_TRUE(enlace.TomaLeituraAposSaudacao());
    EXPECT_FALSE(enlace.TomaLeituraAposSaudacao()) << "armed once";
    ASSERT_TRUE(enlace.Le());
    tica(TEnlaceCaboLK70::kTicksEntreQuadros - 1);
    EXPECT_EQ(lk70.leituras, 0) << "the first frame 1.1 s after the start";
    tica(1);
    ASSERT_TRUE(waitUntil([&] { return enlace.Concluido(); }, 5000));
    EXPECT_EQ(editor.MatrizModulo(), lk70.programacao());
    EXPECT_EQ(editor.Texto("edtSenhaAtivacao"), "5893");
    EXPECT_EQ(editor.Matriz().size(), 25);
    EXPECT_FALSE(enlace.Ativo());
    EXPECT_TRUE(avisos.isEmpty());
}

// A stray byte, a confirmation from before and an answer split in two still link.
TEST_F(CaboLK70, RuidoEUmaConfirmacaoAtrasadaAntesDaSaudacaoNaoMudamOModelo) {
    lk70.modelo = sim::SimLK70::kModeloKesli;
    lk70.ruido = QByteArray("\x00KRV^", 5);
    lk70.dividir = true;
    conecta();
    EXPECT_TRUE(editor.ModeloKesli());
    // A late "KRV^" while linked, then a read: still the Kesli layout.
    lk70.ruido = "KRV^";
    ASSERT_TRUE(enlace.Le());
    quadro([&] { return lk70.leituras; }, 1);
    ASSERT_TRUE(waitUntil([&] { return enlace.Concluido(); }, 5000));
    EXPECT_TRUE(editor.ModeloKesli());
    EXPECT_EQ(editor.MatrizModulo(), lk70.programacao());
}

// A 27-byte answer is not taken: the frame goes again 1.1 s later.
TEST_F(CaboLK70, RespostaDe27BytesNaoETomada) {
    conecta();
    lk70.encurtar = 1;
    ASSERT_TRUE(enlace.Le());
    quadro([&] { return lk70.leituras; }, 1);
    ASSERT_TRUE(waitUntil([&] { return enlace.Pendentes() == 27; }, 5000));
    EXPECT_FALSE(enlace.Concluido());
    lk70.encurtar = 0;
    quadro([&] { return lk70.leituras; }, 2);
    ASSERT_TRUE(waitUntil([&] { return enlace.Concluido(); }, 5000));
    EXPECT_EQ(editor.MatrizModulo(), lk70.programacao());
}

// A write answered only after its third frame closes the wait without a message.
TEST_F(CaboLK70, EscritaRespondidaAposOTerceiroQuadro) {
    conecta();
    editor.Motor().altera("EdtNumRings", 9);
    lk70.descartar = 3;
    const int aguardesAntes = fimAguarde;
    ASSERT_TRUE(enlace.Escreve());
    for (int n = 1; n <= 4; ++n) quadro([&] { return lk70.escritas; }, n);
    ASSERT_TRUE(waitUntil([&] { return enlace.Concluido(); }, 5000));
    EXPECT_EQ(fimAguarde, aguardesAntes + 1);
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_EQ(lk70.programacao(), editor.Matriz());
    EXPECT_EQ(lk70.imagem[0], char(9));
}

// Unanswered exchanges: six frames, each given its 1.1 s, then the warning;
// an unanswered end also shows the off-line look, and the port stays open.
TEST_F(CaboLK70, TrocasSemRespostaComoTabela) {
    struct Caso {
        const char* nome;
        std::function<bool()> inicia;
        std::function<int()> quadros;
        QString aviso;
        bool conectado;
    };
    const Caso casos[] = {
        {"leitura", [&] { return enlace.Le(); }, [&] { return lk70.leituras; }, TEnlaceCaboLK70::kFalhaComunicar, true},
        {"escrita", [&] { return enlace.Escreve(); }, [&] { return lk70.escritas; }, TEnlaceCaboLK70::kFalhaComunicar,
         true},
        {"fim", [&] { return enlace.Finaliza(); }, [&] { return lk70.fins; }, TEnlaceCaboLK70::kFalhaEncerrar, false},
    };
    conecta();
    lk70.mudo = true;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        avisos.clear();
        looks.clear();
        const int antes = c.quadros();
        ASSERT_TRUE(c.inicia());
        for (int n = 1; n <= TEnlaceCaboLK70::kQuadros; ++n) quadro(c.quadros, antes + n);
        EXPECT_TRUE(avisos.isEmpty()) << "the sixth frame waits its 1.1 s";
        tica(TEnlaceCaboLK70::kTicksEntreQuadros);
        EXPECT_EQ(avisos, QStringList{c.aviso});
        EXPECT_TRUE(enlace.Falhou());
        EXPECT_FALSE(enlace.Ativo());
        EXPECT_EQ(enlace.Conectado(), c.conectado);
        EXPECT_EQ(looks, c.conectado ? QList<bool>{} : QList<bool>{false});
        EXPECT_TRUE(porta.Aberta());
    }
    EXPECT_FALSE(enlace.Le()) << "no exchange off line";
}

// No greeting answer: 61 greetings, the warning, three "FIMM" 300 ms apart,
// the port closed.
TEST_F(CaboLK70, SemSaudacao61VezesTresFimEPortaFechada) {
    lk70.mudo = true;
    ASSERT_TRUE(porta.Abre(1, TEnlaceCaboLK70::kVelocidade));
    enlace.Conecta();
    // Each send drops what the port has not written yet: one tick at a time.
    for (int n = 1; n <= TEnlaceCaboLK70::kSaudacoes; ++n) {
        tica(1);
        ASSERT_TRUE(waitUntil([&] { return lk70.saudacoes == n; }, 5000));
    }
    EXPECT_TRUE(avisos.isEmpty());
    tica(1);
    EXPECT_EQ(avisos, QStringList{TEnlaceCaboLK70::kFalhaSaudacao});
    EXPECT_EQ(looks, QList<bool>{false});
    ASSERT_TRUE(waitUntil([&] { return lk70.fins == 1; }, 5000));
    tica(2);
    EXPECT_TRUE(porta.Aberta());
    tica(1);
    ASSERT_TRUE(waitUntil([&] { return lk70.fins == 2; }, 5000));
    tica(2);
    EXPECT_TRUE(porta.Aberta());
    tica(1);
    EXPECT_FALSE(porta.Aberta());
    EXPECT_FALSE(enlace.Ativo());
    EXPECT_EQ(lk70.saudacoes, 61);
    EXPECT_FALSE(enlace.Conectado());
}

// "Fechar" on the wait window stops the exchange; a later answer changes nothing.
TEST_F(CaboLK70, FecharParaATroca) {
    conecta();
    ASSERT_TRUE(enlace.Le());
    enlace.Cancela();
    EXPECT_FALSE(enlace.Ativo());
    tica(TEnlaceCaboLK70::kTicksEntreQuadros);
    EXPECT_EQ(lk70.leituras, 0);
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_TRUE(enlace.Conectado());
}

// The end answered: the off-line look follows and the editor may close.
TEST_F(CaboLK70, FimRespondido) {
    conecta();
    ASSERT_TRUE(enlace.Finaliza(true));
    quadro([&] { return lk70.fins; }, 1);
    ASSERT_TRUE(waitUntil([&] { return !fins.isEmpty(); }, 5000));
    EXPECT_EQ(fins, QList<bool>{true});
    EXPECT_FALSE(enlace.Conectado());
    EXPECT_TRUE(enlace.FecharAposFim());
}
