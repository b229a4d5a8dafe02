#include <gtest/gtest.h>

#include <QPointer>

#include "EditorFalso.h"
#include "JanelasEnlaceFalsas.h"
#include "JanelasFalsas.h"
#include "LinhaSerial.h"
#include "data/TAcessoBD.h"
#include "link/TDM.h"
#include "link/TPerfisModem.h"
#include "platform/ManualClock.h"
#include "programmer/TDiscagemAlarme.h"
#include "programmer/TEditoresEnlace.h"
#include "support/TestDatabase.h"

using namespace enlace;
using namespace programador;
using testsupport::TestDatabase;

namespace {

// The program's dial-up service on a data module whose serial line is a
// pseudo-terminal to a simulated modem with a 3.0 panel behind it; the
// modem settings in the database, a manual clock moved to each deadline.
// Four editors exist: the 70-block and the LK70 editors showing, the 3.0
// editor (the product's) and the Zentra 32 editor hidden.
class TDiscagemAlarmeTest : public ::testing::Test {
protected:
    TDiscagemAlarmeTest() {
        acesso.ExecutaSQL(
            "update CONFIG set PORTA_SERIAL = 1, MODO_DISCAGEM = 'ATDT', CHECKPAUSATEL = 'T', "
            "DIGITOLIGACAOEXTERNA = 9");
        TPerfisModem perfis(acesso);
        perfis.InsereModem("Modem de teste", "V0 E0 S27=1");
        for (const TPerfilModem& p : perfis.Perfis())
            if (p.nome == "Modem de teste") perfis.DefinePadrao(p.id);
        dm.Produto = 161;
        dm.DefineMapaPortas(linha.mapa);
        dm.DefineJanelasEnlace(erros);
        for (EditorFalso* e : {&editor70, &editorLK70, &editorV3, &editor32}) editores.Registra(*e);
        QObject::connect(&dm.Depuracao, &TDepuracaoEnlace::Registro,
                         [this](bool, const QStringList& linhas) { registro << linhas; });
    }

    // Opens the modem's port, starts the dial-up and runs it to its end;
    // `conecta`: the modem connects the call when the program waits for it.
    void disca(bool conecta) {
        ASSERT_FALSE(discagem.AbrePortaModem(true));
        TDadosDiscagem dados;
        dados.telefone = "5551234";
        dados.codigoPC = "1234";
        dados.codigoPainel = "5678";
        alarme = discagem.IniciaConectaAlarme(discagem.CompletaDados(dados));
        ASSERT_TRUE(alarme);
        EXPECT_FALSE(discagem.IniciaConectaAlarme(dados)) << "one dial-up at a time";
        QObject::connect(alarme, &ConectaAlarme::Fim, [this] {
            for (EditorFalso* e : {&editor70, &editorLK70}) chamadasNoFim += e->chamadas.size();
        });
        for (int i = 0; i < 400 && alarme && !alarme->Terminado(); ++i) {
            testsupport::pause(5);
            if (conecta && !modem.emDados() && alarme->Etapa() == TEtapaDiscagem::Conectando &&
                alarme->msAteProximo().value_or(0) > 1000) {
                linha.escreve(modem.conecta());
                continue;
            }
            if (const auto ms = alarme->msAteProximo()) clock.advanceMs(*ms);
            alarme->tick();
        }
        testsupport::pause(20);
    }

    platform::ManualClock clock;
    TestDatabase banco{TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{banco.open("krv2")};
    TJanelasFalsas janelas;
    JanelasEnlaceFalsas erros;
    TDM dm{acesso, janelas, clock};
    sim::SimPainelProgramacao painel{sim::SimPainelProgramacao::Modo::ComTag, 161, 0x35};
    sim::SimModem modem{painel};
    LinhaSerial linha{[this](const QByteArray& b) { return modem.recebe(b); }};
    EditorFalso editor70{TJanela::Editor70, true};
    EditorFalso editorLK70{TJanela::EditorLK70, true};
    EditorFalso editorV3{TJanela::EditorV3, false};
    EditorFalso editor32{TJanela::EditorZentra32, false};
    TEditoresEnlace editores;
    TDiscagemAlarme discagem{dm, editores, clock};
    QPointer<ConectaAlarme> alarme;
    int chamadasNoFim = 0;
    QStringList registro;  // the debug log
};

}  // namespace

// A linked dial-up: the modem set up from the default profile, the
// product's editors marked linked at the start; its end arrives queued, and
// then the showing editors start their threads (the LK70 its link only).
TEST_F(TDiscagemAlarmeTest, LinkedEndStartsTheShowingEditorsThreadsQueued) {
    disca(true);
    EXPECT_TRUE(modem.comandos.mid(0, 4) == (QList<QByteArray>{"ATH0", "ATV0", "ATE0", "ATS27=1"}))
        << modem.comandos.join(' ').toStdString();
    EXPECT_TRUE(modem.comandos.contains("ATDT9,5551234")) << modem.comandos.join(' ').toStdString();
    EXPECT_EQ(chamadasNoFim, 1) << "at the dial-up's own end only the start's mark was made";
    EXPECT_EQ(editor70.chamadas, (QStringList{"conectado", "enlace", "status"}));
    EXPECT_EQ(editorLK70.chamadas, QStringList{"enlace"});
    EXPECT_EQ(editorV3.chamadas, QStringList{"conectado"}) << "the product's editor, hidden: marked only";
    EXPECT_TRUE(editor32.chamadas.isEmpty());
    EXPECT_FALSE(alarme) << "the dial-up is freed";
    EXPECT_FALSE(discagem.Alarme());
    EXPECT_TRUE(dm.Conectado);
    EXPECT_TRUE(erros.chamadas.isEmpty()) << erros.chamadas.join('|').toStdString();
    // The debug log holds the dial-up's commands; only the handshake went out on a link.
    EXPECT_TRUE(registro.contains("Comando Enviado: ATDT9,5551234\r"));
    EXPECT_EQ(dm.Depuracao.Enviados, 1);
    EXPECT_EQ(dm.Depuracao.RxCorreto, 1);
}

// A modem that never answers: code 14 through the data module's error
// display, and every editor's connect button back to unlinked.
TEST_F(TDiscagemAlarmeTest, FailedDialUpSetsTheButtonsBack) {
    modem.mudo = true;
    disca(false);
    ASSERT_EQ(erros.chamadas.size(), 1);
    EXPECT_TRUE(erros.chamadas[0].startsWith("mensagem 1: Modem não responde!"));
    EXPECT_EQ(editor70.chamadas, (QStringList{"conectado", "desconectado"}));
    EXPECT_EQ(editorLK70.chamadas, QStringList{"desconectado"});
    EXPECT_EQ(editor32.chamadas, QStringList{"desconectado"});
    EXPECT_FALSE(discagem.Alarme());
    EXPECT_FALSE(dm.PortaSerial().Aberta());
}

// The dial-up's frames go out as every other frame of the data module: the
// debug junk text in front of the handshake while the debug window shows
// (the modem commands, not frames, go without it).
TEST_F(TDiscagemAlarmeTest, HandshakeTakesTheDebugJunkText) {
    dm.Depuracao.JanelaVisivel = true;
    dm.Depuracao.LixoTX = "@@";
    disca(true);
    EXPECT_TRUE(dm.Conectado);
    EXPECT_TRUE(linha.recebidos.contains("@@" + ConectaAlarme::QuadroHandshake("1234", "5678", 0)));
    EXPECT_EQ(linha.recebidos.count("@@"), 1);
}

// ... and after each send the next waits the debug interval.
TEST_F(TDiscagemAlarmeTest, DebugIntervalHoldsTheDialUpsSends) {
    dm.Depuracao.IntervaloMs = 1000000;
    disca(true);
    EXPECT_EQ(linha.recebidos, "ATH0\r") << "only the first send went out";
}

// The modem settles for half a second after its port opens; then the port
// is purged and the dial-up resets the modem.
TEST_F(TDiscagemAlarmeTest, ModemResetWaitsHalfASecondAfterThePortOpens) {
    ASSERT_FALSE(discagem.AbrePortaModem(true));
    TDadosDiscagem dados;
    dados.telefone = "5551234";
    alarme = discagem.IniciaConectaAlarme(discagem.CompletaDados(dados));
    ASSERT_TRUE(alarme);
    testsupport::pause(20);
    EXPECT_TRUE(linha.recebidos.isEmpty());
    EXPECT_EQ(alarme->msAteProximo(), 500);
    clock.advanceMs(500);
    alarme->tick();
    testsupport::pause(20);
    EXPECT_EQ(linha.recebidos, "ATH0\r");
}

// A dial-up ended while the debug interval holds its hang-up: the port
// closes only once "ATH0" has gone out.
TEST_F(TDiscagemAlarmeTest, PortClosesAfterTheHangUpTheIntervalHeld) {
    ASSERT_FALSE(discagem.AbrePortaModem(true));
    TDadosDiscagem dados;
    dados.telefone = "5551234";
    alarme = discagem.IniciaConectaAlarme(discagem.CompletaDados(dados));
    for (int i = 0; i < 400 && alarme->Etapa() != TEtapaDiscagem::Conectando; ++i) {
        testsupport::pause(5);
        if (const auto ms = alarme->msAteProximo()) clock.advanceMs(*ms);
        alarme->tick();
    }
    ASSERT_EQ(alarme->Etapa(), TEtapaDiscagem::Conectando);
    dm.Depuracao.IntervaloMs = 3200;
    alarme->Aborta();  // "+++" now, "ATH0" 3 s later, held 200 ms more
    clock.advanceMs(3000);
    alarme->tick();
    EXPECT_FALSE(linha.recebidos.endsWith("ATH0\r"));
    EXPECT_TRUE(dm.PortaSerial().Aberta());
    clock.advanceMs(200);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !dm.PortaSerial().Aberta(); }, 5000));
    testsupport::pause(20);
    EXPECT_TRUE(linha.recebidos.endsWith("+++ATH0\r"));
}
