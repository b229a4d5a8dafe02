// The main window over a Firebird server of the test's own that stops and
// starts again: the database indicator tells the operator meanwhile.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>

#include "MensagensGravadas.h"
#include "RecordingSoundPlayer.h"
#include "console/gui/TfrmMain.h"
#include "platform/EnvironmentVariables.h"
#include "support/BarramentoDoTeste.h"
#include "support/SalvaImagem.h"
#include "support/ServidorFirebird.h"
#include "support/TestDatabase.h"
#include "support/Wait.h"

using namespace console;
using namespace dados;
using testsupport::waitUntil;

namespace {

// Upper limit, 30 s, for the indicator to follow the server's stop and its restart; the first wait
// below keeps waitUntil's default.
constexpr int EsperaMs = 30000;

// Matches on the dynamic property Rotulo, not on the label's text, which changes with the picture;
// nullptr when no label carries it.
QLabel* indicador(QWidget& janela, const QString& rotulo) {
    for (QLabel* l : janela.findChildren<QLabel*>())
        if (l->property("Rotulo").toString() == rotulo) return l;
    return nullptr;
}

}  // namespace

TEST(IndicadorDoBanco, TheMainWindowShowsTheDatabaseAwayAndBack) {
    testsupport::BarramentoDoTeste barramento;
    QTemporaryDir pastaPrograma;
    qputenv(platform::env::kHome.name, pastaPrograma.path().toUtf8());
    testsupport::ServidorFirebird servidor;
    testsupport::TestDatabase db;
    servidor.inicia();
    TConfigArquivoIni config(db.folder());
    // The port comes from the server just started, so the hub talks to the instance that this test
    // stops and starts.
    config.DB_IP = "127.0.0.1";
    config.DB_Porta = QString::number(servidor.porta());
    MensagensGravadas mensagens;
    RecordingSoundPlayer som;
    QTemporaryDir pastaProgramas;
    TServicos servicos{pastaProgramas.path() + "/"};
    TdmLocal hub(config, TCredenciaisBD{"SYSDBA", "test"}, mensagens, som, servicos);
    ASSERT_TRUE(hub.DataModuleCreate());
    ASSERT_TRUE(hub.LerConfiguracoes());
    ASSERT_TRUE(hub.RegistraEventosDoBanco());
    {
        // The window lives in its own block, so it is destroyed before the recorded errors are
        // checked and before the hub it uses.
        TfrmMain janela(hub, mensagens);
        janela.resize(1280, 720);
        janela.show();
        QLabel* banco = indicador(janela, "Banco de dados");
        ASSERT_NE(banco, nullptr);
        // Reads the label again at each call, so waitUntil can poll it.
        const auto falhando = [&] { return banco->text().contains("#d02a2a"); };  // the failure picture
        EXPECT_TRUE(waitUntil([&] { return banco->text().contains("#2ea043"); }));

        servidor.para();
        EXPECT_TRUE(waitUntil(falhando, EsperaMs)) << banco->text().toStdString();
        salvaImagem(janela, "banco-ausente.png");

        servidor.inicia();
        // The return is judged by the failure colour being gone, not by the green one, so another
        // picture passes too.
        EXPECT_TRUE(waitUntil([&] { return !falhando(); }, EsperaMs)) << banco->text().toStdString();
    }
    EXPECT_TRUE(mensagens.erros.isEmpty()) << mensagens.erros.join("\n").toStdString();
    qunsetenv(platform::env::kHome.name);
}
