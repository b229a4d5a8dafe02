/*
 * Drives the direct network link against a panel server running in the same process, over real
 * sockets on the loopback address. PainelRede plays the panel and passes each frame to a simulated
 * one; Direto owns a transport and records what its signals report. The SSL setting steers the
 * tests: "T" insists on TLS, "F" starts plain, and an empty one tries TLS first and has the
 * outcome stored through GravaSSL. Several tests run OnLine commands over the link, always with
 * the identification 0x74 before a read or write. Everything is asynchronous, so each step waits
 * for a state or a signal.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTest>

#include "link/OnLine.h"
#include "link/TTransporteDireto.h"
#include "sim/SimPainelProgramacao.h"
#include "support/Wait.h"

using namespace enlace;
using testsupport::waitUntil;

namespace {

const QString kCertificados = QStringLiteral(VELTRACOM_TESTS_DIR "/link/certificados/");

// A file that cannot be opened gives an empty array, which would only show later as a failed TLS
// handshake.
QByteArray le(const QString& nome) {
    QFile f(kCertificados + nome);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A panel on the network: plain (scrambled), TLS, one that drops every TLS
// attempt, or a plain one that drops its first connection after a few frames
// and never answers a TLS greeting; frames cut by their command byte and
// answered by a simulated panel.
class PainelRede : public QObject {
public:
    enum class Modo { Simples, TLS, TLS10, DerrubaTLS, SimplesCaiNoMeio };
    // The drop is decided when data arrives, so the three frames are answered and the read after
    // them is thrown away.
    static constexpr int kQuadrosAntesDaQueda = 3;
    explicit PainelRede(Modo modo, const QString& certificado = "painel")
        : painel(sim::SimPainelProgramacao::Modo::Direto), m_modo(modo) {
        // The other modes stay on the plain m_tcp server that m_servidor points to by default.
        if (modo == Modo::TLS || modo == Modo::TLS10) {
            QSslConfiguration c = QSslConfiguration::defaultConfiguration();
            c.setLocalCertificate(QSslCertificate(le(certificado + ".pem")));
            c.setPrivateKey(QSslKey(le(certificado + ".key"), QSsl::Rsa));
            // The panel asks the client for no certificate; only the client checks the panel's.
            c.setPeerVerifyMode(QSslSocket::VerifyNone);
            if (modo == Modo::TLS10) {
                // A server of TLS 1.0 alone, as older panels are (Qt marks it deprecated).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
                c.setProtocol(QSsl::TlsV1_0);
#pragma GCC diagnostic pop
                // OpenSSL refuses TLS 1.0 at its higher security levels, so selecting the protocol
                // alone would not be enough.
                c.setBackendConfigurationOption("CipherString", "DEFAULT:@SECLEVEL=0");
            }
            m_ssl.setSslConfiguration(c);
            m_servidor = &m_ssl;
        }
        // Port 0 lets the system choose a free port, which the tests read back through porta().
        m_servidor->listen(QHostAddress::LocalHost, 0);
        connect(m_servidor, &QTcpServer::pendingConnectionAvailable, this, [this] {
            QTcpSocket* s = m_servidor->nextPendingConnection();
            ++conexoes;
            connect(s, &QTcpSocket::readyRead, this, [this, s] { trata(s); });
        });
    }
    quint16 porta() const { return m_servidor->serverPort(); }
    sim::SimPainelProgramacao painel;
    int conexoes = 0;

private:
    bool simples() const { return m_modo != Modo::TLS && m_modo != Modo::TLS10; }
    void trata(QTcpSocket* s) {
        QByteArray bytes = s->readAll();
        // A TLS handshake record begins with byte 0x16. The test looks at the raw bytes, before
        // they are unscrambled, and only when no partial frame waits, so that a later byte of a
        // frame is not taken for a greeting.
        const bool saudacaoTLS = m_buffer.isEmpty() && bytes.startsWith('\x16');
        if (m_modo == Modo::DerrubaTLS && saudacaoTLS) return s->close();
        if (m_modo == Modo::SimplesCaiNoMeio && saudacaoTLS) return;  // silent, the socket left open
        if (m_modo == Modo::SimplesCaiNoMeio && conexoes == 1 &&
            painel.quadrosRecebidos.size() >= kQuadrosAntesDaQueda) {
            // The buffer is shared by all connections; a leftover piece would spoil the first
            // frame of the next one and hide its TLS greeting.
            m_buffer.clear();
            return s->close();
        }
        if (simples())
            for (char& c : bytes) c = char(RotacionaRecepcao(quint8(c)));
        m_buffer += bytes;
        // The second byte is the command and fixes the frame's length, so two bytes are needed
        // before anything can be cut. One read may hold several frames or part of one; the loop
        // takes the whole ones and leaves the rest for the next read.
        while (m_buffer.size() >= 2) {
            const int n = sim::SimPainelProgramacao::tamanhoQuadro(quint8(m_buffer[1]));
            if (m_buffer.size() < n) break;
            for (QByteArray r : painel.recebe(m_buffer.left(n)).escritas) {
                // Panel and program use the same pair of functions: whoever sends applies
                // RotacionaEnvio and whoever receives applies RotacionaRecepcao. Under TLS the
                // bytes travel unrotated.
                if (simples())
                    for (char& c : r) c = char(RotacionaEnvio(quint8(c)));
                s->write(r);
            }
            m_buffer.remove(0, n);
        }
    }
    Modo m_modo;
    QTcpServer m_tcp;
    QSslServer m_ssl;
    QTcpServer* m_servidor = &m_tcp;
    QByteArray m_buffer;
};

// Members are built in the order declared, so tempos has to stay above transporte, whose
// constructor is given it.
struct Direto {
    explicit Direto(const QString& ssl, const QString& ca = kCertificados + "ca.pem")
        : transporte(platform::Clock::system(), tempos, {ssl, ca}) {
        tempos.pausaEnvioMs = 1;
        tempos.intervaloReenvioMs = 1000;
        tempos.tempoRespostaMs = 500;
        estado.Produto = 160;
        estado.VersaoParametro = 0x35;
        QObject::connect(&transporte, &TTransporteDireto::GravaSSL, [this](const QString& v) { gravado = v; });
        QObject::connect(&transporte, &TTransporteDireto::ErroSocket, [this](int c) { erros << c; });
        QObject::connect(&transporte, &TTransporteDireto::Caiu, [this] { ++quedas; });
        QObject::connect(&transporte, &TTransporteDireto::CertificadoRecusado,
                         [this](const QString& texto) { recusas << texto; });
    }
    bool conecta(quint16 porta, int ms = 5000) {
        transporte.AbreEthernet("127.0.0.1", porta);
        return waitUntil([&] { return transporte.Conectado(); }, ms);
    }
    // Identifies, reads every block and writes one page.
    void leEEscreve(PainelRede& rede) {
        // A failed ASSERT in here leaves only this method; the calling test goes on with its next
        // line.
        OnLine online(platform::Clock::system(), tempos, estado, transporte, {.cabo = true, .direto = true});
        ASSERT_TRUE(online.Executa(0x74, "1234"));
        // Comando() is back to 0 when the command has finished; the next Executa must wait for
        // that.
        ASSERT_TRUE(waitUntil([&] { return online.Comando() == 0; }, 5000));
        estado.BlocosTransferir.fill(1);
        ASSERT_TRUE(online.Executa(0x88));
        ASSERT_TRUE(waitUntil([&] { return online.Comando() == 0; }, 30000));
        EXPECT_TRUE(std::equal(estado.MatrizPainel.begin(), estado.MatrizPainel.end(), rede.painel.imagem.begin()));
        estado.MatrizPC.fill(0x42);
        // Only blocks 10 to 14 are marked again, 5 x 24 = 120 bytes. This relies on the read
        // having cleared the marks set above, or further blocks would be written as well.
        for (int b = 10; b < 15; ++b) estado.BlocosTransferir[b] = 1;
        ASSERT_TRUE(online.Executa(0xCA));
        ASSERT_TRUE(waitUntil([&] { return online.Comando() == 0; }, 10000));
        // Both sides of the page's end are checked: byte 359 is the last of block 14 and has the
        // new value, while byte 360, the first of block 15, still holds the panel's own, 2535 cut
        // to eight bits, or 231.
        EXPECT_EQ(rede.painel.imagem[14 * 24 + 23], 0x42);
        EXPECT_EQ(rede.painel.imagem[15 * 24], quint8(15 * 24 * 7 + 15));
    }

    TTemposEnlace tempos;
    TEstadoProgramacao estado;
    TTransporteDireto transporte;
    QString gravado;
    QList<int> erros;
    QStringList recusas;
    int quedas = 0;
};

TEST(TTransporteDiretoTest, RotacaoIdaEVolta) {
    for (int b = 0; b < 256; ++b) EXPECT_EQ(RotacionaRecepcao(RotacionaEnvio(quint8(b))), b);
    // The round trip would hold for a rotation by any number of bits. This value pins it down:
    // 1000 0001 turned left by three is 0000 1100.
    EXPECT_EQ(RotacionaEnvio(0x81), quint8(0x0C));
}

TEST(TTransporteDiretoTest, SimplesLeTudoEEscreveUmaPagina) {
    PainelRede rede(PainelRede::Modo::Simples);
    Direto d("F");
    ASSERT_TRUE(d.conecta(rede.porta()));
    d.leEEscreve(rede);
    EXPECT_EQ(d.gravado, "F");
}

// With an empty setting a successful TLS connection is remembered as "T", for a panel limited to
// TLS 1.0 as well.
TEST(TTransporteDiretoTest, TLSComLinhaVaziaEComTLS10) {
    for (auto modo : {PainelRede::Modo::TLS, PainelRede::Modo::TLS10}) {
        PainelRede rede(modo);
        Direto d("");
        ASSERT_TRUE(d.conecta(rede.porta())) << int(modo);
        d.leEEscreve(rede);
        EXPECT_EQ(d.gravado, "T");
    }
}

TEST(TTransporteDiretoTest, PainelQueDerrubaTLSAlcancadoSemTLS2sDepois) {
    PainelRede rede(PainelRede::Modo::DerrubaTLS);
    Direto d("");
    d.transporte.AbreEthernet("127.0.0.1", rede.porta());
    // The limit leaves room for the dropped TLS attempt, the pause of two seconds and the plain
    // attempt after it.
    ASSERT_TRUE(waitUntil([&] { return d.transporte.Conectado(); }, 6000));
    EXPECT_EQ(d.gravado, "F");
    // One connection for the TLS attempt and one for the plain link.
    EXPECT_EQ(rede.conexoes, 2);
    d.leEEscreve(rede);
}

TEST(TTransporteDiretoTest, LinhaTOuCertificadoRuimNaoVoltaAoSimples) {
    {
        PainelRede rede(PainelRede::Modo::DerrubaTLS);
        Direto d("T");
        d.transporte.AbreEthernet("127.0.0.1", rede.porta());
        ASSERT_TRUE(waitUntil([&] { return d.quedas + d.erros.size() > 0; }, 5000));
        // Waits past the two-second pause after which a plain attempt would come, so that the
        // count of 1 means something.
        QTest::qWait(2500);
        EXPECT_EQ(rede.conexoes, 1);
        EXPECT_FALSE(d.transporte.Conectado());
    }
    {
        // This panel does speak TLS, but with a certificate that ca.pem does not vouch for. That
        // is no sign of a plain panel, so nothing is stored and no second connection is made.
        PainelRede rede(PainelRede::Modo::TLS, "outro");
        Direto d("");
        d.transporte.AbreEthernet("127.0.0.1", rede.porta());
        ASSERT_TRUE(waitUntil([&] { return d.quedas + d.erros.size() + d.recusas.size() > 0; }, 5000));
        QTest::qWait(2500);
        EXPECT_EQ(rede.conexoes, 1);
        EXPECT_FALSE(d.transporte.Conectado());
        EXPECT_TRUE(d.gravado.isEmpty());
    }
}

// The panel's certificate comes from a private CA: trusted once the CA file
// is given; without it the connection ends with a message that names the
// panel and the failed check, and the plain link is never tried.
TEST(TTransporteDiretoTest, CAPrivadaSoValeComOArquivo) {
    {
        PainelRede rede(PainelRede::Modo::TLS);
        Direto d("");
        ASSERT_TRUE(d.conecta(rede.porta()));
        EXPECT_EQ(d.gravado, "T");
    }
    PainelRede rede(PainelRede::Modo::TLS);
    // The same panel as above, but with no CA file given.
    Direto d("", {});
    d.transporte.AbreEthernet("127.0.0.1", rede.porta());
    ASSERT_TRUE(waitUntil([&] { return !d.recusas.isEmpty(); }, 5000));
    const QString texto = d.recusas.first();
    EXPECT_TRUE(texto.startsWith(
        QString::fromUtf8("O certificado da central 127.0.0.1:%1 não foi validado: ").arg(rede.porta())))
        << texto.toStdString();
    // The fixed part has 59 characters with a five-digit port, so a longer text must carry
    // something after the colon.
    EXPECT_GT(texto.size(), 60) << "the failed check is named";
    QTest::qWait(2500);
    EXPECT_EQ(d.recusas.size(), 1);
    // A refused certificate is reported through CertificadoRecusado alone, not as a dropped link
    // too.
    EXPECT_EQ(d.quedas, 0);
    EXPECT_EQ(rede.conexoes, 1) << "never the plain link";
    EXPECT_FALSE(d.transporte.Conectado());
}

// A plain panel drops once in the middle of a read; the link opens again with
// TLS, which it never answers: the reopening has a reply wait to come up, so
// the transfer ends by the drop, not after the link's whole send limit.
TEST(TTransporteDiretoTest, QuedaNoMeioDaLeituraTerminaPelaReabertura) {
    PainelRede rede(PainelRede::Modo::SimplesCaiNoMeio);
    Direto d("F");
    ASSERT_TRUE(d.conecta(rede.porta()));
    OnLine online(platform::Clock::system(), d.tempos, d.estado, d.transporte, {.cabo = true, .direto = true});
    QList<int> errosEnlace;
    QObject::connect(&online, &OnLine::ErroConexao, [&](int codigo) { errosEnlace << codigo; });
    ASSERT_TRUE(online.Executa(0x74, "1234"));
    // The identification has to be over before the panel drops the connection, so that the drop
    // falls into the block read.
    ASSERT_TRUE(waitUntil([&] { return online.Comando() == 0; }, 5000));
    d.estado.BlocosTransferir.fill(1);
    ASSERT_TRUE(online.Executa(0x88));
    // Whichever comes first ends the wait: the drop, or the send limit that OnLine reports as an
    // error.
    ASSERT_TRUE(waitUntil([&] { return d.quedas > 0 || !errosEnlace.isEmpty(); }, 30000));
    EXPECT_EQ(d.quedas, 1);
    EXPECT_TRUE(errosEnlace.isEmpty()) << "the drop came before the send limit";
    // The first connection and a single reopening.
    EXPECT_EQ(rede.conexoes, 2);
}

TEST(TTransporteDiretoTest, NomeQueNaoResolveEReportado) {
    Direto d("");
    // The top-level name "invalid" is reserved and never resolves, so this needs no particular
    // network; the long limit allows for a slow name server.
    d.transporte.AbreEthernet("nao-existe.invalid", 1);
    ASSERT_TRUE(waitUntil([&] { return !d.erros.isEmpty(); }, 10000));
    EXPECT_EQ(d.erros, QList<int>{TTransporteDireto::kCodigoNomeNaoResolvido});
}

}  // namespace

namespace {

TEST(TTransporteDiretoTest, SenhaRecusadaDaCodigo25EAMensagem) {
    PainelRede rede(PainelRede::Modo::Simples);
    // The panel expects another password than the "1234" sent below.
    rede.painel.senhaInstalador = "9999";
    Direto d("F");
    ASSERT_TRUE(d.conecta(rede.porta()));
    OnLine online(platform::Clock::system(), d.tempos, d.estado, d.transporte, {.cabo = true, .direto = true});
    QSignalSpy erro(&online, &OnLine::ErroConexao);
    QSignalSpy mensagem(&online, &OnLine::Mensagem);
    QSignalSpy fim(&online, &OnLine::FimOnLine);
    ASSERT_TRUE(online.Executa(0x74, "1234"));
    ASSERT_TRUE(waitUntil([&] { return fim.count() == 1; }, 5000));
    // value() gives an empty entry if the signal never came, so a missing signal fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(erro.value(0).value(0).toInt(), 25);
    EXPECT_EQ(mensagem.value(0).value(0).toString(), "Senha incorreta.");
    EXPECT_TRUE(online.Terminado());
}

}  // namespace

TEST(TTransporteDiretoTest, DesconectarDuranteOErroFechaUmaVezSo) {
    QTcpServer fechado;
    // Listening first and closing again yields a port number that was free a moment ago, so
    // connecting to it is refused.
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost, 0));
    const quint16 porta = fechado.serverPort();
    fechado.close();  // the port refuses
    TTemposEnlace tempos;
    TTransporteDireto t(platform::Clock::system(), tempos, {"F", {}});
    QList<int> erros;
    QObject::connect(&t, &TTransporteDireto::ErroSocket, [&](int codigo, const QString&) {
        erros << codigo;
        // This runs inside the transport's own signal, so DesconectaEthernet is entered while the
        // transport is still handling the error.
        t.DesconectaEthernet();  // the error window ends the link while the error is reported
    });
    t.AbreEthernet("127.0.0.1", porta);
    ASSERT_TRUE(waitUntil([&] { return !erros.isEmpty(); }, 5000));
    // Gives a second report time to arrive; the list below must still hold exactly one.
    QTest::qWait(200);
    // 10061 is the Windows socket code for a refused connection.
    EXPECT_EQ(erros, QList<int>{10061});
    EXPECT_FALSE(t.Conectado());
}
