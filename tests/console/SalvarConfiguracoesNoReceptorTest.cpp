// "Salvar" of the settings with the real receiver program running on the same
// database: a new device port is taken over by the receiver and followed by
// the console's link.
#include "MensagensGravadas.h"
#include "RecordingSoundPlayer.h"
#include "console/TSalvarConfiguracoes.h"
#include "data/TConfigArquivoIniDAO.h"
#include "sim/RespostasEsperadas.h"
#include "support/ReceptorEmExecucao.h"

using namespace console;
using namespace dados;
using namespace sim;
using testsupport::waitUntil;

TEST_F(ReceptorEmExecucao, NovaPortaSalvaMoveOReceptorEOLink) {
    pasta.addConfigLine("ENDERECOS_SOFTWARE=127.0.0.1");
    inicia();
    MensagensGravadas mensagens;
    RecordingSoundPlayer som;
    QTemporaryDir pastaProgramas;
    TServicos servicos{pastaProgramas.path() + "/"};
    TdmLocal hub(TConfigArquivoIniDAO::getInstance().LerArquivoINI(), TCredenciaisBD{"SYSDBA", "test"}, mensagens, som,
                 servicos);
    ASSERT_TRUE(hub.DataModuleCreate());
    ASSERT_TRUE(hub.LerConfiguracoes());
    hub.ConfiguraClientSocket();
    ASSERT_TRUE(waitUntil([&] { return hub.Cliente().Conectado(); }, EsperaMs));
    SimPainelAntigo& painel = painelAntigoLiberado("356789012345678");
    const QString status =
        "select STATUS from CLIENTE where ID_PRODUTO = '" + QString::fromLatin1(painel.chave()) + "'";
    ASSERT_TRUE(waitUntil([&] { return le(status) == "ON-LINE"; }, EsperaMs))
        << le("select list(ID_PRODUTO || '=' || coalesce(STATUS, 'null')) from CLIENTE").toStdString();

    TPaginasConfiguracao paginas;
    paginas.Carrega(hub.GetConfig(), hub.GetMonit(), hub.GetEventosInternos(), hub.GetConfigArqIni(),
                    hub.GetConfigCabecalhoRelatorio(), {}, "/sons/");
    const quint16 nova = testsupport::freePort();
    paginas.Texto(TCampo::PortaIP) = QString::number(nova);
    ASSERT_TRUE(TSalvarConfiguracoes(hub, mensagens).Salvar(paginas));  // "Sim"
    EXPECT_EQ(mensagens.perguntas, QStringList{TSalvarConfiguracoes::PerguntaPorta});
    EXPECT_EQ(le(status), "OFF-LINE");
    EXPECT_EQ(le("select PORTA from CONFIGURACAO").toInt(), nova);

    // The receiver reopens its device port on CONFIG; the console's link
    // comes back on the new port.
    ASSERT_TRUE(waitUntil([&] { return aceita(nova); }, EsperaMs));
    EXPECT_TRUE(waitUntil([&] { return !aceita(portaDispositivos); }, EsperaMs));
    EXPECT_TRUE(waitUntil([&] { return hub.Cliente().Conectado(); }, EsperaMs));
}
