#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <optional>

#include "LinhaSerial.h"
#include "ProgramaComEditores.h"
#include "link/TPerfisModem.h"
#include "platform/ManualClock.h"
#include "programmer/TDiscagemAlarme.h"
#include "programmer/gui/TfrmMain.h"
#include "programmer/modules/gui/TFrmCadLK.h"
#include "programmer/modules/gui/TfrmDialogSerial.h"
#include "programmer/modules/gui/TfrmStatusLK70.h"
#include "sim/SimLK70.h"
#include "sim/SimModem.h"
#include "support/SalvaImagem.h"

using namespace programador;
using namespace programador::campolk70;
using testsupport::waitUntil;

namespace {

// The LK70 editor as the main window opens it (modally): `acao` runs on it
// once it shows, then the editor is closed through "Sair".
class EditorLK70NoPrograma : public ::testing::Test, protected ProgramaComEditores {
protected:
    EditorLK70NoPrograma() { Registra(); }

    void abre(const std::function<void()>& abrir, const std::function<void(TFrmCadLK&)>& acao) {
        NaJanelaModal<TFrmCadLK>(abrir, acao);
    }
    static QLineEdit* edit(TFrmCadLK& e, const char* nome) { return qobject_cast<QLineEdit*>(e.campo(nome)); }

    TfrmMain principal{dm, fabrica, nullptr};
};

}  // namespace

// "Novo" with the LK70 model opens its editor on a new row: the defaults
// shown, the client saved with its name, an edit capped; reopened from the
// list, nothing to save until the name changes.
TEST_F(EditorLK70NoPrograma, NovoClienteSalvoEReabertoSemAlteracao) {
    principal.show();
    abre([&] { principal.EscolheModelo(2); },
         [&](TFrmCadLK& e) {
             EXPECT_EQ(e.paginas()->currentIndex(), kPaginaCliente);
             EXPECT_EQ(edit(e, kConta)->text(), kContaPadraoLK70);
             EXPECT_EQ(edit(e, kSenhaMestre)->text(), "9375");
             EXPECT_FALSE(e.campo(kSenhaAtivacao)->isVisibleTo(&e));
             EXPECT_FALSE(e.campo(kTempoEngana)->isVisibleTo(&e));
             EXPECT_FALSE(e.botao("btnProgramacaoPadrao")->isVisibleTo(&e));
             EXPECT_TRUE(e.botao("btnSalvar")->isEnabled()) << "a new row";
             // Saving without a name is refused with the balloon on the name.
             QTest::mouseClick(e.botao("btnSalvar"), Qt::LeftButton);
             EXPECT_EQ(Clientes(), 0);
             QTest::keyClicks(edit(e, kNome), "Sitio");
             QTest::keyClicks(edit(e, kFoneDiscar), "1133334444");
             e.paginas()->setCurrentIndex(kPaginaProgramacao);
             // The periodic test decides the units and the auto-test fields.
             auto* teste = qobject_cast<QComboBox*>(e.campo(kTestePeriodico));
             EXPECT_FALSE(e.campo(kPrimeiroTeste)->isEnabled());
             teste->setCurrentIndex(1);
             emit teste->activated(1);
             EXPECT_TRUE(e.campo(kPrimeiroTeste)->isEnabled());
             EXPECT_EQ(qobject_cast<QLabel*>(e.campo("lblUnidadeIntervaloAT"))->text(), "Hora(s)");
             edit(e, kAjuste)->clear();
             QTest::keyClicks(edit(e, kAjuste), "70");
             EXPECT_EQ(edit(e, kAjuste)->text(), "59");
             e.resize(640, 480);
             salvaImagem(e, "EditorLK70Programacao.png");
             QTest::mouseClick(e.botao("btnSalvar"), Qt::LeftButton);
             EXPECT_EQ(Clientes(), 1);
             EXPECT_FALSE(e.botao("btnSalvar")->isEnabled());
         });
    EXPECT_EQ(dm.DtSetPainel.Estado(), enlace::TRegistro::TEstado::Fechado);

    const dados::TClientDataSet linha =
        acesso.ExecutaLeitura("select PRODUTO, CAD_NOME_CLIENTE, PROGRAMACAO_LK from KRV_PAINEL");
    EXPECT_EQ(linha.Valor(0, "PRODUTO").toInt(), 2);
    EXPECT_EQ(linha.Valor(0, "CAD_NOME_CLIENTE").toString(), "Sitio");
    const QByteArray imagem = linha.Valor(0, "PROGRAMACAO_LK").toByteArray();
    ASSERT_EQ(imagem.size(), 23);
    EXPECT_EQ(quint8(imagem[1]), 59);
    EXPECT_EQ(quint8(imagem[2]), 1);

    abre([&] { principal.btnEditarClick(); },
         [&](TFrmCadLK& e) {
             EXPECT_EQ(edit(e, kNome)->text(), "Sitio");
             EXPECT_EQ(edit(e, kAjuste)->text(), "59");
             EXPECT_FALSE(e.botao("btnSalvar")->isEnabled());
             QTest::keyClicks(edit(e, kNome), "s");
             e.detectaAlteracao();
             EXPECT_TRUE(e.botao("btnSalvar")->isEnabled());
             QTest::keyClick(edit(e, kNome), Qt::Key_Backspace);
             e.detectaAlteracao();
             EXPECT_FALSE(e.botao("btnSalvar")->isEnabled());
             salvaImagem(e, "EditorLK70Cliente.png");
         });
}

// Without permission 2 the passwords show as stars and cannot be edited;
// the image keeps their digits.
TEST_F(EditorLK70NoPrograma, SemPermissaoAsSenhasSoSeOcultamNaTela) {
    dm.PermissoesUsuario = "101";
    dm.DtSetPainel.Insere();
    TFrmCadLK e({.dm = dm, .editores = &editores});
    e.show();
    for (const char* senha : {kSenhaMestre, kSenhaUsuario}) {
        EXPECT_EQ(edit(e, senha)->echoMode(), QLineEdit::Password);
        EXPECT_FALSE(edit(e, senha)->isEnabled());
    }
    EXPECT_EQ(e.editor().Matriz().mid(5, 4).toHex(), "93757469");
    EXPECT_EQ(editores.Editor(enlace::TJanela::EditorLK70), &e);
}

// By cable against a simulated LK70: the chooser opens the editor's own port
// alone, the greeting links, the programming is read, two fields edited and
// written, the client saved and the link ended by "Sair"; reopened, the row
// holds the same image and nothing is left to save.
TEST_F(EditorLK70NoPrograma, PontaAPontaPeloCabo) {
    sim::SimLK70 lk70;
    LinhaSerial linha{[&](const QByteArray& b) { return lk70.recebe(b); }};
    dm.DefineMapaPortas(linha.mapa);
    dm.DtSetPainel.Insere();
    auto e = std::make_unique<TFrmCadLK>(TContextoLK70{.dm = dm, .editores = &editores, .portas = linha.mapa});
    e->resize(640, 480);
    e->show();
    QTest::keyClicks(edit(*e, kNome), "Cabo");

    QTimer::singleShot(0, [] {
        auto* dialogo = qobject_cast<TfrmDialogSerial*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialogo);
        const int i = dialogo->cmbPortaSerial()->findText("COM 1");
        ASSERT_GE(i, 0);
        dialogo->cmbPortaSerial()->setCurrentIndex(i);
        emit dialogo->cmbPortaSerial()->activated(i);
        dialogo->btnOk()->click();
    });
    for (QAction* a : e->botaoConectar()->menu()->actions())
        if (a->text().remove('&') == "Conectar via serial") a->trigger();
    EXPECT_FALSE(dm.PortaSerial().Aberta()) << "the data module's port stays closed";
    ASSERT_TRUE(waitUntil([&] { return e->cabo().Conectado(); }, 10000));
    EXPECT_EQ(e->botaoConectar()->text(), "Desconectar");
    // The read follows the greeting by itself.
    ASSERT_TRUE(waitUntil([&] { return e->aguarde()->isVisible(); }, 5000));
    EXPECT_EQ(e->aguarde()->texto(), "Aguarde! Recebendo dados.");
    EXPECT_FALSE(e->botao("btnSair")->isEnabled());
    salvaImagem(*e->aguarde(), "EditorLK70Aguarde.png");
    ASSERT_TRUE(waitUntil([&] { return lk70.leituras == 1 && !e->aguarde()->isVisible(); }, 10000));
    EXPECT_EQ(e->editor().MatrizModulo(), lk70.programacao());
    EXPECT_EQ(edit(*e, kSenhaMestre)->text(), "1234");
    EXPECT_TRUE(e->botao("btnSair")->isEnabled());
    salvaImagem(*e, "EditorLK70OnLine.png");

    e->paginas()->setCurrentIndex(kPaginaProgramacao);
    edit(*e, kRings)->clear();
    QTest::keyClicks(edit(*e, kRings), "9");
    e->paginas()->setCurrentIndex(kPaginaCliente);
    edit(*e, kConta)->clear();
    QTest::keyClicks(edit(*e, kConta), "123");
    QByteArray esperada = lk70.programacao();
    esperada[0] = char(9);
    esperada[13] = char(0x01);
    esperada[14] = char(0x23);
    QTest::mouseClick(e->botao("btnEnviarProgramacao"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return lk70.escritas == 1 && !e->aguarde()->isVisible(); }, 10000));
    EXPECT_EQ(lk70.programacao().toHex(), esperada.toHex());

    QTest::mouseClick(e->botao("btnSalvar"), Qt::LeftButton);
    ASSERT_EQ(Clientes(), 1);
    const int id = dm.DtSetPainel.Valor("ID_PAINEL").toInt();
    // "Sair" ends the link with "FIMM" and the editor closes after it.
    QTest::mouseClick(e->botao("btnSair"), Qt::LeftButton);
    EXPECT_TRUE(e->isVisible());
    ASSERT_TRUE(waitUntil([&] { return !e->isVisible(); }, 10000));
    EXPECT_EQ(lk70.fins, 1);
    e.reset();

    dm.AbreRegistro(id);
    TFrmCadLK reaberto({.dm = dm, .editores = &editores, .portas = linha.mapa});
    reaberto.show();
    EXPECT_EQ(reaberto.editor().Matriz().toHex(), esperada.toHex());
    EXPECT_EQ(edit(reaberto, kConta)->text(), "0123");
    reaberto.detectaAlteracao();
    EXPECT_FALSE(reaberto.botao("btnSalvar")->isEnabled());
}

namespace {

// The LK70 editor dialling a simulated modem with a simulated Kesli LK70
// behind it: the dial-up on a manual clock moved to each deadline, the
// telephone link after it on the program's clock.
class EditorLK70PorTelefone : public EditorLK70NoPrograma {
protected:
    EditorLK70PorTelefone() {
        acesso.ExecutaSQL("update CONFIG set PORTA_SERIAL = 1, MODO_DISCAGEM = 'ATDT'");
        enlace::TPerfisModem perfis(acesso);
        perfis.InsereModem("Modem de teste", "V0 E0");
        for (const enlace::TPerfilModem& p : perfis.Perfis())
            if (p.nome == "Modem de teste") perfis.DefinePadrao(p.id);
        dm.Produto = 2;
        dm.DefineMapaPortas(linha.mapa);
        lk70.modelo = sim::SimLK70::kModeloKesli;
        lk70.imagem[9] = char(0x58);
        lk70.imagem[10] = char(0x93);
        dm.DtSetPainel.Insere();
        janela = std::make_unique<TFrmCadLK>(TContextoLK70{
            .dm = dm,
            .editores = &editores,
            .portas = linha.mapa,
            .conectaTelefone = [this](enlace::TDadosDiscagem dados, const QString&) { disca(std::move(dados)); }});
        QObject::connect(&discagem, &TDiscagemAlarme::RespostaLK70, janela.get(), &TFrmCadLK::ConfiguraModelo);
        janela->show();
        QTest::keyClicks(edit(*janela, kNome), "Fone");
        QTest::keyClicks(edit(*janela, kFoneDiscar), "5551234");
        QTest::mouseClick(janela->botao("btnSalvar"), Qt::LeftButton);
    }

    void disca(enlace::TDadosDiscagem dados) {
        ASSERT_FALSE(discagem.AbrePortaModem(false));
        QPointer<enlace::ConectaAlarme> alarme = discagem.IniciaConectaAlarme(discagem.CompletaDados(dados));
        ASSERT_TRUE(alarme);
        for (int i = 0; i < 400 && alarme && !alarme->Terminado(); ++i) {
            testsupport::pause(5);
            if (!modem.emDados() && alarme->Etapa() == enlace::TEtapaDiscagem::Conectando &&
                alarme->msAteProximo().value_or(0) > 1000) {
                linha.escreve(modem.conecta());
                continue;
            }
            if (const auto ms = alarme->msAteProximo()) clock.advanceMs(*ms);
            alarme->tick();
        }
    }
    void conecta() {
        for (QAction* a : janela->botaoConectar()->menu()->actions())
            if (a->text().remove('&') == "Conectar") a->trigger();
    }

    sim::SimLK70 lk70;
    sim::SimModem modem{lk70};
    LinhaSerial linha{[this](const QByteArray& b) { return modem.recebe(b); }};
    platform::ManualClock clock;
    TDiscagemAlarme discagem{dm, editores, clock};
    std::unique_ptr<TFrmCadLK> janela;
};

}  // namespace

// The dial-up checks the master password and gives the model; the link then
// reads the programming once, and a write reaches the module.
TEST_F(EditorLK70PorTelefone, DiscadoLeEEscreve) {
    ASSERT_FALSE(janela->botao("btnSalvar")->isEnabled());
    edit(*janela, kSenhaMestre)->setText("1234");
    janela->editor().Motor().altera(kSenhaMestre, "1234");
    conecta();
    ASSERT_TRUE(waitUntil([&] { return janela->telefone() != nullptr; }, 10000));
    EXPECT_TRUE(janela->editor().ModeloKesli());
    EXPECT_EQ(janela->botaoConectar()->text(), "Desconectar");
    ASSERT_TRUE(waitUntil([&] { return lk70.leituras == 1 && janela->telefone()->Comando() == 0; }, 10000));
    EXPECT_EQ(janela->editor().MatrizModulo(), lk70.programacao());
    EXPECT_EQ(edit(*janela, kSenhaAtivacao)->text(), "5893");
    janela->editor().Motor().altera(kTempoPGM, 33);
    QTest::mouseClick(janela->botao("btnEnviarProgramacao"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return lk70.escritas == 1 && janela->telefone()->Comando() == 0; }, 10000));
    EXPECT_EQ(lk70.programacao(), janela->editor().Matriz());
    EXPECT_EQ(quint8(lk70.imagem[13]), 33);
    // Its master password never reaches the debug log.
    EXPECT_TRUE(dm.Depuracao.Recebido(QByteArray("KRV\x13\x12\x34")).join(' ').contains("[2A] [2A]"));
    janela->PressionaDesconectar();
    ASSERT_TRUE(waitUntil([&] { return janela->telefone() == nullptr; }, 5000));
    EXPECT_EQ(janela->botaoConectar()->text(), "Conectar");
}

// A master password that differs ends the dial-up with code 20; no link starts.
TEST_F(EditorLK70PorTelefone, SenhaMestreDiferenteNaoLiga) {
    std::optional<bool> linkado;
    QObject::connect(&discagem, &TDiscagemAlarme::ConectaAlarmeEncerrado, [&](bool l) { linkado = l; });
    conecta();
    ASSERT_TRUE(waitUntil([&] { return linkado.has_value(); }, 5000));  // the dial-up's queued end
    EXPECT_FALSE(*linkado);
    EXPECT_EQ(janela->telefone(), nullptr);
    EXPECT_EQ(lk70.saudacoesTelefone, 1);
    EXPECT_EQ(lk70.leituras, 0);
}
