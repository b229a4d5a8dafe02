/*
 * Runs the 3.0 editor window against a simulated panel on COM1, using the window's own buttons,
 * menu and fields rather than its internals. One helper struct builds the line, the data module
 * and the window, and offers lookups by object name, typing, choosing and waiting. The tests
 * either compare the panel's memory before and after an upload, or check which controls a product
 * or a user's permission hides or locks, or capture what would be dialled. Link work runs
 * asynchronously, so each step that starts a transfer is followed by a wait for the link to be
 * idle before anything is read.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "DMDeTeste.h"
#include "LeiturasZentra32.h"
#include "PainelNaLinha.h"
#include "link/Imagem.h"
#include "link/OnLine.h"
#include "platform/EnvironmentVariables.h"
#include "programmer/editors/ArmazenamentoZentrasV3.h"
#include "programmer/editors/gui/TCadastroNaJanela147.h"
#include "programmer/editors/gui/TfrmCadZentrasV3.h"
#include "programmer/modules/gui/TfrmDialogSerial.h"
#include "support/SalvaImagem.h"
#include "support/Wait.h"
#include "widgets/TBalao.h"

using namespace programador;
using enlace::Posicao;
using testsupport::waitUntil;

namespace {

// The 3.0 editor window of a product with a simulated panel of that product
// on its serial line (COM1).
struct JanelaV3 {
    // The line and the data module are built first, then the port map is set on the data module,
    // and only then is the window created from a context that receives them. The parameter order
    // is product then version, while the simulated line takes version then product.
    JanelaV3(int produto, quint8 versao, TContextoEditor147::TConectaTelefone discagem = {},
             std::function<bool()> salvo = {})
        : linha(versao, produto), programa(platform::Clock::system(), produto) {
        qputenv(platform::env::kDialogosPadrao.name, "1");  // message boxes answer themselves
        // These values are set before the context below is filled from them. A pause this short
        // keeps a whole transfer well inside the limit of livre().
        tempos.pausaEnvioMs = 1;
        tempos.tempoRespostaMs = 2000;
        programa.dm.DefineMapaPortas(linha.linha.mapa);
        janela = std::make_unique<TfrmCadZentrasV3>(TContextoEditor147{.clock = platform::Clock::system(),
                                                                       .tempos = tempos,
                                                                       .dm = programa.dm,
                                                                       .portas = linha.linha.mapa,
                                                                       .velocidadeCabo = 250000,
                                                                       .clienteSalvo = std::move(salvo),
                                                                       .conectaTelefone = std::move(discagem)});
        janela->resize(1100, 750);
        janela->show();
    }

    // The search by object name and type covers the whole widget tree, so a field is found
    // whichever page is showing. A miss is recorded with its name and null is returned: an ASSERT
    // cannot be used here because the function returns a value.
    template <typename W>
    W* campo(const QString& nome) const {
        W* w = janela->findChild<W*>(nome);
        EXPECT_TRUE(w) << nome.toStdString();
        return w;
    }
    QPushButton* botao(const char* nome) const { return campo<QPushButton>(nome); }
    QToolButton* conectar() const { return campo<QToolButton>("jvarrowbtnConectar"); }
    // Gives the visible entries in menu order, without the mnemonic "&". text() returns a copy, so
    // removing the mark leaves the action itself unchanged.
    QStringList itensMenu() const {
        QStringList itens;
        for (QAction* a : conectar()->menu()->actions())
            if (a->isVisible()) itens << a->text().remove('&');
        return itens;
    }
    // Triggering the menu entry opens a modal dialog and does not come back until it closes. The
    // zero timer is therefore armed first and fires inside the dialog's own event loop, where it
    // picks COM 1 and presses Ok. An ASSERT in the lambda leaves only the lambda, not the test.
    void conectaSerial() {
        QTimer::singleShot(0, [] {
            auto* dialogo = qobject_cast<TfrmDialogSerial*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialogo);
            const int i = dialogo->cmbPortaSerial()->findText("COM 1");
            ASSERT_GE(i, 0);
            dialogo->cmbPortaSerial()->setCurrentIndex(i);
            // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
            // user, so it is emitted by hand.
            emit dialogo->cmbPortaSerial()->activated(i);
            dialogo->btnOk()->click();
        });
        for (QAction* a : conectar()->menu()->actions())
            if (a->text().remove('&') == "Conectar via serial") a->trigger();
    }
    // Idle means that a link exists and its current command is 0. online() is null while
    // disconnected, so it is tested before being used. False means 30 seconds passed, which is why
    // callers wrap this in ASSERT_TRUE.
    bool livre() const {
        return waitUntil([&] { return janela->conexao().online() && janela->conexao().online()->Comando() == 0; },
                         30000);
    }
    // The item text must match exactly, accents included. If it is not in the list the failure is
    // recorded and this helper returns early, but the calling test goes on.
    void escolhe(const QString& nome, const QString& item) {
        auto* combo = campo<QComboBox>(nome);
        const int i = combo->findText(item);
        ASSERT_GE(i, 0) << item.toStdString();
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }
    // Ctrl+A selects the old text so that the typed keys replace it instead of adding to it. The
    // keys leave the focus where it is, so editingFinished() is emitted by hand.
    void digita(const QString& nome, const QString& texto) {
        auto* edit = campo<QLineEdit>(nome);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, texto);
        emit edit->editingFinished();
    }

    // Members are destroyed in reverse order: the window goes first, while the data module, the
    // timings and the line it was given still exist.
    PainelNaLinha linha;
    enlace::TTemposEnlace tempos;
    DMDeTeste programa;
    std::unique_ptr<TfrmCadZentrasV3> janela;
};

}  // namespace

// Product 161 by cable: read everything, edit a user-50 password and key, a
// zone-22 type and the Wi-Fi name, "Enviar tudo": the panel holds what it
// held with exactly those bytes changed. After the link the button reads
// "Conectar por modem".
TEST(TfrmCadZentrasV3, PeloCaboRecebeEditaEEnviaTudo) {
    JanelaV3 j(161, 0x40);
    // A reference to the simulated panel's live memory, so whatever an upload writes is seen here
    // without reading it again.
    auto& imagem = j.linha.painel.imagem;
    for (int i = 0; i < 3; ++i) imagem[Posicao(36, i)] = 0xFF;  // four-digit passwords
    EXPECT_EQ(j.conectar()->text(), "Conectar via serial");
    EXPECT_EQ(j.itensMenu(), (QStringList{"Conectar por modem", "Conectar por Callback", "Conectar via serial",
                                          "Conectar via ethernet"}));
    j.conectaSerial();
    ASSERT_TRUE(j.livre());
    j.botao("btnDownloadCompleto")->click();
    ASSERT_TRUE(j.livre());
    ASSERT_TRUE(j.botao("btnUploadCompleto")->isEnabled());
    // What the fields normalised goes first; from then on the panel holds the editor's image.
    j.botao("btnUploadCompleto")->click();
    ASSERT_TRUE(j.livre());
    // auto drops the reference, so this is a copy frozen before the edits. A reference would
    // compare the panel with itself.
    const auto antes = imagem;

    j.janela->paginas()->setCurrentIndex(2);
    // Lets any command started by the page change finish before the fields are edited.
    ASSERT_TRUE(j.livre());
    j.digita("edtSenhaUsuarioComum50", "4321");
    j.escolhe("cbbTecla1FuncaoControleRemoto50", "Acionar Pânico");
    j.escolhe("cmbAtributosZ22", "24 horas");
    j.digita("edtWiFiSSID", "CASA");
    salvaImagem(*j.janela, "zentra20v3-usuarios.png");
    j.botao("btnUploadCompleto")->click();
    ASSERT_TRUE(j.livre());

    // Collects each position whose byte differs, with its new value. Comparing whole maps catches
    // a stray write anywhere, and also an edit that never arrived. An expected byte that already
    // held its value would be absent here and fail the test.
    std::map<int, quint8> mudados;
    for (int p = 0; p < int(imagem.size()); ++p)
        if (imagem[p] != antes[p]) mudados[p] = imagem[p];
    // Each user has three bytes in both tables, so user 50 starts at 2976 + 150 = 3126 for the
    // password and 2112 + 150 = 2262 for the keys. Password 4321 packs two digits to a byte, 0x43
    // and 0x21, and the third byte must stay as it was.
    const int senha50 = 2976 + 3 * 50;
    const int teclas50 = 2112 + 3 * 50;
    const int tipo22 = Posicao(69, 8);
    std::map<int, quint8> esperado{{senha50, 0x43}, {senha50 + 1, 0x21}, {tipo22, 0x14}};
    // The first key's function is the low half of the second byte, and the high half must survive.
    // If the byte was 0xA3, for example, 0xA9 is expected.
    esperado[teclas50 + 1] = quint8((antes[teclas50 + 1] & 0xF0) | 9);
    const QByteArray ssid = "CASA";
    // One byte per character: 0x43, 0x41, 0x53, 0x41 at offsets 0 to 3. The loop after this one
    // accepts any change at offsets 4 to 31, and nothing beyond them.
    for (int i = 0; i < ssid.size(); ++i) esperado[Posicao(100, 0) + i] = quint8(ssid[i]);
    // The rest of the name's 32 characters as the text encoding pads them.
    for (auto [p, v] : mudados)
        if (p > Posicao(100, 3) && p < Posicao(100, 0) + 32) esperado[p] = v;
    EXPECT_EQ(mudados, esperado);

    j.janela->PressionaDesconectar();
    // The link is taken down asynchronously, so both its end and the new button text are waited
    // for.
    EXPECT_TRUE(waitUntil([&] { return !j.janela->conexao().online(); }, 10000));
    EXPECT_TRUE(waitUntil([&] { return j.conectar()->text() == "Conectar por modem"; }, 10000));
}

// Product 162: twelve zones, no PGM sub-page, four key items.
TEST(TfrmCadZentrasV3, ZentraOitoMostraSoOQueTem) {
    JanelaV3 j(162, 0x40);
    j.janela->paginas()->setCurrentIndex(1);
    // isHidden() tells whether the field itself was hidden. isVisible() would also be false for a
    // field on a page that is not showing.
    EXPECT_FALSE(j.campo<QLineEdit>("edtIdentificacao12")->isHidden());
    EXPECT_TRUE(j.campo<QLineEdit>("edtIdentificacao13")->isHidden());
    EXPECT_TRUE(j.campo<QLineEdit>("edtIdentificacao13")->parentWidget()->isHidden()) << "the zone's panel hides";
    salvaImagem(*j.janela, "zentra8v3-zonas.png");
    auto* opcoes = qobject_cast<QTabWidget*>(j.janela->paginas()->widget(7));
    ASSERT_TRUE(opcoes);
    for (int i = 0; i < opcoes->count(); ++i)
        if (opcoes->tabText(i) == "PGMs") EXPECT_FALSE(opcoes->isTabVisible(i));
    EXPECT_EQ(j.campo<QComboBox>("cbbTecla1FuncaoControleRemoto05")->count(), 4);
    // The shared controls sit in their pages' forms, beside their fields.
    for (const char* nome : {"LblNumDigitosNoPainel", "ChkBoxNaoDetectarOp1Auto", "ChkBoxProgPIN2"}) {
        auto* w = j.campo<QWidget>(nome);
        EXPECT_NE(w->parentWidget(), j.janela.get()) << nome;
    }
    EXPECT_EQ(j.campo<QWidget>("ChkBoxProgPIN2")->parentWidget(), j.campo<QWidget>("edtPIN2")->parentWidget());
    // The answering machine time is hidden and the codes are disabled until their boxes are
    // ticked. Both are checked before and after the click.
    EXPECT_TRUE(j.campo<QLineEdit>("edtTempEngSecretaria")->isHidden()) << "the box is not ticked";
    EXPECT_FALSE(j.campo<QLineEdit>("edtCodPC")->isEnabled());
    j.campo<QCheckBox>("chkAlterarCodigos")->click();
    EXPECT_TRUE(j.campo<QLineEdit>("edtCodPC")->isEnabled());
    j.campo<QCheckBox>("DBchkEngSecret")->click();
    EXPECT_FALSE(j.campo<QLineEdit>("edtTempEngSecretaria")->isHidden());
    j.janela->paginas()->setCurrentIndex(0);
    salvaImagem(*j.janela, "zentra8v3-cliente.png");
}

// A user who may not see client passwords: the passwords, the communication
// codes and "Alterar códigos de comunicação" are locked, and stay locked when
// the rules change what is enabled.
TEST(TfrmCadZentrasV3, PermissaoTravaSenhasECodigos) {
    JanelaV3 j(161, 0x40);
    QTemporaryDir pasta;
    QDir(pasta.path()).mkpath("DB");
    QFile fabrica(pasta.filePath("DB/ProgramacaoPadrao_Zentra20_v5.0.txt"));
    ASSERT_TRUE(fabrica.open(QIODevice::WriteOnly));
    QByteArray imagem(enlace::kTamanhoImagem, char(0xFF));
    imagem[Posicao(63, 14)] = char(0x50);
    fabrica.write(imagem);
    // Closing flushes the image to disk before the new record and the client form are set up.
    fabrica.close();
    enlace::TDM& dm = j.programa.dm;
    dm.PermissoesUsuario = "101";
    dm.NovoRegistro("860000000000001");
    TfrmCadZentrasV3* w = j.janela.get();
    TEditorZentrasV3& modelo = w->modelo();
    // The unchecked cast relies on the window's top layout being a box layout.
    auto* barra = new QHBoxLayout;
    static_cast<QBoxLayout*>(w->layout())->addLayout(barra);
    // The callbacks hold the window pointer and a reference to its model, so they are valid only
    // while the window of j lives.
    new TCadastroNaJanela147({.dialogos = {.janela = w,
                                           .paginas = w->paginas(),
                                           .widget = [w](const QString& campo) { return w->ligador().widget(campo); },
                                           .mostraPagina = [w](int pagina) { w->mostraPagina(pagina); },
                                           .progressoVisivel = [] { return false; }},
                              .barra = barra},
                             dm,
                             {modelo.quadro(), modelo.motor(), [&modelo](campos::EMotivo m) { modelo.carrega(m); },
                              [&modelo] { modelo.ajustaRings(); }},
                             ArmazenamentoZentrasV3(161), pasta.path());
    // The fixture showed the window before this form existed. Hiding and showing it delivers a new
    // show event with the form in place.
    w->hide();
    w->show();
    const auto travados = [&] {
        for (const char* nome : {"edtSenhaComumMestre", "edtSenhaUsuarioComum97", "edtCodPC", "edtCodPainel"}) {
            auto* edit = j.campo<QLineEdit>(nome);
            EXPECT_EQ(edit->echoMode(), QLineEdit::Password) << nome;
            EXPECT_FALSE(edit->isEnabled()) << nome;
        }
        EXPECT_FALSE(j.campo<QCheckBox>("chkAlterarCodigos")->isEnabled());
    };
    travados();
    // Both changes make the rules run again, and allowing the codes to be altered would normally
    // enable them. The second check proves that the permission still wins.
    modelo.defineAlterarCodigos(true);
    j.escolhe("cmbAtributosZ03", "Ronda");
    travados();
}

// "Conectar por modem" and "Conectar por Callback": a record never saved or
// an empty panel telephone gets its balloon and nothing is dialled; otherwise
// the dial-up takes the telephone, the codes and the answering machine from
// the fields.
TEST(TfrmCadZentrasV3, DiscagemSoComClienteSalvoETelefone) {
    QList<std::pair<enlace::TDadosDiscagem, QString>> discagens;
    bool salvo = false;
    // Both callbacks capture by reference, so the list and the flag are declared before the window
    // and outlive it. Changing salvo later is seen at the next attempt.
    JanelaV3 j(
        161, 0x40,
        [&](enlace::TDadosDiscagem dados, const QString& legenda, QWidget*) {
            discagens.append({dados, legenda});
        },
        [&] { return salvo; });
    const auto escolhe = [&](const char* item) {
        for (QAction* a : j.conectar()->menu()->actions())
            if (a->text().remove('&') == item) a->trigger();
    };
    const auto balao = [&] { return widgets::TBalao::DaJanela(j.janela.get()).texto(); };
    // Nothing is saved and no telephone is filled in yet, so this also fixes the order of the
    // checks: the client first, then the telephone.
    escolhe("Conectar por modem");
    EXPECT_EQ(balao(), "Salve o cliente antes de conectar.");
    salvo = true;
    escolhe("Conectar por modem");
    EXPECT_EQ(balao(), "Informe o telefone para conectar.");
    EXPECT_TRUE(discagens.isEmpty());

    j.digita("edtTelComunicPainel", "5551234");
    // The box must be ticked before typing, since the code fields are disabled until then.
    j.campo<QCheckBox>("chkAlterarCodigos")->click();
    j.digita("edtCodPC", "9929");
    j.digita("edtCodPainel", "1234");
    j.campo<QCheckBox>("DBchkEngSecret")->click();
    j.digita("edtTempEngSecretaria", "12");
    escolhe("Conectar por Callback");
    // Exactly one entry shows that the two refused attempts dialled nothing. It also guards the
    // index below.
    ASSERT_EQ(discagens.size(), 1);
    const auto& [dados, legenda] = discagens[0];
    EXPECT_EQ(legenda, "CONECTAR POR CALLBACK");
    EXPECT_EQ(dados.telefone, "5551234");
    EXPECT_EQ(dados.codigoPC, "9929");
    EXPECT_EQ(dados.codigoPainel, "1234");
    EXPECT_TRUE(dados.enganaSecretaria);
    EXPECT_EQ(dados.tempoEnganaSecretaria, "12");
    EXPECT_TRUE(j.janela->EnganaSecretariaMarcada());
}
