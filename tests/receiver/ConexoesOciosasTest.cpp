// End to end: connections that never identify themselves, and garbage, against
// the receiver program. Silent connections are closed after the setting's
// time while identified devices go on; a flood of garbage costs the log a few
// KiB.
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "platform/LimiteDeArquivos.h"
#include "sim/MensagensAntigas.h"
#include "sim/SimPainelAntigo.h"
#include "support/ReceptorEmExecucao.h"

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

// A flood of garbage costs the log a few KiB, on a connection that never
// identifies itself as on a device's.
TEST_F(ConexoesOciosasTest, AFloodOfGarbageCostsTheLogAFewKiBIdentifiedOrNot) {
    inicia();
    QRandomGenerator aleatorio(60);
    QByteArray lixo(1024 * 1024, '\0');
    for (char& c : lixo) c = char(aleatorio.bounded(256));
    for (const bool identificada : {false, true}) {
        const qint64 antes = logDoDia().size();
        QTcpSocket anonima;
        QTcpSocket* s = &anonima;
        if (identificada) {
            s = &painelAntigoLiberado("356000000008805").socket();
        } else {
            anonima.connectToHost("127.0.0.1", portaDispositivos);
            ASSERT_TRUE(anonima.waitForConnected(EsperaMs));
        }
        s->write(lixo);
        ASSERT_TRUE(waitUntil([&] { return s->bytesToWrite() == 0; }, EsperaMs));
        s->disconnectFromHost();
        const QByteArray contagem = latin1("bytes de 127.0.0.1 não registrados no log");
        ASSERT_TRUE(waitUntil([&] { return logDoDia().mid(antes).contains(contagem); }, EsperaMs))
            << "the rest counted, identified: " << identificada;

        const QByteArray log = logDoDia().mid(antes);
        EXPECT_LT(log.size(), 64 * 1024) << "identified: " << identificada;
        EXPECT_EQ(log.count(contagem), 1) << "identified: " << identificada;
    }
}

// Short of open files, the receiver makes room for new connections by
// closing the oldest that have not identified themselves, without waiting for
// their time to pass and refusing none; an identified device is kept.
TEST_F(ConexoesOciosasTest, ShortOfOpenFilesTheOldestSilentConnectionsMakeRoomForNewOnes) {
    constexpr int kLimite = 300;
    platform::ElevaLimiteDeArquivos();
    inicia(0, kLimite);
    SimPainelAntigo& antes = painelAntigoLiberado("356000000008806");
    std::vector<std::unique_ptr<QTcpSocket>> silenciosas;
    for (int i = 0; i < kLimite; ++i) {
        silenciosas.push_back(std::make_unique<QTcpSocket>());
        silenciosas.back()->connectToHost("127.0.0.1", portaDispositivos);
    }
    const QByteArray lugar = latin1("conexões sem identificação mais antigas fechadas para dar lugar a novas");
    ASSERT_TRUE(waitUntil([&] { return logDoDia().contains(lugar); }, EsperaMs));
    EXPECT_TRUE(waitUntil([&] { return silenciosas.front()->state() == QAbstractSocket::UnconnectedState; }, EsperaMs))
        << "the oldest is closed";

    SimPainelAntigo& depois = painelAntigoLiberado("356000000008804");
    EXPECT_TRUE(keepAliveRespondido(depois));
    EXPECT_TRUE(keepAliveRespondido(antes)) << "an identified device is never closed for room";
    EXPECT_FALSE(logDoDia().contains(latin1("conexões recusadas"))) << "room was made instead";
}
