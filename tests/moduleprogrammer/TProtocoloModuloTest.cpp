// The read path of the module link byte by byte: a transport that keeps what
// goes out and hands in exactly the pieces a test gives.
#include <gtest/gtest.h>

#include "moduleprogrammer/TModeloModulo.h"
#include "moduleprogrammer/TProtocoloModulo.h"
#include "support/Wait.h"

using namespace t520;
using testsupport::waitUntil;

namespace {

// The resend time is far beyond any wait in these tests, so each request goes out once, and the 30
// ms of silence lets a quiet line end a read quickly.
const TTemposModulo kTempos{.tickSerialMs = 5, .reenvioSerialMs = 100000, .silencioMs = 30};

// Always open, and it only records. Answers never come through it: the tests hand them straight to
// ProcessaResposta.
class TransporteGravado : public ITransporteModulo {
public:
    bool abre() override { return true; }
    bool aberto() const override { return true; }
    void envia(const QByteArray& mensagem) override { enviados << mensagem; }
    QList<QByteArray> enviados;
};

class ProtocoloLeitura : public ::testing::Test {
protected:
    // Greeted by a module of this model byte: the read of block 0 is asked.
    void saudado(char modeloByte = '\x01') {
        protocolo.btnIniciarConexaoClick();
        ASSERT_TRUE(waitUntil([&] { return !transporte.enviados.isEmpty(); }));
        // The QByteArray matters: a bare literal plus a char would be pointer arithmetic, not
        // joining.
        protocolo.ProcessaResposta(QByteArray("KRV") + modeloByte + "\x01\x02");
        ASSERT_TRUE(pedido('P'));
    }
    bool pedido(char letra) {
        // Matches a message that is exactly this one letter, anywhere in the history, so it is a
        // wait only the first time a letter is requested.
        return waitUntil([&] { return transporte.enviados.contains(QByteArray(1, letra)); }, 5000);
    }
    static QByteArray bloco(char letra, const QByteArray& texto, int tamanho) {
        // The letter, then the text filled with zeros to a fixed size: 'P', "ip.um" and 32 give 33
        // bytes, 27 of them zeros.
        return letra + texto.leftJustified(tamanho, '\0');
    }

    TModeloModulo modelo{{true, false, false}};
    TransporteGravado transporte;
    // Declared after the model and the transport it is built on, so it is constructed last and
    // destroyed first.
    TProtocoloModulo protocolo{modelo, transporte, platform::Clock::system(), kTempos, 1};
};

TEST_F(ProtocoloLeitura, AGreetingNeedsThreeBytesAfterKrv) {
    protocolo.btnIniciarConexaoClick();
    // Only two bytes follow KRV here, so the greeting is held until the third arrives; the "lixo"
    // in front does not disturb it. The first of the three, \x13, is the model byte that sets
    // versao13.
    protocolo.ProcessaResposta("lixoKRV\x13\x01");
    EXPECT_FALSE(protocolo.FSaudado());
    protocolo.ProcessaResposta("\x02");
    EXPECT_TRUE(protocolo.FSaudado());
    EXPECT_TRUE(protocolo.FRecebendo());
    EXPECT_TRUE(modelo.modo().versao13);
    EXPECT_EQ(protocolo.progresso().posicao, 1);
}

TEST_F(ProtocoloLeitura, EachBlockIsTakenWholeFromTheAnswerToItsOwnRequest) {
    saudado();
    // An answer in two pieces: the next request waits for the whole block.
    const QByteArray p = bloco('P', "ip.um", 32);
    // Twenty-one of the 33 bytes. The pause outlasts both the 5 ms tick and the 30 ms of silence,
    // so neither may end an ordinary block early.
    protocolo.ProcessaResposta(p.left(21));
    testsupport::pause(50);
    EXPECT_FALSE(transporte.enviados.contains("Q")) << "a partial answer asks nothing";
    protocolo.ProcessaResposta(p.mid(21));
    EXPECT_EQ(modelo.texto("edtIP1_Mod"), "ip.um");
    ASSERT_TRUE(pedido('Q'));

    // A late duplicate of block 'P' comes before the answer asked for.
    protocolo.ProcessaResposta(bloco('P', "ip.tarde", 32));
    // The reader is now looking for 'Q'. The late block has no such letter in it, so it is passed
    // over and the first address survives.
    protocolo.ProcessaResposta(bloco('Q', "ip.dois", 32));
    EXPECT_EQ(modelo.texto("edtIP1_Mod"), "ip.um");
    EXPECT_EQ(modelo.texto("edtIP2_Mod"), "ip.dois");
    ASSERT_TRUE(pedido('R'));

    // Noise before the letter is dropped with everything up to it.
    protocolo.ProcessaResposta(QByteArray("\x00\xFFzz", 4) + bloco('R', "apn.um", 32));
    EXPECT_EQ(modelo.texto("edtAPN1_Mod"), "apn.um");
    ASSERT_TRUE(pedido('S'));
}

TEST_F(ProtocoloLeitura, TheNeskoImageEndsWithItsImeiNotAtByte256) {
    // For this model byte a single 'P' brings the whole image, so no 'Q' may follow.
    saudado('\xAB');
    EXPECT_TRUE(modelo.modo().nesko);
    QByteArray imagem(256, '\0');
    imagem.replace(0, 5, "ip.um");
    // The IMEI starts at offset 250 and its 15 digits and closing zero run to 266, past the 256 of
    // the image. The first piece, 257 bytes with the letter, therefore stops after six digits.
    const QByteArray resposta = 'P' + imagem.left(250) + "351234567890123" + '\0';
    protocolo.ProcessaResposta(resposta.left(1 + 256));
    EXPECT_TRUE(protocolo.FRecebendo()) << "the IMEI goes on past byte 256";
    protocolo.ProcessaResposta(resposta.mid(1 + 256));
    EXPECT_FALSE(protocolo.FRecebendo());
    EXPECT_EQ(modelo.imei(), "351234567890123");
    EXPECT_EQ(modelo.texto("edtIP1_Mod"), "ip.um");
    EXPECT_EQ(transporte.enviados.count("P"), 1);
    EXPECT_FALSE(transporte.enviados.contains("Q"));
}

TEST_F(ProtocoloLeitura, TheImeiBlockEndsAtItsZeroOrWhenTheLineIsQuiet) {
    saudado();
    // Blocks 'P' to 'S' have 32 bytes and 'T' to 'Z' 16, in all 4 x 32 + 7 x 16 = 240 bytes. '['
    // comes straight after 'Z' in ASCII.
    for (char letra = 'P'; letra < '['; ++letra) {
        ASSERT_TRUE(pedido(letra));
        protocolo.ProcessaResposta(bloco(letra, "x", letra < 'T' ? 32 : 16));
    }
    ASSERT_TRUE(pedido('['));
    // Ten bytes precede the digits, which puts the IMEI at 240 + 10 = 250, as in the Nesko image.
    // There is no closing zero, so only the silence can end this block.
    protocolo.ProcessaResposta('[' + QByteArray(10, '\0') + "3512345");
    EXPECT_TRUE(protocolo.FRecebendo());
    ASSERT_TRUE(waitUntil([&] { return !protocolo.FRecebendo(); }, 5000)) << "a quiet line ends it";
    EXPECT_EQ(modelo.imei(), "3512345");
}

}  // namespace

namespace {

TEST_F(ProtocoloLeitura, TestAnswersWhileATestWindowShows) {
    QList<std::pair<quint8, quint8>> status;
    QObject::connect(&protocolo, &TProtocoloModulo::statusTeste, [&](quint8 s, quint8 e) {
        status << std::pair{s, e};
    });
    protocolo.defineTesteAtivo(true);
    protocolo.ProcessaResposta("u");  // an echoed command asks for the status
    EXPECT_EQ(transporte.enviados.last(), "x");
    // The status needs two values after the letter, and just one has come.
    protocolo.ProcessaResposta("x\x03");
    EXPECT_TRUE(status.isEmpty()) << "waits for its third byte";
    protocolo.ProcessaResposta(QByteArray(1, '\x0B'));
    EXPECT_EQ(status, (QList<std::pair<quint8, quint8>>{{3, 11}}));
    // Four bytes do not fit the three of a status. The lot must go, or the leftover byte would
    // spoil the next answer.
    protocolo.ProcessaResposta(QByteArray("x\x01\x02\x03", 4));
    EXPECT_EQ(status.size(), 1) << "a status of four bytes is dropped";
    protocolo.ProcessaResposta(QByteArray("x\x00\x00", 3));
    EXPECT_EQ(status.size(), 2) << "nothing was left of the dropped one";
}

}  // namespace

namespace {

// Through the receiver an "@" before an answer answers the keep-alive; inside
// an answer it is data, whatever piece it begins.
TEST(LeituraPeloReceptor, AnAtBeforeAnAnswerIsTheKeepAliveAndInsideItData) {
    TModeloModulo modelo({false, false, false});
    TransporteGravado transporte;
    const TTemposModulo tempos{.tickRelayMs = 5, .reenvioRelayMs = 100000};
    TProtocoloModulo protocolo(modelo, transporte, platform::Clock::system(), tempos, 1);
    protocolo.iniciaRelay();
    protocolo.btnEnviarProgClick();
    ASSERT_EQ(transporte.enviados.size(), 1);
    // The "@" is taken off first, then the "`" counts as the echo of the block just sent, and the
    // next block starts with the letter after it, 'a'.
    protocolo.ProcessaResposta("@`");
    ASSERT_EQ(transporte.enviados.size(), 2) << "the echo after a keep-alive answer sends the next block";
    EXPECT_EQ(transporte.enviados.last().at(0), 'a');

    // Ends the unfinished send so that the read can start.
    protocolo.cancela();
    protocolo.btnReceberProgClick();
    ASSERT_TRUE(waitUntil([&] { return transporte.enviados.contains("P"); }));
    protocolo.ProcessaResposta("@");
    // The pieces carry the letter and 2 + 3 + 1 + 26 = 32 bytes, one full block. Two of them begin
    // with "@", and losing either would leave the block short and the address wrong.
    for (const QByteArray& pedaco : {QByteArray("Pip"), QByteArray("@um"), QByteArray("@"), QByteArray(26, '\0')})
        protocolo.ProcessaResposta(pedaco);
    EXPECT_EQ(modelo.texto("edtIP1_Mod"), "ip@um@");
    EXPECT_TRUE(waitUntil([&] { return transporte.enviados.contains("Q"); }));
}

// Through the receiver a read that failed leaves the link as it was: the
// next read can run (the serial cable closes its link instead).
TEST(LeituraPeloReceptor, AFailedReadKeepsTheLink) {
    TModeloModulo modelo({false, false, false});
    TransporteGravado transporte;
    const TTemposModulo tempos{.tickRelayMs = 1, .reenvioRelayMs = 100000};
    TProtocoloModulo protocolo(modelo, transporte, platform::Clock::system(), tempos, 1);
    QStringList avisos;
    QObject::connect(&protocolo, &TProtocoloModulo::aviso, [&](const QString& t) { avisos << t; });
    protocolo.iniciaRelay();
    protocolo.btnReceberProgClick();
    // No answer is ever fed in, so the read gives up by itself. The resend time is much longer,
    // which is why a single "P" was sent.
    ASSERT_TRUE(waitUntil([&] { return !avisos.isEmpty(); }));
    EXPECT_EQ(avisos, QStringList{TProtocoloModulo::kFalhaRecepcao});
    EXPECT_EQ(transporte.enviados, QList<QByteArray>{"P"});
    EXPECT_TRUE(protocolo.ativo());
    EXPECT_TRUE(protocolo.botoes().receber);
    EXPECT_FALSE(protocolo.botoes().iniciar);
    protocolo.btnReceberProgClick();
    // The second "P" shows that the link really accepts another read, beyond what the buttons
    // report.
    EXPECT_TRUE(waitUntil([&] { return transporte.enviados.size() == 2; }));
}

}  // namespace
