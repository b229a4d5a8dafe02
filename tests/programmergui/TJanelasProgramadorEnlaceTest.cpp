#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "EditorFalso.h"
#include "TransporteFalso.h"
#include "data/TAcessoBD.h"
#include "link/Conversoes.h"
#include "link/OnLineModulo.h"
#include "link/TDM.h"
#include "link/TTransporteSerial.h"
#include "link/TabelaComandos.h"
#include "link/TextosAguarde.h"
#include "link/ThreadStatus.h"
#include "link/gui/TFrmTesteComando.h"
#include "link/gui/TfrmStatus.h"
#include "programmer/gui/TJanelasProgramador.h"
#include "support/SalvaImagem.h"
#include "support/TestDatabase.h"
#include "support/Wait.h"

using namespace enlace;
using namespace programador;
using testsupport::TestDatabase;

namespace {

// Answers every message box that shows, after it has shown `esperaMs`,
// keeping its text; counts the boxes that show at once.
class FechaCaixas {
public:
    explicit FechaCaixas(int esperaMs = 10) {
        m_timer.setInterval(esperaMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QList<QMessageBox*> abertas;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* caixa = qobject_cast<QMessageBox*>(w); caixa && caixa->isVisible()) abertas << caixa;
            maximoAbertas = std::max<int>(maximoAbertas, abertas.size());
            for (QMessageBox* caixa : abertas) {
                textos << caixa->text();
                caixa->done(QMessageBox::Ok);
            }
        });
        m_timer.start();
    }

    QStringList textos;
    int maximoAbertas = 0;

private:
    QTimer m_timer;
};

// The program's window side serving the data module's link errors and
// progress, with a 70-block and a Zentra 32 editor registered (showing).
class TJanelasProgramadorEnlaceTest : public ::testing::Test {
protected:
    TJanelasProgramadorEnlaceTest() {
        janelas.DefineDM(&dm);
        dm.DefineJanelasEnlace(janelas);
        janelas.Editores().Registra(editor70);
        janelas.Editores().Registra(editor32);
    }

    TestDatabase banco{TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{banco.open("krv2")};
    TJanelasProgramador janelas;
    TDM dm{acesso, janelas};
    EditorFalso editor70{TJanela::Editor70, true};
    EditorFalso editor32{TJanela::EditorZentra32, true};
};

}  // namespace

// While a link error's box shows, the status poller's timer goes on polling;
// its own error (code 24, after three silent periods) comes while the box
// shows and is neither shown on top of it nor acted on.
TEST_F(TJanelasProgramadorEnlaceTest, ErrorBoxNeitherStacksNorHoldsTheLinksTimers) {
    TTemposEnlace tempos;
    tempos.periodoStatusMs = 40;
    TransporteFalso transporte;
    OnLine online(platform::Clock::system(), tempos, dm, transporte, {.cabo = true, .conectado = true});
    ThreadStatus status(platform::Clock::system(), tempos, transporte);
    status.DefineOnLine(&online);
    dm.LigaStatus(status);
    status.Inicia();
    FechaCaixas caixas(400);
    dm.MostraErroConexao(14);
    EXPECT_EQ(caixas.textos, QStringList{"Modem não responde!\nVerifique se o modem está conectado ao computador ou "
                                         "reinicie o modem."});
    EXPECT_EQ(caixas.maximoAbertas, 1);
    EXPECT_GE(transporte.enviados.size(), 3) << "the poller polled while the box showed";
    EXPECT_TRUE(status.Terminado()) << "and reported its code 24 then";
    EXPECT_TRUE(editor70.chamadas.isEmpty()) << editor70.chamadas.join('|').toStdString();
    EXPECT_TRUE(editor32.chamadas.isEmpty());
    EXPECT_FALSE(dm.ErroExibido());
}

// What each error code does to the registered editors, around its box.
TEST_F(TJanelasProgramadorEnlaceTest, ErrorEffectsReachTheRegisteredEditors) {
    struct Caso {
        int codigo;
        QStringList editor70, editor32;
        bool caixa;
    };
    const Caso casos[] = {
        {8, {}, {"termina 1 1"}, true},
        {18, {"termina 1 1", "desconectar"}, {"desconectar", "termina 0 1"}, true},
        {24, {"frente", "termina 1 1", "desconectar"}, {"frente", "desconectar", "termina 1 0"}, true},
        {25, {}, {"desconectar", "termina 0 1"}, false},
        {3, {}, {}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        editor70.chamadas.clear();
        editor32.chamadas.clear();
        FechaCaixas caixas;
        dm.MostraErroConexao(c.codigo);
        EXPECT_EQ(editor70.chamadas, c.editor70);
        EXPECT_EQ(editor32.chamadas, c.editor32);
        EXPECT_EQ(caixas.textos.size(), c.caixa ? 1 : 0);
    }
    EXPECT_TRUE(dm.Erros().FalhaLink);
}

// A wireless device the link could not store: the Zentra 32 editor comes
// forward and the message shows, its lines as given.
TEST_F(TJanelasProgramadorEnlaceTest, AWirelessDeviceNotStoredIsReportedOnTheZentra32Editor) {
    FechaCaixas caixas;
    janelas.MostraErroDispositivos("Pode ter ocorrido um erro.\rClique no botão atualizar!");
    EXPECT_EQ(editor32.chamadas, QStringList{"frente"});
    EXPECT_TRUE(editor70.chamadas.isEmpty());
    EXPECT_EQ(caixas.textos, QStringList{"Pode ter ocorrido um erro.\nClique no botão atualizar!"});
}

// The progress window's close after a device read of the 3.0 editor: an
// accepted version goes to the editor and its label; another product on the
// cable, or a version the program refuses, disconnects with its message; a
// transfer that is not a read applies nothing; the reset lock's answer
// disconnects with its warning, whatever was read.
TEST_F(TJanelasProgramadorEnlaceTest, ProgressCloseChecksTheReadAndShowsTheVersion) {
    janelas.Editores().Remove(editor32);
    EditorFalso editorV3{TJanela::EditorV3, true};
    janelas.Editores().Registra(editorV3);
    EditorFalso monitor{TJanela::MonitorZentra20V3, false};
    janelas.Editores().Registra(monitor);
    TransporteFalso transporte;
    OnLine online(platform::Clock::system(), dm.Tempos, dm, transporte, {.cabo = true, .conectado = true});
    editorV3.enlace = &online;
    dm.Produto = 161;
    dm.ModoCabo = true;
    dm.BlocosRecebidos[25] = 1;

    struct Caso {
        const char* nome;
        quint8 comando, produto, versao;
        QStringList editor;
        QString mensagem;
        bool travaReset = false;
        bool produtoIncompativel = false;  // the data module's mark after the close
    };
    const QString versao35 = VersaoParaTexto(0x35, 161);
    const Caso casos[] = {
        {"accepted", 0x88, 161, 0x35, {"versao 35", "rotulo " + versao35}, {}},
        {"any product (0)", 0x88, 0, 0x35, {"versao 35", "rotulo " + versao35}, {}},
        {"another product",
         0x88,
         160,
         0x35,
         {"desconectar"},
         "Produto incompatível com a programação aberta. Selecione o produto correto!\nConexão cancelada!",
         false,
         true},
        {"refused version",
         0x88,
         161,
         0x99,
         {"versao 99", "desconectar"},
         "Versão do produto incompatível com a versão do software programador!\nConexão cancelada! ATUALIZE O "
         "SOFTWARE!"},
        {"a write", 0xCA, 160, 0x99, {}, {}},
        {"the cable's reset lock",
         0x88,
         161,
         0x35,
         {"desconectar"},
         "A trava de reset esta habilitada!\nCentral não pode ser acessada pelo cabo programador.",
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        editorV3.chamadas.clear();
        dm.LimpaBlocosTransferir();
        dm.BlocosTransferir[62] = 1;
        ASSERT_TRUE(online.Executa(c.comando));
        dm.Serial().TravaReset = c.travaReset;
        dm.MatrizTela[kBlocoVersao * kBytesPorBloco + 17] = c.produto;
        dm.MatrizTela[kBlocoVersao * kBytesPorBloco + kOffsetVersao] = c.versao;
        janelas.IniciaProgresso(2);
        TfrmStatus& progresso = janelas.Progresso();
        ASSERT_TRUE(progresso.isVisible());
        EXPECT_EQ(progresso.Label3.text(), TextoAguarde(c.comando).texto);
        if (c.comando == 0x88 && c.produto == 161) salvaImagem(progresso, "TfrmStatus.png");
        FechaCaixas caixas;
        janelas.EncerraAguarde();
        EXPECT_FALSE(progresso.isVisible());
        EXPECT_EQ(editorV3.chamadas, c.editor);
        EXPECT_EQ(caixas.textos, c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem});
        EXPECT_FALSE(dm.Serial().TravaReset);
        EXPECT_EQ(dm.ProdutoIncompativel, c.produtoIncompativel);
        online.Cancela();
    }
    EXPECT_TRUE(dm.VersaoRecusada);
    // A double-click on the progress window's picture shows the debug window
    // on the data module's counters.
    QTest::mouseDClick(&janelas.Progresso().img1, Qt::LeftButton);
    ASSERT_TRUE(janelas.JanelaDepuracao());
    EXPECT_TRUE(janelas.JanelaDepuracao()->isVisible());
    EXPECT_TRUE(dm.Depuracao.JanelaVisivel);
    EXPECT_EQ(monitor.chamadas.size(), 5) << "the 147-block monitor's version set-up at every close but the lock's";
}

// A status request's progress shows the status wait text, and its close
// clears the first-status mark of the showing window's link; another
// command's close, a monitor operation's included, leaves the mark. An
// operation shows its own text, by the partition it was sent with.
TEST_F(TJanelasProgramadorEnlaceTest, StatusProgressCloseClearsTheFirstStatusMark) {
    TransporteFalso transporte;
    dm.Produto = 160;
    const struct {
        quint8 comando;
        QString texto;
        bool primeiroStatus;
        quint8 subComando = 24;
        QByteArray parametros = QByteArray(4, 0);
    } casos[] = {
        {kComandoStatus, "      Aguarde! Atualizando status do painel.", false},
        {0x88, TextoAguarde(0x88).texto, true, 24, {}},
        {kComandoStatus, "Aguarde! Armando a partição B.", true, 1, QByteArray("\x02\0\0\0", 4)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.comando);
        OnLine online(platform::Clock::system(), dm.Tempos, dm, transporte, {.cabo = true, .conectado = true});
        editor32.enlace = &online;
        dm.LimpaBlocosTransferir();
        dm.BlocosTransferir[0] = 1;
        ASSERT_TRUE(online.Executa(c.comando, c.parametros, c.subComando, true));
        janelas.IniciaProgresso(1);
        EXPECT_EQ(janelas.Progresso().Label3.text(), c.texto);
        EXPECT_TRUE(online.PrimeiroStatus());
        janelas.EncerraAguarde();
        EXPECT_EQ(online.PrimeiroStatus(), c.primeiroStatus);
        online.Cancela();
        editor32.enlace = nullptr;
    }
}

// A module editor's block link: its command gives the progress window its
// text, and the window's "Fechar" stops the command without a message, the
// link kept; by cable an editor whose identity block is not received
// disconnects.
TEST_F(TJanelasProgramadorEnlaceTest, ModuleBlockLinkShowsItsProgressAndStopsOnClose) {
    struct EditorModuloFalso : EditorFalso {
        using EditorFalso::EditorFalso;
        std::optional<quint8> ComandoModulo() const override {
            return modulo ? std::optional<quint8>(modulo->Comando()) : std::nullopt;
        }
        void AbortaModulo() override {
            if (modulo) modulo->Aborta();
        }
        bool IdentidadeModuloRecebida() const override { return identidade; }
        OnLineModulo* modulo = nullptr;
        bool identidade = true;
    };
    janelas.Editores().Remove(editor70);
    janelas.Editores().Remove(editor32);
    EditorModuloFalso editor{TJanela::EditorReceptora, true};
    janelas.Editores().Registra(editor);
    TransporteFalso transporte;
    TImagensModulo imagens;
    OnLineModulo modulo(kOnLineReceptora, platform::Clock::system(), dm.Tempos, transporte, dm.BlocosTransferir,
                        imagens);
    dm.LigaOnLineModulo(modulo);
    editor.modulo = &modulo;
    dm.ModoCabo = true;
    EXPECT_EQ(janelas.ComandoEnlace(TJanela::EditorReceptora), 0);
    for (bool identidade : {true, false}) {
        SCOPED_TRACE(identidade);
        editor.identidade = identidade;
        editor.chamadas.clear();
        dm.BlocosTransferir[48] = 1;
        ASSERT_TRUE(modulo.Executa(OnLineModulo::kLer));
        TfrmStatus& progresso = janelas.Progresso();
        ASSERT_TRUE(progresso.isVisible());
        EXPECT_EQ(progresso.Label3.text(), "Aguarde! Recebendo programação do dispositivo.");
        FechaCaixas caixas;
        emit progresso.Cancelar();
        EXPECT_EQ(modulo.Comando(), 0);
        EXPECT_FALSE(modulo.Terminado());
        EXPECT_TRUE(caixas.textos.isEmpty());
        EXPECT_EQ(editor.chamadas.contains("desconectar"), !identidade);
    }
}
