// The console's core starts the built panel programmer for a device, as
// "Programação" does, while VELTRACOM_HOME names a run folder apart from the
// programs; the programmer reaches the device through the real receiver.
#include <gtest/gtest.h>

#include <csignal>

#include "console/MensagensGravadas.h"
#include "console/TProgramadores.h"
#include "platform/EnvironmentVariables.h"
#include "platform/Programs.h"
#include "programmer/PastaKRV2.h"
#include "support/ReceptorEmExecucao.h"

using namespace console;
using testsupport::waitUntil;

namespace {

const QString kProgramador = QStringLiteral("ProgramadorZen20");

class ProgramadorPelaConsoleTest : public ReceptorEmExecucao {
protected:
    void SetUp() override {
        ReceptorEmExecucao::SetUp();
        pasta.addConfigLine(QString("PORTA_PROGRAMADOR=%1").arg(portaProgramador));
        qputenv(platform::env::kDialogosPadrao.name, "1");
    }
    void TearDown() override {
        for (const qint64 pid : iniciados()) ::kill(pid_t(pid), SIGKILL);
        qunsetenv(platform::env::kDialogosPadrao.name);
        ReceptorEmExecucao::TearDown();
    }

    // The programmers this test started: started detached, they are known by
    // the run folder they were given.
    QList<qint64> iniciados() const {
        QList<qint64> pids;
        const QByteArray marca = QByteArray(platform::env::kHome.name) + "=" + qgetenv(platform::env::kHome.name);
        for (const qint64 pid : platform::processosDoPrograma(kProgramador)) {
            QFile ambiente(QString("/proc/%1/environ").arg(pid));
            if (ambiente.open(QIODevice::ReadOnly) && ambiente.readAll().split('\0').contains(marca)) pids << pid;
        }
        return pids;
    }

    quint16 portaProgramador = testsupport::freePort();
    // The run folder the console and the programmer share (VELTRACOM_HOME):
    // the programmer's own database, and no programs.
    PastaKRV2 runFolder;
    MensagensGravadas mensagens;
};

TEST_F(ProgramadorPelaConsoleTest, ProgramacaoReachesTheDeviceThroughTheReceiver) {
    runFolder.executa("update CONFIG set PEDESENHA = 'F'");  // no login window in the way
    runFolder.fecha();
    inicia();
    sim::IdentificacaoPainelAntigo id;
    id.modelo = 0xA0;  // ZENTRA32ZOLT
    sim::SimPainelAntigo& painel = conectado<sim::SimPainelAntigo>(id);
    painel.identificar();
    ASSERT_TRUE(painel.waitForReply([](const QByteArray& r) { return r == "+"; }, EsperaMs));
    painel.limparRecebido();

    const TDispositivoSelecionado dispositivo{QString::fromLatin1(painel.chave()), "Loja Centro", "1.5",
                                              "ZENTRA32ZOLT"};
    ASSERT_FALSE(QFile::exists(runFolder.pasta() + kProgramador));
    const TProgramadores programadores(mensagens);
    ASSERT_EQ(programadores.Rodar(TTipoProgramador::tpProgZentra32, dispositivo, portaProgramador, {}),
              TProgramadores::TResultado::Iniciado)
        << mensagens.erros.join('\n').toStdString();

    // The programmer greets the receiver's programmer port, and its editor's
    // link reaches the panel's own connection through the receiver.
    EXPECT_TRUE(waitUntil([&] { return logDoDia().contains("RAPIX"); }, 3 * EsperaMs));
    const auto doProgramador = [&] {
        return QByteArray(painel.recebido()).replace(sim::montarPedidoStatusPainel(), {}).contains('\xB3');
    };
    EXPECT_TRUE(waitUntil(doProgramador, 3 * EsperaMs))
        << "the panel received: " << painel.recebido().toHex().constData();
    EXPECT_EQ(iniciados().size(), 1);
}

}  // namespace
