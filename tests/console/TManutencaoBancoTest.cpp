#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

#include "JanelaGravada.h"
#include "MensagensGravadas.h"
#include "RecordingSoundPlayer.h"
#include "console/TManutencaoBanco.h"
#include "console/TdmLocal.h"
#include "data/ConexaoBD.h"
#include "platform/EnvironmentVariables.h"
#include "support/BarramentoDoTeste.h"
#include "support/ServidorFirebird.h"
#include "support/TestDatabase.h"
#include "support/Wait.h"

using namespace console;
using namespace dados;
using testsupport::TestDatabase;
using TEtapa = TManutencaoBanco::TEtapa;

namespace {

constexpr int EsperaCicloMs = 120000;

QByteArray resumo(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The maintenance of a hub on a test database, with the backup tool replaced
// by a script that writes down its arguments and password and then does what
// the case says (by default, runs the real tool).
class TManutencaoBancoTest : public ::testing::Test {
protected:
    testsupport::BarramentoDoTeste barramento;  // before whatever uses the bus

    void TearDown() override {
        ciclo.reset();
        hub.reset();
    }

    // antes: shell lines run before the real tool, with the arguments in "$@".
    void criaHub(TConfigArquivoIni ini, const TCredenciaisBD& credenciais, const QString& antes = {}) {
        ini.CaminhoGbak = ferramenta.path() + "/gbak";
        QFile script(ini.CaminhoGbak);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QString("#!/bin/bash\nprintf '%s\\n' \"$*\" >> '%1/argumentos'\n"
                             "printf '%s\\n' \"$ISC_USER:$ISC_PASSWORD\" >> '%1/ambiente'\n%2\nexec gbak \"$@\"\n")
                         .arg(ferramenta.path(), antes)
                         .toUtf8());
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        script.close();
        hub = std::make_unique<TdmLocal>(ini, credenciais, mensagens, som, servicos);
        ASSERT_TRUE(hub->DataModuleCreate());
        ASSERT_TRUE(hub->RegistraEventosDoBanco());
        TAcessoBD& acesso = TAcessoBD::getInstance();
        acesso.EmTransacao([&] {
            for (int i = 0; i < 50; ++i)
                acesso.ExecutaSQL("insert into EVENTOS (CONTA, EVENTO) values (?, ?)", {"1234", "E130"});
            acesso.ExecutaSQL("insert into CLIENTE (ID_PRODUTO, CONTA_A) values (?, ?)", {"P1", "1234"});
        });
        ciclo = std::make_unique<TManutencaoBanco>(*hub, credenciais, mensagens, [this] {
            ++reinicios;
            if (reinicioFalha) throw std::runtime_error("o servidor não voltou");
        });
        progresso = std::make_unique<QSignalSpy>(ciclo.get(), &TManutencaoBanco::Progresso);
        terminado = std::make_unique<QSignalSpy>(ciclo.get(), &TManutencaoBanco::Terminado);
        QObject::connect(ciclo.get(), &TManutencaoBanco::EtapaIniciada, ciclo.get(),
                         [this](TEtapa etapa) { resumos[etapa] = resumo(hub->GetConfigArqIni().DB_Path + "BD.FDB"); });
    }
    void executa(bool reabreServicos = false) {
        ciclo->Executa(reabreServicos);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !ciclo->EmExecucao(); }, EsperaCicloMs));
    }
    int conta(const QString& tabela) {
        return TAcessoBD::getInstance().ExecutaLeitura("select count(*) as QTDE from " + tabela).Inteiro(0, "QTDE");
    }
    QStringList linhas(const QString& nome) {
        QFile f(ferramenta.path() + "/" + nome);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)
                                           : QStringList();
    }
    // The cycle went through and the console works on the restored file, its
    // triggers included; the password reached the tool only by its environment.
    void confereCicloCompleto(const QString& senha) {
        ASSERT_EQ(terminado->count(), 1);
        EXPECT_TRUE(terminado->at(0)[0].toBool());
        ASSERT_FALSE(progresso->isEmpty());
        EXPECT_EQ(progresso->last()[0].toInt(), TManutencaoBanco::PassosProgresso);
        EXPECT_EQ(progresso->count(), TManutencaoBanco::PassosProgresso + 1);
        EXPECT_TRUE(mensagens.erros.isEmpty()) << mensagens.erros.join('\n').toStdString();
        ASSERT_TRUE(hub->Conectado());
        EXPECT_TRUE(hub->EventosRegistrados());
        EXPECT_FALSE(hub->RealizandoBakupRestauracao());
        EXPECT_EQ(conta("EVENTOS"), 50);
        EXPECT_EQ(conta("CLIENTE"), 1);
        TAcessoBD::getInstance().ExecutaSQL("insert into EVENTOS (ID, CONTA, EVENTO) values (?, ?, ?)",
                                            {9999, "1234", "E130"});
        EXPECT_EQ(TAcessoBD::getInstance()
                      .ExecutaLeitura("select HAB_ENVIAR from EVENTOS where ID = 9999")
                      .Texto(0, "HAB_ENVIAR"),
                  "T");
        const QString pasta = hub->GetConfigArqIni().DB_Path;
        EXPECT_TRUE(QFile::exists(pasta + TManutencaoBanco::ArquivoAnterior));
        EXPECT_FALSE(QFile::exists(pasta + TManutencaoBanco::ArquivoRestaurado));
        EXPECT_TRUE(ciclo->VersaoDaFerramenta().contains("gbak")) << ciclo->VersaoDaFerramenta().toStdString();
        EXPECT_EQ(linhas("argumentos").first(), "-z");
        for (const QString& argumentos : linhas("argumentos"))
            EXPECT_FALSE(argumentos.split(' ').contains(senha)) << argumentos.toStdString();
        EXPECT_EQ(linhas("ambiente").first(), "SYSDBA:" + senha);
    }

    MensagensGravadas mensagens;
    RecordingSoundPlayer som;
    QTemporaryDir pastaProgramas;  // holds no program
    TServicos servicos{pastaProgramas.path() + "/"};
    QTemporaryDir ferramenta;
    std::unique_ptr<TdmLocal> hub;
    std::unique_ptr<TManutencaoBanco> ciclo;
    int reinicios = 0;
    bool reinicioFalha = false;        // the server's restart throws
    QMap<TEtapa, QByteArray> resumos;  // of BD.FDB as each step began
    std::unique_ptr<QSignalSpy> progresso;
    std::unique_ptr<QSignalSpy> terminado;
};

}  // namespace

// On demand: the lists are read again from the restored file and the
// transmitter and the receiver are started again.
TEST_F(TManutencaoBancoTest, CicloCompletoPeloMotorEmbutido) {
    TestDatabase db;
    criaHub(db.config(), {"SYSDBA", "Senha-Secreta-99"});
    JanelaGravada janela;
    hub->SetJanelaPrincipal(&janela);
    janela.eventos.clear();
    janela.dispositivos.clear();
    executa(true);
    EXPECT_EQ(janela.eventos.size(), 1);
    EXPECT_TRUE(testsupport::waitUntil([&] { return janela.dispositivos.size() == 1; }));
    EXPECT_FALSE(servicos.EncerrandoVeltracom()) << "the transmitter and the receiver were started again";
    confereCicloCompleto("Senha-Secreta-99");
    EXPECT_EQ(reinicios, 1);
    hub->SetJanelaPrincipal(nullptr);
    // Embedded: the files are named, no service manager.
    EXPECT_FALSE(linhas("argumentos").join(' ').contains("service_mgr"));
}

// Through a server of the test's own: the tool goes through its service
// manager, the console's connection through the server.
TEST_F(TManutencaoBancoTest, CicloCompletoPeloServidor) {
    testsupport::ServidorFirebird servidor;
    servidor.inicia();
    TestDatabase db;
    TConfigArquivoIni ini(db.folder());
    ini.DB_IP = "127.0.0.1";
    ini.DB_Porta = QString::number(servidor.porta());
    criaHub(ini, {"SYSDBA", "test"});
    executa();
    confereCicloCompleto("test");
    const QString servico = QString("-se 127.0.0.1/%1:service_mgr").arg(servidor.porta());
    EXPECT_TRUE(linhas("argumentos")[1].contains(servico)) << linhas("argumentos")[1].toStdString();
    for (const QString& argumentos : linhas("argumentos")) {
        EXPECT_FALSE(argumentos.contains("-pas")) << argumentos.toStdString();
        EXPECT_FALSE(argumentos.contains("-user")) << argumentos.toStdString();
    }
}

// A tool that fails at a step (or cannot be started), or a restart of the
// server that fails, leaves the live file byte for byte as it was when that
// step began, shows the message, and the console works again on the same file.
TEST_F(TManutencaoBancoTest, FalhaDeixaOBancoComoEstava) {
    struct Caso {
        const char* nome;
        const char* antes;  // shell lines before the real tool
        bool semFerramenta;
        TEtapa etapa;  // the step whose start the live file must still match
        QString mensagem;
        bool reinicioFalha = false;
    };
    const Caso casos[] = {
        {"backup", "[[ \" $* \" == *\" -b \"* ]] && exit 1", false, TEtapa::Backup,
         TManutencaoBanco::MensagemSemManutencao},
        {"restore", "[[ \" $* \" == *\" -c \"* ]] && { echo lixo > \"${@: -1}\"; exit 1; }", false, TEtapa::Restauracao,
         TManutencaoBanco::MensagemSemManutencao},
        {"sem ferramenta", "", true, TEtapa::Versao, TManutencaoBanco::MensagemProblemaExterno},
        {"reinício do servidor", "", false, TEtapa::ReinicioServidor,
         "Falha na manutenção no banco de dados! Reinicie o programa.\rO software fará outra tentativa brevemente!",
         true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TestDatabase db;
        mensagens.erros.clear();
        resumos.clear();
        TConfigArquivoIni ini = db.config();
        reinicioFalha = caso.reinicioFalha;
        criaHub(ini, {"SYSDBA", "test"}, caso.antes);
        if (caso.semFerramenta) {
            ini.CaminhoGbak = ferramenta.path() + "/nenhuma";
            hub->SetConfigArqIni(ini);
        }
        executa();
        ASSERT_EQ(terminado->count(), 1);
        EXPECT_FALSE(terminado->at(0)[0].toBool());
        ASSERT_EQ(mensagens.erros.size(), 1);
        EXPECT_TRUE(mensagens.erros[0].startsWith(caso.mensagem)) << mensagens.erros[0].toStdString();
        if (caso.reinicioFalha) EXPECT_TRUE(mensagens.erros[0].endsWith("o servidor não voltou"));
        ASSERT_TRUE(resumos.contains(caso.etapa));
        EXPECT_EQ(resumos[TEtapa::Reconexao], resumos[caso.etapa]);
        EXPECT_FALSE(QFile::exists(db.folder() + TManutencaoBanco::ArquivoAnterior));
        EXPECT_FALSE(QFile::exists(db.folder() + TManutencaoBanco::ArquivoRestaurado));
        ASSERT_TRUE(hub->Conectado());
        EXPECT_TRUE(hub->EventosRegistrados());
        EXPECT_EQ(conta("EVENTOS"), 50);
        EXPECT_TRUE(servicos.EncerrandoVeltracom()) << "at start and exit the programs are not started";
        ciclo.reset();
        hub.reset();
    }
}

// Another connection to the live file (a program the cycle did not close)
// would go on writing into the old file: the files are not swapped.
TEST_F(TManutencaoBancoTest, OutraConexaoImpedeATroca) {
    TestDatabase db;
    criaHub(db.config(), {"SYSDBA", "test"});
    {
        QSqlDatabase outra = db.open("outra");
        executa();
        ASSERT_EQ(terminado->count(), 1);
        EXPECT_FALSE(terminado->at(0)[0].toBool());
        ASSERT_EQ(mensagens.erros.size(), 1);
        EXPECT_TRUE(mensagens.erros[0].startsWith(TManutencaoBanco::MensagemSemManutencao));
        // Its writes reach the file the console works on.
        TAcessoBD(outra).ExecutaSQL("insert into CLIENTE (ID_PRODUTO, CONTA_A) values (?, ?)", {"P2", "99"});
    }
    EXPECT_EQ(conta("CLIENTE"), 2);
    EXPECT_FALSE(QFile::exists(db.folder() + TManutencaoBanco::ArquivoAnterior));
}
