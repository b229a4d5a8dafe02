// End to end: the receiver program under messages and settings it once got
// wrong. Each case is one row: what the peers send and what must follow.
#include "support/ReceptorEmExecucao.h"
#include "sim/Bytes.h"
#include "sim/MensagensAntigas.h"
#include "sim/QuadrosNovos.h"
#include "sim/RespostasEsperadas.h"
#include "sim/SimPainelAntigo.h"
#include "sim/SimPainelNovo.h"
#include "sim/SimProgramador.h"

using namespace sim;
using testsupport::waitUntil;

namespace {

// Besides cutting a message into sends of one block each, this size picks out the last block of a
// '%' message, the one its single reply must acknowledge.
constexpr int kBloco = 16;  // an old-protocol event block

// The cases are lambdas outside the class and reach the fixture only through the reference they
// are given, so the members they use are made public here.
class FalhasDoReceptorTest : public ReceptorEmExecucao {
public:
    using ReceptorEmExecucao::conecta;
    using ReceptorEmExecucao::conectado;
    using ReceptorEmExecucao::conta;
    using ReceptorEmExecucao::EsperaMs;
    using ReceptorEmExecucao::executa;
    using ReceptorEmExecucao::latin1;
    using ReceptorEmExecucao::le;
    using ReceptorEmExecucao::logDoDia;
    using ReceptorEmExecucao::painelAntigoLiberado;
    using ReceptorEmExecucao::painelNovoLiberado;
    using ReceptorEmExecucao::portaDispositivos;
    using ReceptorEmExecucao::simulado;

    int eventosDe(const QByteArray& chave) {
        return conta(QString("select count(*) from EVENTOS where ID_PRODUTO = '%1'").arg(QString::fromLatin1(chave)));
    }
    // Zero means the device was never registered, which is how a case proves that an
    // identification was refused.
    int linhasDe(const QByteArray& chave) {
        return conta(QString("select count(*) from CLIENTE where ID_PRODUTO = '%1'").arg(QString::fromLatin1(chave)));
    }
};

// Fields other than the zone and the marker keep the defaults of EventoAntigo, so two blocks built
// with the same arguments are taken as the same event.
EventoAntigo eventoAntigo(const QByteArray& zona, quint8 marcador = '1') {
    EventoAntigo e;
    e.usuarioZona = zona;
    e.marcador = marcador;
    return e;
}

struct Caso {
    const char* nome;
    std::function<void(FalhasDoReceptorTest&)> confere;
};

// The cases share one receiver, database and log. Each device has its own serial or IMEI, so
// counts by key never mix, but a check on the log also sees what earlier cases left there.
const Caso kCasos[] = {
    {"a new-protocol identification whose SIM card or carrier byte is no decimal number fails",
     [](FalhasDoReceptorTest& t) {
         for (const bool sim : {true, false}) {
             IdentificacaoNovoProtocolo id;
             // The conditional yields the field itself, so the bad byte lands in the SIM card on
             // the first pass and in the carrier on the second. 0x0A holds the hex digit A, which
             // no decimal number has.
             id.serie = sim ? "0000009901" : "0000009902";
             (sim ? id.simCard : id.operadora) = 0x0A;
             SimPainelNovo& p = t.conectado<SimPainelNovo>(id);
             p.identificar();
             // The half second of silence also gives the receiver time to act before the row count
             // is read.
             EXPECT_TRUE(p.semResposta(500)) << id.serie.constData();
             EXPECT_EQ(t.linhasDe(id.serie), 0) << id.serie.constData();
         }
     }},
    {"a new-protocol event frame longer than 24 bytes is stored and acknowledged",
     [](FalhasDoReceptorTest& t) {
         SimPainelNovo& p = t.painelNovoLiberado("0000009903");
         EventoNovo e;
         e.numero = 0x0305;
         // Nineteen bytes of a normal frame's content plus the five of "NOVOS" make 24 before
         // empacotar adds its framing, so the whole frame passes 24.
         const QByteArray quadro = empacotar(0x31, '$', montarQuadroEvento(0x31, e).mid(4, 19) + "NOVOS");
         p.enviar(quadro);
         const auto resposta = p.waitForReply(FalhasDoReceptorTest::EsperaMs);
         EXPECT_TRUE(resposta && isAckForEvent(*resposta, quadro));
         EXPECT_EQ(t.conta("select count(*) from EVENTOS where ID_PRODUTO = '0000009903' and CONTA = '1234' and "
                           "EVENTO = '1130' and USUARIO = '001'"),
                   1);
         // The event number is stored in decimal: 0x0305 is 3 * 256 + 5 = 773.
         EXPECT_EQ(t.le("select ULTIMO_EVENTO from CLIENTE where ID_PRODUTO = '0000009903'"), "773");
     }},
    {"the same old-protocol block twice in one batch is stored once, both acknowledged",
     [](FalhasDoReceptorTest& t) {
         SimPainelAntigo& p = t.painelAntigoLiberado("356000000009904");
         const QByteArray bloco = montarBlocoEvento(eventoAntigo("021", '0'));  // '0': no repeat by ULTIMO_EVENTO
         p.enviarJuntos({bloco, bloco});
         for (int i = 0; i < 2; ++i) {
             const auto resposta = p.waitForReply(FalhasDoReceptorTest::EsperaMs);
             EXPECT_TRUE(resposta && p.isAckFor(*resposta, bloco)) << i;
         }
         // Counted after both replies, when the second copy has already been handled.
         EXPECT_EQ(t.eventosDe(p.chave()), 1);
     }},
    {"a '%' message with a pause of 400 ms inside is one message: every block stored, one reply",
     [](FalhasDoReceptorTest& t) {
         SimPainelAntigo& p = t.painelAntigoLiberado("356000000009905");
         p.setTamanhoPedaco(kBloco);
         p.setPausaEntrePedacosMs(400);
         const QByteArray mensagem = montarMensagemEventos('%', {eventoAntigo("031"), eventoAntigo("032")});
         p.enviar(mensagem);
         const auto resposta = p.waitForReply(FalhasDoReceptorTest::EsperaMs);
         EXPECT_TRUE(resposta && p.isAckFor(*resposta, mensagem.right(kBloco)));
         // The silence outlasts the 400 ms pause, so a second reply for a separately handled piece
         // would show up here.
         EXPECT_TRUE(p.semResposta(1500)) << "one reply for the message";
         EXPECT_EQ(t.eventosDe(p.chave()), 2);
     }},
    {"a greeting that begins with 'E' and holds \"PROGRA\" is a programmer's",
     [](FalhasDoReceptorTest& t) {
         SimProgramador& programador = t.simulado<SimProgramador>();
         // Programmers connect to the port right after the devices' one.
         t.conecta(programador, t.portaDispositivos + 1);
         programador.enviar("EPROGRAMADOR T520");
         EXPECT_EQ(programador.waitForReply(FalhasDoReceptorTest::EsperaMs).value_or("<nada>"), "KRV\xC7");
     }},
    {"the log: a drop at the end of a connection names the address and not the bytes again; no sent record",
     [](FalhasDoReceptorTest& t) {
         QTcpSocket s;
         s.connectToHost("127.0.0.1", t.portaDispositivos);
         ASSERT_TRUE(s.waitForConnected(FalhasDoReceptorTest::EsperaMs));
         s.write(QByteArray("{\x30\x01\x93", 4) + "parte");
         // Closing only after the bytes are in the log makes sure they were received and still
         // pending when the connection ends.
         ASSERT_TRUE(waitUntil([&] { return t.logDoDia().contains("parte"); }));
         s.disconnectFromHost();
         // Four bytes and the five of "parte" give the 9 reported, and 7B is the '{' they start
         // with.
         const QByteArray linha = FalhasDoReceptorTest::latin1(
             "mensagem incompleta no fim da conexão de 127.0.0.1 descartada: 9 bytes começando por [7B]");
         ASSERT_TRUE(waitUntil([&] { return t.logDoDia().contains(linha); }));
         EXPECT_EQ(t.logDoDia().count("Hex:  [7B] [30] [01] [93]"), 1) << "the raw record's only";
         EXPECT_FALSE(t.logDoDia().contains("Dado bruto enviado"));
     }},
    {"settings that cannot be read at a CONFIG event leave the receiver running on those it had",
     [](FalhasDoReceptorTest& t) {
         t.executa("delete from CONFIGURACAO");
         // Firebird delivers a posted event on commit; the log line awaited next shows that the
         // receiver has tried to reload before the panel connects.
         t.executa("execute block as begin post_event 'CONFIG'; end");
         ASSERT_TRUE(waitUntil(
             [&] { return t.logDoDia().contains(FalhasDoReceptorTest::latin1("Falha ao ler as configurações")); }));
         SimPainelAntigo& p = t.painelAntigoLiberado("356000000009906");
         p.enviarKeepAlive();
         EXPECT_TRUE(p.waitForReply(FalhasDoReceptorTest::EsperaMs).has_value());
     }},
};

}  // namespace

// The last case takes the settings away: the cases run in this order on one receiver.
TEST_F(FalhasDoReceptorTest, EachOnceFaultyCaseNowHoldsItsSoundBehaviour) {
    inicia();
    for (const Caso& caso : kCasos) {
        SCOPED_TRACE(caso.nome);
        // A failed ASSERT inside a case returns from its lambda alone, so the remaining cases
        // still run.
        caso.confere(*this);
    }
}

TEST_F(FalhasDoReceptorTest, SettingsThatCannotBeReadWhenTheDevicePortOpensLeaveThoseReadAtStart) {
    // The delay leaves a window in which the programmers' port already accepts and the devices'
    // port does not; the settings must be deleted within it.
    inicia(3000);
    ASSERT_TRUE(waitUntil([&] { return aceita(portaDispositivos + 1); }, EsperaMs));
    executa("delete from CONFIGURACAO");
    // The device port number is itself a setting, so its opening here shows that the values read
    // at start are still in use.
    ASSERT_TRUE(waitUntil([&] { return aceita(portaDispositivos); }, EsperaMs));
    EXPECT_TRUE(logDoDia().contains(latin1("Falha ao ler as configurações")));
    EXPECT_EQ(programa.state(), QProcess::Running);
}
