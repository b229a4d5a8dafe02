// End to end: connections that never identify themselves, and garbage, against
// the receiver program. Silent connections are closed after the setting's
// time while identified devices go on; a flood of garbage costs the log a few
// KiB.
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/LimiteDeArquivos.h"
#include "support/ReceptorEmExecucao.h"
#include "sim/MensagensAntigas.h"
#include "sim/SimPainelAntigo.h"

using namespace sim;
using testsupport::waitUntil;

namespace {

constexpr int kTempoIdentificacaoS = 2;

class ConexoesOciosasTest : public ReceptorEmExecucao {
protected:
    void SetUp() override {
        ReceptorEmExecucao::SetUp();
        pasta.addConfigLine(QString("TEMPO_IDENTIFICACAO=%1").arg(kTempoIdentificacaoS));
    }
    static bool keepAliveRespondido(SimPainelAntigo& p) {
        p.enviarKeepAlive();
        return p.waitForReply(EsperaMs).has_value();
    }
    // The count of connections closed for not identifying themselves, by the
    // last line that reports it.
    int fechadasSemIdentificacao() {
        static const QRegularExpression total(QStringLiteral("\\((\\d+) desde o início\\)"));
        int ultimo = 0;
        auto it = total.globalMatch(QString::fromLatin1(logDoDia()));
        while (it.hasNext()) ultimo = it.next().captured(1).toInt();
        return ultimo;
    }
};

}  // namespace

TEST_F(ConexoesOciosasTest, TwoThousandSilentConnectionsAreClosedWhileIdentifiedDevicesGoOn) {
    constexpr int kSilenciosas = 2000;
    platform::ElevaLimiteDeArquivos();
    inicia();
    SimPainelAntigo& antes = painelAntigoLiberado("356000000008801");

    std::vector<std::unique_ptr<QTcpSocket>> silenciosas;
    for (int i = 0; i < kSilenciosas; ++i) {
        silenciosas.push_back(std::make_unique<QTcpSocket>());
        silenciosas.back()->connectToHost("127.0.0.1", portaDispositivos);
    }
    ASSERT_TRUE(waitUntil(
        [&] {
            return std::ranges::all_of(silenciosas,
                                       [](const auto& s) { return s->state() == QAbstractSocket::ConnectedState; });
        },
        EsperaMs));
    SimPainelAntigo& durante = painelAntigoLiberado("356000000008802");
    EXPECT_TRUE(keepAliveRespondido(antes));

    ASSERT_TRUE(waitUntil([&] { return fechadasSemIdentificacao() == kSilenciosas; }, EsperaMs))
        << fechadasSemIdentificacao();
    EXPECT_TRUE(waitUntil(
        [&] {
            return std::ranges::all_of(silenciosas,
                                       [](const auto& s) { return s->state() == QAbstractSocket::UnconnectedState; });
        },
        EsperaMs));
    // Identified, they stay beyond the time, and a newcomer identifies as ever.
    EXPECT_TRUE(keepAliveRespondido(antes));
    EXPECT_TRUE(keepAliveRespondido(durante));
    SimPainelAntigo& depois = painelAntigoLiberado("356000000008803");
    EXPECT_TRUE(keepAliveRespondido(depois));
    EXPECT_EQ(fechadasSemIdentificacao(), kSilenciosas);
}

TEST_F(ConexoesOciosasTest, AFloodOfGarbageCostsTheLogAFewKiB) {
    inicia();
    const qint64 antes = logDoDia().size();
    QTcpSocket lixo;
    lixo.connectToHost("127.0.0.1", portaDispositivos);
    ASSERT_TRUE(lixo.waitForConnected(EsperaMs));
    const QByteArray pedaco(64 * 1024, 'x');
    for (int i = 0; i < 16; ++i) lixo.write(pedaco);  // 1 MiB
    ASSERT_TRUE(waitUntil([&] { return lixo.bytesToWrite() == 0; }, EsperaMs));
    ASSERT_TRUE(waitUntil([&] { return lixo.state() == QAbstractSocket::UnconnectedState; }, EsperaMs))
        << "closed for not identifying itself";

    const QByteArray log = logDoDia();
    EXPECT_LT(log.size() - antes, 64 * 1024);
    EXPECT_TRUE(log.contains("bytes recebidos de 127.0.0.1 sem identifica")) << "the rest counted in one line";
    EXPECT_EQ(log.count("bytes recebidos de 127.0.0.1"), 1);
}

// Short of open files, the receiver refuses new connections at once, says so,
// and takes them again once the silent ones are closed.
TEST_F(ConexoesOciosasTest, ShortOfOpenFilesNewConnectionsAreRefusedAndLoggedUntilThereIsRoomAgain) {
    constexpr int kLimite = 300;
    platform::ElevaLimiteDeArquivos();
    inicia(0, kLimite);
    std::vector<std::unique_ptr<QTcpSocket>> silenciosas;
    for (int i = 0; i < kLimite; ++i) {
        silenciosas.push_back(std::make_unique<QTcpSocket>());
        silenciosas.back()->connectToHost("127.0.0.1", portaDispositivos);
    }
    const QByteArray recusadas = latin1("conexões recusadas: restam 64 arquivos abertos dos 300 permitidos");
    ASSERT_TRUE(waitUntil([&] { return logDoDia().contains(recusadas); }, EsperaMs));
    EXPECT_TRUE(waitUntil(
        [&] {
            return std::ranges::any_of(silenciosas,
                                       [](const auto& s) { return s->state() == QAbstractSocket::UnconnectedState; });
        },
        EsperaMs))
        << "a refused connection is closed at once";

    ASSERT_TRUE(waitUntil([&] { return fechadasSemIdentificacao() > 0; }, EsperaMs));
    SimPainelAntigo& depois = painelAntigoLiberado("356000000008804");
    EXPECT_TRUE(keepAliveRespondido(depois));
    EXPECT_TRUE(logDoDia().contains(latin1("conexões recusadas por falta de arquivos; aceitando de novo.")));
}
