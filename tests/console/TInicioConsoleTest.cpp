// The console's start-up, logins and exit with recorded steps.
#include <gtest/gtest.h>

#include <QQueue>

#include "MensagensGravadas.h"
#include "console/TInicioConsole.h"

using namespace console;
using R = TInicioConsole::Resultado;

namespace {

// Stands in for the real start-up steps: each one notes its name in passos and gives the answer
// the test has set, so a test can check both the order of the steps and the reaction to a failure.
struct EtapasGravadas : IEtapasConsole {
    bool TravaInstancia() override { return passo("trava", trava); }
    // The text returned is the failure message; empty, as by default, means the restart went well.
    QString ReiniciaServidor() override {
        passo("servidor");
        return falhaReinicio;
    }
    bool VerificaBanco() override { return passo("verifica", banco); }
    bool CriaHub() override { return passo("hub", hub); }
    QString VersaoDoServidor() override {
        passo("versao");
        return versao;
    }
    void ExecutaManutencao() override { passo("manutencao"); }
    bool AtualizaBanco() override { return passo("atualiza"); }
    // Takes one queued answer per login and accepts once the queue is empty, so tests queue
    // answers only up to the refusal they need.
    bool Login() override { return passo("login", logins.isEmpty() || logins.dequeue()); }
    void SilenciaServicos() override { passo("silencia"); }
    void FechaServicos() override { passo("fecha"); }
    void AbreServicos() override { passo("abre"); }
    // Asked without being recorded, so the expected lists hold actions only.
    bool ExisteJanela() const override { return janela; }
    void CriaJanela() override {
        passo("cria janela");
        // Remembered so that a login after a logoff shows the existing window instead of creating
        // a second one.
        janela = true;
    }
    void MostraJanela() override { passo("mostra"); }
    void EscondeJanela() override { passo("esconde"); }
    void DestroiHub() override { passo("destroi hub"); }

    bool passo(const QString& nome, bool resposta = true) {
        passos << nome;
        return resposta;
    }
    // Hands over the recorded steps and empties the list, so each check sees only what happened
    // since the previous one.
    QStringList tira() { return std::exchange(passos, {}); }

    bool trava = true, banco = true, hub = true, janela = false;
    QString versao = "3.0.11";
    QString falhaReinicio;
    QQueue<bool> logins;
    QStringList passos;
};

class TInicioConsoleTest : public ::testing::Test {
protected:
    // The steps and messages come before inicio because members are built in declaration order and
    // inicio is constructed from them.
    EtapasGravadas etapas;
    MensagensGravadas mensagens;
    TInicioConsole inicio{etapas, mensagens};
    const QStringList ateLogin{"trava",  "servidor",   "verifica", "hub",  "silencia",
                               "versao", "manutencao", "atualiza", "login"};
};

TEST_F(TInicioConsoleTest, StartLogoffSecondLoginAndExit) {
    EXPECT_EQ(inicio.Inicia(), R::Executando);
    EXPECT_EQ(etapas.tira(), (ateLogin + QStringList{"fecha", "abre", "cria janela", "mostra"}));

    EXPECT_EQ(inicio.Logoff(), R::Executando);  // the other programs are not started again
    EXPECT_EQ(etapas.tira(), (QStringList{"esconde", "login", "mostra"}));

    // The first exit question is answered no, which must leave everything running with no step
    // taken; the second exit goes through.
    mensagens.respostas.enqueue(false);
    EXPECT_EQ(inicio.Sair(), R::Executando);
    EXPECT_TRUE(etapas.tira().isEmpty());
    EXPECT_EQ(inicio.Sair(), R::Encerrado);
    // Services are silenced before the maintenance that also runs on exit, and the hub goes before
    // the services are closed.
    EXPECT_EQ(etapas.tira(), (QStringList{"silencia", "versao", "manutencao", "destroi hub", "fecha"}));
    EXPECT_EQ(mensagens.perguntas, QStringList(2, TInicioConsole::PerguntaSair));
    EXPECT_TRUE(mensagens.avisos.isEmpty());
}

TEST_F(TInicioConsoleTest, ACancelledLoginClosesTheOtherPrograms) {
    etapas.logins << false;
    EXPECT_EQ(inicio.Inicia(), R::Encerrado);
    EXPECT_EQ(etapas.tira(), (ateLogin + QStringList{"destroi hub", "fecha"}));

    TInicioConsole outro{etapas, mensagens};
    // The first answer serves the login inside Inicia, the second the one after Logoff, so the
    // cancellation comes with the window already created.
    etapas.logins << true << false;
    etapas.janela = false;
    outro.Inicia();
    etapas.tira();
    EXPECT_EQ(outro.Logoff(), R::Encerrado);
    EXPECT_EQ(etapas.tira(), (QStringList{"esconde", "login", "destroi hub", "fecha"}));
}

TEST_F(TInicioConsoleTest, ASecondConsoleTouchesNothing) {
    etapas.trava = false;
    EXPECT_EQ(inicio.Inicia(), R::Encerrado);
    // No hub or service was touched yet, so nothing is closed either: the running console keeps
    // its own.
    EXPECT_EQ(etapas.tira(), QStringList{"trava"});
    EXPECT_EQ(mensagens.erros, QStringList{"Esse software já está sendo executado"});
}

TEST_F(TInicioConsoleTest, AnUnreachableDatabaseEndsStartUp) {
    etapas.banco = false;
    EXPECT_EQ(inicio.Inicia(), R::Encerrado);
    // A failed database check stops before the hub exists and needs no clean-up, whereas a failed
    // hub is still destroyed and the services closed.
    EXPECT_EQ(etapas.tira(), (QStringList{"trava", "servidor", "verifica"}));
    etapas.banco = true;
    etapas.hub = false;
    EXPECT_EQ(TInicioConsole(etapas, mensagens).Inicia(), R::Encerrado);
    EXPECT_EQ(etapas.tira(), (QStringList{"trava", "servidor", "verifica", "hub", "destroi hub", "fecha"}));
}

// A server that could not be restarted is named, and the start-up goes on:
// the server may still answer.
TEST_F(TInicioConsoleTest, AFailedServerRestartIsShownAndStartUpGoesOn) {
    etapas.falhaReinicio = "Não foi possível reiniciar o servidor Firebird: não foi possível ler guard.pid";
    EXPECT_EQ(inicio.Inicia(), R::Executando);
    EXPECT_EQ(mensagens.erros, QStringList{etapas.falhaReinicio});
    EXPECT_EQ(etapas.tira(), (ateLogin + QStringList{"fecha", "abre", "cria janela", "mostra"}));
}

TEST_F(TInicioConsoleTest, MaintenanceRunsOnlyOnTheExpectedServerVersion) {
    // The server version must begin with the expected one, with no trimming: a leading space is
    // refused. An empty text on either side is refused too, though an empty expected version would
    // be a prefix of everything.
    const struct {
        QString versao, esperada;
        bool manutencao;
    } casos[] = {{"3.0.11", "3.0", true},   {"3.0", "3.0", true}, {"4.0.1", "3.0", false},
                 {" 3.0.11", "3.0", false}, {"", "3.0", false},   {"3.0.11", "", false}};
    for (const auto& c : casos)
        EXPECT_EQ(TInicioConsole::VersaoCompativel(c.versao, c.esperada), c.manutencao) << c.versao.toStdString();

    // The version number here is not at the start of the text, so maintenance is skipped and the
    // user is told why.
    etapas.versao = "WI-V6.3.7.18553 Firebird 2.1";
    inicio.Inicia();
    EXPECT_FALSE(etapas.passos.contains("manutencao"));
    EXPECT_EQ(mensagens.avisos, QStringList{TInicioConsole::MensagemSemManutencao});
}

}  // namespace
