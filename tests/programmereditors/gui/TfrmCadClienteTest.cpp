/*
 * Runs the 70-block panel editor window against a simulated panel on a serial line.
 * JanelaCadCliente sets up the data module, the line and the panel image for a given product and
 * version before creating the window, then offers helpers that press, type and choose as a user
 * would. The main test goes round the full circle: connect, receive, check the widgets, edit, send
 * and compare the panel's image with a copy changed by hand. The other two cover the conditions
 * for dialling and the product that connects by cable only.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

#include "DMDeTeste.h"
#include "LinhaSerial.h"
#include "PainelNoCabo.h"
#include "link/Imagem.h"
#include "link/OnLine.h"
#include "platform/EnvironmentVariables.h"
#include "programmer/editors/gui/TfrmCadCliente.h"
#include "programmer/modules/gui/TfrmDialogSerial.h"
#include "support/SalvaImagem.h"
#include "support/Wait.h"
#include "widgets/TBalao.h"

using namespace programador;
using enlace::Posicao;
using testsupport::waitUntil;

namespace {

// A 70-block panel's image whose every field is already as the editor
// writes it back, with an account and a zone type to show.
void Fixture(sim::SimPainelProgramacao& painel, quint8 versao) {
    // The filling with 0xFF comes first and the exceptions follow, since it would wipe them out. A
    // full send writes back unedited fields too, so a value the editor normalizes would show up as
    // a difference in the comparison.
    auto& imagem = painel.imagem;
    imagem.fill(0xFF);
    std::fill_n(imagem.begin() + Posicao(36, 0), 48, 0x00);  // times of day 00:00
    std::fill_n(imagem.begin() + Posicao(52, 0), 24, 0x00);  // Ethernet addresses 0.0.0.0
    imagem[Posicao(51, 5)] = 3;                              // rings
    // The account is stored low byte first with one digit in each half byte: B4 12 is shown as
    // "12B4".
    imagem[Posicao(50, 0)] = 0xB4;
    imagem[Posicao(50, 1)] = 0x12;
    // The type is the third byte of a zone's three, so zone 2 has its own at offset 5.
    imagem[Posicao(0, 2)] = 20;  // zone 1: "24 horas"
    // Block 63 lies beyond the 62 blocks compared after the sending.
    imagem[Posicao(63, 14)] = versao;
}

// The 70-block editor window with a simulated panel of a product on its
// serial line (COM1).
struct JanelaCadCliente {
    JanelaCadCliente(int produto, quint8 versao) : cabo(produto, versao) {
        qputenv(platform::env::kDialogosPadrao.name, "1");
        tempos.pausaEnvioMs = 1;
        tempos.tempoRespostaMs = 2000;
        // Product and version have to be in the data module before the window is created, because
        // the menu and the pages depend on them: product 6 gets a serial-only menu, and product 5
        // at 0x30 gets the web page.
        programa.dm.Produto = produto;
        programa.dm.VersaoParametro = versao;
        programa.dm.VersaoPainel = versao;
        programa.dm.DefineMapaPortas(linha.mapa);
        Fixture(cabo.painel, versao);
        // The clienteSalvo callback captures this and reads salvo at each call, so a test can
        // change the answer after the window is up. For the same reason this object must stay
        // where it was built.
        janela = std::make_unique<TfrmCadCliente>(TContextoEditor147{.clock = platform::Clock::system(),
                                                                     .tempos = tempos,
                                                                     .dm = programa.dm,
                                                                     .portas = linha.mapa,
                                                                     .velocidadeCabo = 250000,
                                                                     .clienteSalvo = [this] { return salvo; }});
        janela->resize(1100, 750);
        janela->show();
    }

    // Finds a widget by object name. An unknown name records a failure with that name and returns
    // null, and most helpers use the result at once, so names here have to match the window's
    // exactly.
    template <typename W>
    W* campo(const QString& nome) const {
        W* w = janela->findChild<W*>(nome);
        EXPECT_TRUE(w) << nome.toStdString();
        return w;
    }
    QPushButton* botao(const char* nome) const { return campo<QPushButton>(nome); }
    QToolButton* conectar() const { return campo<QToolButton>("jvarrowbtnConectar"); }
    QStringList itensMenu() const {
        QStringList itens;
        // Hidden actions are left out because the menu keeps entries that a product may not offer.
        // The mnemonic mark is removed so that captions compare as they are read on screen.
        for (QAction* a : conectar()->menu()->actions())
            if (a->isVisible()) itens << a->text().remove('&');
        return itens;
    }
    void conectaSerial() {
        // The answer is queued before the menu item is triggered: the modal dialog runs its own
        // event loop, and the trigger does not return until it closes. The zero timer fires inside
        // that loop, when the dialog is the active modal widget.
        QTimer::singleShot(0, [] {
            auto* dialogo = qobject_cast<TfrmDialogSerial*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialogo);
            const int i = dialogo->cmbPortaSerial()->findText("COM 1");
            ASSERT_GE(i, 0);
            dialogo->cmbPortaSerial()->setCurrentIndex(i);
            // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the
            // user, so the signal is sent by hand.
            emit dialogo->cmbPortaSerial()->activated(i);
            dialogo->btnOk()->click();
        });
        for (QAction* a : conectar()->menu()->actions())
            if (a->text().remove('&') == "Conectar via serial") a->trigger();
    }
    // True once the link exists and has no command running, false after 30 seconds. online() is
    // tested first because it can be null. This checks for idleness and not for a completed
    // transfer, so it says something about a transfer only after the click has started it.
    bool livre() const {
        return waitUntil([&] { return janela->conexao().online() && janela->conexao().online()->Comando() == 0; },
                         30000);
    }
    void digita(const QString& nome, const QString& texto) {
        auto* edit = campo<QLineEdit>(nome);
        // Selecting everything first makes the typed text replace the old one. Real key events
        // pass through the field's validator and count as user edits, which setText() would not.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, texto);
    }
    void escolhe(const QString& nome, const QString& item) {
        auto* combo = campo<QComboBox>(nome);
        // The item is looked up by its full caption. The assertion leaves only this helper, so the
        // calling test goes on after a caption that is not found.
        const int i = combo->findText(item);
        ASSERT_GE(i, 0) << item.toStdString();
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }
    // The search stays inside one group because captions repeat: zones 1 and 2 each have a "Stay"
    // box.
    QCheckBox* caixa(const QString& grupo, const QString& texto) const {
        for (QCheckBox* c : campo<QGroupBox>(grupo)->findChildren<QCheckBox*>())
            if (c->text() == texto) return c;
        ADD_FAILURE() << texto.toStdString();
        return nullptr;
    }

    // The order matters for lifetime: linha's callback calls cabo, which is built before it, and
    // janela is last so that it is destroyed while the line, the data module and the times still
    // exist.
    enlace::TTemposEnlace tempos;
    PainelNoCabo cabo;
    LinhaSerial linha{[this](const QByteArray& b) { return cabo.responde(b); }};
    DMDeTeste programa;
    bool salvo = true;
    std::unique_ptr<TfrmCadCliente> janela;
};

}  // namespace

// By cable: "Receber tudo", the fixture in the widgets, one field edited per
// page, "Enviar tudo": the panel holds the fixture with exactly those bytes
// changed.
TEST(TfrmCadCliente, PeloCaboRecebeMostraEditaEEnviaTudo) {
    JanelaCadCliente j(4, 0x11);
    // A copy, not a reference: it keeps the image from before the exchange and takes the expected
    // edits one by one.
    auto esperado = j.cabo.painel.imagem;
    EXPECT_EQ(j.conectar()->text(), "Conectar");
    EXPECT_EQ(j.itensMenu(), (QStringList{"Conectar", "Conectar por Callback", "Conectar via serial"}));
    j.conectaSerial();
    ASSERT_TRUE(j.livre());
    EXPECT_EQ(j.conectar()->text(), "Desconectar");
    // Sending everything stays disabled after connecting and is enabled once a full receive has
    // filled the widgets.
    EXPECT_FALSE(j.botao("btnUploadCompleto")->isEnabled());
    j.botao("btnDownloadCompleto")->click();
    ASSERT_TRUE(j.livre());
    EXPECT_TRUE(j.botao("btnUploadCompleto")->isEnabled());
    EXPECT_EQ(j.janela->paginas()->currentIndex(), 1) << "the zones page shows";

    EXPECT_EQ(j.campo<QLineEdit>("dbedtConta1")->text(), "12B4");
    EXPECT_EQ(j.campo<QComboBox>("cmbAtributosZ01")->currentText(), "24 horas");
    // The "24 horas" type rules out these two boxes while the partition boxes stay usable. Zone 2,
    // set to "Imediata" below, gets its "Stay" box back.
    EXPECT_FALSE(j.caixa("gboxZONA_Atrib_Z01", "Stay")->isEnabled());
    EXPECT_FALSE(j.caixa("gboxZONA_Atrib_Z01", "Chime")->isEnabled());
    EXPECT_TRUE(j.caixa("gboxZONA_Atrib_Z01", "Partição A")->isEnabled());
    salvaImagem(*j.janela, "TfrmCadCliente-zonas.png");

    j.digita("dbedtConta1", "5678");
    j.escolhe("cmbAtributosZ02", "Imediata");
    EXPECT_TRUE(j.caixa("gboxZONA_Atrib_Z02", "Stay")->isEnabled());
    j.digita("edtNomeZona01", "PORTA");
    j.digita("edtSenha01", "1234");
    j.digita("dbedtTempGeraisEntrada", "30");
    j.campo<QTimeEdit>("dtpHORA_AUTO_TESTE")->setTime(QTime(10, 15));
    j.digita("dbedtFoneMonit1", "0800*12");
    j.digita("dbedtNumRings", "5");
    j.escolhe("cboxOPCOES_ATRIB_PGM1_B", "20 - Aciona quando ronda ok");
    j.caixa("gboxOpcoes_gerais", "Habilita partição")->click();
    esperado[Posicao(50, 0)] = 0x78;
    esperado[Posicao(50, 1)] = 0x56;
    esperado[Posicao(0, 5)] = 16;
    // "PORTA" is stored as O, P, R, A, T: the first two letters change places, the third stays and
    // the last two change places.
    for (int i = 0; i < 5; ++i) esperado[Posicao(2, 12 + i)] = quint8("OPRAT"[i]);
    // Passwords follow the account's layout: "1234" becomes 34 12.
    esperado[Posicao(8, 3)] = 0x34;
    esperado[Posicao(8, 4)] = 0x12;
    // The entry time is a plain binary number, so 30 is stored as 0x1E, unlike the time of day
    // that follows.
    esperado[Posicao(34, 0)] = 30;
    // 10:15 is stored minutes first with one decimal digit in each half byte: 15 10 in
    // hexadecimal.
    esperado[Posicao(36, 0)] = 0x15;
    esperado[Posicao(36, 1)] = 0x10;
    // "0800*12" has one symbol per half byte, with "*" as B and F as filler. "0800" gives 08 00,
    // stored as 00 08; "*12" gives B1 2F, stored as 2F B1 at offsets 3 and 4. Offset 2 keeps its
    // 0xFF.
    const QList<quint8> fone = {0x00, 0x08, 0xFF, 0x2F, 0xB1};
    for (int i = 0; i < fone.size(); ++i) esperado[Posicao(48, i)] = fone[i];
    esperado[Posicao(51, 5)] = 5;
    // The number of the chosen item goes in as two decimal digits, 20 as 0x20, while the zone type
    // 20 in the fixture is plain binary.
    esperado[Posicao(49, 9)] = 0x20;
    // The fixture has all bits set, so the click unticks the box: 0xFF without bit 1 is 0xFD.
    esperado[Posicao(49, 2)] = 0xFD;

    j.botao("btnUploadCompleto")->click();
    ASSERT_TRUE(j.livre());
    // Each byte of blocks 0 to 61 is compared, so an edit that spills into a neighbouring field
    // fails as well. EXPECT lets the loop list all differences in one run.
    for (int b = 0; b < 62; ++b)
        for (int o = 0; o < 24; ++o)
            EXPECT_EQ(j.cabo.painel.imagem[Posicao(b, o)], esperado[Posicao(b, o)]) << b << "/" << o;
    j.janela->mostraPagina(8);
    QApplication::processEvents();
    salvaImagem(*j.janela, "TfrmCadCliente-opcoes.png");
}

TEST(TfrmCadCliente, ConectarPorTelefonePedeClienteSalvoETelefone) {
    JanelaCadCliente j(5, 0x30);
    QString discado;
    // The dialling callback is replaced by a recorder, so the test sees the caption, telephone and
    // code that would be used and no call is placed.
    j.janela->contexto().conectaTelefone = [&](const enlace::TDadosDiscagem& dados, const QString& legenda, QWidget*) {
        discado = legenda + ' ' + dados.telefone + ' ' + dados.codigoPC;
    };
    // With no customer saved, the click stops at the first condition and never mentions the
    // telephone. Once salvo is true the same click reaches the second one.
    j.salvo = false;
    j.conectar()->click();
    EXPECT_EQ(widgets::TBalao::DaJanela(j.janela.get()).texto(), QStringLiteral("Salve o cliente antes de conectar."));
    j.salvo = true;
    j.conectar()->click();
    EXPECT_EQ(widgets::TBalao::DaJanela(j.janela.get()).texto(), QStringLiteral("Informe o telefone para conectar."));
    // Neither refused attempt got as far as the dialling callback.
    EXPECT_TRUE(discado.isEmpty());
    j.digita("dbEdtTelPainel", "33334444");
    for (QAction* a : j.conectar()->menu()->actions())
        if (a->text().remove('&') == "Conectar por Callback") a->trigger();
    EXPECT_EQ(discado.toStdString(), "CONECTAR POR CALLBACK 33334444 0000");
    EXPECT_TRUE(j.janela->paginas()->findChild<QWidget*>("edtNomeWeb")) << "the web page of product 5 above 0x2F";
}

TEST(TfrmCadCliente, Produto6SoPeloCabo) {
    JanelaCadCliente j(6, 0x11);
    // With a single way to connect, the button itself takes the caption of that one menu item.
    EXPECT_EQ(j.conectar()->text(), "Conectar via serial");
    EXPECT_EQ(j.itensMenu(), QStringList{"Conectar via serial"});
}
