// The maintenance's progress window and the internet page, offscreen, over a
// hub on a test database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "MensagensGravadas.h"
#include "RecordingSoundPlayer.h"
#include "console/TdmLocal.h"
#include "console/gui/TPaginaInternet.h"
#include "console/gui/TfrmBkpRestBD.h"
#include "platform/EnvironmentVariables.h"
#include "support/BarramentoDoTeste.h"
#include "support/TestDatabase.h"
#include "widgets/TBalao.h"

using namespace console;
using namespace dados;

namespace {

void salvaImagem(QWidget& w, const QString& nome) {
    const QString pasta = qEnvironmentVariable("VELTRACOM_SCREENSHOTS");
    if (!pasta.isEmpty()) w.grab().save(pasta + "/" + nome);
}

// SetUp builds the hub over the fixture's database, messages, sound and services, and TearDown
// releases it while those members still exist. A failed ASSERT in SetUp skips the test body, so
// the tests can use hub without checking it.
class TJanelasManutencaoTest : public ::testing::Test {
protected:
    testsupport::BarramentoDoTeste barramento;  // before whatever uses the bus

    void SetUp() override {
        TConfigArquivoIni ini = db.config();
        ini.CaminhoGbak = "gbak";
        hub = std::make_unique<TdmLocal>(ini, TCredenciaisBD{"SYSDBA", "test"}, mensagens, som, servicos);
        ASSERT_TRUE(hub->DataModuleCreate());
    }
    void TearDown() override {
        hub.reset();
    }

    testsupport::TestDatabase db;
    MensagensGravadas mensagens;
    RecordingSoundPlayer som;
    QTemporaryDir pastaProgramas;  // no other program
    // The slash is added because QTemporaryDir::path() ends without one.
    TServicos servicos{pastaProgramas.path() + "/"};
    std::unique_ptr<TdmLocal> hub;
};

}  // namespace

// The window starts the cycle when shown, follows it to 6 and closes itself.
TEST_F(TJanelasManutencaoTest, JanelaDeProgressoChegaASeis) {
    TManutencaoBanco ciclo(*hub, {"SYSDBA", "test"}, mensagens);
    TfrmBkpRestBD janela(ciclo, false);
    // exec() below blocks until the window closes, so the picture has to be taken from the stage
    // signal. With janela as the context object, the connection ends with the window.
    QObject::connect(&ciclo, &TManutencaoBanco::EtapaIniciada, &janela, [&](TManutencaoBanco::TEtapa etapa) {
        if (etapa == TManutencaoBanco::TEtapa::Restauracao) salvaImagem(janela, "TfrmBkpRestBD.png");
    });
    EXPECT_EQ(janela.windowTitle(), TfrmBkpRestBD::Titulo);
    // Nothing in the test closes the dialog: exec() returns Accepted only if the window ends
    // itself once the cycle is over.
    EXPECT_EQ(janela.exec(), QDialog::Accepted);
    EXPECT_EQ(janela.Progresso(), TManutencaoBanco::PassosProgresso);
    EXPECT_TRUE(mensagens.erros.isEmpty()) << mensagens.erros.join('\n').toStdString();
    EXPECT_TRUE(hub->Conectado());
}

// The page lists the sites after the shipped ones, refuses an empty address
// with its balloon, saves an address as typed, and gives the public address
// only while the internet link is up.
TEST_F(TJanelasManutencaoTest, PaginaInternet) {
    TCadastroUrls cadastro(mensagens);
    // The address is on the loopback, so no public service is asked. The lambda asks the hub at
    // each call, which lets the SetFalhas below take effect on this same object.
    TIpPublico ip("127.0.0.1:9", [&] { return hub->HasFalhaInternet(); });
    TPaginaInternet pagina(cadastro, ip);
    pagina.resize(640, 420);
    pagina.show();
    auto* grade = pagina.findChild<QTableWidget*>();
    auto* url = pagina.findChild<QLineEdit*>();
    EXPECT_EQ(grade->rowCount(), 0) << "the shipped rows 0 and 1 are not listed";
    EXPECT_FALSE(url->isEnabled());

    pagina.btnNovoClick();
    EXPECT_TRUE(url->isEnabled());
    pagina.btnGravarClick();
    const widgets::TBalao& balao = widgets::TBalao::DaJanela(url);
    EXPECT_TRUE(balao.isVisible());
    EXPECT_EQ(balao.titulo(), QApplication::applicationDisplayName());
    EXPECT_EQ(balao.texto(), TCadastroUrls::CampoVazio);
    EXPECT_EQ(grade->rowCount(), 0);

    // Quotes and a question mark would upset an SQL text built by joining strings; they must come
    // back unchanged in the grid and in the table.
    url->setText("http://exemplo.com.br/?a='b'");
    pagina.btnGravarClick();
    ASSERT_EQ(grade->rowCount(), 1);
    EXPECT_EQ(grade->item(0, 0)->text(), "http://exemplo.com.br/?a='b'");
    EXPECT_FALSE(url->isEnabled());
    // Read from the database and not from the page: the two shipped addresses are there, ahead of
    // the new one, although the grid leaves them out.
    EXPECT_EQ(TCadastroUrls::Enderecos(TAcessoBD::getInstance()),
              (QStringList{"http://www.google.com", "http://www.cloudflare.com", "http://exemplo.com.br/?a='b'"}));

    // The failure is set before "Atualizar" is clicked, so the refresh finds the link down and a
    // label shows TextoFalha instead of an address.
    hub->SetFalhas(TFalha::fInternet);
    for (QPushButton* b : pagina.findChildren<QPushButton*>())
        if (b->text() == "Atualizar") b->click();
    bool mostrado = false;
    for (QLabel* l : pagina.findChildren<QLabel*>()) mostrado |= l->text() == TIpPublico::TextoFalha;
    EXPECT_TRUE(mostrado);
    salvaImagem(pagina, "TPaginaInternet.png");

    // The answer is queued first because btnApagarClick asks its question and acts on the reply
    // before it returns.
    mensagens.respostas.enqueue(true);
    grade->setCurrentCell(0, 0);
    pagina.btnApagarClick();
    EXPECT_EQ(grade->rowCount(), 0);
    EXPECT_EQ(mensagens.perguntas, QStringList{"Deseja mesmo excluir esse registro?"});
}
